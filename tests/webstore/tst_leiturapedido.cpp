// The order file reader: every check of the store's file, the labels of the
// header lines, the numbers and the code pages.
#include "PedidosFixture.h"

#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::loja;

namespace {

// A change of the good natural-person order: line n (from 1) replaced,
// removed, or a line inserted before it.
struct Mudanca {
    // Trocar is the default, so a braced {tipo, linha, texto} reads in that order.
    enum Tipo { Trocar, Remover, Inserir } tipo = Trocar;
    // Counted from 1, as the "Linha n" messages count.
    int linha = 0;
    QString texto;
};

QStringList aplicar(QStringList linhas, const QList<Mudanca>& mudancas)
{
    for (const Mudanca& m : mudancas) {
        if (m.tipo == Mudanca::Trocar) {
            while (linhas.size() < m.linha)
                linhas << QString();
            linhas[m.linha - 1] = m.texto;
        } else if (m.tipo == Mudanca::Remover) {
            linhas.removeAt(m.linha - 1);
        } else {
            linhas.insert(m.linha - 1, m.texto);
        }
    }
    return linhas;
}

Mudanca trocar(int linha, const QString& texto)
{
    // Shorthand for the commonest change, a replaced line.
    return {Mudanca::Trocar, linha, texto};
}

} // namespace

// Registers the change list as a metatype so it can serve as a QTest data column read with QFETCH.
Q_DECLARE_METATYPE(QList<Mudanca>)

class TestLeituraPedido : public QObject {
    Q_OBJECT

private slots:
    void pedidoPessoaFisica()
    {
        // The good file must read with no errors; on failure its error lines are printed.
        const LeituraPedido l = lerPedido(test::arquivoPedido(test::pedidoPessoaFisica()), test::itensDeTeste());
        QVERIFY2(l.ok(), qPrintable(l.erros.join(u'\n')));
        const PedidoLoja& p = l.pedido;
        QCOMPARE(p.codigo, QStringLiteral("10045"));
        QCOMPARE(p.data, QDate(2008, 11, 5));
        QCOMPARE(p.tipoCliente, 1);
        QCOMPARE(p.nome, QStringLiteral("Maria da Silva"));
        QCOMPARE(p.cpfCnpj, QStringLiteral("11144477735"));
        QCOMPARE(p.ieRg, QStringLiteral("12.345.678-9"));
        QCOMPARE(p.cidade, QStringLiteral("São Paulo"));
        QCOMPARE(p.uf, QStringLiteral("SP"));
        QCOMPARE(p.cep, QStringLiteral("01415001"));
        QCOMPARE(p.complemento, QStringLiteral("Apto 12"));
        // "Frete" in the file becomes 1250 centavos.
        QCOMPARE(p.frete.centavos(), 1250);
        QCOMPARE(p.itens.size(), 2);
        QCOMPARE(p.itens.at(0).produto, 1);
        // Item P1's "1,200.00" gives the whole value 1200; P1 and P2 map to items 1 and 2 through
        // itensDeTeste.
        QCOMPARE(p.itens.at(0).valorUnitario, Quantidade::inteiro(1200));
        QCOMPARE(p.itens.at(0).quantidade, Quantidade::inteiro(1));
        QCOMPARE(p.itens.at(1).produto, 2);
        QCOMPARE(p.itens.at(1).valorUnitario, Quantidade::de(1725, 2));
        QCOMPARE(p.itens.at(1).quantidade, Quantidade::inteiro(2));
    }

    void pedidoPessoaJuridica()
    {
        const LeituraPedido l = lerPedido(test::arquivoPedido(test::pedidoPessoaJuridica()), test::itensDeTeste());
        QVERIFY2(l.ok(), qPrintable(l.erros.join(u'\n')));
        QCOMPARE(l.pedido.tipoCliente, 2);
        QCOMPARE(l.pedido.nome, QStringLiteral("Comércio Alfa Ltda"));
        QCOMPARE(l.pedido.cpfCnpj, QStringLiteral("11222333000181"));
        QCOMPARE(l.pedido.ieRg, QStringLiteral("244.555.666.111"));
        // The legal-entity file gives an empty complement and zero freight.
        QCOMPARE(l.pedido.complemento, QString());
        QVERIFY(l.pedido.frete.isZero());
    }

    // One file per check, with the error file's lines it gives.
    void verificacoes_data()
    {
        // Each row gives its changes and the exact error lines expected, in order.
        QTest::addColumn<QList<Mudanca>>("mudancas");
        QTest::addColumn<QStringList>("erros");
        // 31 characters, which the rows below expect to be refused for the order code and the
        // complement.
        const QString c31 = QString(31, u'c');
        // Each error is the field's label, " - ", then the raw value, so an empty value leaves the
        // message ending in " - ".
        QTest::newRow("código do pedido vazio") << QList<Mudanca>{trocar(1, "Pedido:")}
                                                << QStringList{"Código do Pedido inválido - "};
        QTest::newRow("código do pedido longo")
            << QList<Mudanca>{trocar(1, "Pedido: " + c31)} << QStringList{"Código do Pedido inválido - " + c31};
        QTest::newRow("31 de fevereiro") << QList<Mudanca>{trocar(2, "Data: 31/02/2008")}
                                         << QStringList{"Data do Pedido inválida - 31/02/2008"};
        QTest::newRow("data sem ano") << QList<Mudanca>{trocar(2, "Data: 05/11")}
                                      << QStringList{"Data do Pedido inválida - 05/11"};
        QTest::newRow("código do cliente longo")
            << QList<Mudanca>{trocar(6, "Código do Cliente: 1234567890123456")}
            << QStringList{"Código do Cliente inválido - 1234567890123456"};
        // With type 3 only the type error is listed; the spoiled CPF brings no second error.
        QTest::newRow("tipo 3 sem CPF nem CNPJ")
            << QList<Mudanca>{trocar(10, "Tipo de Cliente: 3"), trocar(8, "CPF: x")}
            << QStringList{"Tipo de Cliente inválido - 3"};
        QTest::newRow("nome vazio") << QList<Mudanca>{trocar(7, "Nome:")} << QStringList{"Nome do Cliente inválido - "};
        // Dots are refused; the next row changes only the last digit and is refused for that.
        QTest::newRow("CPF com pontos") << QList<Mudanca>{trocar(8, "CPF: 111.444.777-35")}
                                        << QStringList{"C.P.F. do Cliente inválido - 111.444.777-35"};
        QTest::newRow("CPF com dígito errado") << QList<Mudanca>{trocar(8, "CPF: 111444777-36")}
                                               << QStringList{"C.P.F. do Cliente inválido - 111444777-36"};
        QTest::newRow("RG vazio") << QList<Mudanca>{trocar(9, "RG:")} << QStringList{"R.G. do Cliente inválido - "};
        QTest::newRow("e-mail vazio") << QList<Mudanca>{trocar(20, "Email:")}
                                      << QStringList{"Email do Cliente inválido - "};
        QTest::newRow("telefone vazio") << QList<Mudanca>{trocar(21, "Telefone:")}
                                        << QStringList{"Telefone do Cliente inválido - "};
        QTest::newRow("endereço vazio") << QList<Mudanca>{trocar(14, "Endereço:")}
                                        << QStringList{"Endereço do Cliente inválido - "};
        // A blank complement is allowed and gives no error.
        QTest::newRow("complemento em branco") << QList<Mudanca>{trocar(16, "Complemento:")} << QStringList{};
        QTest::newRow("complemento de 31") << QList<Mudanca>{trocar(16, "Complemento: " + c31)}
                                           << QStringList{"Complemento de Endereço do Cliente inválido - " + c31};
        QTest::newRow("CEP com letra") << QList<Mudanca>{trocar(19, "CEP: 01415-00A")}
                                       << QStringList{"Cep de Endereço do Cliente inválido - 01415-00A"};
        // Nine digits are one too many even when all are digits.
        QTest::newRow("CEP maior que a coluna") << QList<Mudanca>{trocar(19, "CEP: 014150011")}
                                                << QStringList{"Cep de Endereço do Cliente inválido - 014150011"};
        QTest::newRow("bairro vazio") << QList<Mudanca>{trocar(15, "Bairro:")}
                                      << QStringList{"Bairro do Cliente inválido - "};
        const QString cidade51 = QString(51, u'x');
        QTest::newRow("cidade maior que a coluna") << QList<Mudanca>{trocar(17, "Cidade: " + cidade51)}
                                                   << QStringList{"Cidade do Cliente inválido - " + cidade51};
        QTest::newRow("estado inexistente") << QList<Mudanca>{trocar(18, "Estado: XX")}
                                            << QStringList{"Estado do Cliente inválido - XX"};
        // A lower-case state is accepted.
        QTest::newRow("estado em minúsculas") << QList<Mudanca>{trocar(18, "Estado: sp")} << QStringList{};
        // The comma is only a thousands separator (see numeros), so "12,50" is refused.
        QTest::newRow("frete com vírgula decimal") << QList<Mudanca>{trocar(25, "Frete: 12,50")}
                                                   << QStringList{"Valor do Frete inválido - 12,50"};
        QTest::newRow("frete negativo") << QList<Mudanca>{trocar(25, "Frete: -3.00")}
                                        << QStringList{"Valor do Frete inválido - -3.00"};
        QTest::newRow("frete vazio") << QList<Mudanca>{trocar(25, "Frete:")} << QStringList{"Valor do Frete inválido - "};
        QTest::newRow("frete com três decimais") << QList<Mudanca>{trocar(25, "Frete: 1.505")}
                                                 << QStringList{"Valor do Frete inválido - 1.505"};
        // P9 is not found by the itensDeTeste look-up and is reported as a product-code error.
        QTest::newRow("item de outra unidade") << QList<Mudanca>{trocar(31, "Código: P9 | X | 1.00 | 1")}
                                               << QStringList{"Código do Produto inválido - P9"};
        QTest::newRow("valor do item") << QList<Mudanca>{trocar(31, "Código: P1 | X | 1.2.3 | 1")}
                                       << QStringList{"Valor do Produto inválido - 1.2.3"};
        // A zero quantity still counts as a number and is accepted.
        QTest::newRow("quantidade zero é um número") << QList<Mudanca>{trocar(31, "Código: P1 | X | 1.00 | 0")}
                                                     << QStringList{};
        // An item line with fewer than four | fields is reported whole.
        QTest::newRow("item com três campos") << QList<Mudanca>{trocar(31, "Código: P1 | X | 1.00")}
                                              << QStringList{"Item do Pedido inválido - Código: P1 | X | 1.00"};
        // One bad item line gives all three of its errors, code, value and quantity in that order,
        // without stopping at the first.
        QTest::newRow("três verificações de um item")
            << QList<Mudanca>{trocar(32, "Código: Z | X | a | b")}
            << QStringList{"Código do Produto inválido - Z", "Valor do Produto inválido - a",
                           "Quantidade do Produto inválido - b"};
        // Errors follow the order of the checks, e-mail before items, not the order of the
        // changes.
        QTest::newRow("dois erros na ordem das verificações")
            << QList<Mudanca>{trocar(31, "Código: P9 | X | 1.00 | 1"), trocar(20, "Email:")}
            << QStringList{"Email do Cliente inválido - ", "Código do Produto inválido - P9"};
        QTest::newRow("sem itens") << QList<Mudanca>{{Mudanca::Remover, 32, {}}, {Mudanca::Remover, 31, {}}}
                                   << QStringList{"O pedido não possui itens."};
        QTest::newRow("rótulo trocado")
            << QList<Mudanca>{trocar(26, "Frete: 3.00")}
            << QStringList{"Linha 26 deveria conter Desconto - Frete: 3.00"};
        // Labels match without regard to accents or case.
        QTest::newRow("rótulo sem acento nem caixa") << QList<Mudanca>{trocar(6, "CODIGO DO CLIENTE: 775")}
                                                     << QStringList{};
    }

    void verificacoes()
    {
        QFETCH(QList<Mudanca>, mudancas);
        QFETCH(QStringList, erros);
        const QStringList linhas = aplicar(test::pedidoPessoaFisica(), mudancas);
        const LeituraPedido l = lerPedido(test::arquivoPedido(linhas), test::itensDeTeste());
        QCOMPARE(l.erros, erros);
        // These are all file errors; falha, kept for look-up failures, stays empty.
        QVERIFY(l.falha.isEmpty());
    }

    void verificacoesPessoaJuridica_data()
    {
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("erro");
        QTest::newRow("razão social") << 13 << "Razão Social:" << "Razão Social do Cliente inválido - ";
        QTest::newRow("CNPJ curto") << 11 << "CNPJ: 1122233300018" << "C.N.P.J. do Cliente inválido - 1122233300018";
        QTest::newRow("CNPJ com barra") << 11 << "CNPJ: 11.222.333/0001-81"
                                        << "C.N.P.J. do Cliente inválido - 11.222.333/0001-81";
        QTest::newRow("inscrição estadual") << 12 << "Inscrição Estadual:"
                                            << "Inscrição Estadual do Cliente inválido - ";
    }

    void verificacoesPessoaJuridica()
    {
        QFETCH(int, linha);
        QFETCH(QString, texto);
        QFETCH(QString, erro);
        QStringList linhas = test::pedidoPessoaJuridica();
        // linha counts from 1.
        linhas[linha - 1] = texto;
        const LeituraPedido l = lerPedido(test::arquivoPedido(linhas), test::itensDeTeste());
        QCOMPARE(l.erros, QStringList{erro});
    }

    // A header line missing or added is told where it happens, and nothing
    // after it is taken for what it is not.
    void linhasDeslocadas_data()
    {
        QTest::addColumn<QList<Mudanca>>("mudancas");
        QTest::addColumn<QString>("primeiroErro");
        QTest::newRow("linha a menos antes do frete")
            << QList<Mudanca>{{Mudanca::Remover, 22, {}}} << "Linha 22 deveria conter Celular - Data de Nascimento:";
        QTest::newRow("linha a mais antes do frete")
            << QList<Mudanca>{{Mudanca::Inserir, 23, "Apelido: Mari"}}
            << "Linha 23 deveria conter Data de Nascimento - Apelido: Mari";
        // With the "Itens" line gone, the first item line takes its place.
        QTest::newRow("linha de itens ausente")
            << QList<Mudanca>{{Mudanca::Remover, 30, {}}}
            << "Linha 30 deveria conter Itens - Código: P1 | Parafuso | 1,200.00 | 1";
    }

    void linhasDeslocadas()
    {
        QFETCH(QList<Mudanca>, mudancas);
        QFETCH(QString, primeiroErro);
        const LeituraPedido l =
            lerPedido(test::arquivoPedido(aplicar(test::pedidoPessoaFisica(), mudancas)), test::itensDeTeste());
        QVERIFY(!l.ok());
        QCOMPARE(l.erros.value(0), primeiroErro);
    }

    void numeros_data()
    {
        QTest::addColumn<QString>("frete");
        // Freight values in the file's own notation, with the centavos they must give.
        QTest::addColumn<qint64>("centavos"); // -1: refused
        // Commas in groups of three before the point are accepted, with one or two decimals after
        // it; three decimals are refused in the rows above.
        QTest::newRow("milhar") << "1,234.50" << qint64(123450);
        QTest::newRow("milhões") << "1,234,567.89" << qint64(123456789);
        QTest::newRow("sem decimais") << "12" << qint64(1200);
        QTest::newRow("uma decimal") << "12.5" << qint64(1250);
        QTest::newRow("zero") << "0.00" << qint64(0);
        QTest::newRow("vírgula fora do milhar") << "12,50" << qint64(-1);
        QTest::newRow("milhar incompleto") << "1,23.00" << qint64(-1);
        QTest::newRow("ponto sem decimais") << "12." << qint64(-1);
        QTest::newRow("espaço") << "1 234.00" << qint64(-1);
        QTest::newRow("sinal") << "+1.00" << qint64(-1);
        // More digits than the amount can hold are refused rather than wrapped.
        QTest::newRow("enorme") << "99999999999999999999" << qint64(-1);
        QTest::newRow("notação científica") << "1e3" << qint64(-1);
    }

    void numeros()
    {
        QFETCH(QString, frete);
        QFETCH(qint64, centavos);
        QStringList linhas = test::pedidoPessoaFisica();
        linhas[24] = QStringLiteral("Frete: ") + frete;
        const LeituraPedido l = lerPedido(test::arquivoPedido(linhas), test::itensDeTeste());
        if (centavos < 0) {
            QCOMPARE(l.erros, QStringList{QStringLiteral("Valor do Frete inválido - ") + frete});
        } else {
            QVERIFY(l.ok());
            QCOMPARE(l.pedido.frete.centavos(), centavos);
        }
    }

    // The store's code page, UTF-8 and lone CRs all read the same order.
    void codificacoes()
    {
        // The same order three ways: as arquivoPedido writes it, as UTF-8 joined with LF, and with
        // each CRLF of the store file turned into a lone CR. The "ã" in the city shows that the
        // decoding held.
        const QStringList linhas = test::pedidoPessoaFisica();
        const QByteArray utf8 = linhas.join(QStringLiteral("\n")).toUtf8();
        const QByteArray cr = test::arquivoPedido(linhas).replace("\r\n", "\r");
        for (const QByteArray& bytes : {test::arquivoPedido(linhas), utf8, cr}) {
            const LeituraPedido l = lerPedido(bytes, test::itensDeTeste());
            QVERIFY2(l.ok(), qPrintable(l.erros.join(u'\n')));
            QCOMPARE(l.pedido.cidade, QStringLiteral("São Paulo"));
        }
    }

    // A failed look-up is no fault of the file: nothing is listed.
    void buscaQueFalha()
    {
        // The look-up's message is carried through unchanged into falha, and ok() is false even
        // though the file itself has no errors.
        const LeituraPedido l = lerPedido(test::arquivoPedido(test::pedidoPessoaFisica()),
                                          [](const QString&) { return Lido<qint64>::falha(QStringLiteral("sem banco")); });
        QCOMPARE(l.falha, QStringLiteral("sem banco"));
        QVERIFY(!l.ok());
    }

    // What the file says is shown in the message whole, however long.
    void valorLongoMostradoInteiro()
    {
        QStringList linhas = test::pedidoPessoaFisica();
        // A 5000-digit order code gives one error that quotes the value in full.
        linhas[0] = QStringLiteral("Pedido: ") + QString(5000, u'9');
        const LeituraPedido l = lerPedido(test::arquivoPedido(linhas), test::itensDeTeste());
        QCOMPARE(l.erros.size(), 1);
        QCOMPARE(l.erros.at(0), QStringLiteral("Código do Pedido inválido - ") + QString(5000, u'9'));
    }
};

// The reader needs no widgets, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestLeituraPedido)
#include "tst_leiturapedido.moc"
