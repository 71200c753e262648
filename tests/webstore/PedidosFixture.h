#pragma once
// Order files of the web store for the tests: a natural-person order and a
// company order, as lines, turned into the bytes of a file.
#include "common/format/Windows1252.h"
#include "common/outcome/Lido.h"
#include "webstore/pedidos/LeituraPedido.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace tarvelune::test {

// Maria da Silva (CPF 111.444.777-35) in São Paulo/SP buys 1 P1 at 1.200,00
// and 2 P2 at 17,25, with a freight of 12,50.
inline QStringList pedidoPessoaFisica()
{
    return {QStringLiteral("Pedido: 10045"),
            QStringLiteral("Data: 05/11/2008 14:32"),
            QStringLiteral("Status: Aprovado"),
            QStringLiteral("Forma de Pagamento: Boleto"),
            QStringLiteral("Forma de Envio: Sedex"),
            QStringLiteral("Código do Cliente: 775"),
            QStringLiteral("Nome: Maria da Silva"),
            QStringLiteral("CPF: 111444777-35"),
            QStringLiteral("RG: 12.345.678-9"),
            QStringLiteral("Tipo de Cliente: 1"),
            QStringLiteral("CNPJ:"),
            QStringLiteral("Inscrição Estadual:"),
            QStringLiteral("Razão Social:"),
            QStringLiteral("Endereço: Rua das Acácias, 45"),
            QStringLiteral("Bairro: Jardim Paulista"),
            QStringLiteral("Complemento: Apto 12"),
            QStringLiteral("Cidade: São Paulo"),
            QStringLiteral("Estado: SP"),
            QStringLiteral("CEP: 01415-001"),
            QStringLiteral("Email: maria@exemplo.com.br"),
            QStringLiteral("Telefone: (11) 5555-0199"),
            QStringLiteral("Celular:"),
            QStringLiteral("Data de Nascimento:"),
            QStringLiteral("Sexo: F"),
            QStringLiteral("Frete: 12.50"),
            QStringLiteral("Desconto: 0.00"),
            QStringLiteral("Subtotal: 1,234.50"),
            QStringLiteral("Total: 1,247.00"),
            QStringLiteral("Observação:"),
            QStringLiteral("Itens:"),
            QStringLiteral("Código: P1 | Parafuso | 1,200.00 | 1"),
            QStringLiteral("Código: P2 | Porca | 17.25 | 2")};
}

// Comércio Alfa Ltda (CNPJ 11.222.333/0001-81) in Campinas/SP buys 3 P1 at 10,00.
inline QStringList pedidoPessoaJuridica()
{
    QStringList l = pedidoPessoaFisica();
    l[0] = QStringLiteral("Pedido: 20077");
    l[5] = QStringLiteral("Código do Cliente: 9001");
    l[6] = QStringLiteral("Nome:");
    l[7] = QStringLiteral("CPF:");
    l[8] = QStringLiteral("RG:");
    l[9] = QStringLiteral("Tipo de Cliente: 2");
    l[10] = QStringLiteral("CNPJ: 11222333000181");
    l[11] = QStringLiteral("Inscrição Estadual: 244.555.666.111");
    l[12] = QStringLiteral("Razão Social: Comércio Alfa Ltda");
    l[13] = QStringLiteral("Endereço: Avenida Brasil, 1000");
    l[14] = QStringLiteral("Bairro: Cambuí");
    l[15] = QStringLiteral("Complemento:");
    l[16] = QStringLiteral("Cidade: Campinas");
    l[18] = QStringLiteral("CEP: 13025-000");
    l[24] = QStringLiteral("Frete: 0.00");
    l.resize(30);
    l << QStringLiteral("Código: P1 | Parafuso | 10.00 | 3");
    return l;
}

// The file's bytes: code page 1252, CR LF after every line.
inline QByteArray arquivoPedido(const QStringList& linhas)
{
    QByteArray bytes;
    for (const QString& l : linhas)
        bytes += paraWindows1252(l) + "\r\n";
    return bytes;
}

// Items P1 (1) and P2 (2) of the unit; any other code is none.
inline loja::BuscaItem itensDeTeste()
{
    return [](const QString& codigo) -> Lido<qint64> {
        static const QHash<QString, qint64> itens{{QStringLiteral("P1"), 1}, {QStringLiteral("P2"), 2}};
        return itens.value(codigo, 0);
    };
}

} // namespace tarvelune::test
