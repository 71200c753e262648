// The print pass through a recording printer (no paper): every field of a
// note for a sale with items, services, installments and retentions at the
// position, font and size of its layout row; multi-line fields spaced as the
// unit says; further sheets when the lines exceed the layout's room; texts
// cut where their field ends; and a PDF of a run read back.
#include "EmissaoFixture.h"
#include "platform/tst_printsupport.h"
#include "support/SchemaFixture.h"

#include "common/sql/NullValues.h"
#include "notes/emissao/ImpressaoNota.h"
#include "notes/emissao/PreparacaoNotas.h"
#include "notes/layout/PapelNota.h"
#include "platform/db/Database.h"
#include "platform/printing/QtPrinter.h"
#include "platform/printing/RecordingPrinter.h"
#include "platform/system/Workstation.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::notas;
using namespace tarvelune::test;
using Entry = RecordingPrinter::Entry;
using transacoes::TipoTransacao;

namespace {

// The unified note printed on the layout of kPostos.
bool prepararLayout()
{
    return prepararEmissao() && executar("UPDATE Configuracao SET NotaFiscalUnificada = 1, TipoEmpresaID = 123")
        && posicionarLayout(kNotaUnificada);
}

Lido<LoteNotas> lote(const ContextoOperacao& contexto, const QList<qint64>& transacoes, qint64 primeiro = 45)
{
    QList<EscolhaNota> escolhas;
    for (qint64 t : transacoes)
        escolhas << EscolhaNota{t, int(gfNuloInteiro(Database::current()->scalar(
                                         SqlStatement("SELECT TipoTransacaoID FROM Transacao WHERE TransacaoID = ?", {t}))))};
    return prepararNotas(contexto, workstationId(), escolhas, primeiro, {QDate(2024, 3, 11), QTime(9, 5)});
}

// The texts printed at a place, in order.
QStringList textosEm(const RecordingPrinter& impressora, double coluna, double linha)
{
    QStringList r;
    for (const Entry& e : impressora.entries(Entry::Kind::Text))
        if (qFuzzyCompare(e.position.x() + 1, coluna + 1) && qFuzzyCompare(e.position.y() + 1, linha + 1))
            r << e.text;
    return r;
}

const Entry* entradaCom(const RecordingPrinter& impressora, const QString& texto)
{
    for (const Entry& e : impressora.entries())
        if (e.kind == Entry::Kind::Text && e.text == texto)
            return &e;
    return nullptr;
}

} // namespace

class TestImpressaoNota : public QObject {
    Q_OBJECT

private slots:
    void init() { prepararSessaoCadastros(); }

    // One unified note of a sale with items, a service, three installments
    // and IRRF withheld: each field where its layout row puts it.
    void camposNasPosicoesDoLayout()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararLayout());
        const ContextoOperacao contexto = contextoDeTeste(&test.db());
        const qint64 venda = gravarVendaParaNota(contexto, TipoTransacao::VendaPrestacao,
                                                 QStringLiteral("Entregar pela manhã\r\nPortão azul"));
        QVERIFY(venda);
        // Another workstation's work row, which this run leaves alone.
        QVERIFY(executar("INSERT INTO TempNotaProduto (DescricaoProduto, NumeroHD) VALUES ('da outra estação', '777')"));
        const Lido<LoteNotas> l = lote(contexto, {venda});
        QVERIFY2(l.ok(), qPrintable(l.erro()));
        QCOMPARE(l->folhas.size(), 1);
        RecordingPrinter impressora;
        QVERIFY(imprimirFolhas(impressora, l->folhas, PapelNota{}));

        const QString total = Dinheiro::deVariant(test.db().scalar(SqlStatement(
                                                      "SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?",
                                                      {venda})))
                                  .formatar();
        const QHash<int, QStringList> esperados{
            {1, {"X"}},
            {3, {"000045"}},
            {5, {"5102"}},
            {7, {"Cliente Teste"}},
            {8, {"11.222.333/0001-81"}},
            {9, {"10/03/2024"}},
            {10, {"Rua das Flores, 120"}},
            {12, {"01001-000"}},
            {19, {"P1"}},
            {20, {"Parafuso"}},
            {24, {"3,00"}},
            {26, {"30,00"}},
            {55, {"4 - 7318.15.00"}},
            {62, {"Instalação"}},
            {69, {"1.500,00"}},
            {39, {total}},
            {34, {"40,00"}},
            {64, {"1.500,00"}},
            {60, {"Entregar pela manhã"}},
            {61, {"000045"}},
        };
        for (const Posto& p : kPostos) {
            if (!esperados.contains(p.campo))
                continue;
            const QStringList aqui = textosEm(impressora, p.coluna, p.linha);
            QVERIFY2(aqui == esperados[p.campo],
                     qPrintable(QStringLiteral("campo %1: %2").arg(p.campo).arg(aqui.join('|'))));
            const Entry* e = entradaCom(impressora, esperados[p.campo].first());
            QVERIFY(e);
            if (p.campo != 61) { // the footer repeats the number of field 3
                QCOMPARE(e->fontSize, double(p.tamanho));
                QCOMPARE(e->fontBold, p.negrito);
                QCOMPARE(e->fontName, QStringLiteral("Arial Narrow"));
            }
        }
        // Lines follow the first at the unit's distances.
        QCOMPARE(textosEm(impressora, 1200, 5250), QStringList{"Porca"});
        QCOMPARE(textosEm(impressora, 300, 12200), QStringList{"Portão azul"});
        QCOMPARE(textosEm(impressora, 300, 11000).size(), 1);
        QCOMPARE(textosEm(impressora, 2000, 11220), QStringList{"09/05/2024"});
        QCOMPARE(textosEm(impressora, 300, 11440).size(), 1);
        // Withheld taxes: ISS first, 200 twips above the row, then IRRF one
        // text line of its font below; each with its text. The ISS of 1,5 x
        // 1.000,00 is taxed on the whole-number quantity 2: 5 % of 2.000,00.
        QCOMPARE(textosEm(impressora, 5000, 7800), QStringList{"Retenção de ISS (Lei 10.233/2003) R$ 100,00"});
        const Entry* irrf = nullptr;
        for (const Entry& e : impressora.entries(Entry::Kind::Text))
            if (e.text.startsWith(QStringLiteral("Retenção de IRRF (Lei 9.891/1996) R$ ")))
                irrf = &e;
        QVERIFY(irrf);
        QCOMPARE(irrf->position.x(), 5000.0);
        QVERIFY(irrf->position.y() > 7800 + 100 && irrf->position.y() < 7800 + 300);
        // The amount in words, in capitals, with the star filler.
        const QStringList extenso = textosEm(impressora, 300, 10400);
        QCOMPARE(extenso.size(), 1);
        QVERIFY(extenso.first().endsWith(QStringLiteral("CENTAVOS * * * * * * * * * * * * *"))
                || extenso.first().endsWith(QStringLiteral("REAIS * * * * * * * * * * * * *")));
        QCOMPARE(impressora.count(Entry::Kind::NewPage), 0);
        QCOMPARE(impressora.count(Entry::Kind::EndDoc), 1);
        // This workstation's work rows hold the note's lines.
        QCOMPARE(gfNuloInteiro(test.db().scalar(SqlStatement(
                     "SELECT COUNT(*) FROM TempNotaProduto WHERE NumeroHD = ?", {workstationId()}))),
                 qint64(2));
        QCOMPARE(gfNuloInteiro(test.db().scalar(SqlStatement(
                     "SELECT COUNT(*) FROM TempNotaDuplicata WHERE NumeroHD = ?", {workstationId()}))),
                 qint64(3));
        QCOMPARE(gfNuloInteiro(test.db().scalar(SqlStatement(
                     "SELECT COUNT(*) FROM TempNotaProduto WHERE NumeroHD = '777'"))),
                 qint64(1));
        // Nothing was recorded as a note.
        QCOMPARE(gfNuloInteiro(test.db().scalar(SqlStatement("SELECT COUNT(*) FROM NotaFiscal"))), qint64(0));
    }

    // More lines than the layout's room: the note goes on over a second
    // sheet, a whole note again with the following lines.
    void linhasAlemDoEspacoVaoParaOutraFolha()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararLayout());
        QVERIFY(executar("INSERT INTO ModeloNotaUnidadeOperacional (ModeloNotaUnidadeOperacionalID, "
                         "UnidadeOperacionalID, TipoNotaID, ModeloNFID, NumeroMaximoItens, NotaFiscalEletronica) "
                         "VALUES (1, 7, 3, 1, 1, 0)"));
        const ContextoOperacao contexto = contextoDeTeste(&test.db());
        const qint64 venda = gravarVendaParaNota(contexto, TipoTransacao::Venda);
        const qint64 outra = gravarVendaParaNota(contexto, TipoTransacao::Venda);
        QVERIFY(venda && outra);
        const Lido<LoteNotas> l = lote(contexto, {venda, outra});
        QVERIFY2(l.ok(), qPrintable(l.erro()));
        QCOMPARE(l->folhas.size(), 4);
        RecordingPrinter impressora;
        QVERIFY(imprimirFolhas(impressora, l->folhas, PapelNota{false, 16000, 12000}));
        QCOMPARE(impressora.count(Entry::Kind::NewPage), 3);
        // Each sheet carries one line at the first line's place, and its note's number.
        QCOMPARE(textosEm(impressora, 1200, 5000), (QStringList{"Parafuso", "Porca", "Parafuso", "Porca"}));
        QCOMPARE(textosEm(impressora, 10500, 800), (QStringList{"000045", "000045", "000046", "000046"}));
        QCOMPARE(textosEm(impressora, 1200, 5250), QStringList());
        QCOMPARE(impressora.entries(Entry::Kind::PaperSize).first().value, 256.0);
    }

    // A text longer than its field stops where the next field on its line
    // begins; one with nothing beside it runs on.
    void textoCortadoNaLarguraDoCampo()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararLayout());
        const QString inteiro = QStringLiteral("Comercial de Parafusos e Ferragens Irmãos Albuquerque Cavalcanti Ltda");
        QVERIFY(executar("UPDATE Pessoa SET Nome = ? WHERE PessoaID = 50", {inteiro}));
        QVERIFY(executar("UPDATE CoordenadaNota SET Coluna = 3000 WHERE TipoNotaID = 3 AND CampoNotaID = 8"));
        const ContextoOperacao contexto = contextoDeTeste(&test.db());
        const qint64 venda = gravarVendaParaNota(contexto);
        const Lido<LoteNotas> l = lote(contexto, {venda});
        QVERIFY(l.ok());
        RecordingPrinter impressora;
        QVERIFY(imprimirFolhas(impressora, l->folhas, PapelNota{}));
        const QStringList nome = textosEm(impressora, 500, 2400);
        QCOMPARE(nome.size(), 1);
        QVERIFY(!nome[0].isEmpty() && nome[0].size() < 40);
        impressora.setFontName(QStringLiteral("Arial Narrow"));
        impressora.setFontSize(9);
        impressora.setFontBold(false);
        QVERIFY(inteiro.startsWith(nome[0]));
        QVERIFY(impressora.textWidth(nome[0]) <= 3000 - 500);
        QVERIFY(impressora.textWidth(inteiro.left(nome[0].size() + 1)) > 3000 - 500);
        QCOMPARE(textosEm(impressora, 3000, 2400), QStringList{"11.222.333/0001-81"});
    }

    // The installments as the unit arranges them: the vertical list (three,
    // the heading after a gap, the following ones, "Diversos..." when more
    // remain), the grid of so many per line up to the most printed, and the
    // one combined line.
    void arranjoDasDuplicatas()
    {
        ConteudoNota nota;
        nota.numero = QStringLiteral("000045");
        for (int i = 1; i <= 14; ++i)
            nota.duplicatas << DuplicataNota{QStringLiteral("000045-%1").arg(i), QStringLiteral("%1/04/2024").arg(i, 2, 10, QLatin1Char('0')),
                                             QStringLiteral("%1,00").arg(i)};
        const Layout layout{{56, {}, 1, 11000, 300, 8, false, true, QStringLiteral("Arial Narrow")},
                            {57, {}, 2, 11000, 2000, 8, false, true, {}},
                            {74, {}, 3, 11000, 4000, 8, false, true, {}}};
        const auto lugares = [](const QList<FolhaNota>& folhas, int campo) {
            QStringList r;
            for (const TextoNota& t : folhas.first().textos)
                if (t.campo == campo)
                    r << QStringLiteral("%1@%2,%3").arg(t.texto).arg(t.coluna).arg(t.linha);
            return r;
        };
        DetalhesNota vertical;
        vertical.saltoLinhaDuplicata = 200;
        QList<FolhaNota> f = disporNota(nota, layout, vertical, {});
        QStringList valores = lugares(f, 56);
        QCOMPARE(valores.size(), 12);
        QCOMPARE(valores.mid(0, 5), (QStringList{"1,00@300,11000", "2,00@300,11200", "3,00@300,11400",
                                                 "Duplicatas@300,12250", "4,00@300,12450"}));
        QCOMPARE(valores.mid(10), (QStringList{"10,00@300,13650", "Diversos...@300,13850"}));
        QCOMPARE(lugares(f, 57).size(), 10);
        QCOMPARE(lugares(f, 57).at(3), QStringLiteral("04/04/2024@2000,12450"));
        QVERIFY(lugares(f, 74).isEmpty());

        DetalhesNota grade = vertical;
        grade.duplicataLadoLado = true;
        grade.agrupamentoUnificado = false;
        grade.quantidadeDuplicataPorLinha = 3;
        grade.maximoDuplicata = 5;
        grade.espacamentoDuplicata = 1500;
        f = disporNota(nota, layout, grade, {});
        QCOMPARE(lugares(f, 74), (QStringList{"000045-1@4000,11000", "000045-2@5500,11000", "000045-3@7000,11000",
                                              "000045-4@4000,11200", "000045-5@5500,11200"}));
        QCOMPARE(lugares(f, 56).size(), 5);

        DetalhesNota unificada = grade;
        unificada.agrupamentoUnificado = true;
        nota.duplicatas = nota.duplicatas.mid(0, 2);
        f = disporNota(nota, layout, unificada, {});
        QCOMPARE(lugares(f, 56), QStringList{"1,00 - 01/04/2024  |  2,00 - 02/04/2024  |  @300,11000"});
        QVERIFY(lugares(f, 57).isEmpty());
        QVERIFY(lugares(f, 74).isEmpty());
    }

    // With the special discount printed, item lines show the list price
    // (also one sold above it) and field 82 the discounts.
    void descontoEspecial()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararLayout());
        QVERIFY(executar("UPDATE Configuracao SET ImprimirDescontoEspecial = 1"));
        const ContextoOperacao contexto = contextoDeTeste(&test.db());
        const qint64 venda = gravarVendaParaNota(contexto);
        QVERIFY(executar("UPDATE TransacaoProduto SET Quantidade = 2, ValorUnitario = 90, ValorItemOriginal = 100 "
                         "WHERE TransacaoID = ? AND ProdutoID = 1",
                         {venda}));
        // Item 2 sold above its list price (2,50 sold, 2,00 listed).
        QVERIFY(executar("UPDATE TransacaoProduto SET ValorItemOriginal = 2 WHERE TransacaoID = ? AND ProdutoID = 2",
                         {venda}));
        const Lido<LoteNotas> l = lote(contexto, {venda});
        QVERIFY2(l.ok(), qPrintable(l.erro()));
        RecordingPrinter impressora;
        QVERIFY(imprimirFolhas(impressora, l->folhas, PapelNota{}));
        QCOMPARE(textosEm(impressora, 7000, 5000), QStringList{"100,00"});
        QCOMPARE(textosEm(impressora, 8000, 5000), QStringList{"200,00"});
        QCOMPARE(textosEm(impressora, 5000, 10700), QStringList{"Desconto Especial: R$ 20,00"});
        // Every line shows its list price, so the lines add up to the products
        // total at list prices: item 2 as 4 x 2,00.
        const Entry* acima = entradaCom(impressora, QStringLiteral("8,00"));
        QVERIFY(acima);
        QCOMPARE(acima->position.x(), 8000.0);
    }

    // A real run's PDF: the note's texts are in it, where the layout puts them.
    void pdfDoLote()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararLayout());
        const ContextoOperacao contexto = contextoDeTeste(&test.db());
        const qint64 venda = gravarVendaParaNota(contexto, TipoTransacao::VendaPrestacao);
        const Lido<LoteNotas> l = lote(contexto, {venda});
        QVERIFY(l.ok());
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("notas.pdf"));
        QtPrinter impressora([] { return QList<PrinterInfo>{{"Matricial Notas", "Epson FX-890"}}; });
        impressora.setOutputFileName(caminho);
        QVERIFY2(imprimirFolhas(impressora, l->folhas, PapelNota{false, 16000, 12000}),
                 qPrintable(impressora.lastError()));
        const QStringList paginas = pdfPages(caminho);
        QCOMPARE(paginas.size(), 1);
        for (const char* texto : {"000045", "Cliente Teste", "11.222.333/0001-81", "Parafuso", "Instalação"})
            QVERIFY2(paginas[0].contains(QString::fromUtf8(texto)), texto);
        const QList<WordBox> palavras = pdfWords(caminho);
        const auto achada = std::find_if(palavras.begin(), palavras.end(),
                                         [](const WordBox& w) { return w.word == QStringLiteral("Parafuso"); });
        QVERIFY(achada != palavras.end());
        QVERIFY(qAbs(achada->box.left() - 1200 / 20.0) < 2);
        QVERIFY(qAbs(achada->box.top() - 5000 / 20.0) < 4);
    }

    // The name a run of notes takes as a file: the title with the numbers it
    // holds, unless the title already names its note.
    void nomeDoLoteComoDocumento_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("numeros");
        QTest::addColumn<QString>("nome");
        QTest::newRow("uma nota") << "Notas Fiscais" << QStringList{"000001"} << "Notas Fiscais 000001";
        QTest::newRow("duas folhas da mesma nota") << "Notas Fiscais" << QStringList{"000007", "000007"}
                                                   << "Notas Fiscais 000007";
        QTest::newRow("várias notas") << "Teste de Notas Fiscais" << QStringList{"000001", "000002", "000003"}
                                      << "Teste de Notas Fiscais 000001 a 000003";
        QTest::newRow("o título já a nomeia") << "Nota Fiscal 000012" << QStringList{"000012"} << "Nota Fiscal 000012";
        QTest::newRow("nenhuma folha") << "Notas Fiscais" << QStringList{} << "Notas Fiscais";
    }
    void nomeDoLoteComoDocumento()
    {
        QFETCH(QString, titulo);
        QFETCH(QStringList, numeros);
        QFETCH(QString, nome);
        QList<FolhaNota> folhas;
        for (const QString& n : numeros)
            folhas.append(FolhaNota{.numero = n});
        QCOMPARE(nomeDasFolhas(titulo, folhas), nome);
    }
};

QTEST_MAIN(TestImpressaoNota)
#include "tst_impressaonota.moc"
