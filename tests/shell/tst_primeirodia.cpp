// A clerk's first day on a fresh demo, through the windows as the clerk
// meets them at 1024x768: the sale window opens whole, a first sale of items
// and a service is saved by keyboard alone (the client brings its salesman,
// carrier, terms, address and ICMS rates), Enter presses the focused Gravar,
// and a salesman registered from the sale's "..." button comes back into it.
// The test writes no SQL: the demo is the program's own.
#include "ProgramaDeTeste.h"
#include "support/SchemaFixture.h"

#include "common/grid/PainelLinha.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/frmExper.h"
#include "common/session/Session.h"
#include "common/ui/Botao.h"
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

// What to do with the modal window the next action opens, once it shows.
template <class Janela>
void quandoAbrir(std::function<void(Janela*)> acao)
{
    std::shared_ptr<std::function<void()>> procurar = std::make_shared<std::function<void()>>();
    *procurar = [acao, procurar] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            QList<Janela*> janelas = w->findChildren<Janela*>();
            janelas << qobject_cast<Janela*>(w);
            for (Janela* j : std::as_const(janelas))
                if (j && j->isVisible()) {
                    acao(j);
                    return;
                }
        }
        QTimer::singleShot(20, *procurar);
    };
    QTimer::singleShot(0, *procurar);
}

} // namespace

class TestPrimeiroDia : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepararProgramaDeTeste(); }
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

        // The header: the nature by its code, the client by its CNPJ; the
        // client brings its salesman, carrier, terms and address.
        PaginaCabecalhoVenda* c = venda->cabecalho;
        digitarEnter(c->txtNatureza, QStringLiteral("5102"));
        QCOMPARE(c->cmbNatureza->currentText(), QStringLiteral("Venda de mercadoria"));
        digitarEnter(c->txtCliente, QStringLiteral("45278123000127"));
        QVERIFY(c->clienteEscolhido() > 0);
        QVERIFY(c->vendedorEscolhido() > 0);
        QVERIFY(c->condicaoEscolhida() > 0);
        QVERIFY(venda->cabecalhoEmEdicao().transportador > 0);
        QVERIFY(!venda->cabecalhoEmEdicao().pontoDeReferencia.isEmpty());

        // Gravar by Enter on the focused button.
        dialogs.queueAnswer(DialogAnswer::Yes);
        enterNoBotao(venda->btnGravar);
        const qint64 id = venda->transacao().cabecalho.id;
        QVERIFY2(id > 0, qPrintable(currentStatusText() + QLatin1Char('|') + dialogs.texts().join('|')));

        // Items: the reference, and the ICMS rate of the client's state with no typing.
        venda->tabVenda->setCurrentIndex(1);
        PaginaItensVenda* i = venda->itens;
        digitarEnter(i->txtProduto, QStringLiteral("CAD-01"));
        QCOMPARE(i->txtBaseICMS->text(), QStringLiteral("18,0000"));
        QCOMPARE(i->txtBaseIPI->text(), QStringLiteral("5,00"));
        digitarEnter(i->txtQuantidade, QStringLiteral("2"));
        QCOMPARE(venda->transacao().itens.size(), 1);
        digitarEnter(i->txtProduto, QStringLiteral("LUM-01"));
        i->txtQuantidade->setText(QStringLiteral("3"));
        dialogs.queueAnswer(DialogAnswer::Yes);
        enterNoBotao(i->panProduto->btnGravar); // the keyboard flow ends on Gravar
        QCOMPARE(venda->transacao().itens.size(), 2);

        // The assembly service.
        venda->tabVenda->setCurrentIndex(2);
        PaginaServicosVenda* s = venda->servicos;
        digitarEnter(s->txtServico, QStringLiteral("MONT-01"));
        QCOMPARE(s->txtPercentualISS->text(), QStringLiteral("5,00"));
        digitarEnter(s->txtQuantidadeServico, QStringLiteral("2"));
        QCOMPARE(venda->transacao().servicos.size(), 1);
        QVERIFY(venda->transacao().parcelas.size() >= 1);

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
};

QTEST_MAIN(TestPrimeiroDia)
#include "tst_primeirodia.moc"
