// Mailing labels: the selection by person type, class, address type,
// activity, party and locality; the lines of a label; the labels placed on
// the A4255 sheet and on a custom sheet (each label's first line inside its
// label, a long name cut on one line); the settings; the e-mail list file;
// the windows.
#include "RelatoriosFixture.h"
#include "platform/tst_printsupport.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/format/Windows1252.h"
#include "common/messages/StatusMessage.h"
#include "common/ui/EscolhaPasta.h"
#include "common/ui/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/printing/PrinterFonts.h"
#include "platform/printing/report/RecordingReportViewer.h"
#include "platform/printing/report/ReportDocument.h"
#include "platform/system/Workstation.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/pattern/ListaPesquisa.h"
#include "reports/comum/CascataLocalidade.h"
#include "reports/comum/DocumentoRelatorio.h"
#include "reports/etiquetas/DocumentoEtiquetas.h"
#include "reports/etiquetas/MalaDireta.h"
#include "reports/etiquetas/frmConMa.h"
#include "reports/etiquetas/frmExEma.h"
#include "reports/etiquetas/frmRelMa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::relatorios;
using namespace tarvelune::test;

// Lets FiltroMala be stored in QTest data columns and fetched with QFETCH.
Q_DECLARE_METATYPE(tarvelune::relatorios::FiltroMala)

namespace {

// The workstation under which the custom-sheet rows are written. It differs from the "99" row that
// folhaPersonalizada inserts.
const QString kEstacao = QStringLiteral("1234567");
// A party name longer than one line of a label, used to see the name cut rather than wrapped.
const QString kNomeLongo = QStringLiteral("Companhia Brasileira de Distribuição de Parafusos, Porcas e Arruelas do "
                                          "Interior Paulista Ltda");

// Adds party 35 with only the required columns, a client row, class 1 and one address of type 2 in
// district 1 (Centro, Campinas). With prepararPessoas this makes six addresses in the unfiltered
// selection.
bool parteDeNomeLongo()
{
    return executar("INSERT INTO Pessoa (PessoaID, TipoPessoaID, SituacaoID, Nome, UnidadeOperacionalID) "
                    "VALUES (35, 2, 1, ?, 7)",
                    {kNomeLongo})
        && executar("INSERT INTO PessoaCliente (PessoaID, UnidadeOperacionalID, CentroCustoID, DescontoPadrao, "
                    "DescontoPadraoBaseICMS, DescontoPadraoBaseIPI) VALUES (35, 7, 1, 0, 0, 0)")
        && executar("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (35, 1)")
        && executar("INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, Numero, Cep, "
                    "BairroID, UnidadeOperacionalID) VALUES (8, 35, 2, 'Av. Brasil', '9', '13010002', 1, 7)");
}

// "name | street" of each address the selection gives.
QStringList selecionados(const FiltroMala& f)
{
    QStringList lista;
    // Runs the selection query and reads Nome and Logradouro by name, keeping the order in which
    // the query returns the rows.
    Rows rows = Database::current()->query(consultaMala(f, true));
    while (rows.next())
        lista << rows.value("Nome").toString() + " | " + rows.value("Logradouro").toString();
    return lista;
}

// The text item of the page that shows `texto` at or below `depois` (by position).
QList<const PageItem*> itensComTexto(const ReportPage& pagina, const QString& texto)
{
    // Only text items whose text matches exactly are kept. The pointers refer into pagina.items,
    // so they are valid only while that page exists.
    QList<const PageItem*> itens;
    for (const PageItem& item : pagina.items)
        if (item.kind == PageItem::Kind::Text && item.text == texto)
            itens << &item;
    return itens;
}

// Every label's first line lies inside its label's rectangle, on the page
// and in the row and column the sheet puts it.
void conferirFolha(const LaidOutReport& paginas, const TabelaRelatorio& tabela, const GeometriaEtiquetas& g)
{
    // Walks the pages and the table together, with each table row being one row of labels.
    // linhaTabela carries across pages, and the Folha column says which page a row belongs to.
    int linhaTabela = 0;
    for (size_t p = 0; p < paginas.pages.size(); ++p) {
        const ReportPage& pagina = paginas.pages[p];
        // Stops at the sheet's row count or at the end of the table, whichever comes first.
        for (int linha = 0; linha < g.linhasPorFolha && linhaTabela < tabela.quantidade(); ++linha, ++linhaTabela) {
            // A row meant for a later page ends this page's walk. Because break skips the loop's
            // ++linhaTabela, that row is checked again on the next page.
            if (tabela.valor(linhaTabela, "Folha").toInt() != int(p) + 1)
                break;
            for (int k = 0; k < g.porLinha; ++k) {
                const QString nome = tabela.valor(linhaTabela, colunaEtiqueta(k, 1)).toString();
                // An empty first line marks an unused slot, such as the right-hand columns of a
                // last, partly filled row, so no label is looked for there.
                if (nome.isEmpty())
                    continue;
                const QRectF etiqueta = g.retangulo(linha, k);
                bool achou = false;
                for (const PageItem& item : pagina.items) {
                    // A label's first line is a bold, non-empty text item lying inside the label's
                    // rectangle. Its text may be only the start of the name, which is how a cut
                    // long name still matches.
                    if (item.kind != PageItem::Kind::Text || !item.font.bold || item.text.isEmpty()
                        || !nome.startsWith(item.text) || !etiqueta.contains(item.rect))
                        continue;
                    achou = true;
                    // Measured in the bold printer font at the item's size: the text must fit the
                    // item's width and must not wrap, which proves a long name was cut onto one
                    // line.
                    const QFontMetricsF medida(twipsFont(item.font.name, item.font.size, true));
                    QVERIFY2(medida.horizontalAdvance(item.text) <= item.rect.width(), qPrintable(item.text));
                    QVERIFY(!item.wordWrap);
                }
                QVERIFY2(achou, qPrintable(QStringLiteral("página %1, linha %2, coluna %3: %4")
                                                .arg(p + 1).arg(linha).arg(k).arg(nome)));
            }
        }
    }
    // Every table row must have been found on a page. A row whose Folha points past the last page
    // leaves this count short.
    QCOMPARE(linhaTabela, tabela.quantidade());
}

} // namespace

class TestMalaDireta : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function, so each one starts from a fresh report session with the
    // report windows registered.
    void init() { prepararSessaoRelatorios(); }

    // One FiltroMala is edited from row to row and reset with f = {} between unrelated cases.
    // Party 34's address and id 7's address are missing from every expected list.
    void selecao_data()
    {
        QTest::addColumn<FiltroMala>("f");
        QTest::addColumn<QStringList>("esperados");
        const QString alfaCom = "Alfa Comércio Ltda | Rua das Flores", alfaCob = "Alfa Comércio Ltda | Av. Ana Costa";
        const QString betaRes = "Beta Transportes | Rua Barão", betaCom = "Beta Transportes | Rua Moreira";
        const QString carla = "Carla Souza | Rua Gavião";
        FiltroMala f;
        QTest::newRow("tudo: uma etiqueta por endereço") << f << QStringList{alfaCom, alfaCob, betaRes, betaCom, carla};
        // With legal persons excluded, only Carla (type 1) remains. Vera is also type 1 but has no
        // address.
        f.juridica = false;
        QTest::newRow("pessoa física") << f << QStringList{carla};
        f = {};
        // Leaves only commercial and billing addresses: Alfa's two and Beta's commercial one.
        f.residencial = f.entrega = false;
        QTest::newRow("comercial e cobrança") << f << QStringList{alfaCom, alfaCob, betaCom};
        f = {};
        // Leaves only the carrier class, which only Beta has (class 6).
        f.cliente = f.fornecedor = false;
        QTest::newRow("transportador") << f << QStringList{betaRes, betaCom};
        f = {};
        f.atividade = 1;
        // Alfa's party row names the activity, Beta's client row does: the client row's counts.
        QTest::newRow("atividade da linha de cliente") << f << QStringList{betaRes, betaCom};
        f = {};
        f.pessoa = 31;
        QTest::newRow("uma pessoa") << f << QStringList{betaRes, betaCom};
        f = {};
        f.pais = 1;
        f.estado = 1;
        f.cidade = 1;
        QTest::newRow("cidade") << f << QStringList{alfaCom, betaRes};
        // Setting the city back to 0 widens the filter to state 2, which holds the two Icaraí
        // addresses in Niterói.
        f.cidade = 0;
        f.estado = 2;
        QTest::newRow("estado") << f << QStringList{betaCom, carla};
    }

    void selecao()
    {
        QFETCH(FiltroMala, f);
        QFETCH(QStringList, esperados);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararLocalidades() && prepararPessoas());
        // Only Beta's client row gets activity 1, while Alfa's activity lives on its Pessoa row.
        // The "atividade" case depends on this update.
        QVERIFY(executar("UPDATE PessoaCliente SET AtividadeComercialID = 1 WHERE PessoaID = 31"));
        QCOMPARE(selecionados(f), esperados);
    }

    // The two formats differ only in spacing: the custom one writes ", " and " / " and the A4255
    // one writes "," and "/". Both hyphenate the CEP (13025000 becomes 13025-000) and put the
    // message on line five, left empty when there is none.
    void linhasDaEtiqueta()
    {
        EnderecoMala e{"Alfa Comércio Ltda", "Rua das Flores", "100", "Sala 2", "13025000", "Brasil", "SP", "Campinas",
                       "Cambuí"};
        QCOMPARE(linhasEtiquetaPersonalizada(e, "Feliz Natal"),
                 (QStringList{"Alfa Comércio Ltda", "Rua das Flores, 100 - Sala 2", "Cambuí - Campinas / SP",
                              "13025-000", "Feliz Natal"}));
        QCOMPARE(linhasEtiquetaA4255(e, ""), (QStringList{"Alfa Comércio Ltda", "Rua das Flores,100 - Sala 2",
                                                          "Cambuí - Campinas/SP", "13025-000", ""}));
        // A complement of spaces is dropped together with its " - " separator.
        e.complemento = "   ";
        QCOMPARE(linhasEtiquetaPersonalizada(e, "")[1], QStringLiteral("Rua das Flores, 100"));
        QCOMPARE(linhasEtiquetaA4255(e, "")[1], QStringLiteral("Rua das Flores,100"));
    }

    // Each case switches off a whole group of choices. A default ConfiguracaoMala yields a
    // geometry that validarGeometria rejects.
    void validacoes()
    {
        FiltroMala f;
        f.fisica = f.juridica = false;
        QCOMPARE(validarFiltroMala(f).mensagem, QStringLiteral("Tipo de Pessoa deve ser selecionada."));
        f = {};
        f.cliente = f.fornecedor = f.transportador = false;
        QCOMPARE(validarFiltroMala(f).campo, QStringLiteral("fraClasse"));
        f = {};
        f.residencial = f.comercial = f.cobranca = f.entrega = false;
        QCOMPARE(validarFiltroMala(f).mensagem, QStringLiteral("Tipo de Endereço deve ser selecionado."));
        QVERIFY(!validarGeometria(geometriaPersonalizada({})).ok());
    }

    // Two copies on the A4255 sheet: each address twice side by side, three
    // across, nine rows a sheet; every first line inside its label, the long
    // name cut; the sheet written as PDF.
    void folhaA4255()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararLocalidades() && prepararPessoas() && parteDeNomeLongo());
        const GeometriaEtiquetas g = geometriaA4255();
        QCOMPARE(g.porLinha, 3);
        QCOMPARE(g.linhasPorFolha, 9);
        // Millimetres are converted to twips at 1440 per inch: 31 mm gives 44640 / 25.4 ≈ 1757.48,
        // and 63.5 mm gives exactly 3600.
        QVERIFY(qAbs(g.altura - 31.0 * 1440 / 25.4) < 0.01);
        QVERIFY(qAbs(g.largura - 63.5 * 1440 / 25.4) < 0.01);
        // The sheet fits the A4 paper.
        QVERIFY(g.retangulo(8, 2).bottom() <= 297 * 1440 / 25.4);
        QVERIFY(g.retangulo(8, 2).right() <= 210 * 1440 / 25.4);

        // Empty filter, two copies of each address, and a message that ends up as line five of
        // every label.
        Geracao r = gerarEtiquetasA4255(test::contextoDeTeste(), {}, 2, "Boas festas");
        QVERIFY(r.ok());
        // 6 addresses x 2: four rows, the copies of one address side by side.
        QCOMPARE(r.tabela.quantidade(), 4);
        // Copies of one address are consecutive and fill left to right, so a pair can straddle
        // rows. Alfa's billing address fills column C of row 0 and column A of row 1.
        QCOMPARE(r.tabela.valor(0, "ColunaALinha1").toString(), QStringLiteral("Alfa Comércio Ltda"));
        QCOMPARE(r.tabela.valor(0, "ColunaBLinha2").toString(), QStringLiteral("Rua das Flores,100 - Sala 2"));
        QCOMPARE(r.tabela.valor(0, "ColunaCLinha2").toString(), QStringLiteral("Av. Ana Costa,50"));
        QCOMPARE(r.tabela.valor(1, "ColunaALinha3").toString(), QStringLiteral("Gonzaga - Santos/SP"));
        QCOMPARE(r.tabela.valor(1, "ColunaCLinha1").toString(), QStringLiteral("Beta Transportes"));
        QCOMPARE(r.tabela.valor(3, "ColunaALinha1").toString(), QStringLiteral("Carla Souza"));
        QCOMPARE(r.tabela.valor(3, "ColunaALinha5").toString(), QStringLiteral("Boas festas"));
        // Rows are ordered by name, so "Carla Souza" comes before the long "Companhia…" name,
        // whose label closes row 3.
        QCOMPARE(r.tabela.valor(3, "ColunaCLinha1").toString(), kNomeLongo);
        // Nothing went into the table other workstations share.
        QCOMPARE(contar("EtiquetaMalaPadrao"), 0);

        // Lays the four-row table out with the A4255 design. Nine rows a sheet means one page.
        auto documento = novoDocumento(desenhoEtiquetas(g, "rptP4255"), r.tabela, nullptr, 1, 0);
        std::optional<LaidOutReport> paginas = documento->layout();
        QVERIFY(paginas);
        QCOMPARE(paginas->pages.size(), size_t(1));
        conferirFolha(*paginas, r.tabela, g);
        // The long name never appears whole on the page, only cut; conferirFolha accepted it
        // through the prefix match.
        const QList<const PageItem*> longos = itensComTexto(paginas->pages[0], kNomeLongo);
        QVERIFY(longos.isEmpty());

        // Ten copies: 60 labels, 20 rows, three sheets.
        r = gerarEtiquetasA4255(test::contextoDeTeste(), {}, 10, "");
        // Ten copies make 60 labels, 20 rows at three across, and three sheets of 9, 9 and 2 rows.
        documento = novoDocumento(desenhoEtiquetas(g, "rptP4255"), r.tabela, nullptr, 1, 0);
        paginas = documento->layout();
        QVERIFY(paginas);
        QCOMPARE(paginas->pages.size(), size_t(3));
        conferirFolha(*paginas, r.tabela, g);

        QTemporaryDir pasta;
        // Each page's text is read back from the PDF: three pages, the first holding Alfa's name
        // and the hyphenated CEP.
        QVERIFY(documento->writePdf(pasta.filePath("a4255.pdf")));
        const QStringList texto = pdfPages(pasta.filePath("a4255.pdf"));
        QCOMPARE(texto.size(), 3);
        QVERIFY(texto[0].contains("Alfa Comércio Ltda"));
        QVERIFY(texto[0].contains("13025-000"));
    }

    // The shipped settings (two across, eight down) with the sheet moved by
    // its initial offsets: three addresses and one copy give a full row and
    // a row of one; two copies sort the copies together by name. Only this
    // workstation's work rows are replaced.
    void folhaPersonalizada()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararLocalidades() && prepararPessoas() && parteDeNomeLongo());
        // A work row for another workstation, which the later generations must leave untouched, as
        // checked below.
        QVERIFY(executar("INSERT INTO EtiquetaMala (Nome, NumeroHD, UnidadeOperacionalID) VALUES ('Outra', '99', 7)"));
        // Reads the settings that ship with the schema. Lido is tested as a boolean and
        // dereferenced like an optional.
        const Lido<ConfiguracaoMala> enviada = lerConfiguracaoMala(*Database::current());
        QVERIFY(enviada);
        QCOMPARE(enviada->nomeFonte, QStringLiteral("Arial Narrow"));
        QCOMPARE(enviada->quantidadeHorizontal, 2);
        ConfiguracaoMala c = *enviada;
        // The starting offsets move every rectangle: the expectations below add 300 twips to the
        // left edge and 500 to the top.
        c.alturaInicial = 500;
        c.esquerdaInicial = 300;
        const GeometriaEtiquetas g = geometriaPersonalizada(c);
        QCOMPARE(g.retangulo(0, 1).left(), 300.0 + 4800);
        QCOMPARE(g.retangulo(1, 0).top(), 500.0 + 4 * 300 + 680);

        // Commercial and billing addresses in state 1 give Alfa's two and party 35's one. At two
        // across and one copy, that is a full row and a row of one, whose column B is null rather
        // than empty.
        FiltroMala tres;
        tres.residencial = tres.entrega = false;
        tres.estado = 1;
        Geracao r = gerarEtiquetasPersonalizadas(test::contextoDeTeste(), tres, 1, "", g, kEstacao);
        QVERIFY2(r.ok(), qPrintable(r.resultado.mensagem + r.resultado.detalhe));
        QCOMPARE(r.tabela.quantidade(), 2);
        QVERIFY(!r.tabela.valor(1, "ColunaALinha1").toString().isEmpty());
        QVERIFY(r.tabela.valor(1, "ColunaBLinha1").isNull());
        // The work rows written for kEstacao, sorted by name and then by street.
        QCOMPARE(linhasTrabalho("EtiquetaMala", {"Nome", "Logradouro"}, kEstacao, "Nome, Logradouro"),
                 (QStringList{"Alfa Comércio Ltda | Av. Ana Costa", "Alfa Comércio Ltda | Rua das Flores",
                              kNomeLongo + " | Av. Brasil"}));

        // Six addresses with two copies at two across: each of the six rows holds both copies of
        // one address. Alfa's Av. Ana Costa sorts before Rua das Flores.
        r = gerarEtiquetasPersonalizadas(test::contextoDeTeste(), {}, 2, "", g, kEstacao);
        QCOMPARE(r.tabela.quantidade(), 6);
        QCOMPARE(r.tabela.valor(0, "ColunaALinha1").toString(), QStringLiteral("Alfa Comércio Ltda"));
        QCOMPARE(r.tabela.valor(0, "ColunaBLinha1").toString(), QStringLiteral("Alfa Comércio Ltda"));
        QCOMPARE(r.tabela.valor(0, "ColunaALinha2").toString(), QStringLiteral("Av. Ana Costa, 50"));
        QCOMPARE(r.tabela.valor(1, "ColunaALinha2").toString(), QStringLiteral("Rua das Flores, 100 - Sala 2"));
        QCOMPARE(r.tabela.valor(1, "ColunaBLinha2").toString(), QStringLiteral("Rua das Flores, 100 - Sala 2"));
        // Twelve rows for this workstation means the three earlier rows were replaced, not kept,
        // while the "99" row is unchanged.
        QCOMPARE(linhasTrabalho("EtiquetaMala", {"Nome"}, kEstacao, "Nome").size(), 12);
        QCOMPARE(linhasTrabalho("EtiquetaMala", {"Nome"}, "99", ""), QStringList{"Outra"});

        auto documento = novoDocumento(desenhoEtiquetas(g, "rptEtiqueta"), r.tabela, nullptr, 1, 0);
        const std::optional<LaidOutReport> paginas = documento->layout();
        QVERIFY(paginas);
        conferirFolha(*paginas, r.tabela, g);
        QVERIFY(itensComTexto(paginas->pages[0], kNomeLongo).isEmpty());
        // Both copies of Alfa's two addresses lie on the first page. They use the settings' font,
        // and the first one sits exactly at the offsets.
        const QList<const PageItem*> linha1 = itensComTexto(paginas->pages[0], "Alfa Comércio Ltda");
        QCOMPARE(linha1.size(), 4);
        QCOMPARE(linha1[0]->font.name, QStringLiteral("Arial Narrow"));
        QCOMPARE(linha1[0]->rect.top(), 500.0);
        QCOMPARE(linha1[0]->rect.left(), 300.0);

        // Eight rows a sheet: ten copies of six addresses fill four sheets.
        r = gerarEtiquetasPersonalizadas(test::contextoDeTeste(), {}, 10, "", g, kEstacao);
        // Sixty labels at two across make 30 rows, which at eight rows a sheet is 8, 8, 8 and 6,
        // so four pages.
        documento = novoDocumento(desenhoEtiquetas(g, "rptEtiqueta"), r.tabela, nullptr, 1, 0);
        const std::optional<LaidOutReport> folhas = documento->layout();
        QCOMPARE(folhas->pages.size(), size_t(4));
        conferirFolha(*folhas, r.tabela, g);
    }

    void configuracaoGravada()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ConfiguracaoMala c{"Liberation Sans", 9, 280, 100, 200, 3, 10, 3900, 500};
        // Saving over the existing settings row. Only font name, font size, horizontal count and
        // vertical spacing are read back here.
        QVERIFY(gravarConfiguracaoMala(test::contextoDeTeste(), c).ok());
        Lido<ConfiguracaoMala> lida = lerConfiguracaoMala(*Database::current());
        QCOMPARE(lida->nomeFonte, c.nomeFonte);
        QCOMPARE(lida->espacamentoVertical, 500);
        QCOMPARE(lida->quantidadeHorizontal, 3);
        // Without any row the settings go into a new one.
        QVERIFY(executar("DELETE FROM ConfiguracaoMala"));
        QVERIFY(gravarConfiguracaoMala(test::contextoDeTeste(), c).ok());
        QCOMPARE(contar("ConfiguracaoMala"), 1);
        QCOMPARE(lerConfiguracaoMala(*Database::current())->tamanhoFonte, 9);
        // A context with read-only permission is refused with SemPermissao.
        QCOMPARE(gravarConfiguracaoMala(test::contextoDeTeste(nullptr, 7, PermissaoTela::Leitura), c).situacao,
                 Situacao::SemPermissao);
    }

    // Two parties with e-mails and one without: one line, the two addresses
    // separated by a single ";", CR LF at the end, in the Windows code page.
    void listaDeEmails()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararLocalidades() && prepararPessoas());
        // Gives Beta an e-mail without '@'. It is absent from the expected list, and so is party
        // 40's e-mail.
        QVERIFY(executar("UPDATE Pessoa SET Email = 'sem-arroba.com.br' WHERE PessoaID = 31"));
        // Delta has no address at all: the list is built without addresses.
        const Lido<QStringList> emails = emailsMala(*Database::current(), {});
        QCOMPARE(*emails, (QStringList{"alfa@alfa.com.br", "carla@mail.com", "delta@delta.com"}));
        QTemporaryDir pasta;
        QVERIFY(exportarEmails(pasta.path(), *emails).ok());
        QFile arquivo(pasta.filePath("MalaDireta.txt"));
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        // The file holds one line: the addresses separated by ";" and ending in CR LF.
        QCOMPARE(arquivo.readAll(), QByteArray("alfa@alfa.com.br;carla@mail.com;delta@delta.com\r\n"));
        // Nor do the address types and the locality filter it (Carla has only
        // a residential address, in Niterói).
        FiltroMala soCobranca;
        soCobranca.residencial = soCobranca.comercial = soCobranca.entrega = false;
        soCobranca.cidade = 1;
        // A billing-only filter on city 1 still yields the same three addresses, even Carla's and
        // Delta's.
        QCOMPARE(*emailsMala(*Database::current(), soCobranca),
                 (QStringList{"alfa@alfa.com.br", "carla@mail.com", "delta@delta.com"}));
        // Checks the file's encoder on a string with accented letters, a dash and the euro sign.
        QCOMPARE(paraWindows1252(QStringLiteral("João – ação €")), QByteArray("Jo\xE3o \x96 a\xE7\xE3o \x80"));

        QTemporaryDir vazia;
        FiltroMala soBeta;
        soBeta.pessoa = 31;
        // Beta alone has only the invalid e-mail, so the list is empty. Exporting it returns
        // kSemEmails and creates no file.
        const Resultado r = exportarEmails(vazia.path(), *emailsMala(*Database::current(), soBeta));
        QCOMPARE(r.mensagem, kSemEmails);
        QVERIFY(!QFile::exists(vazia.filePath("MalaDireta.txt")));
    }

    void janelas()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararLocalidades() && prepararPessoas());
        // Queued answers stand in for confirmation dialogs, and RecordingReportViewer records each
        // report shown in place of a real preview.
        ScriptedDialogs dialogos;
        RecordingReportViewer previa;
        auto* j = abrirJanelaComo<frmRelMa>("frmRelMa");
        QVERIFY(j);
        salvarImagemJanela(j, "frmRelMa");
        // The custom model at index 0 enables the settings button, while the A4255 model at index
        // 1 disables it, as checked below.
        QVERIFY(j->btnDetalhe->isEnabled());
        QCOMPARE(j->txtQuantidade->text(), QStringLiteral("1"));

        j->chkFisica->setChecked(false);
        j->chkJuridica->setChecked(false);
        j->btnImprimir->click();
        // The validation message goes to the status bar and no dialog is opened.
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("Tipo de Pessoa deve ser selecionada."));
        QVERIFY(dialogos.texts().isEmpty());
        j->chkJuridica->setChecked(true);

        // The A4255 sheet of the legal persons of Campinas, two copies each.
        j->cmbModelo->setCurrentIndex(1);
        QVERIFY(!j->btnDetalhe->isEnabled());
        QVERIFY(escolherNaLista(j->localidade->cmbPais, "Brasil"));
        QVERIFY(escolherNaLista(j->localidade->cmbUF, "São Paulo"));
        QVERIFY(escolherNaLista(j->localidade->cmbCidade, "Campinas"));
        j->txtQuantidade->setText("2");
        // Answers the print confirmation.
        dialogos.queueAnswer(DialogAnswer::Yes);
        j->btnImprimir->click();
        QCOMPARE(previa.shown().size(), 1);
        QCOMPARE(previa.shown()[0].name, QStringLiteral("rptP4255"));
        QCOMPARE(previa.shown()[0].tag, QStringLiteral("Mala Direta"));
        // Legal persons in Campinas give two addresses, Alfa's in Cambuí and Beta's in Centro. Two
        // copies each at three across make two rows.
        QCOMPARE(previa.shown()[0].data.rowCount(), 2);

        // The party by its CNPJ, the custom sheet.
        j->btnLimpar->click();
        QCOMPARE(j->cmbModelo->currentIndex(), 0);
        QVERIFY(j->localidade->cmbPais->currentText().isEmpty());
        j->txtCliente->setText("44555666000199");
        // Looks the party up by the CNPJ typed into txtCliente.
        j->btnRaioCliente->click();
        QCOMPARE(j->cmbCliente->currentText(), QStringLiteral("Beta Transportes"));
        dialogos.queueAnswer(DialogAnswer::Yes);
        j->btnImprimir->click();
        QCOMPARE(previa.shown().size(), 2);
        QCOMPARE(previa.shown()[1].name, QStringLiteral("rptEtiqueta"));
        // Beta's two addresses with one copy fill one row of two. Both are written to this
        // workstation's work rows.
        QCOMPARE(previa.shown()[1].data.rowCount(), 1);
        QCOMPARE(linhasTrabalho("EtiquetaMala", {"Nome"}, workstationId(), "Nome"),
                 (QStringList{"Beta Transportes", "Beta Transportes"}));

        // The e-mails of the selection.
        j->btnLimparPessoa->click();
        // With the party cleared, the export covers the whole selection. The export window is
        // found among the top-level widgets.
        j->btnExportar->click();
        frmExEma* exportacao = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<frmExEma*>(w))
                exportacao = e;
        QVERIFY(exportacao);
        QTemporaryDir pasta;
        exportacao->pasta->escolherPasta(pasta.path());
        dialogos.clear();
        // Answers the export confirmation, whose text must name the chosen folder.
        dialogos.queueAnswer(DialogAnswer::Yes);
        exportacao->btnExportar->click();
        QVERIFY(dialogos.texts().value(0).startsWith("Confirma a Exportação de E-mails para o local: "));
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("Exportação efetuada com êxito."));
        QVERIFY(QFile::exists(pasta.filePath("MalaDireta.txt")));
        fecharJanela(exportacao);
        fecharJanela(j);

        // The settings window writes what was typed.
        frmConMa detalhes;
        // The settings window opens with the shipped settings, two across.
        QCOMPARE(detalhes.txtQuantidadeHorizontal->text(), QStringLiteral("2"));
        detalhes.txtQuantidadeVertical->setText("10");
        detalhes.txtEspacoHorizontal->clear();
        // An empty field blocks saving with a status message that names the field.
        detalhes.btnGravar->click();
        QVERIFY(currentStatusText().contains("Espaçamento Horizontal"));
        detalhes.txtEspacoHorizontal->setText("3900");
        dialogos.clear();
        dialogos.queueAnswer(DialogAnswer::Yes);
        // After the confirmation, the typed values are read back from the database.
        detalhes.btnGravar->click();
        QCOMPARE(dialogos.texts().value(0), QStringLiteral("Confirma a gravação ?"));
        QCOMPARE(lerConfiguracaoMala(*Database::current())->quantidadeVertical, 10);
        QCOMPARE(lerConfiguracaoMala(*Database::current())->espacamentoHorizontal, 3900);
    }
};

// Creates the QApplication that the windows and QFontMetricsF need, then runs every private slot
// in order.
QTEST_MAIN(TestMalaDireta)
#include "tst_maladireta.moc"
