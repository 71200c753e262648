// A clerk's first day on a fresh demo, through the windows as the clerk
// meets them at 1024x768: the sale window opens whole, a first sale of items
// and a service is saved by keyboard alone (the client brings its salesman,
// carrier, terms, address and ICMS rates), Enter presses the focused Gravar,
// and a salesman registered from the sale's "..." button comes back into it.
// Then the whole day on a demo made as "--criar-demo" makes it, from the
// login through the splash and login windows, each step from its menu entry:
// a sale and its document as a PDF, its note over the demo's form (the
// series' first), a note cancelled by its number, the sale's duplicatas
// printed and unified, the service's RPS and the month's batch file, an order
// imported, a transfer to the branch (F11), every report as a PDF, the web
// store's files and a web order that becomes a sale. What each step did is
// read back through the windows, the printed documents and the files.
// The test writes no SQL: the demo is the program's own.
#include "ProgramaDeTeste.h"
#include "support/SchemaFixture.h"
#include "platform/tst_printsupport.h"
#include "webstore/PedidosFixture.h"

#include "common/grid/GradeLinhas.h"
#include "common/grid/PainelLinha.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/frmExper.h"
#include "common/session/Session.h"
#include "common/ui/Botao.h"
#include "common/ui/EscolhaPasta.h"
#include "common/ui/FieldValues.h"
#include "common/ui/MaskedFields.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/employees/frmFunci.h"
#include "registers/pattern/ListaPesquisa.h"
#include "shell/demo/DemoDatabase.h"
#include "notes/emissao/ImpressaoNota.h"
#include "notes/emissao/PreparacaoNotas.h"
#include "notes/layout/PapelNota.h"
#include "notes/windows/frmCNF.h"
#include "notes/windows/frmCanNF.h"
#include "notes/windows/frmENF.h"
#include "platform/printing/RecordingPrinter.h"
#include "platform/system/Clock.h"
#include "receivables/duplicatas/frmDPUni.h"
#include "receivables/duplicatas/frmEDupl.h"
#include "reports/comum/JanelaRelatorio.h"
#include "reports/itens/frmRelRI.h"
#include "reports/precos/frmRelTabPreco.h"
#include "rps/janelas/ListaTransacoesRPS.h"
#include "rps/janelas/frmGNFSE.h"
#include "rps/janelas/frmGRPS.h"
#include "shell/config/ConfigFile.h"
#include "shell/login/frmfire.h"
#include "shell/startup/ProgramStart.h"
#include "shell/startup/frmSplash.h"
#include "transactions/orders/frmCoOrc.h"
#include "transactions/orders/frmComPe.h"
#include "transactions/transfers/frmTransf.h"
#include "webstore/exportacao/frmExportacaoProdutoWebTray.h"
#include "webstore/pedidos/frmImportacaoProdutoWebTray.h"
#include "notes/windows/FormularioNota.h"
#include "notes/windows/frmPreviaNota.h"
#include "platform/printing/report/ReportDocument.h"
#include "platform/printing/report/ReportPreview.h"
#include "platform/system/Workstation.h"
#include "reports/comum/DocumentoRelatorio.h"
#include "reports/itens/DocumentosItens.h"
#include "reports/itens/RelatorioItens.h"
#include "shell/mainwindow/ChildWindows.h"
#include "shell/mainwindow/frmMDI.h"
#include "transactions/sales/PaginaCabecalhoVenda.h"
#include "transactions/sales/PaginaItensVenda.h"
#include "transactions/sales/PaginaServicosVenda.h"
#include "transactions/sales/ParametrosMovimento.h"
#include "transactions/sales/frmVenda.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QComboBox>
#include <QGraphicsScene>
#include <QPainter>
#include <QScreen>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::test;
using namespace tarvelune::transacoes;

namespace {

constexpr QSize kJanelaPrincipal(1024, 720);

// The day's steps after the first run on the demo file and need its main window.
#define PRECISA_DO_DIA()                                                                                      \
    do {                                                                                                      \
        if (testEngine() != TestEngine::Sqlite)                                                               \
            QSKIP("the demo is an embedded database");                                                        \
        QVERIFY2(!m_principal.isNull(), "the day did not start");                                             \
    } while (false)

// Types into a field and presses Enter, as the clerk does.
void digitarEnter(QLineEdit* campo, const QString& texto)
{
    campo->setFocus();
    campo->setText(texto);
    QTest::keyClick(campo, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Enter on a button that has the focus.
void enterNoBotao(QPushButton* botao)
{
    botao->setFocus();
    QTest::keyClick(botao, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// What to do with the window the next action opens, once it shows. The
// watch ends when it is done or after a while (a window that never opens
// leaves no watch behind to act on a later step's window); the flag tells
// whether it was done.
// The test function (or row) the watches belong to: a watch of an earlier
// one stops.
int g_passo = 0;

template <class Janela>
std::shared_ptr<bool> quandoAbrir(std::function<void(Janela*)> acao)
{
    auto feito = std::make_shared<bool>(false);
    auto procurar = std::make_shared<std::function<void(int)>>();
    const std::weak_ptr<std::function<void(int)>> propria = procurar;
    *procurar = [acao, feito, propria, passo = g_passo](int restantes) {
        if (passo != g_passo)
            return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            QList<Janela*> janelas = w->findChildren<Janela*>();
            janelas << qobject_cast<Janela*>(w);
            for (Janela* j : std::as_const(janelas))
                if (j && j->isVisible()) {
                    *feito = true;
                    acao(j);
                    return;
                }
        }
        if (const auto proxima = propria.lock(); proxima && restantes > 0)
            QTimer::singleShot(20, [proxima, restantes] { (*proxima)(restantes - 1); });
    };
    QTimer::singleShot(0, [procurar] { (*procurar)(500); });
    return feito;
}

// The sale window's header by keyboard: the nature by its code, the client
// by its CNPJ (it brings its salesman, carrier, terms and address); Gravar by
// Enter on the focused button. Fails the test when a step does not take.
void gravarCabecalho(frmVenda* venda, ScriptedDialogs& dialogs, const QString& natureza, const QString& descricao)
{
    PaginaCabecalhoVenda* c = venda->cabecalho;
    digitarEnter(c->txtNatureza, natureza);
    QCOMPARE(c->cmbNatureza->currentText(), descricao);
    digitarEnter(c->txtCliente, QStringLiteral("45278123000127"));
    QVERIFY(c->clienteEscolhido() > 0);
    QVERIFY(c->vendedorEscolhido() > 0);
    QVERIFY(c->condicaoEscolhida() > 0);
    QVERIFY(venda->cabecalhoEmEdicao().transportador > 0);
    QVERIFY(!venda->cabecalhoEmEdicao().pontoDeReferencia.isEmpty());

    dialogs.queueAnswer(DialogAnswer::Yes);
    enterNoBotao(venda->btnGravar);
    const qint64 id = venda->transacao().cabecalho.id;
    QVERIFY2(id > 0, qPrintable(currentStatusText() + QLatin1Char('|') + dialogs.texts().join('|')));
}

// Two items by their reference, the ICMS rate of the client's state with no
// typing; the keyboard flow ends on Gravar.
void lancarItens(frmVenda* venda, ScriptedDialogs& dialogs)
{
    venda->tabVenda->setCurrentWidget(venda->itens);
    PaginaItensVenda* i = venda->itens;
    digitarEnter(i->txtProduto, QStringLiteral("CAD-01"));
    QCOMPARE(i->txtBaseICMS->text(), QStringLiteral("18,0000"));
    QCOMPARE(i->txtBaseIPI->text(), QStringLiteral("5,00"));
    digitarEnter(i->txtQuantidade, QStringLiteral("2"));
    QCOMPARE(venda->transacao().itens.size(), 1);
    digitarEnter(i->txtProduto, QStringLiteral("LUM-01"));
    i->txtQuantidade->setText(QStringLiteral("3"));
    dialogs.queueAnswer(DialogAnswer::Yes);
    enterNoBotao(i->panProduto->btnGravar);
    QCOMPARE(venda->transacao().itens.size(), 2);
    QVERIFY(venda->transacao().parcelas.size() >= 1);
}

// The assembly service, twice.
void lancarServico(frmVenda* venda)
{
    venda->tabVenda->setCurrentWidget(venda->servicos);
    PaginaServicosVenda* s = venda->servicos;
    digitarEnter(s->txtServico, QStringLiteral("MONT-01"));
    QCOMPARE(s->txtPercentualISS->text(), QStringLiteral("5,00"));
    digitarEnter(s->txtQuantidadeServico, QStringLiteral("2"));
    QCOMPARE(venda->transacao().servicos.size(), 1);
    QVERIFY(venda->transacao().parcelas.size() >= 1);
}

// The clerk's first sale in the combined sale window: the header, two items
// and the assembly service.
void venderItensEServico(frmVenda* venda, ScriptedDialogs& dialogs)
{
    gravarCabecalho(venda, dialogs, QStringLiteral("5102"), QStringLiteral("Venda de mercadoria"));
    if (QTest::currentTestFailed())
        return;
    lancarItens(venda, dialogs);
    if (QTest::currentTestFailed())
        return;
    lancarServico(venda);
}


// Drops a search list down (it fills itself) and takes its first entry by
// keyboard, as the clerk does. False when the list is empty.
bool escolherPrimeiro(QComboBox* lista)
{
    lista->setFocus();
    lista->showPopup();
    QCoreApplication::processEvents();
    if (lista->count() == 0) {
        lista->hidePopup();
        return false;
    }
    lista->view()->setCurrentIndex(lista->model()->index(0, 0));
    QTest::keyClick(lista->view(), Qt::Key_Return);
    QCoreApplication::processEvents();
    return lista->currentIndex() == 0;
}

// The line of a transaction in the note emission's list.
QListWidgetItem* itemDaVenda(const notas::frmENF* janela, qint64 transacao)
{
    const QList<notas::CandidatoNota>& candidatos = janela->candidatos();
    for (int i = 0; i < candidatos.size() && i < janela->lstTransacao->count(); ++i)
        if (candidatos[i].transacao == transacao)
            return janela->lstTransacao->item(i);
    return nullptr;
}

QString textosDaLista(const QListWidget* lista)
{
    QStringList textos;
    for (int i = 0; i < lista->count(); ++i)
        textos << lista->item(i)->text();
    return textos.join(QLatin1Char('|'));
}

QString textosDaArvore(const QTreeWidget* lista)
{
    QStringList textos;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        QStringList colunas;
        for (int c = 0; c < lista->columnCount(); ++c)
            colunas << lista->topLevelItem(i)->text(c);
        textos << colunas.join(QLatin1Char(';'));
    }
    return textos.join(QLatin1Char('|'));
}

} // namespace

class TestPrimeiroDia : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepararProgramaDeTeste(); }
    void init()
    {
        ++g_passo;
        vigiarJanelasModais();
    }
    // A step that failed half-way leaves no window for the next one; a box
    // the step did not expect fails it (instead of waiting for ever).
    void cleanup()
    {
        m_vigia.stop();
        if (m_dialogos)
            m_dialogos->clearAnswers();
        if (m_principal)
            fecharJanelas();
        const QString presa = std::exchange(m_modalPresa, QString());
        QVERIFY2(presa.isEmpty(), qPrintable(QStringLiteral("a window the step did not answer: ") + presa));
    }
    void cleanupTestCase() { encerrarProgramaDeTeste(); }

    void aFirstSaleOnTheDemoByKeyboard()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        const schema::ApplyResult demo = preencherDadosDemo(db.db());
        QVERIFY2(demo.ok, qPrintable(demo.error));
        sessaoDoAdministrador();
        sessao().dataJornada = QDate::currentDate();
        enterAcionaBotoes();
        ScriptedDialogs dialogs;
        frmMDI principal;
        // The first login asks the clerk's experience: the clerk continues.
        quandoAbrir<frmExper>([](frmExper* e) { e->btnContinuar->click(); });
        QVERIFY(principal.msCarregar());
        principal.resize(kJanelaPrincipal);
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal));

        // The sale window opens at the size its content needs, nothing to scroll.
        auto* venda = qobject_cast<frmVenda*>(WindowRegistry::instance().open(
            janelas::frmVenda,
            AberturaJanela{false, QString(),
                           QVariant::fromValue(ParametrosMovimento{.modo = TipoMovimento::VendaPrestacao,
                                                                   .tipoNatureza = 2})}));
        QVERIFY(venda);
        QCoreApplication::processEvents();
        auto* sub = qobject_cast<QMdiSubWindow*>(venda->parentWidget());
        QVERIFY(sub);
        const QSize area = principal.mdiArea->viewport()->size();
        QVERIFY(sub->width() <= area.width() && sub->height() <= area.height());
        const QSize conteudo = tamanhoDoConteudo(venda);
        if (conteudo.width() <= area.width() && conteudo.height() + 40 <= area.height()) {
            QVERIFY2(venda->width() >= conteudo.width() && venda->height() >= conteudo.height(),
                     qPrintable(QStringLiteral("%1x%2 < %3x%4")
                                    .arg(venda->width())
                                    .arg(venda->height())
                                    .arg(conteudo.width())
                                    .arg(conteudo.height())));
            auto* rolagem = venda->findChild<QScrollArea*>(QStringLiteral("rolagemVenda"));
            QVERIFY(rolagem);
            QVERIFY(!rolagem->verticalScrollBar()->isVisible() && !rolagem->horizontalScrollBar()->isVisible());
        }
        QVERIFY(venda->btnGravar->isVisible());

        venderItensEServico(venda, dialogs);
        if (QTest::currentTestFailed())
            return;
        PaginaCabecalhoVenda* c = venda->cabecalho;

        // "..." beside the salesman: the employees window; the salesman the
        // clerk registers there comes back into the sale.
        venda->tabVenda->setCurrentIndex(0);
        bool registrado = false;
        quandoAbrir<funcionarios::frmFunci>([&](funcionarios::frmFunci* f) {
            f->optFisica->click();
            f->txtCNPJ->setText(QStringLiteral("71428793860"));
            f->cmbRazao->setEditText(QStringLiteral("Paulo Mendes"));
            f->txtIE->setText(QStringLiteral("123456789"));
            // "Est. Civil" from its list, by keyboard.
            f->cmbAtividade->setFocus();
            f->cmbAtividade->showPopup();
            const int indice = f->cmbAtividade->findText(QStringLiteral("Casado(a)"));
            if (indice >= 0) {
                f->cmbAtividade->view()->setCurrentIndex(f->cmbAtividade->model()->index(indice, 0));
                QTest::keyClick(f->cmbAtividade->view(), Qt::Key_Return);
            }
            QCoreApplication::processEvents();
            f->chkVendedor->setChecked(true);
            dialogs.queueAnswer(DialogAnswer::Yes);
            f->btnGravar->click();
            registrado = true;
            f->btnSair->click();
        });
        c->btnBuscarVendedor->click();
        QVERIFY(registrado);
        QCOMPARE(c->cmbVendedor->currentText().trimmed(), QStringLiteral("Paulo Mendes"));

        principal.mdiArea->closeAllSubWindows();
        QCoreApplication::processEvents();
    }

    // ---- The whole day on a demo made as "--criar-demo" makes it, through
    // the windows, from the login to the web order. Each step below is one
    // function; they run in order on the same demo and main window.

    // The demo created by the command's own code in a new folder, the
    // program's start on its configuration, and the administrator's login
    // through the splash and login windows: the main window opens.
    void dia01_criarDemoEEntrar()
    {
        if (testEngine() != TestEngine::Sqlite)
            QSKIP("the demo is an embedded database");
        m_relogio = std::make_unique<FixedClock>(QDateTime(kHoje, QTime(9, 0)));
        QVERIFY(m_pasta.isValid());
        const QString dados = m_pasta.filePath(QStringLiteral("demo"));
        const NovaBaseResultado criada = criarBaseDemo(dados);
        QVERIFY2(criada.ok, qPrintable(criada.mensagem));
        setConfigFilePath(QDir(dados).filePath(QStringLiteral("Zelvarin.ocx")));
        setWorkstationOverride(QStringLiteral("246810"));
        QCOMPARE(conectarBase(m_banco), ConnectionOutcome::Connected);
        resetSessao();
        registrarJanelas();
        enterAcionaBotoes();
        m_dialogos = std::make_unique<ScriptedDialogs>();
        m_impressora = std::make_unique<RecordingPrinter>();

        auto* splash = new frmSplash;
        splash->setAttribute(Qt::WA_DeleteOnClose);
        QCOMPARE(splash->carregar(m_banco), frmSplash::Resultado::Continuar);
        QTest::mouseDClick(splash->picVenda, Qt::LeftButton);
        auto* login = qobject_cast<frmfire*>(splash->login());
        QVERIFY(login);
        login->Form_Activate();
        const UsuarioDemo administrador = usuariosDemo().first();
        login->txt_nome->setText(administrador.login);
        login->txt_senha->setText(administrador.senha);
        // The first login asks the clerk's experience: the clerk continues.
        quandoAbrir<frmExper>([](frmExper* e) { e->btnContinuar->click(); });
        QTest::mouseClick(login->btn_conf, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* principal = qobject_cast<frmMDI*>(w))
                m_principal = principal;
        QVERIFY2(m_principal, qPrintable(ultimosAvisos()));
        QCOMPARE(sessao().nomeUsuario, administrador.login);
        QCOMPARE(sessao().dataJornada, kHoje);
        m_principal->resize(kJanelaPrincipal);
        m_principal->show();
        m_principal->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_principal));
    }

    // A sale of items from the menu, by keyboard, and its document in the
    // print preview, saved as a PDF and read back; then the assembly service
    // for the same client from its own entry (the demo's company records
    // sales and services apart).
    void dia02_vendaESeuDocumento()
    {
        PRECISA_DO_DIA();
        auto* venda = abrirPeloMenu<frmVenda>(QStringLiteral("mnuMovVendas"));
        QVERIFY(venda);
        gravarCabecalho(venda, *m_dialogos, QStringLiteral("5102"), QStringLiteral("Venda de mercadoria"));
        if (QTest::currentTestFailed())
            return;
        lancarItens(venda, *m_dialogos);
        if (QTest::currentTestFailed())
            return;
        m_venda = venda->transacao().cabecalho.id;
        const QString total = venda->transacao().cabecalho.totais.transacao.formatar();
        m_totalVenda = total;

        const QString pdf = m_pasta.filePath(QStringLiteral("venda.pdf"));
        const auto salvo = salvarProximaPrevia(pdf);
        m_dialogos->queueAnswer(DialogAnswer::Yes);
        venda->btnImprimir->click();
        QVERIFY(*salvo);
        const QStringList paginas = pdfPages(pdf);
        QCOMPARE(paginas.size(), 1);
        const QString texto = pageLines(paginas[0]).join('\n');
        QVERIFY2(texto.contains(QStringLiteral("Mercado Bom Preço Ltda")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("Total Transação: ") + total), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("Cadeira de escritório")));
        QVERIFY(texto.contains(QStringLiteral("Luminária de mesa")));
        fecharJanelas();

        auto* prestacao = abrirPeloMenu<frmVenda>(QStringLiteral("mnuMovPrestacoes"));
        QVERIFY(prestacao);
        gravarCabecalho(prestacao, *m_dialogos, QStringLiteral("5933"), QStringLiteral("Prestação de serviço"));
        if (QTest::currentTestFailed())
            return;
        lancarServico(prestacao);
        if (QTest::currentTestFailed())
            return;
        m_prestacao = prestacao->transacao().cabecalho.id;
        fecharJanelas();
    }

    // The sale's note over the demo's form: the preview shows it over the
    // layout and saves it as a PDF; printed, it is the series' first note.
    // A demo sale then gets the second.
    void dia03_notaSobreOFormulario()
    {
        PRECISA_DO_DIA();
        QVERIFY2(m_venda > 0, "no sale");
        const QString pdf = m_pasta.filePath(QStringLiteral("nota.pdf"));
        QStringList sobrepostos;
        QString numeroProposto;
        QString folha;
        const auto vista = quandoAbrir<notas::frmENF>([&](notas::frmENF* janela) {
            const auto sair = qScopeGuard([janela] { janela->btnSair->click(); });
            numeroProposto = janela->panNota->text();
            QListWidgetItem* item = itemDaVenda(janela, m_venda);
            QVERIFY2(item, qPrintable(textosDaLista(janela->lstTransacao)));
            item->setSelected(true);
            janela->chkVisualizar->setChecked(true);
            quandoAbrir<notas::frmPreviaNota>([&](notas::frmPreviaNota* previa) {
                folha = previa->lblFolha->text();
                sobrepostos = previa->textosSobrepostos();
                m_dialogos->queueFileName(pdf);
                previa->btnPdf->click();
                previa->btnImprimir->click();
            });
            m_dialogos->queueAnswer(DialogAnswer::Yes); // print?
            m_dialogos->queueAnswer(DialogAnswer::Yes); // all printed right?
            janela->btnImprimir->click();
            QVERIFY(!itemDaVenda(janela, m_venda));

            // Another sale of the day gets the next number.
            QVERIFY(janela->lstTransacao->count() > 0);
            QCOMPARE(janela->panNota->text(), QStringLiteral("000002"));
            m_outroCliente = janela->candidatos().value(0).cliente.trimmed();
            janela->lstTransacao->item(0)->setSelected(true);
            janela->chkVisualizar->setChecked(false);
            m_dialogos->queueAnswer(DialogAnswer::Yes);
            m_dialogos->queueAnswer(DialogAnswer::Yes);
            janela->btnImprimir->click();
        });
        m_principal->acao(QStringLiteral("mnuFinEmissaoNotas"))->trigger();
        QVERIFY2(*vista, qPrintable(ultimosAvisos()));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(numeroProposto, QStringLiteral("000001"));
        QCOMPARE(folha, QStringLiteral("Nota 000001 - folha 1 de 1"));
        QVERIFY2(sobrepostos.contains(QStringLiteral("Mercado Bom Preço Ltda")), qPrintable(sobrepostos.join('|')));
        QVERIFY(sobrepostos.contains(QStringLiteral("Cadeira de escritório")));
        const QStringList paginas = pdfPages(pdf);
        QCOMPARE(paginas.size(), 1);
        QVERIFY2(paginas[0].contains(QStringLiteral("Mercado Bom Preço Ltda")), qPrintable(paginas[0]));
        QVERIFY(m_impressora->count(RecordingPrinter::Entry::Kind::EndDoc) >= 2);
        QVERIFY(!m_outroCliente.isEmpty());
    }

    // The second note cancelled, found by its number in its series; loaded
    // again it shows cancelled and read-only.
    void dia04_cancelamento()
    {
        PRECISA_DO_DIA();
        QVERIFY2(!m_outroCliente.isEmpty(), "no second note");
        auto* janela = abrirPeloMenu<notas::frmCanNF>(QStringLiteral("mnuFinCancelamentoNota"));
        QVERIFY(janela);
        QCOMPARE(janela->cmbTipoNF->currentText(), QStringLiteral("Produtos"));
        digitarEnter(janela->txtNota, QStringLiteral("2"));
        janela->bntRaioNota->click();
        QCOMPARE(janela->panCliente->text().trimmed(), m_outroCliente);
        QVERIFY(janela->btnGravar->isEnabled());
        janela->cmbMotivo_DropDown();
        int motivo = -1;
        for (int i = 0; i < janela->cmbMotivo->count() && motivo < 0; ++i)
            if (janela->cmbMotivo->itemData(i).toLongLong() > 0)
                motivo = i;
        QVERIFY(motivo >= 0);
        janela->cmbMotivo_Click(motivo);
        m_dialogos->queueAnswer(DialogAnswer::Yes); // cancel?
        m_dialogos->queueAnswer(DialogAnswer::Yes); // after the cancellation...
        m_dialogos->queueAnswer(DialogAnswer::No);  // the cancelled copy: not now
        janela->btnGravar->click();
        QVERIFY2(janela->panTransacao->text().isEmpty(), qPrintable(ultimosAvisos()));

        digitarEnter(janela->txtNota, QStringLiteral("000002"));
        janela->bntRaioNota->click();
        QCOMPARE(janela->panCliente->text().trimmed(), m_outroCliente);
        QVERIFY(!janela->btnGravar->isEnabled());
        QCOMPARE(janela->panTotalNota->text(), QStringLiteral("0,00"));
        // The first note is still there.
        digitarEnter(janela->txtNota, QStringLiteral("1"));
        janela->bntRaioNota->click();
        QCOMPARE(janela->panTransacao->text(), QString::number(m_venda));
        QVERIFY(janela->btnGravar->isEnabled());
        fecharJanelas();
    }

    // The sale's duplicatas printed in one step and marked; then unified
    // into one for the client.
    void dia05_duplicatas()
    {
        PRECISA_DO_DIA();
        QVERIFY2(m_venda > 0, "no sale");
        int parcelas = 0;
        const auto vista = quandoAbrir<duplicatas::frmEDupl>([&](duplicatas::frmEDupl* janela) {
            const auto sair = qScopeGuard([janela] { janela->btnSair->click(); });
            QListWidgetItem* nossa = nullptr;
            for (int i = 0; i < janela->lstVenda->count(); ++i) {
                QListWidgetItem* item = janela->lstVenda->item(i);
                item->setCheckState(item->text().startsWith(QStringLiteral("000001 ")) ? Qt::Checked : Qt::Unchecked);
                if (item->checkState() == Qt::Checked)
                    nossa = item;
            }
            QVERIFY2(nossa, qPrintable(textosDaLista(janela->lstVenda)));
            const int antes = m_impressora->count(RecordingPrinter::Entry::Kind::Report);
            m_dialogos->queueAnswer(DialogAnswer::Yes);
            m_dialogos->queueAnswer(DialogAnswer::Yes);
            janela->btnGravar->click();
            QCOMPARE(m_impressora->count(RecordingPrinter::Entry::Kind::Report), antes + 1);
            parcelas = int(m_impressora->entries(RecordingPrinter::Entry::Kind::Report).last().report.pages.size());
            for (int i = 0; i < janela->lstVenda->count(); ++i)
                QVERIFY(!janela->lstVenda->item(i)->text().startsWith(QStringLiteral("000001 ")));
        });
        m_principal->acao(QStringLiteral("mnuFinEmissaoDuplicatas"))->trigger();
        QVERIFY2(*vista, qPrintable(ultimosAvisos()));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(parcelas >= 1);

        auto* j = abrirPeloMenu<duplicatas::frmDPUni>(QStringLiteral("mnuFinDuplicatasUnificadas"));
        QVERIFY(j);
        j->txtCliente->setText(QStringLiteral("45278123000127"));
        j->btnRaioCliente->click();
        QCOMPARE(j->cmbCliente->currentText(), QStringLiteral("Mercado Bom Preço Ltda"));
        QStringList numeros;
        for (int i = 0; i < j->lstLancamentos->topLevelItemCount(); ++i)
            numeros << j->lstLancamentos->topLevelItem(i)->text(1);
        QVERIFY2(numeros.size() == parcelas && numeros.value(0).startsWith(QStringLiteral("000001-")),
                 qPrintable(numeros.join('|')));
        j->chkSelecionaTodos->click();
        j->txtDataEmissao->definirData(kHoje);
        j->txtDataVencimento->definirData(kHoje.addDays(30));
        m_dialogos->queueAnswer(DialogAnswer::Yes);
        m_dialogos->queueAnswer(DialogAnswer::Yes);
        j->btnImprimir->click();
        const QStringList impressa =
            m_impressora->entries(RecordingPrinter::Entry::Kind::Report).last().report.pages.front().texts();
        QVERIFY2(impressa.contains(QStringLiteral("Duplicatas Unificadas: ") + numeros.join(QStringLiteral("; "))),
                 qPrintable(impressa.join('|')));
        // Unified, they are no longer offered.
        j->txtCliente->setText(QStringLiteral("45278123000127"));
        j->btnRaioCliente->click();
        for (int i = 0; i < j->lstLancamentos->topLevelItemCount(); ++i)
            QVERIFY(!numeros.contains(j->lstLancamentos->topLevelItem(i)->text(1)));
        fecharJanelas();
    }

    // The sale's service gets an RPS, printed to a PDF; the month's batch
    // file of the receipts is written.
    void dia06_rpsEArquivoDoMes()
    {
        PRECISA_DO_DIA();
        QVERIFY2(m_prestacao > 0, "no service");
        auto* recibos = abrirPeloMenu<rps::frmGRPS>(QStringLiteral("mnuFinEmissaoRPS"));
        QVERIFY(recibos);
        recibos->optNaoEmitidos->click();
        doMes(recibos->txtDataInicial, recibos->txtDataFinal);
        QTreeWidgetItem* linha = recibos->lstItens->entrada(m_prestacao);
        QVERIFY2(linha, qPrintable(textosDaArvore(recibos->lstItens)));
        linha->setCheckState(0, Qt::Checked);
        const QString numero = recibos->panNota->text();
        m_dialogos->queueAnswer(DialogAnswer::Yes);
        recibos->btnGerarRPS->click();
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("Gravação efetuada com êxito."));
        QVERIFY(recibos->optEmitidos->isChecked());
        doMes(recibos->txtDataInicial, recibos->txtDataFinal);
        linha = recibos->lstItens->entrada(m_prestacao);
        QVERIFY2(linha, qPrintable(textosDaArvore(recibos->lstItens)));
        linha->setCheckState(0, Qt::Checked);
        const QString pdf = m_pasta.filePath(QStringLiteral("rps.pdf"));
        const auto salvo = salvarProximaPrevia(pdf);
        m_dialogos->queueAnswer(DialogAnswer::Yes);
        recibos->btnImprimir->click();
        QVERIFY2(*salvo, qPrintable(ultimosAvisos()));
        const QStringList paginas = pdfPages(pdf);
        QCOMPARE(paginas.size(), 1);
        QVERIFY2(paginas[0].contains(QStringLiteral("RPS - RECIBO PROVISÓRIO DE SERVIÇOS")), qPrintable(paginas[0]));
        QVERIFY(paginas[0].contains(QStringLiteral("Mercado Bom Preço Ltda")));
        QVERIFY(paginas[0].contains(numero.right(5)));
        fecharJanelas();

        auto* arquivo = abrirPeloMenu<rps::frmGNFSE>(QStringLiteral("mnuFinArquivoNFSe"));
        QVERIFY(arquivo);
        arquivo->optLote->click();
        doMes(arquivo->txtDataInicial, arquivo->txtDataFinal);
        QVERIFY2(arquivo->lstItens->topLevelItemCount() == 1, qPrintable(textosDaArvore(arquivo->lstItens)));
        const QString pasta = m_pasta.filePath(QStringLiteral("nfse"));
        QVERIFY(QDir().mkpath(pasta));
        arquivo->txtPasta->setText(pasta);
        arquivo->chkTodas->click();
        m_dialogos->queueAnswer(DialogAnswer::Yes);
        m_dialogos->queueAnswer(DialogAnswer::Yes);
        arquivo->btnExportar->click();
        const QStringList escritos = QDir(pasta).entryList(QDir::Files);
        QVERIFY2(escritos.size() == 1, qPrintable(ultimosAvisos()));
        QFile lote(QDir(pasta).filePath(escritos[0]));
        QVERIFY(lote.open(QIODevice::ReadOnly));
        // Headed by the head office's municipal registration.
        QVERIFY2(lote.readLine().contains("45678123"), qPrintable(escritos[0]));
        fecharJanelas();
    }

    // An approved order of the demo imported into a new sale from the
    // history of orders.
    void dia07_importacaoDePedido()
    {
        PRECISA_DO_DIA();
        auto* venda = abrirPeloMenu<frmVenda>(QStringLiteral("mnuMovVendas"));
        QVERIFY(venda);
        bool historico = false;
        bool importacao = false;
        QString pedido;
        quandoAbrir<frmCoOrc>([&](frmCoOrc* h) {
            const auto sair = qScopeGuard([h] {
                if (h->isVisible())
                    h->reject();
            });
            historico = true;
            QVERIFY2(h->grdPedido->model()->rowCount() > 0, "no order in the history");
            quandoAbrir<frmComPe>([&](frmComPe* imp) {
                const auto sair = qScopeGuard([imp] {
                    if (imp->isVisible())
                        imp->reject();
                });
                importacao = true;
                pedido = imp->txtPedido->text();
                QVERIFY(imp->btnImportar->isEnabled());
                digitarEnter(imp->txtNatureza, QStringLiteral("5102"));
                m_dialogos->queueAnswer(DialogAnswer::Yes);
                QTest::keyClick(imp->txtFrete, Qt::Key_Return);
            });
            h->grdPedido->selecionarLinha(0);
            h->btnRequisitar->click();
        });
        venda->cabecalho->btnBinoculoPedido->click();
        QVERIFY(historico && importacao);
        QVERIFY2(m_dialogos->texts().contains(QStringLiteral("Confirma a importação do Pedido Número %1?").arg(pedido)),
                 qPrintable(ultimosAvisos()));
        QVERIFY2(venda->transacao().cabecalho.id > m_venda, qPrintable(currentStatusText()));
        QVERIFY(!venda->transacao().itens.isEmpty());
        fecharJanelas();
    }

    // A sale to the branch, then F11: the transfer into the branch with its
    // buyer and incoming nature.
    void dia08_transferencia()
    {
        PRECISA_DO_DIA();
        auto* venda = abrirPeloMenu<frmVenda>(QStringLiteral("mnuMovVendas"));
        QVERIFY(venda);
        PaginaCabecalhoVenda* c = venda->cabecalho;
        digitarEnter(c->txtNatureza, QStringLiteral("5152"));
        digitarEnter(c->txtCliente, QStringLiteral("11222333000262"));
        QVERIFY2(c->clienteEscolhido() != 0, qPrintable(currentStatusText()));
        // The branch's address is complete: no address window on the way.
        m_dialogos->queueAnswer(DialogAnswer::Yes);
        enterNoBotao(venda->btnGravar);
        QVERIFY2(venda->transacao().cabecalho.id > 0, qPrintable(ultimosAvisos()));
        venda->tabVenda->setCurrentIndex(1);
        digitarEnter(venda->itens->txtProduto, QStringLiteral("MES-01"));
        digitarEnter(venda->itens->txtQuantidade, QStringLiteral("1"));
        QVERIFY2(venda->transacao().itens.size() == 1, qPrintable(currentStatusText()));
        venda->tabVenda->setCurrentIndex(0);

        QString entrada;
        const auto vista = quandoAbrir<frmTransf>([&](frmTransf* t) {
            const auto sair = qScopeGuard([t] { t->btnSair->click(); });
            QVERIFY(t->txtDestino->text().contains(QStringLiteral("FILIAL CAMPINAS")));
            digitarEnter(t->txtVendedor, QStringLiteral("56789123482"));
            digitarEnter(t->txtNatureza, QStringLiteral("1152"));
            m_dialogos->queueAnswer(DialogAnswer::Yes);
            t->btnGravar->click();
            entrada = t->txtTransacao->text();
        });
        m_principal->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_principal));
        c->txtNatureza->setFocus();
        QTest::keyClick(c->txtNatureza, Qt::Key_F11);
        QVERIFY2(*vista, qPrintable(ultimosAvisos()));
        QVERIFY2(!entrada.isEmpty(), qPrintable(ultimosAvisos()));
        QVERIFY(m_dialogos->texts().contains(QStringLiteral("Confirma a transferência ?")));
        fecharJanelas();
    }

    // Every report the demo's company offers (it records sales and services
    // apart: the combined report is not among them) from its menu entry, as
    // printed from its window with what it proposes: a preview saved as a
    // PDF that shows what the day recorded.
    void dia09_relatorios_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("composição") << "mnuRelComposicao" << "Conjunto de reunião";
        QTest::newRow("clientes") << "mnuRelClientes" << "Mercado Bom Preço Ltda";
        QTest::newRow("mala direta") << "mnuRelMalaDireta" << "Mercado Bom Preço Ltda";
        QTest::newRow("tabela de preços") << "mnuRelTabelaPrecos" << "Mesa de reunião";
        QTest::newRow("itens de estoque") << "mnuRelItens" << "Cadeira de escritório";
        QTest::newRow("vendas") << "mnuRelVendas" << "Mercado Bom Preço Ltda";
        QTest::newRow("prestações") << "mnuRelPrestacoes" << "";
        QTest::newRow("outras saídas") << "mnuRelOutrasSaidas" << "";
        QTest::newRow("ranking") << "mnuRelRanking" << "Cadeira de escritório";
    }
    void dia09_relatorios()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, esperado);
        PRECISA_DO_DIA();
        auto* janela = abrirPeloMenu<relatorios::JanelaRelatorio>(entrada);
        QVERIFY(janela);
        // What the clerk still chooses: the prices of the register (the demo
        // has no price table), the ranking's period.
        if (auto* precos = qobject_cast<relatorios::frmRelTabPreco*>(janela))
            precos->optOrigem[1]->click();
        if (auto* ranking = qobject_cast<relatorios::frmRelRI*>(janela)) {
            ranking->periodo.txtDataInicial->definirData(QDate(kHoje.year(), kHoje.month(), 1));
            ranking->periodo.txtDataFinal->definirData(kHoje);
        }
        const QString pdf = m_pasta.filePath(entrada + QStringLiteral(".pdf"));
        const auto salvo = salvarProximaPrevia(pdf);
        m_dialogos->queueAnswer(DialogAnswer::Yes);
        janela->btnImprimir->click();
        QVERIFY2(*salvo, qPrintable(ultimosAvisos()));
        const QStringList paginas = pdfPages(pdf);
        QVERIFY(!paginas.isEmpty());
        QVERIFY(!paginas.join(QString()).trimmed().isEmpty());
        if (!esperado.isEmpty())
            QVERIFY2(paginas.join('\n').contains(esperado), qPrintable(paginas.value(0)));
        // The sales report lists the clerk's sale with its total.
        if (entrada == QLatin1String("mnuRelVendas"))
            QVERIFY2(!m_totalVenda.isEmpty() && paginas.join('\n').contains(m_totalVenda), qPrintable(paginas.value(0)));
        fecharJanelas();
    }

    // The web store's files of the items with web data.
    void dia10_exportacaoLoja()
    {
        PRECISA_DO_DIA();
        auto* janela = abrirPeloMenu<loja::frmExportacaoProdutoWebTray>(QStringLiteral("mnuMovExportacaoLoja"));
        QVERIFY(janela);
        const QString pasta = m_pasta.filePath(QStringLiteral("loja"));
        QVERIFY(QDir().mkpath(pasta));
        janela->pasta->escolherPasta(pasta);
        m_dialogos->queueAnswer(DialogAnswer::Yes);
        janela->btnGravar->click();
        const QStringList escritos = QDir(pasta).entryList(QDir::Files);
        QVERIFY2(escritos.size() >= 2, qPrintable(ultimosAvisos()));
        for (const QString& nome : escritos)
            QVERIFY2(QFileInfo(QDir(pasta).filePath(nome)).size() > 0, qPrintable(nome));
        QVERIFY(escritos.contains(kHoje.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(".txt")));
        fecharJanelas();
    }

    // A web order of a new client for a demo item becomes a sale, whose
    // number the clerk is told; the sale window opens it.
    void dia11_pedidoDaLoja()
    {
        PRECISA_DO_DIA();
        const QString pasta = m_pasta.filePath(QStringLiteral("pedidos"));
        QVERIFY(QDir().mkpath(pasta));
        QStringList linhas = pedidoPessoaFisica();
        linhas[5] = QStringLiteral("Código do Cliente: 812");
        linhas[6] = QStringLiteral("Nome: Helena Prado");
        linhas[7] = QStringLiteral("CPF: 390533447-05");
        linhas[24] = QStringLiteral("Frete: 12.50");
        linhas[26] = QStringLiteral("Subtotal: 779.80");
        linhas[27] = QStringLiteral("Total: 792.30");
        linhas.resize(30);
        linhas << QStringLiteral("Código: CAD-01 | Cadeira de escritório | 389.90 | 2");
        {
            QFile arquivo(QDir(pasta).filePath(QStringLiteral("pedido-10045.txt")));
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
            arquivo.write(arquivoPedido(linhas));
        }
        auto* janela = abrirPeloMenu<loja::frmImportacaoProdutoWebTray>(QStringLiteral("mnuMovImportacaoLoja"));
        QVERIFY(janela);
        digitarEnter(janela->txtNatureza, QStringLiteral("5102"));
        QVERIFY(tagCampoId(janela->cmbNatureza) > 0);
        digitarEnter(janela->txtVendedor, QStringLiteral("23456789173"));
        QVERIFY(tagCampoId(janela->cmbVendedor) > 0);
        QVERIFY(escolherPrimeiro(janela->cmbTipoPagamento));
        janela->pasta->escolherPasta(pasta);
        QCOMPARE(janela->File1->count(), 1);
        janela->File1->setCurrentRow(0);
        m_dialogos->queueAnswer(DialogAnswer::Yes);
        janela->btnGravar->click();
        const std::optional<ScriptedDialogs::Shown> aviso = m_dialogos->last();
        QVERIFY(aviso);
        static const QRegularExpression numeroVenda(QStringLiteral("^Pedido importado como a venda número (\\d+)\\.$"));
        const QRegularExpressionMatch lido = numeroVenda.match(aviso->text);
        QVERIFY2(lido.hasMatch(), qPrintable(ultimosAvisos()));
        const qint64 nova = lido.captured(1).toLongLong();
        fecharJanelas();

        auto* venda = abrirPeloMenu<frmVenda>(QStringLiteral("mnuMovVendas"));
        QVERIFY(venda);
        QVERIFY(venda->carregar(nova));
        QCOMPARE(venda->cabecalho->cmbCliente->currentText().trimmed(), QStringLiteral("Helena Prado"));
        QCOMPARE(venda->transacao().itens.size(), 1);
        fecharJanelas();
    }

    // The day ends: the main window closes, the connection and the files go.
    void dia12_fim()
    {
        if (testEngine() != TestEngine::Sqlite)
            QSKIP("the demo is an embedded database");
        if (m_principal) {
            fecharJanelas();
            delete m_principal.data();
        }
        m_impressora.reset();
        m_dialogos.reset();
        m_banco.close();
        setWorkstationOverride(QString());
        setConfigFilePath(QString());
        m_relogio.reset();
    }

    // For the documentation: TARVELUNE_SCREENSHOTS=folder, under Xvfb at
    // 1024x768 with a window manager: the sale window as it opens in the main
    // window, the demo's note layout over the form as the layout editor draws
    // it, a demo note in the print preview, and a report's CSV.
    void screenshots()
    {
        const QString destino = qEnvironmentVariable("TARVELUNE_SCREENSHOTS");
        if (destino.isEmpty() || testEngine() != TestEngine::Sqlite)
            QSKIP("TARVELUNE_SCREENSHOTS names no folder");
        QVERIFY(QDir().mkpath(destino));
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(preencherDadosDemo(db.db()).ok);
        sessaoDoAdministrador();
        sessao().dataJornada = QDate::currentDate();
        ScriptedDialogs dialogs;
        frmMDI principal;
        quandoAbrir<frmExper>([](frmExper* e) { e->btnContinuar->click(); });
        QVERIFY(principal.msCarregar());
        principal.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&principal));
        QTest::qWait(300);
        QWidget* venda = WindowRegistry::instance().open(
            janelas::frmVenda,
            AberturaJanela{false, QString(),
                           QVariant::fromValue(ParametrosMovimento{.modo = TipoMovimento::VendaPrestacao,
                                                                   .tipoNatureza = 2})});
        QVERIFY(venda);
        QTest::qWait(400);
        const QRect tela = principal.screen()->geometry();
        QVERIFY(principal.screen()->grabWindow(0, tela.x(), tela.y(), tela.width(), tela.height())
                    .save(QDir(destino).filePath(QStringLiteral("primeiro-dia-venda.png"))));
        principal.mdiArea->closeAllSubWindows();
        QCoreApplication::processEvents();

        // The layout over the form, as the layout editor draws it.
        auto* layout = qobject_cast<notas::frmCNF*>(WindowRegistry::instance().open(QStringLiteral("frmCNF")));
        QVERIFY(layout);
        layout->cmbEscala->setCurrentIndex(1);
        QTest::qWait(300);
        {
            QGraphicsScene* cena = layout->gfxFormulario->scene();
            QImage imagem((cena->sceneRect().size() / 12).toSize(), QImage::Format_ARGB32);
            imagem.fill(Qt::white);
            QPainter pintor(&imagem);
            pintor.setRenderHint(QPainter::Antialiasing);
            cena->render(&pintor);
            pintor.end();
            QVERIFY(imagem.save(QDir(destino).filePath(QStringLiteral("primeiro-dia-layout-nota.png"))));
        }
        principal.mdiArea->closeAllSubWindows();
        QCoreApplication::processEvents();

        // A demo sale's note in the print preview.
        const ContextoOperacao contexto = contextoDaSessao(PermissaoTela::Gravacao);
        const Lido<notas::LoteNotas> lote = notas::prepararNotas(contexto, workstationId(), {{1, 1}}, 1,
                                                          {QDate::currentDate(), QTime(9, 0)});
        QVERIFY2(lote.ok(), qPrintable(lote.erro()));
        const LaidOutReport folhas = notas::folhasParaPrevia(lote->folhas, notas::lerPapelNota(db.db(), 7),
                                                             QStringLiteral("Nota Fiscal"), QString());
        QVERIFY(!folhas.pages.empty());
        notas::frmPreviaNota previa(lote->folhas, notas::lerPapelNota(db.db(), 7), QStringLiteral("Nota Fiscal"));
        previa.resize(1000, 740);
        previa.show();
        previa.mostrarFolha(0);
        QTest::qWait(300);
        QVERIFY(previa.grab().save(QDir(destino).filePath(QStringLiteral("primeiro-dia-nota.png"))));
        previa.reject();

        // The stock items report's CSV, as the preview exports it.
        const relatorios::Geracao estoque = relatorios::gerarItensEstoque(contexto, {});
        QVERIFY(estoque.ok());
        const QString csv = QDir(destino).filePath(QStringLiteral("primeiro-dia-itens.csv"));
        QFile::remove(csv);
        dialogs.queueFileName(csv);
        bool exportado = false;
        std::function<void()> exportar = [&] {
            auto* janela = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
            if (!janela) {
                QTimer::singleShot(20, exportar);
                return;
            }
            if (QAction* acao = janela->findChild<QAction*>(QStringLiteral("actExportarCsv"))) {
                acao->trigger();
                exportado = true;
            }
            janela->reject();
        };
        QTimer::singleShot(0, exportar);
        std::unique_ptr<ReportDocument> documento =
            relatorios::novoDocumento(relatorios::desenhoItensEstoque(), estoque.tabela, &principal, 1, 3);
        documento->setTag(QStringLiteral("Relatório de Itens de Estoque"));
        documento->show();
        QVERIFY(exportado);
        QVERIFY(QFile::exists(csv));
    }

private:
    // Opens a menu entry of the main window whose window is a child window;
    // that window, once it shows.
    template <class Janela>
    Janela* abrirPeloMenu(const QString& chave)
    {
        QAction* acao = m_principal->acao(chave);
        // The clerk opens the entry's menu first.
        if (acao)
            for (QObject* dono : acao->associatedObjects())
                if (auto* menu = qobject_cast<QMenu*>(dono))
                    emit menu->aboutToShow();
        if (!acao || !acao->isEnabled() || !acao->isVisible()) {
            qWarning("%s: %s", qPrintable(chave), !acao ? "no entry" : !acao->isEnabled() ? "disabled" : "hidden");
            return nullptr;
        }
        acao->trigger();
        QCoreApplication::processEvents();
        if (QMdiSubWindow* sub = m_principal->mdiArea->activeSubWindow())
            if (auto* janela = qobject_cast<Janela*>(sub->widget()); janela && janela->isVisible())
                return janela;
        qWarning("%s: no window (%s)", qPrintable(chave),
                 qPrintable(currentStatusText() + QLatin1Char('|') + m_dialogos->texts().join(QLatin1Char('|'))));
        return nullptr;
    }

    // The next print preview saves its document as the clerk does with
    // "Salvar PDF", then closes; the flag tells whether it showed.
    std::shared_ptr<bool> salvarProximaPrevia(const QString& arquivo)
    {
        QFile::remove(arquivo);
        return quandoAbrir<ReportPreview>([this, arquivo](ReportPreview* previa) {
            m_dialogos->queueFileName(arquivo);
            previa->actSalvarPdf->trigger();
            previa->reject();
        });
    }

    // A modal window that stays open with nobody to answer it (the step
    // did not expect it) is closed and named, so that the run goes on.
    void vigiarJanelasModais()
    {
        m_vigia.disconnect();
        m_vigia.setInterval(200);
        connect(&m_vigia, &QTimer::timeout, this, [this, vista = QPointer<QWidget>(), vezes = 0]() mutable {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal != vista) {
                vista = modal;
                vezes = 0;
                return;
            }
            if (++vezes < 50)
                return;
            m_modalPresa = QString::fromLatin1(modal->metaObject()->className()) + QStringLiteral(" \"")
                           + modal->windowTitle() + QStringLiteral("\" || ") + ultimosAvisos();
            if (auto* caixa = qobject_cast<QDialog*>(modal))
                caixa->reject();
            else
                modal->close();
        });
        m_vigia.start();
    }

    // The status line and the last boxes shown, to tell why a step stopped.
    QString ultimosAvisos() const
    {
        const QStringList textos = m_dialogos ? m_dialogos->texts() : QStringList();
        return currentStatusText() + QStringLiteral(" || ") + textos.mid(qMax(0, textos.size() - 4)).join(QLatin1Char('|'));
    }

    void fecharJanelas()
    {
        m_principal->mdiArea->closeAllSubWindows();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        for (QMdiSubWindow* sub : m_principal->mdiArea->subWindowList())
            QVERIFY2(!sub->isVisible(), qPrintable(sub->windowTitle()));
    }

    // The first and the last day of the working month: the receipt windows'
    // period.
    static void doMes(CampoData* inicial, CampoData* final)
    {
        inicial->definirData(QDate(kHoje.year(), kHoje.month(), 1));
        final->definirData(kHoje);
        emit final->editingFinished();
    }

    // A fixed working day for the whole run: the demo is made on it.
    static inline const QDate kHoje{2025, 3, 11};

    QTemporaryDir m_pasta;
    QTimer m_vigia;
    QString m_modalPresa;
    std::unique_ptr<FixedClock> m_relogio;
    Database m_banco;
    std::unique_ptr<ScriptedDialogs> m_dialogos;
    std::unique_ptr<RecordingPrinter> m_impressora;
    QPointer<frmMDI> m_principal;
    qint64 m_venda = 0;          // the clerk's sale
    qint64 m_prestacao = 0;      // and the service provided to the same client
    QString m_totalVenda;        // its total as the window shows it
    QString m_outroCliente;      // the client of the day's second note
};

QTEST_MAIN(TestPrimeiroDia)
#include "tst_primeirodia.moc"
