// The price table report from its three sources: a sale price table, the
// register, and the register net of a client's discounts; the rows by hand,
// identical rows once, the order, the document on PDF and the window.
#include "RelatoriosFixture.h"
#include "platform/tst_printsupport.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/messages/StatusMessage.h"
#include "platform/printing/report/RecordingReportViewer.h"
#include "platform/printing/report/ReportDocument.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/pattern/ListaPesquisa.h"
#include "reports/comum/DocumentoRelatorio.h"
#include "reports/precos/DocumentoTabelaPreco.h"
#include "reports/precos/RelatorioTabelaPreco.h"
#include "reports/precos/frmRelTabPreco.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::relatorios;
using namespace tarvelune::test;

// Registers the filter type with Qt's meta-type system so addColumn and QFETCH can carry it as a
// data column.
Q_DECLARE_METATYPE(tarvelune::relatorios::FiltroTabelaPreco)

namespace {

const QString kEstacao = QStringLiteral("1234567");
// Expected rows are these seven columns joined by " | "; Valor minus ValorDesconto gives
// ValorVenda.
const QStringList kColunas{"Referencia", "Descricao", "Marca", "UnidadeMedida", "Valor", "ValorDesconto", "ValorVenda"};

// Every filter uses kEstacao; order defaults to description and the exits-only flag to off, so
// each data row sets only what it tests.
FiltroTabelaPreco filtro(TipoTabelaPreco tipo, OrigemTabelaPreco origem, qint64 escolhido, const QString& texto,
                         OrdemTabelaPreco ordem = OrdemTabelaPreco::Descricao, bool exibidos = false)
{
    FiltroTabelaPreco f;
    f.tipo = tipo;
    f.origem = origem;
    f.escolhido = escolhido;
    f.textoEscolhido = texto;
    f.ordem = ordem;
    f.somenteExibidos = exibidos;
    f.estacao = kEstacao;
    return f;
}

// Client 30 gets both discounts and client 31 none; the && stops at the first failing statement,
// so the caller's QVERIFY fails before any generation.
bool prepararDescontos()
{
    // Alfa: 10 % on the item priced 100,00 and 5 % on every other item.
    return executar("UPDATE PessoaCliente SET DescontoPadrao = 5 WHERE PessoaID = 30")
        && executar("INSERT INTO DescontoClienteProduto (DescontoClienteProdutoID, ClienteID, ProdutoID, "
                    "PercentualDesconto) VALUES (1, 30, 8, 10)");
}

} // namespace

class TestRelatorioTabelaPreco : public QObject {
    Q_OBJECT

private slots:
    void init() { prepararSessaoRelatorios(); }

    void linhasPorOrigem_data()
    {
        using T = TipoTabelaPreco;
        using O = OrigemTabelaPreco;
        using R = OrdemTabelaPreco;
        // Each row carries the filter, the expected rows and the heading text that g.filtro must
        // equal.
        QTest::addColumn<FiltroTabelaPreco>("f");
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<QString>("texto");
        // The bicycle is in the table twice: printed once. The unit "METRO"
        // is cut to the column's four characters.
        QTest::newRow("itens, tabela") << filtro(T::Itens, O::TabelaPreco, 1, "Varejo")
                                       << QStringList{"B-100 | Bicicleta aro 26 | Leve | UN | 950.00 | 0.00 | 950.00",
                                                      "P-001 | Parafuso sextavado | Aço Forte | UN | 0.40 | 0.00 | 0.40",
                                                      "T-001 | Tinta esmalte | Leve | METR | 50.00 | 0.00 | 50.00"}
                                       << "Tabela de Preço de Itens de Estoque - Varejo";
        // Every item with a brand and a unit, by reference; the one without a brand never.
        const QStringList cadastro{"B-100 | Bicicleta aro 26 | Leve | UN | 899.90 | 0.00 | 899.90",
                                   "K-001 | Kit roda completa | Leve | UN | 300.00 | 0.00 | 300.00",
                                   "P-001 | Parafuso sextavado | Aço Forte | UN | 0.35 | 0.00 | 0.35",
                                   "P-002 | Porca borboleta | Aço Forte | UN | 0.20 | 0.00 | 0.20",
                                   "R-026 | Roda aro 26 | Leve | UN | 120.50 | 0.00 | 120.50",
                                   "T-001 | Tinta esmalte | Leve | METR | 45.33 | 0.00 | 45.33",
                                   "X-100 | Item cem | Aço Forte | UN | 100.00 | 0.00 | 100.00"};
        // Register source, sorted by reference; the heading says "Geral" because no table was
        // chosen.
        QTest::newRow("itens, cadastro, por referência")
            << filtro(T::Itens, O::Cadastro, 0, "", R::Referencia) << cadastro
            << "Tabela de Preço de Itens de Estoque - Geral";
        QStringList exibidos = cadastro;
        // Index 3 is P-002, the one item dropped when only items shown in exits are asked for.
        exibidos.removeAt(3);
        QTest::newRow("itens exibidos nas saídas") << filtro(T::Itens, O::Cadastro, 0, "", R::Referencia, true)
                                                   << exibidos << "Tabela de Preço de Itens de Estoque - Geral";
        // Brand order, then description within a brand: "Aço Forte" gives X-100, P-001, P-002
        // (Item, Parafuso, Porca) before "Leve" gives B-100, K-001, R-026, T-001.
        QTest::newRow("itens por marca")
            << filtro(T::Itens, O::Cadastro, 0, "", R::Marca)
            << QStringList{cadastro[6], cadastro[2], cadastro[3], cadastro[0], cadastro[1], cadastro[4], cadastro[5]}
            << "Tabela de Preço de Itens de Estoque - Geral";
        // With a price table as source the exits flag is ignored; the "Atacado" table holds only
        // the bicycle, at 880,00.
        QTest::newRow("tabela: o filtro de saídas não muda nada")
            << filtro(T::Itens, O::TabelaPreco, 2, "Atacado", R::Descricao, true)
            << QStringList{"B-100 | Bicicleta aro 26 | Leve | UN | 880.00 | 0.00 | 880.00"}
            << "Tabela de Preço de Itens de Estoque - Atacado";
        QTest::newRow("serviços, tabela") << filtro(T::Servicos, O::TabelaPreco, 1, "Varejo")
                                          << QStringList{"S-01 | Revisão completa | Manutenção | h | 120.00 | 0.00 | 120.00"}
                                          << "Tabela de Preço de Serviços - Varejo";
        QTest::newRow("serviços, cadastro: sem sub-grupo não sai")
            << filtro(T::Servicos, O::Cadastro, 0, "")
            << QStringList{"S-01 | Revisão completa | Manutenção | h | 100.00 | 0.00 | 100.00"}
            << "Tabela de Preço de Serviços - Geral";
        // 10 % of 100,00; 5 % elsewhere, rounded half away from zero
        // (899,90 x 5 % = 44,995 -> 45,00; 0,35 x 5 % = 0,0175 -> 0,02).
        QTest::newRow("cliente com descontos")
            << filtro(T::Itens, O::DescontoCliente, 30, "Alfa Comércio Ltda", R::Referencia)
            << QStringList{"B-100 | Bicicleta aro 26 | Leve | UN | 899.90 | 45.00 | 854.90",
                           "K-001 | Kit roda completa | Leve | UN | 300.00 | 15.00 | 285.00",
                           "P-001 | Parafuso sextavado | Aço Forte | UN | 0.35 | 0.02 | 0.33",
                           "P-002 | Porca borboleta | Aço Forte | UN | 0.20 | 0.01 | 0.19",
                           "R-026 | Roda aro 26 | Leve | UN | 120.50 | 6.03 | 114.47",
                           "T-001 | Tinta esmalte | Leve | METR | 45.33 | 2.27 | 43.06",
                           "X-100 | Item cem | Aço Forte | UN | 100.00 | 10.00 | 90.00"}
            << "Tabela de Preço de Itens de Estoque - Cliente: ALFA COMÉRCIO LTDA";
        // A client with no discount gives the register rows with discount 0,00, under a heading
        // naming the client.
        QTest::newRow("cliente sem desconto") << filtro(T::Itens, O::DescontoCliente, 31, "Beta", R::Referencia)
                                              << cadastro << "Tabela de Preço de Itens de Estoque - Cliente: BETA";
    }

    void linhasPorOrigem()
    {
        QFETCH(FiltroTabelaPreco, f);
        QFETCH(QStringList, esperadas);
        QFETCH(QString, texto);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararItens() && prepararLocalidades() && prepararPessoas() && prepararDescontos());
        const Geracao g = gerarTabelaPreco(contextoDeTeste(), f);
        // On failure both the message and the detail are printed, because a refusal may fill only
        // one of them.
        QVERIFY2(g.ok(), qPrintable(g.resultado.mensagem + g.resultado.detalhe));
        QCOMPARE(linhasTabela(g.tabela, kColunas), esperadas);
        QCOMPARE(g.filtro, texto);
    }

    void recusas()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararItens());
        // Text typed with no chosen table (id 0) is refused and points at cmbDescricao, the field
        // to correct.
        Geracao g = gerarTabelaPreco(contextoDeTeste(), filtro(TipoTabelaPreco::Itens, OrigemTabelaPreco::TabelaPreco, 0,
                                                               "Var"));
        QCOMPARE(g.resultado.situacao, Situacao::Recusado);
        QCOMPARE(g.resultado.campo, QStringLiteral("cmbDescricao"));
        // Services cannot use the client-discount source; neither refused run leaves rows in
        // RelatorioTabelaPreco.
        g = gerarTabelaPreco(contextoDeTeste(),
                             filtro(TipoTabelaPreco::Servicos, OrigemTabelaPreco::DescontoCliente, 30, "Alfa"));
        QCOMPARE(g.resultado.situacao, Situacao::Recusado);
        QCOMPARE(contar("RelatorioTabelaPreco"), 0);
    }

    void documentoEmPdf()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararItens());
        const Geracao g = gerarTabelaPreco(contextoDeTeste(),
                                           filtro(TipoTabelaPreco::Itens, OrigemTabelaPreco::TabelaPreco, 1, "Varejo"));
        // The filter text becomes the printed heading under the title, which the first PDF check
        // reads back.
        auto doc = novoDocumento(desenhoTabelaPreco(), g.tabela, nullptr, 1, 3);
        QVERIFY(doc->setCaption(1, "lblTitulo", "Empresa de Teste Ltda - Relatório de Tabela de Preços de Venda e Serviços"));
        QVERIFY(doc->setCaption(1, "lblFormula", g.filtro));
        QTemporaryDir pasta;
        QVERIFY(doc->writePdf(pasta.filePath("precos.pdf")));
        const QStringList linhas = pageLines(pdfPages(pasta.filePath("precos.pdf")).join('\n'));
        QVERIFY(linhas.contains("Tabela de Preço de Itens de Estoque - Varejo"));
        // One table row per line, values with a decimal comma: price, discount, net.
        QVERIFY(linhas.contains("B-100 Bicicleta aro 26 Leve UN 950,00 0,00 950,00"));
        QVERIFY(linhas.contains("Zelvarin Zedizer uv Izoz Iridoz 1.068"));
    }

    void janela()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararItens() && prepararLocalidades() && prepararPessoas() && prepararDescontos());
        ScriptedDialogs dialogos;
        RecordingReportViewer previa;
        auto* j = abrirJanelaComo<frmRelTabPreco>("frmRelTabPreco");
        QVERIFY(j);
        salvarImagemJanela(j, "frmRelTabPreco");
        // The window opens on items and the price-table source, with its frame titled for a price
        // table.
        QVERIFY(j->optTipo[0]->isChecked() && j->optOrigem[0]->isChecked());
        QCOMPARE(j->FraTabela->title(), QStringLiteral("Tabela de Preço"));

        // Typed but not chosen: refused, nothing printed.
        digitar(j->cmbDescricao, "Varejo");
        j->btnImprimir->click();
        QVERIFY(previa.shown().isEmpty());
        // A refusal comes before the print confirmation, so the question is never asked.
        QVERIFY(!dialogos.texts().contains("Confirma a impressão ?"));

        // The third source switches the frame title to "Cliente" and the combo to clients.
        j->optOrigem[2]->click();
        QCOMPARE(j->FraTabela->title(), QStringLiteral("Cliente"));
        QVERIFY(escolherNaLista(j->cmbDescricao, "Alfa Comércio Ltda"));
        dialogos.queueAnswer(DialogAnswer::Yes);
        j->btnImprimir->click();
        QCOMPARE(previa.shown().size(), 1);
        const RecordingReportViewer::Shown& mostrado = previa.shown()[0];
        QCOMPARE(mostrado.name, QStringLiteral("rptTabPr"));
        QCOMPARE(mostrado.caption(1, "lblFormula"),
                 QStringLiteral("Tabela de Preço de Itens de Estoque - Cliente: ALFA COMÉRCIO LTDA"));
        QVERIFY(mostrado.caption(1, "lblTitulo").endsWith(" - Relatório de Tabela de Preços de Venda e Serviços"));
        // "90,00" is X-100's net price after the client's 10 % on 100,00.
        QVERIFY(textosDoDocumento(mostrado.pages).contains("90,00"));

        // Services: back to the price table, no client source, no exits filter.
        j->optTipo[1]->click();
        // Switching to services resets the source to the price table, disables the client source
        // and the exits checkbox, and clears the chosen text.
        QVERIFY(j->optOrigem[0]->isChecked());
        QVERIFY(!j->optOrigem[2]->isEnabled());
        QVERIFY(!j->chkExibir->isEnabled());
        QVERIFY(j->cmbDescricao->currentText().isEmpty());
        // The register source disables the combo and blanks the frame title; printing gives the
        // single service row under "Geral".
        j->optOrigem[1]->click();
        QVERIFY(!j->cmbDescricao->isEnabled());
        QCOMPARE(j->FraTabela->title(), QString());
        dialogos.queueAnswer(DialogAnswer::Yes);
        j->btnImprimir->click();
        QCOMPARE(previa.shown().size(), 2);
        QCOMPARE(previa.shown()[1].data.rowCount(), 1);
        QCOMPARE(previa.shown()[1].caption(1, "lblFormula"), QStringLiteral("Tabela de Preço de Serviços - Geral"));
        fecharJanela(j);
    }
};

QTEST_MAIN(TestRelatorioTabelaPreco)
#include "tst_relatoriotabelapreco.moc"
