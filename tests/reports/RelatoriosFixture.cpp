#include "RelatoriosFixture.h"

#include "support/SchemaFixture.h"

#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/ui/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/printing/report/ReportPage.h"
#include "reports/RegistrarRelatorios.h"

#include <QRegularExpression>

namespace tarvelune::test {

void prepararSessaoRelatorios(int nivel, qint64 grupo)
{
    prepararSessaoCadastros(nivel, grupo);
    sessao().tituloSistema = QString::fromLatin1(Session::tituloSistemaPadrao);
    sessao().versaoBase = 68;
    registrarRelatorios(WindowRegistry::instance());
}

bool prepararLocalidades()
{
    if (!removeSeededLocalities(*Database::current()).isEmpty())
        return false;
    return executar("INSERT INTO Pais (PaisID, Descricao, Codigo, UnidadeOperacionalID) VALUES (1, 'Brasil', '1058', 7)")
        && executar("INSERT INTO Estado (EstadoID, Nome, UF, PaisID, UnidadeOperacionalID) VALUES "
                    "(1, 'São Paulo', 'SP', 1, 7), (2, 'Rio de Janeiro', 'RJ', 1, 7)")
        && executar("INSERT INTO Cidade (CidadeID, Descricao, PrefixoDDD, EstadoID, UnidadeOperacionalID) VALUES "
                    "(1, 'Campinas', '19', 1, 7), (2, 'Santos', '13', 1, 7), (3, 'Niterói', '21', 2, 7)")
        && executar("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES "
                    "(1, 'Centro', 1, 7), (2, 'Cambuí', 1, 7), (3, 'Gonzaga', 2, 7), (4, 'Icaraí', 3, 7)");
}

namespace {

bool pessoa(qint64 id, int tipo, const QString& nome, const QString& cpfCnpj, const QString& contato,
            const QString& email, qint64 atividade, const QString& observacao = QString())
{
    return executar("INSERT INTO Pessoa (PessoaID, TipoPessoaID, SituacaoID, Nome, CpfCnpj, NomeFantasia, NomeContato, "
                    "Email, AtividadeComercialID, Observacao, IeRg, Ccm, DataInclusao, UnidadeOperacionalID) "
                    "VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 7)",
                    {id, tipo, nome, cpfCnpj, nome.section(' ', 0, 0), textoOuNulo(contato), textoOuNulo(email),
                     idOuNulo(atividade), textoOuNulo(observacao), QStringLiteral("IE-%1").arg(id),
                     QStringLiteral("CCM-%1").arg(id), QDate(2023, 5, int(id % 28) + 1)});
}

bool cliente(qint64 id, qint64 centroCusto = 1, qint64 vendedor = 0)
{
    return executar("INSERT INTO PessoaCliente (PessoaID, UnidadeOperacionalID, CentroCustoID, VendedorID, "
                    "DescontoPadrao, DescontoPadraoBaseICMS, DescontoPadraoBaseIPI) VALUES (?, 7, ?, ?, 0, 0, 0)",
                    {id, centroCusto, idOuNulo(vendedor)});
}

bool classe(qint64 id, qint64 classe)
{
    return executar("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (?, ?)", {id, classe});
}

bool endereco(qint64 id, qint64 pessoa, int tipo, qint64 bairro, const QString& logradouro, const QString& numero,
              const QString& complemento, const QString& cep, const QString& fone)
{
    return executar("INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, Numero, "
                    "Complemento, Cep, BairroID, Telefone1, UnidadeOperacionalID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 7)",
                    {id, pessoa, tipo, logradouro, numero, textoOuNulo(complemento), cep, bairro, textoOuNulo(fone)});
}

} // namespace

bool prepararPessoas()
{
    const QString longa = QString(120, QLatin1Char('x'));
    return executar("INSERT INTO AtividadeComercial (AtividadeComercialID, Descricao, UnidadeOperacionalID) "
                    "VALUES (1, 'Varejo', 7)")
        && executar("INSERT INTO CentroCusto (CentroCustoID, Codigo, Descricao) VALUES (2, 'CC-02', 'Compras')")
        && pessoa(40, 1, "Vera Vendas", "11122233396", "", "vera@empresa.com.br", 0)
        && executar("INSERT INTO PessoaFuncionario (PessoaID, UnidadeOperacionalID, CentroCustoID) VALUES (40, 7, 1)")
        && classe(40, 2)
        && pessoa(30, 2, "Alfa Comércio Ltda", "11222333000181", "João", "alfa@alfa.com.br", 1, longa)
        && cliente(30, 1, 40) && classe(30, 1)
        && endereco(1, 30, 2, 2, "Rua das Flores", "100", "Sala 2", "13025000", "3251-0000")
        && endereco(2, 30, 3, 3, "Av. Ana Costa", "50", "", "11060001", "")
        && pessoa(31, 2, "Beta Transportes", "44555666000199", "Bia", "", 0) && cliente(31) && classe(31, 6)
        && endereco(3, 31, 1, 1, "Rua Barão", "7", "   ", "13010000", "")
        && endereco(4, 31, 2, 4, "Rua Moreira", "300", "", "24230000", "2710-5555")
        && pessoa(32, 1, "Carla Souza", "12345678909", "", "carla@mail.com", 0) && cliente(32, 2) && classe(32, 4)
        && endereco(5, 32, 1, 4, "Rua Gavião", "12", "Apto 3", "24220000", "9999-1111")
        && pessoa(33, 2, "Delta Sem Endereço", "", "", "delta@delta.com", 0) && cliente(33) && classe(33, 1)
        && pessoa(34, 2, "Epsilon Sem Cadastro", "", "", "", 0) && classe(34, 1)
        && endereco(6, 34, 2, 2, "Rua Sem Cliente", "1", "", "13025001", "")
        && classe(7, 1) && endereco(7, 7, 2, 1, "Rua da Empresa", "1", "", "13010001", "")
        && executar("INSERT INTO Roteiro (RoteiroID, Descricao, UnidadeOperacionalID) VALUES (1, 'Rota Litoral', 7)")
        && executar("INSERT INTO RoteiroBairro (RoteiroBairroID, RoteiroID, BairroID, Posicao, UnidadeOperacionalID) "
                    "VALUES (1, 1, 4, 1, 7), (2, 1, 2, 2, 7)");
}

namespace {

QString texto(const QVariant& valor)
{
    if (valor.typeId() == QMetaType::QDate || valor.typeId() == QMetaType::QDateTime)
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    // SQLite hands dates back as ISO text.
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}"));
    if (valor.typeId() == QMetaType::QString && iso.match(valor.toString()).hasMatch())
        return gfNuloData(valor).toString(QStringLiteral("dd/MM/yyyy"));
    if (valor.typeId() == QMetaType::Double)
        return QString::number(valor.toDouble(), 'f', 2);
    return gfNuloTexto(valor);
}

} // namespace

QStringList linhasTrabalho(const QString& tabela, const QStringList& colunas, const QString& estacao,
                           const QString& ordem)
{
    QStringList linhas;
    Rows rows = Database::current()->query(
        SqlStatement(QStringLiteral("SELECT %1 FROM %2 WHERE NumeroHD = ?%3")
                         .arg(colunas.join(QStringLiteral(", ")), tabela,
                              ordem.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + ordem),
                     {estacao}));
    while (rows.next()) {
        QStringList campos;
        for (int i = 0; i < colunas.size(); ++i)
            campos << texto(rows.value(i));
        linhas << campos.join(QStringLiteral(" | "));
    }
    return linhas;
}

QStringList linhasTabela(const relatorios::TabelaRelatorio& tabela, const QStringList& colunas)
{
    QStringList linhas;
    for (int i = 0; i < tabela.quantidade(); ++i) {
        QStringList campos;
        for (const QString& coluna : colunas)
            campos << texto(tabela.valor(i, coluna));
        linhas << campos.join(QStringLiteral(" | "));
    }
    return linhas;
}

QStringList textosDoDocumento(const LaidOutReport& paginas)
{
    QStringList textos;
    for (const ReportPage& pagina : paginas.pages)
        textos << pagina.texts();
    return textos;
}

} // namespace tarvelune::test
