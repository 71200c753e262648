// The client and supplier report: the party selection by each filter, the
// work rows of the synthetic and analytic forms written for this
// workstation only, the three documents in the preview and on PDF, and the
// window driven as a clerk does.
#include "RelatoriosFixture.h"
#include "platform/tst_printsupport.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/messages/StatusMessage.h"
#include "platform/db/Database.h"
#include "platform/printing/report/RecordingReportViewer.h"
#include "platform/printing/report/ReportCsv.h"
#include "platform/printing/report/ReportDocument.h"
#include "platform/system/Workstation.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/pattern/ListaPesquisa.h"
#include "reports/clientes/DocumentosClientes.h"
#include "reports/clientes/RelatorioClientes.h"
#include "reports/clientes/frmRelCl.h"
#include "reports/comum/CascataLocalidade.h"
#include "reports/comum/DocumentoRelatorio.h"
#include "reports/comum/ProgressoRelatorio.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::relatorios;
using namespace tarvelune::test;

// Checks the client and supplier report against fixed localities and parties.
// gerarClientesSintetico returns its rows through a data source. gerarClientesAnalitico writes
// work rows keyed by NumeroHD and returns a table. textoFiltroClientes builds the summarised
// report's filter line. Filters come from filtroBase, so their rows go under kEstacao, while
// linhaDeOutraEstacao plants rows under kOutra to show that another workstation's rows are left
// alone. The window test drives frmRelCl with queued dialog answers and a recording viewer, and
// compares the preview with the CSV of the same data; the macro here lets QTest data columns carry
// FiltroClientes.
Q_DECLARE_METATYPE(tarvelune::relatorios::FiltroClientes)

namespace {

// Two workstation numbers: filters carry kEstacao, and rows under kOutra must come through every
// generation unchanged.
const QString kEstacao = QStringLiteral("1234567");
const QString kOutra = QStringLiteral("7654321");

// filtroDoResumido shows that a default filter has all three classes checked, so this filter,
// changed only in its workstation, selects every party.
FiltroClientes filtroBase()
{
    FiltroClientes f;
    f.estacao = kEstacao;
    return f;
}

// Reads one column of every table row as text, in the table's order, so the analytic order can be
// compared with the synthetic one.
QStringList nomes(const TabelaRelatorio& tabela, const QString& coluna)
{
    QStringList lista;
    for (int i = 0; i < tabela.quantidade(); ++i)
        lista << tabela.valor(i, coluna).toString();
    return lista;
}

// Puts party 99 into both work tables under kOutra. Because of &&, the analytic insert runs only
// if the synthetic one succeeded.
bool linhaDeOutraEstacao()
{
    return executar("INSERT INTO RelatorioClienteSintetico (NumeroHD, PessoaID, Nome) VALUES (?, 99, 'Outra estação')",
                    {kOutra})
        && executar("INSERT INTO RelatorioClienteAnalitico (NumeroHD, PessoaID, Razao) VALUES (?, 99, 'Outra estação')",
                    {kOutra});
}

} // namespace

class TestRelatorioClientes : public QObject {
    Q_OBJECT

private slots:
    void init() { prepararSessaoRelatorios(); }

    // Each filter narrows the parties; the synthetic and analytic forms list
    // the same parties in the same order (by name, or by route position).
    void cadaFiltroSeleciona_data()
    {
        // Some rows reuse f without resetting it. The state row keeps country 1, and the
        // neighbourhood row keeps country, state and city 1, so each adds one condition to the row
        // before.
        QTest::addColumn<FiltroClientes>("filtro");
        QTest::addColumn<QStringList>("esperados");
        const QStringList todos{"Alfa Comércio Ltda", "Beta Transportes", "Carla Souza"};
        FiltroClientes f = filtroBase();
        QTest::newRow("todas as classes, sem filtro") << f << todos;
        f = filtroBase();
        f.fornecedor = f.transportador = false;
        QTest::newRow("só clientes") << f << QStringList{"Alfa Comércio Ltda"};
        f = filtroBase();
        f.cliente = false;
        QTest::newRow("fornecedores e transportadores") << f << QStringList{"Beta Transportes", "Carla Souza"};
        f = filtroBase();
        f.vendedor = 40;
        QTest::newRow("vendedor") << f << QStringList{"Alfa Comércio Ltda"};
        f = filtroBase();
        f.centroCusto = 2;
        QTest::newRow("centro de custo") << f << QStringList{"Carla Souza"};
        f = filtroBase();
        f.atividade = 1;
        QTest::newRow("atividade") << f << QStringList{"Alfa Comércio Ltda"};
        f = filtroBase();
        f.pais = 1;
        QTest::newRow("país") << f << todos;
        f.estado = 2;
        // Country 1 alone keeps all three parties, and adding state 2 narrows them to the two in
        // that state.
        QTest::newRow("país e estado: o estado decide") << f << QStringList{"Beta Transportes", "Carla Souza"};
        f = filtroBase();
        f.pais = 1;
        f.estado = 1;
        f.cidade = 1;
        QTest::newRow("cidade") << f << QStringList{"Alfa Comércio Ltda", "Beta Transportes"};
        f.bairro = 3;
        QTest::newRow("bairro de um endereço qualquer") << f << QStringList{"Alfa Comércio Ltda"};
        f = filtroBase();
        f.roteiro = 1;
        // The route lists parties in its own position order: the party first by name comes last
        // here.
        QTest::newRow("roteiro, pela posição") << f << QStringList{"Beta Transportes", "Carla Souza", "Alfa Comércio Ltda"};
        f = filtroBase();
        // Salesman 40 alone finds one party, and adding city 3 empties the result, so every filter
        // that is set must hold at once.
        f.vendedor = 40;
        f.cidade = 3;
        QTest::newRow("nada encontrado") << f << QStringList{};
    }

    void cadaFiltroSeleciona()
    {
        QFETCH(FiltroClientes, filtro);
        QFETCH(QStringList, esperados);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararLocalidades() && prepararPessoas());
        const Geracao sintetico = gerarClientesSintetico(contextoDeTeste(), filtro);
        QVERIFY2(sintetico.ok(), qPrintable(sintetico.resultado.detalhe));
        // quantidade must equal the number of listed rows, and vazia must be true exactly when
        // nothing is expected.
        QCOMPARE(sintetico.quantidade, esperados.size());
        QCOMPARE(linhasDaFonte(*sintetico.fonte, {"Nome"}), esperados);
        const Geracao analitico = gerarClientesAnalitico(contextoDeTeste(), filtro);
        QVERIFY2(analitico.ok(), qPrintable(analitico.resultado.detalhe));
        QCOMPARE(nomes(analitico.tabela, "Razao"), esperados);
        QCOMPARE(sintetico.vazia(), esperados.isEmpty());
    }

    // The synthetic rows by hand: the first telephone is that of the lowest
    // address type, "(prefix)" alone when that address has none. They are
    // read, not written: the workstation's work rows stay as they were.
    void sinteticoLeAsLinhas()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararLocalidades() && prepararPessoas() && linhaDeOutraEstacao());
        // Party 31's phone field is only the prefix "(19)" and its email is empty. Party 32 has no
        // contact.
        const QStringList esperadas{"30 | Alfa Comércio Ltda | João | (19) 3251-0000 | alfa@alfa.com.br",
                                    "31 | Beta Transportes | Bia | (19) | ",
                                    "32 | Carla Souza |  | (21) 9999-1111 | carla@mail.com"};
        const QStringList colunas = colunasSintetico();
        const Geracao g = gerarClientesSintetico(contextoDeTeste(), filtroBase());
        QVERIFY2(g.ok(), qPrintable(g.resultado.detalhe));
        QCOMPARE(g.quantidade, 3);
        // The source's columns are exactly colunasSintetico, in that order.
        QCOMPARE(g.fonte->columns(), colunas);
        QCOMPARE(linhasDaFonte(*g.fonte, colunas), esperadas);
        // Read again, as a document does for a page laid out anew.
        QCOMPARE(linhasDaFonte(*g.fonte, colunas), esperadas);
        // Checked on both workstations: kOutra's planted row is still its only row, and none
        // appear under kEstacao.
        QCOMPARE(linhasTrabalho("RelatorioClienteSintetico", {"PessoaID", "Nome"}, kOutra, ""),
                 QStringList{"99 | Outra estação"});
        QVERIFY(linhasTrabalho("RelatorioClienteSintetico", {"Nome"}, kEstacao, "").isEmpty());
    }

    // The analytic rows by hand: the punctuated CNPJ, the activity, each
    // address in its type's group (a missing type stays Null), phones with
    // the city's prefix, a long observation cut to its column.
    void analiticoGravaOsGruposDeEndereco()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararLocalidades() && prepararPessoas() && linhaDeOutraEstacao());
        FiltroClientes f = filtroBase();
        // With only clients selected, the single party 30 is generated. The same row must appear
        // both in the returned table and in the work table under kEstacao.
        f.fornecedor = f.transportador = false;
        const Geracao g = gerarClientesAnalitico(contextoDeTeste(), f);
        QVERIFY2(g.ok(), qPrintable(g.resultado.detalhe));
        const QStringList colunas{"PessoaID", "Atividade", "Email", "Contato", "Cnpj", "Ie", "Ccm", "Razao", "Fantasia",
                                  "DataInclusao", "Tipo"};
        const QString esperada = "30 | Varejo | alfa@alfa.com.br | João | 11.222.333/0001-81 | IE-30 | CCM-30 | "
                                 "Alfa Comércio Ltda | Alfa | 03/05/2023 | Jurídica";
        QCOMPARE(linhasTabela(g.tabela, colunas), QStringList{esperada});
        QCOMPARE(linhasTrabalho("RelatorioClienteAnalitico", colunas, kEstacao, ""), QStringList{esperada});
        const QStringList comercial{"EnderecoComercial", "NumeroComercial", "ComplementoComercial", "CepComercial",
                                    "BairroComercial", "CidadeComercial", "UfComercial", "Fone1Comercial",
                                    "Fone2Comercial", "Fone3Comercial"};
        QCOMPARE(linhasTrabalho("RelatorioClienteAnalitico", comercial, kEstacao, ""),
                 QStringList{"Rua das Flores | 100 | Sala 2 | 13025-000 | Cambuí | Campinas | SP | (19) 3251-0000 |  | "});
        // For this party the billing group holds an address and a postal code but no phone, and
        // the residential and delivery groups are empty.
        QCOMPARE(linhasTrabalho("RelatorioClienteAnalitico",
                                {"EnderecoCobranca", "CepCobranca", "Fone1Cobranca", "EnderecoResidencial",
                                 "EnderecoEntrega"},
                                kEstacao, ""),
                 QStringList{"Av. Ana Costa | 11060-001 |  |  | "});
        // value(0) is the single kEstacao row; its stored observation is exactly 100 characters.
        QCOMPARE(linhasTrabalho("RelatorioClienteAnalitico", {"Observacao"}, kEstacao, "").value(0).size(), 100);
        // The second commercial phone reads as empty in the rows above but is stored as Null,
        // which this count confirms for the one row.
        QCOMPARE(Database::current()->scalar(SqlStatement(
                     "SELECT COUNT(*) FROM RelatorioClienteAnalitico WHERE NumeroHD = ? AND Fone2Comercial IS NULL",
                     {kEstacao})).toInt(),
                 1);
        QCOMPARE(linhasTrabalho("RelatorioClienteAnalitico", {"PessoaID", "Razao"}, kOutra, ""),
                 QStringList{"99 | Outra estação"});
    }

    void filtroDoResumido()
    {
        // No database is opened: the text depends only on the filter and the names passed in.
        // Empty names leave only the class part. Further parts are joined with " - ", and country,
        // state and city share one Localização part separated by commas.
        FiltroClientes f;
        QCOMPARE(textoFiltroClientes(f, {}), QStringLiteral("Classe: Cliente, Fornecedor, Transportador"));
        f.cliente = false;
        TextosFiltroClientes t;
        t.centroCusto = "CC-02";
        t.atividade = "Varejo";
        t.pais = "Brasil";
        t.estado = "São Paulo";
        t.cidade = "Campinas";
        t.vendedor = "Vera Vendas";
        QCOMPARE(textoFiltroClientes(f, t),
                 QStringLiteral("Classe: Fornecedor, Transportador - Centro de Custo: CC-02 - Atividade: Varejo - "
                                "Localização: Brasil, São Paulo, Campinas - Vendedor/Comprador: Vera Vendas"));
    }

    // No class is refused; a read-only group reads the synthetic list (it
    // writes nothing) but not the analytic reports; a stopped run writes
    // nothing: the rows the workstation had stay as they were.
    void recusasNaoGravam()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararLocalidades() && prepararPessoas());
        // A first full analytic run leaves three rows under kEstacao. This is the baseline that
        // the refused and stopped runs must not replace.
        QVERIFY(gerarClientesAnalitico(contextoDeTeste(), filtroBase()).ok());
        const QStringList antes = linhasTrabalho("RelatorioClienteAnalitico", {"Razao"}, kEstacao, "Razao");
        QCOMPARE(antes.size(), 3);

        FiltroClientes semClasse = filtroBase();
        semClasse.cliente = semClasse.fornecedor = semClasse.transportador = false;
        for (const Geracao& recusada : {gerarClientesSintetico(contextoDeTeste(), semClasse),
                                        gerarClientesAnalitico(contextoDeTeste(), semClasse)}) {
            // Both forms refuse a filter with no class, with the same situation and message.
            QCOMPARE(recusada.resultado.situacao, Situacao::Recusado);
            QCOMPARE(recusada.resultado.mensagem, QStringLiteral("Classe de Pessoa deve ser selecionada."));
        }

        FiltroClientes soClientes = filtroBase();
        soClientes.fornecedor = soClientes.transportador = false;
        // Unit 7 has read permission only. The synthetic list, which writes nothing, is allowed;
        // the analytic run is refused with SemPermissao and returns no rows.
        const Geracao leitura =
            gerarClientesSintetico(contextoDeTeste(nullptr, 7, PermissaoTela::Leitura), soClientes);
        QVERIFY2(leitura.ok(), qPrintable(leitura.resultado.detalhe));
        QCOMPARE(linhasDaFonte(*leitura.fonte, {"Nome"}), QStringList{"Alfa Comércio Ltda"});
        const Geracao analiticaLeitura =
            gerarClientesAnalitico(contextoDeTeste(nullptr, 7, PermissaoTela::Leitura), soClientes);
        QCOMPARE(analiticaLeitura.resultado.situacao, Situacao::SemPermissao);
        QVERIFY(analiticaLeitura.vazia());

        int chamadas = 0;
        // The callback receives the rows done and the total, and returns whether to go on. With
        // clients only there is one party, so the first call is (1, 1), it returns false, and the
        // run stops after that single call.
        const Geracao parada = gerarClientesAnalitico(contextoDeTeste(), soClientes, [&](int feitas, int total) {
            ++chamadas;
            return !(feitas == 1 && total == 1);
        });
        QVERIFY(parada.cancelado);
        QVERIFY(parada.vazia());
        QCOMPARE(chamadas, 1);
        // The row of the stopped run was produced, yet the work table still holds the three rows
        // of the first run, so the stopped run replaced nothing.
        QCOMPARE(linhasTrabalho("RelatorioClienteAnalitico", {"Razao"}, kEstacao, "Razao"), antes);
    }

    // The three documents written as PDF: the synthetic list with its total,
    // the analytic one a page per party with its address blocks, the
    // summarised one in landscape with its filter line.
    void documentosEmPdf()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararLocalidades() && prepararPessoas());
        QTemporaryDir pasta;

        const Geracao sintetico = gerarClientesSintetico(contextoDeTeste(), filtroBase());
        // The synthetic document takes the Geracao itself, whose source feeds the detail rows. Its
        // total caption goes in section 4.
        auto doc = novoDocumento(desenhoClientesSintetico(), sintetico, nullptr, 1, 3);
        QVERIFY(doc->setCaption(4, "lblTotal", textoTotalRegistros(sintetico.quantidade)));
        QVERIFY(doc->writePdf(pasta.filePath("sintetico.pdf")));
        QStringList linhas = pageLines(pdfPages(pasta.filePath("sintetico.pdf")).join('\n'));
        QVERIFY(linhas.contains("Relatório de Clientes / Fornecedores (Sintético)"));
        QVERIFY(linhas.contains("Alfa Comércio Ltda João (19) 3251-0000 alfa@alfa.com.br"));
        QVERIFY(linhas.contains("Carla Souza (21) 9999-1111 carla@mail.com"));
        QVERIFY(linhas.contains("Total de registros: 3"));
        QVERIFY(linhas.contains("Zelvarin Zedizer uv Izoz Iridoz 1.068"));

        const Geracao analitico = gerarClientesAnalitico(contextoDeTeste(), filtroBase());
        doc = novoDocumento(desenhoClientesAnalitico(), analitico.tabela, nullptr, 1, 3);
        QVERIFY(doc->writePdf(pasta.filePath("analitico.pdf")));
        const QStringList paginas = pdfPages(pasta.filePath("analitico.pdf"));
        // One page per party: three parties make three pages, in name order as the checks on each
        // page show. The billing block heading prints on every page.
        QCOMPARE(paginas.size(), 3);
        QVERIFY(paginas[0].contains("Alfa Comércio Ltda"));
        QVERIFY(paginas[0].contains("11.222.333/0001-81"));
        QVERIFY(paginas[0].contains("Av. Ana Costa"));
        QVERIFY(paginas[1].contains("Beta Transportes"));
        QVERIFY(paginas[2].contains("123.456.789-09"));
        for (const QString& pagina : paginas)
            QVERIFY(pagina.contains("Endereço Cobrança"));

        const Geracao resumido = gerarClientesAnalitico(contextoDeTeste(), filtroBase());
        // The summarised design reuses the analytic table. Its first page counts as landscape when
        // its width exceeds its height.
        doc = novoDocumento(desenhoClientesResumido(), resumido.tabela, nullptr, 1, 3);
        QVERIFY(doc->setCaption(1, "lblFiltro", textoFiltroClientes(filtroBase(), {})));
        QVERIFY(doc->setCaption(4, "lblTotal", textoTotalRegistros(3)));
        QVERIFY(doc->writePdf(pasta.filePath("resumido.pdf")));
        const QList<QSizeF> tamanhos = pdfPageSizes(pasta.filePath("resumido.pdf"));
        QVERIFY(!tamanhos.isEmpty() && tamanhos[0].width() > tamanhos[0].height());
        linhas = pageLines(pdfPages(pasta.filePath("resumido.pdf")).join('\n'));
        QVERIFY(linhas.contains("Filtro: Classe: Cliente, Fornecedor, Transportador"));
        QVERIFY(linhas.contains("Total de registros: 3"));
        QVERIFY(linhas.join('\n').contains("Rua das Flores 100 Sala 2 13025-000 Cambuí Campinas SP"));
    }

    // The window: the class check, the cascade of localities, "&Limpar"
    // keeping the salesman, the synthetic list in the preview and its CSV
    // equal to the printed rows.
    void janelaImprimeEExporta()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararLocalidades() && prepararPessoas());
        ScriptedDialogs dialogos;
        RecordingReportViewer previa;
        auto* j = abrirJanelaComo<frmRelCl>("frmRelCl");
        QVERIFY(j);
        salvarImagemJanela(j, "frmRelCl");
        // Starting state: the synthetic option is checked, the country list is enabled, the state
        // list stays disabled until a country is chosen, and the route list is disabled.
        QVERIFY(j->optTipo[0]->isChecked());
        QVERIFY(j->localidade->cmbPais->isEnabled());
        QVERIFY(!j->localidade->cmbUF->isEnabled());
        QVERIFY(!j->cmbRoteiro->isEnabled());

        for (QCheckBox* c : {j->chkCliente, j->chkFornecedor, j->chkTransportador})
            c->setChecked(false);
        // With no class checked, the print is refused before any confirmation, so no dialog text
        // is recorded and nothing reaches the preview.
        j->btnImprimir->click();
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("Classe de Pessoa deve ser selecionada."));
        QVERIFY(previa.shown().isEmpty());
        QVERIFY(dialogos.texts().isEmpty());

        // Country then state: the state decides.
        j->chkFornecedor->setChecked(true);
        j->chkTransportador->setChecked(true);
        QVERIFY(escolherNaLista(j->localidade->cmbPais, "Brasil"));
        QVERIFY(j->localidade->cmbUF->isEnabled());
        QVERIFY(escolherNaLista(j->localidade->cmbUF, "Rio de Janeiro"));
        // Choosing the state enables the city list; the cascade opens one level for each choice.
        QVERIFY(j->localidade->cmbCidade->isEnabled());
        QVERIFY(escolherNaLista(j->cmbPessoa, "Vera Vendas"));
        dialogos.queueAnswer(DialogAnswer::Yes);
        j->btnImprimir->click();
        // The queued Yes answers the confirmation. The second dialog then reports kNadaEncontrado
        // instead of showing an empty document.
        QCOMPARE(dialogos.texts().value(0), QStringLiteral("Confirma a impressão ?"));
        // The salesman's only party is a client, not checked: nothing found.
        QCOMPARE(dialogos.texts().value(1), kNadaEncontrado);
        QVERIFY(previa.shown().isEmpty());

        // Limpar keeps the salesman and clears the localities.
        j->btnLimpar->click();
        QCOMPARE(j->cmbPessoa->currentText(), QStringLiteral("Vera Vendas"));
        // Limpar also checks client again, empties the country and disables the state.
        // btnLimparPessoa is the separate way to clear the salesman.
        QVERIFY(j->chkCliente->isChecked());
        QVERIFY(j->localidade->cmbPais->currentText().isEmpty());
        QVERIFY(!j->localidade->cmbUF->isEnabled());
        j->btnLimparPessoa->click();
        QVERIFY(j->cmbPessoa->currentText().isEmpty());

        // clear empties the dialog record before this print. With all classes and no filter set,
        // all three parties are selected.
        dialogos.clear();
        dialogos.queueAnswer(DialogAnswer::Yes);
        j->btnImprimir->click();
        QCOMPARE(previa.shown().size(), 1);
        const RecordingReportViewer::Shown& mostrado = previa.shown().first();
        QCOMPARE(mostrado.name, QStringLiteral("rptClien"));
        QCOMPARE(mostrado.tag, QStringLiteral("Relatório de Clientes / Fornecedores"));
        QCOMPARE(mostrado.caption(1, "lblEmpresa"), QStringLiteral("Empresa de Teste Ltda"));
        QCOMPARE(mostrado.caption(4, "lblTotal"), QStringLiteral("Total de registros: 3"));

        // The CSV of the preview's rows holds what the detail rows print.
        const QList<QStringList> csv = lerCsv(reportCsv(mostrado.data));
        // A header plus one line per party. Each row's name is looked up among the printed texts,
        // and the four texts from there must equal name, contact, phone and email in CSV order.
        QCOMPARE(csv.size(), 4);
        QCOMPARE(csv[0], (QStringList{"PessoaID", "Nome", "Contato", "Fone", "Email"}));
        const QStringList impressos = textosDoDocumento(mostrado.pages);
        for (int i = 1; i < csv.size(); ++i) {
            const QStringList& campos = csv[i];
            const qsizetype nome = impressos.indexOf(campos[1]);
            QVERIFY2(nome >= 0, qPrintable(campos[1]));
            QCOMPARE(impressos.mid(nome, 4), campos.mid(1, 4));
        }

        // The summarised report, landscape, with its filter line.
        j->optTipo[2]->setChecked(true);
        dialogos.queueAnswer(DialogAnswer::Yes);
        j->btnImprimir->click();
        QCOMPARE(previa.shown().size(), 2);
        QCOMPARE(previa.shown()[1].name, QStringLiteral("rptCliAnR"));
        QCOMPARE(previa.shown()[1].pages.orientation, QPageLayout::Landscape);
        QCOMPARE(previa.shown()[1].caption(1, "lblFiltro"),
                 QStringLiteral("Classe: Cliente, Fornecedor, Transportador"));

        // Cancelar while the rows are written: nothing shown, the rows of the
        // last print kept.
        const QStringList antes = linhasTrabalho("RelatorioClienteAnalitico", {"Razao"}, workstationId(), "Razao");
        QCOMPARE(antes.size(), 3);
        j->optTipo[1]->setChecked(true);
        QVERIFY(!j->progresso->btnCancelar->isEnabled());
        // The cancel button is disabled before and after a run. The zero-delay timer clicks it
        // once the event loop turns during the print, after the queued Yes, so the run stops
        // midway: no third preview, the cancel status, the buttons restored and the summarised
        // print's rows kept.
        QTimer::singleShot(0, j->progresso->btnCancelar, &QPushButton::click);
        dialogos.queueAnswer(DialogAnswer::Yes);
        j->btnImprimir->click();
        QCOMPARE(previa.shown().size(), 2);
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("Impressão cancelada."));
        QVERIFY(!j->progresso->btnCancelar->isEnabled());
        QVERIFY(j->btnImprimir->isEnabled());
        QCOMPARE(linhasTrabalho("RelatorioClienteAnalitico", {"Razao"}, workstationId(), "Razao"), antes);
        fecharJanela(j);
    }
};

QTEST_MAIN(TestRelatorioClientes)
#include "tst_relatorioclientes.moc"
