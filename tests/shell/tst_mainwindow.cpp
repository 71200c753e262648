/*
 * Qt Test suite for the MDI main window. Each test builds an frmMDI, sometimes loaded over a
 * schema database seeded with two operating units, and registers fake windows in the global
 * WindowRegistry. It then drives menu entries, toolbar buttons, the unit combo box and the minute
 * timer, and asserts on what opened, with which parameters, and what the caption, status panels
 * and message boxes show. Fake factories append an Abertura to m_aberturas, turning parameters
 * into text through descrever so rows compare plain strings. init resets the shared Session and
 * installs a fixed clock before every test. cleanup unregisters each name in m_registradas and
 * deletes leftover windows, so a name registered inside a test must also go into that list.
 */
#include "admin/company/AberturaParametrosEmpresa.h"
#include "admin/company/frmConfi.h"
#include "ProgramaDeTeste.h"
#include "common/AccessFixture.h"
#include "common/access/AccessControl.h"
#include "common/lookups/UnitList.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/frmExper.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/ui/ProgramEnd.h"
#include "common/ui/WindowRegistry.h"
#include "platform/system/Clock.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/parties/ParametrosCadastroPessoa.h"
#include "registers/parties/frmcli.h"
#include "shell/WindowCatalog.h"
#include "shell/mainwindow/ChildWindows.h"
#include "shell/mainwindow/MainWindowFactory.h"
#include "shell/mainwindow/MainWindowTexts.h"
#include "shell/mainwindow/MenuCatalog.h"
#include "shell/mainwindow/MenuMnemonics.h"
#include "shell/mainwindow/frmMDI.h"
#include "shell/mainwindow/frmNatal.h"
#include "support/SchemaFixture.h"
#include "transactions/sales/ParametrosMovimento.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

// What an opened window was opened with, as text (empty: no parameters).
struct Abertura {
    // Name the fake factory was registered under; registrarDialogoFalso appends " (modal)" to it
    // when the dialog turned out to be the active modal widget.
    QString janela;
    // Output of descrever for whatever the opening received; empty when the window was opened with
    // no parameters.
    QString parametros;
};

// Tries the known parameter types in a fixed order and returns at the first convertible one.
// Example: a sales movement with nature 2 and quantity 0 becomes "movimento V VS natureza 2
// quantidade 0", the string the menu rows compare against.
QString descrever(const QVariant& parametros)
{
    // Checked first, so a variant convertible to the movement type returns here before the report,
    // party or company checks run.
    if (parametros.canConvert<transacoes::ParametrosMovimento>()) {
        const auto p = parametros.value<transacoes::ParametrosMovimento>();
        // The second field is "VS" when vendaOuPrestacao() holds and "OV" otherwise, which is why
        // the Outras Saídas row expects "movimento OV OV natureza 0 quantidade 0" while sales and
        // service rows expect VS.
        return QStringLiteral("movimento %1 %2 natureza %3 quantidade %4")
            .arg(transacoes::codigoMovimento(p.modo), p.vendaOuPrestacao() ? "VS" : "OV")
            .arg(p.tipoNatureza)
            .arg(p.quantidade);
    }
    // Reports are told apart only by the integer value of their tipo; the data rows expect 1 to 4
    // for the four sales-report entries.
    if (parametros.canConvert<transacoes::ParametrosRelatorioVendas>())
        return QStringLiteral("relatorio %1")
            .arg(static_cast<int>(parametros.value<transacoes::ParametrosRelatorioVendas>().tipo));
    // Party parameters collapse to one word: "empresa" for the company mode, "cadastro" for any
    // other mode.
    if (parametros.canConvert<pessoas::ParametrosCadastroPessoa>())
        return parametros.value<pessoas::ParametrosCadastroPessoa>().modo == pessoas::ModoPessoa::Empresa
                   ? QStringLiteral("empresa")
                   : QStringLiteral("cadastro");
    // Separates the first-start prompt ("primeira vez") from an opening through the menu ("menu").
    if (parametros.canConvert<admin::AberturaParametrosEmpresa>())
        return parametros.value<admin::AberturaParametrosEmpresa>().primeiraVez ? QStringLiteral("primeira vez")
                                                                                : QStringLiteral("menu");
    // A valid variant of an unknown type gives "?", which no expected row holds, so a new
    // parameter type shows up as a mismatch; an invalid variant gives the empty string that rows
    // without parameters expect.
    return parametros.isValid() ? QStringLiteral("?") : QString();
}

// A window that may keep itself open (as one with unsaved work would).
class JanelaTeimosa : public QWidget {
public:
    // Set by tests per window; while true, every close request is refused, so the window stays
    // open as a form with unsaved edits would.
    bool recusarFechamento = false;

protected:
    // Ignoring the event keeps the widget open and makes the close call report failure; otherwise
    // the base class accepts the close.
    void closeEvent(QCloseEvent* event) override
    {
        if (recusarFechamento)
            event->ignore();
        else
            QWidget::closeEvent(event);
    }
};

// The captions as shown (without the "&" of their Alt+letter keys).
QStringList caminhosDoMenu(const QList<QAction*>& actions, const QString& prefixo)
{
    QStringList result;
    // Depth-first walk in action order: a submenu's own caption comes before its children, and
    // each child gets the parent path plus " > ", so "Cadastros > Itens de Estoque" precedes
    // "Cadastros > Itens de Estoque > Grupos".
    for (QAction* action : actions) {
        const QString legenda = semTeclaDeAcesso(action->text());
        // Separators become "-" under the current prefix, so their position inside each menu is
        // part of what the structure test compares.
        if (action->isSeparator()) {
            result << prefixo + u'-';
        } else if (action->menu()) {
            result << prefixo + legenda;
            result << caminhosDoMenu(action->menu()->actions(), prefixo + legenda + QStringLiteral(" > "));
        } else {
            result << prefixo + legenda;
        }
    }
    return result;
}

// The Alt+letter keys of one menu level: every entry has one, none twice.
void verificarTeclasDeAcesso(const QList<QAction*>& actions, const QString& nivel)
{
    // The set is local to one level; the recursive call starts a fresh one, so a submenu may reuse
    // a letter already taken by its parent level.
    QSet<QChar> usadas;
    for (QAction* action : actions) {
        if (action->isSeparator())
            continue;
        const QString texto = action->text();
        // Only the first '&' counts; a non-separator entry fails when it has none or when '&' is
        // its last character, since no letter would follow it.
        const qsizetype marca = texto.indexOf(u'&');
        QVERIFY2(marca >= 0 && marca + 1 < texto.size(), qPrintable(nivel + texto));
        // The letter is decomposed to form D and its first code point lowercased, so case and
        // accents do not separate keys: 'É' and 'e' both reduce to 'e' and clash.
        const QChar letra = QString(texto.at(marca + 1)).normalized(QString::NormalizationForm_D).at(0).toLower();
        // The failure message is the level path plus the raw caption, pointing at the entry that
        // reused a letter.
        QVERIFY2(!usadas.contains(letra), qPrintable(nivel + texto));
        usadas.insert(letra);
        // Recurses with the caption, stripped of its marker, appended to the level path used in
        // failure messages.
        if (action->menu())
            verificarTeclasDeAcesso(action->menu()->actions(), nivel + semTeclaDeAcesso(texto) + QStringLiteral(" > "));
    }
}

// Lists the titles of visible MDI children in creation order, skipping hidden frames and frames
// without a widget, so a window just closed drops out even before deferred deletion destroys it.
QStringList titulosAbertos(QMdiArea* area)
{
    QStringList result;
    const QList<QMdiSubWindow*> subs = area->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* sub : subs) {
        if (sub->isVisible() && sub->widget())
            result << sub->widget()->windowTitle();
    }
    return result;
}

// The entries and buttons the company type and the unified note setting govern.
const QStringList& entradasGovernadas()
{
    // Built once as a function-local static; the visibility test looks up each key with acao and
    // fails if frmMDI has no action by that name.
    static const QStringList keys = {
        "mnuCadClassificacoes", "mnuRelIndustriais", "mnuRelGerenciais", "mnuCadServicos",
        "mnuMovVendas",         "mnuMovPrestacoes",  "mnuMovVendasPrestacoes", "mnuMovOutrasSaidas",
        "mnuRelVendas",         "mnuRelPrestacoes",  "mnuRelVendasPrestacoes", "mnuRelOutrasSaidas",
        "btnVenda",             "btnPrestacao",      "btnVendaPrestacao",      "btnServico",
        "mnuFinNFSe"};
    return keys;
}

} // namespace

// Test object; its fields live across test functions and are reset by init and cleanup, while
// initTestCase installs the program-end counter once for the whole run.
class TestMainWindow : public QObject {
    Q_OBJECT

    int m_encerramentos = 0;
    // Owned fixed clock, recreated in every init and released in cleanup; tests move it with set()
    // so the date panel and the working-day check read a chosen moment.
    std::unique_ptr<FixedClock> m_clock;
    // Names registered during the current test; cleanup removes each from the global registry so
    // no registration leaks into the next test.
    QStringList m_registradas;
    // Every factory call made by the fakes, in order; cleared in init so each test counts only its
    // own openings.
    QList<Abertura> m_aberturas;

    // Matriz (7) and Filial Sul (-2), in that CpfCnpj order; nothing asked at loading.
    static bool baseComDuasUnidades(Database& db)
    {
        // Each step runs only if the previous one succeeded, so a false result means the base is
        // incomplete and the caller's QVERIFY fails.
        return semJanelasIniciais(db) && definirEmpresa(db, QStringLiteral("Matriz"), QStringLiteral("22333444000155"))
            && adicionarUnidade(db, -2, QStringLiteral("Filial Sul"), QStringLiteral("33444555000166"));
    }

    // Changes only the group and company type on top of the session init filled; group 1 is the
    // group these tests treat as administrators.
    static void sessaoDe(qint64 grupo, const QString& tipoEmpresa)
    {
        Session& s = sessao();
        s.grupoUsuarioId = grupo;
        s.tipoEmpresa = tipoEmpresa;
    }

    // A stand-in for a window of another subsystem, recording what it found.
    void registrarFalsa(const QString& nome, Acesso acesso = Acesso::Controlado)
    {
        // Recorded before registering, so cleanup unregisters the name even when the test fails
        // early.
        m_registradas << nome;
        // A factory accepting any QVariant, so one fake serves entries that pass movement, report,
        // party or company parameters, or none at all.
        WindowRegistry::instance().addAceitandoQualquerParametro(
            nome,
            [this, nome](const QVariant& parametros) -> QWidget* {
                // Recorded at factory time, so m_aberturas reflects every factory call,
                // independent of what the shell does with the window afterwards.
                m_aberturas << Abertura{nome, descrever(parametros)};
                // A JanelaTeimosa so a test can make it refuse to close; object name and title
                // both carry the registered name for titulosAbertos and objectName checks.
                auto* window = new JanelaTeimosa;
                window->setObjectName(nome);
                window->setWindowTitle(nome);
                return window;
            },
            acesso);
    }

    // Like registrarFalsa but builds a QDialog registered as Acesso::Livre, for windows the shell
    // is expected to run modally rather than in the MDI area.
    void registrarDialogoFalso(const QString& nome)
    {
        m_registradas << nome;
        WindowRegistry::instance().addAceitandoQualquerParametro(nome, [this, nome](const QVariant& parametros) -> QWidget* {
            m_aberturas << Abertura{nome, descrever(parametros)};
            auto* dialog = new QDialog;
            dialog->setObjectName(nome);
            // Closes itself once shown, after noting that it was modal.
            QTimer::singleShot(0, dialog, [this, dialog] {
                if (QApplication::activeModalWidget() == dialog)
                    m_aberturas.last().janela += QStringLiteral(" (modal)");
                dialog->close();
            });
            return dialog;
        }, Acesso::Livre);
    }

    // Places a JanelaTeimosa directly through showWindow, bypassing the registry and its access
    // checks; WA_DeleteOnClose makes a successful close destroy the widget, which tests flush with
    // DeferredDelete.
    static QWidget* abrirFilha(frmMDI& w, const QString& titulo)
    {
        auto* window = new JanelaTeimosa;
        window->setWindowTitle(titulo);
        window->setAttribute(Qt::WA_DeleteOnClose);
        w.showWindow(titulo, window);
        return window;
    }

private slots:
    // Runs once: calls semLugaresGuardados and swaps the program-end action for a counter, so
    // tests that end the program only increment m_encerramentos instead of stopping the run.
    void initTestCase()
    {
        semLugaresGuardados();
        definirEncerramento([this](int) { ++m_encerramentos; });
    }

    // Passes an empty callable, undoing the counter installed in initTestCase.
    void cleanupTestCase() { definirEncerramento({}); }

    void init()
    {
        // Repeated before each test so the geometry test's first opening starts from the default
        // size rather than a place left by an earlier test.
        semLugaresGuardados();
        // The fields set after this give every test the same user, company, group 1, company type
        // "123" (all three activities), database version 68 and working day.
        resetSessao();
        Session& s = sessao();
        s.nomeUsuario = QStringLiteral("MARIA");
        s.nomeEmpresa = QStringLiteral("Empresa de Teste Ltda");
        s.pessoaIdUsuario = 2;
        s.grupoUsuarioId = 1;
        s.tipoEmpresa = QStringLiteral("123");
        // Version 68 is what captionAndStatusPanels expects to see in the caption as "Versão
        // 1.068".
        s.versaoBase = 68;
        s.dataJornada = QDate(2008, 12, 5);
        // The clock's day equals dataJornada, so the minute-timer check sees no day change unless
        // a test moves the clock.
        m_clock = std::make_unique<FixedClock>(QDateTime(QDate(2008, 12, 5), QTime(10, 7)));
        // Reset so each test counts only the program ends it caused.
        m_encerramentos = 0;
        m_aberturas.clear();
    }

    void cleanup()
    {
        // Unregistered before widgets are deleted, so the next test starts with only the
        // registrations it makes itself.
        for (const QString& nome : std::as_const(m_registradas))
            WindowRegistry::instance().remove(nome);
        m_registradas.clear();
        // Deletes the windows left open by the test, so none of them survives into the next test.
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            // Only parentless windows are deleted here; windows with a parent go with that parent.
            if (!window->parentWidget())
                delete window;
        }
        // Releases the clock; the next init creates a fresh one.
        m_clock.reset();
    }

    void theMenuBarHoldsEveryEntryWithItsCaption()
    {
        // Built without msCarregar, so this checks the menu tree frmMDI creates at construction,
        // with no database involved.
        frmMDI w;
        const QStringList expected = {
            "Cadastros",
            "Cadastros > Clientes / Fornecedores",
            "Cadastros > Funcionário / Colaboradores",
            "Cadastros > -",
            "Cadastros > Itens de Estoque",
            "Cadastros > Itens de Estoque > Grupos",
            "Cadastros > Itens de Estoque > Sub-Grupos",
            "Cadastros > Itens de Estoque > Itens",
            "Cadastros > Itens de Estoque > Unidades de Medida",
            "Cadastros > Itens de Estoque > Marcas",
            "Cadastros > Serviços",
            "Cadastros > Serviços > Grupos",
            "Cadastros > Serviços > Sub-Grupos",
            "Cadastros > Serviços > Serviços",
            "Cadastros > Serviços > Unidades de Medida",
            "Cadastros > Serviços > -",
            "Cadastros > Serviços > Mensagens de Retenções dos Impostos",
            "Cadastros > -",
            "Cadastros > Usuários",
            "Cadastros > Usuários > Grupos",
            "Cadastros > Usuários > Usuários do Sistema",
            "Cadastros > Usuários > Alteração de Senha",
            "Cadastros > Localidades",
            "Cadastros > Localidades > Países",
            "Cadastros > Localidades > Unidades Federativas",
            "Cadastros > Localidades > Cidades",
            "Cadastros > Localidades > Bairros",
            "Cadastros > Localidades > Códigos IBGE dos Municípios",
            "Cadastros > Localidades > -",
            "Cadastros > Localidades > Roteiros",
            "Cadastros > Financeiro",
            "Cadastros > Financeiro > Bancos",
            "Cadastros > Financeiro > Classificações Fiscais",
            "Cadastros > Financeiro > Condições de Pagamento",
            "Cadastros > Financeiro > Moedas",
            "Cadastros > Financeiro > Naturezas de Operação",
            "Cadastros > Financeiro > -",
            "Cadastros > Financeiro > Tabela de Preços de Venda e Serviços",
            "Cadastros > -",
            "Cadastros > Diversos",
            "Cadastros > Diversos > Atividades Comerciais",
            "Cadastros > Diversos > Histórico de Observações",
            "Cadastros > Diversos > -",
            "Cadastros > Diversos > Atividades",
            "Cadastros > Diversos > Estados Civis",
            "Cadastros > Diversos > Funções",
            "Cadastros > Diversos > Graus de Instruções",
            "Cadastros > -",
            "Cadastros > Saída",
            "Movimentos",
            "Movimentos > Vendas",
            "Movimentos > Prestações de Serviços",
            "Movimentos > Vendas / Prestações de Serviços",
            "Movimentos > Outras Saídas",
            "Movimentos > -",
            "Movimentos > Exportação de Itens - Tray Commerce",
            "Movimentos > Importação de Vendas - Tray Commerce",
            "Pesquisas",
            "Pesquisas > Clientes / Fornecedores",
            "Pesquisas > Lista de Preços",
            "Financeiro",
            "Financeiro > Rotinas de Notas Fiscais",
            "Financeiro > Rotinas de Notas Fiscais > Emissão de Notas Fiscais",
            "Financeiro > Rotinas de Notas Fiscais > Cancelamento de Nota Fiscal",
            "Financeiro > Duplicatas",
            "Financeiro > Duplicatas > Emissão de Duplicatas",
            "Financeiro > Duplicatas > Emissão de Duplicatas Unificadas / Avulsas",
            "Financeiro > NFS-e São Paulo",
            "Financeiro > NFS-e São Paulo > Emissão de RPS - São Paulo",
            "Financeiro > NFS-e São Paulo > Geração do Arquivo de NFe - Serviços",
            "Relatórios",
            "Relatórios > Industriais",
            "Relatórios > Industriais > Composição de Produtos",
            "Relatórios > Financeiros",
            "Relatórios > Financeiros > Clientes / Fornecedores",
            "Relatórios > Financeiros > Mala Direta",
            "Relatórios > Financeiros > -",
            "Relatórios > Financeiros > Tabela de Preços de Venda e Serviços",
            "Relatórios > Fiscais",
            "Relatórios > Fiscais > Itens de Estoque",
            "Relatórios > Fiscais > -",
            "Relatórios > Fiscais > Vendas",
            "Relatórios > Fiscais > Prestações de Serviços",
            "Relatórios > Fiscais > Vendas / Prestações de Serviços",
            "Relatórios > Fiscais > Outras Saídas",
            "Relatórios > Gerenciais",
            "Relatórios > Gerenciais > Ranking de Itens de Estoque",
            "Ferramentas",
            "Ferramentas > Configurações",
            "Ferramentas > Configurações > Parâmetros da Empresa",
            "Ferramentas > Configurações > Dados da Empresa (Unidade Operacional)",
            "Ferramentas > Configurações > Configuração da NF-e (Unidade Operacional)",
            "Ferramentas > Configurações > -",
            "Ferramentas > Configurações > Layout de Nota Fiscal",
            "Ferramentas > -",
            "Ferramentas > Backup de Base de Dados",
            "Janelas",
            "Janelas > Cascata",
            "Janelas > Lado a Lado",
            "Janelas > -",
            "Ajuda",
            "Ajuda > -",
            "Ajuda > Sobre o Zelvarin Zedizer uv Izoz Iridoz",
        };
        // Compares the whole flattened tree, order and separators included, so adding, moving or
        // renaming any entry requires updating this list.
        QCOMPARE(caminhosDoMenu(w.menuBar()->actions(), QString()), expected);
        // Then checks that every entry on each level has an Alt+letter key not shared with a
        // sibling.
        verificarTeclasDeAcesso(w.menuBar()->actions(), QString());
    }

    void theToolbarHoldsItsButtonsAndTheUnitList()
    {
        frmMDI w;
        // Code looks the toolbar up by this object name, so it is part of the contract.
        QCOMPARE(w.Toolbar1->objectName(), QStringLiteral("Toolbar1"));
        const QList<std::pair<QString, QString>> expected = {
            {"btnCliente", "Clientes / Fornecedores"}, {"btnItem", "Itens de Estoque"},
            {"btnServico", "Serviços"},                {"-", ""},
            {"btnVenda", "Vendas"},                    {"btnPrestacao", "Prestações de Serviços"},
            {"btnVendaPrestacao", "Vendas / Prestações de Serviços"}};
        // Laid out from the right end: the unit frame first, the buttons last to first.
        QList<QAction*> actions = w.Toolbar1->actions();
        // The toolbar lays out right to left, so its action list runs opposite to the screen
        // order.
        QCOMPARE(w.Toolbar1->layoutDirection(), Qt::RightToLeft);
        // After reversing, the list reads left to right as on screen: btnCliente at index 0 and
        // the unit frame's action last.
        std::reverse(actions.begin(), actions.end());
        // At least one action must follow the seven checked entries: the unit frame's action.
        QVERIFY(actions.size() > expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            // A "-" row only asserts a separator at that index, since separators carry no name or
            // text.
            if (expected.at(i).first == u"-") {
                QVERIFY(actions.at(i)->isSeparator());
                continue;
            }
            QCOMPARE(actions.at(i)->objectName(), expected.at(i).first);
            QCOMPARE(actions.at(i)->text(), expected.at(i).second);
            // Confirms a QToolButton with the action's object name exists, so code finding the
            // button by name reaches it.
            QVERIFY(w.findChild<QToolButton*>(expected.at(i).first));
        }
        // The unit frame is the toolbar's item at its right end.
        QWidget* frame = w.Toolbar1->widgetForAction(actions.last());
        // The frame itself is left to right, so its label reads before the combo box inside the
        // right-to-left toolbar.
        QCOMPARE(frame->layoutDirection(), Qt::LeftToRight);
        QVERIFY(frame);
        // cmbUnidade must be the very combo inside this frame, not a separate instance.
        QCOMPARE(frame->findChild<QComboBox*>(QStringLiteral("cmbUnidade")), w.cmbUnidade);
        QCOMPARE(w.cmbUnidade->toolTip(), QStringLiteral("Unidade Operacional atual"));
        QCOMPARE(frame->findChild<QLabel*>(QStringLiteral("lblUnidade"))->text(), QStringLiteral("Unidade Operacional"));
    }

    // At 1024 wide no button of the toolbar goes into its overflow menu,
    // whichever of the sale buttons the unified-note setting shows and
    // whichever unit is chosen (the longest name included); the unit list
    // stays on the toolbar's right end, readable.
    void noToolbarButtonInTheOverflowAt1024_data()
    {
        // Separate sale buttons when false, the single combined button when true.
        QTest::addColumn<bool>("notaUnificada");
        QTest::addColumn<QString>("unidade");
        // A long unit name, added as a third unit, stresses the combo box's width.
        const QString longa = QStringLiteral("Distribuidora Exemplo Ltda - Filial Campinas");
        // An empty unit means no third unit is added and the first loaded unit stays chosen.
        QTest::newRow("vendas e prestações, a matriz") << false << QString();
        QTest::newRow("vendas e prestações, a filial de nome longo") << false << longa;
        QTest::newRow("nota unificada, a filial de nome longo") << true << longa;
    }
    void noToolbarButtonInTheOverflowAt1024()
    {
        QFETCH(bool, notaUnificada);
        QFETCH(QString, unidade);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(baseComDuasUnidades(db.db()));
        // A second definirEmpresa with a longer name and another CpfCnpj; loading must still
        // succeed afterwards.
        QVERIFY(definirEmpresa(db.db(), QStringLiteral("Distribuidora Exemplo Ltda"), QStringLiteral("11222333000181")));
        // The third unit gets id -3 so it can be picked below by its item data.
        if (!unidade.isEmpty())
            QVERIFY(adicionarUnidade(db.db(), -3, unidade, QStringLiteral("11222333000262")));
        // NotaFiscalUnificada decides which sale buttons are visible: 1 for the unified rows, 0
        // for the others.
        QVERIFY(executar(db.db(), QStringLiteral("UPDATE Configuracao SET NotaFiscalUnificada = ?"),
                         {notaUnificada ? 1 : 0}));
        // Group 1 with all three activities, so which sale buttons show depends only on the
        // unified setting.
        sessaoDe(1, QStringLiteral("1,2,3"));
        // Captures any message box raised while loading instead of letting it block the test.
        ScriptedDialogs dialogs;
        frmMDI w;
        QVERIFY(w.msCarregar());
        if (!unidade.isEmpty())
            w.cmbUnidade->setCurrentIndex(w.cmbUnidade->findData(qint64(-3)));
        // The width under test; 1024 by 720 is also the default size the geometry test expects.
        w.resize(1024, 720);
        w.show();
        // Waits for exposure so the toolbar is laid out and any overflowed buttons are already
        // hidden.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        QWidget* moldura = w.cmbUnidade->parentWidget();
        int mostrados = 0;
        // Only named, visible, non-separator actions count as buttons; the unit frame's action is
        // expected to carry no name, and hidden governed buttons are skipped.
        for (QAction* a : w.Toolbar1->actions()) {
            if (a->isSeparator() || !a->isVisible() || a->objectName().isEmpty())
                continue;
            QWidget* botao = w.Toolbar1->widgetForAction(a);
            // A button pushed into the toolbar's overflow menu has no visible widget, so this
            // fails for it.
            QVERIFY2(botao && botao->isVisible(), qPrintable(a->text()));
            // Each button must end left of the unit frame; an overlap would mean the frame was
            // squeezed over the buttons.
            QVERIFY2(botao->geometry().right() < moldura->geometry().left(), qPrintable(a->text()));
            ++mostrados;
        }
        // Separate notes: Cliente, Item, Serviço, Venda, Prestação = 5; unified: the combined
        // button replaces Venda and Prestação, leaving 4.
        QCOMPARE(mostrados, notaUnificada ? 4 : 5);
        QVERIFY(w.cmbUnidade->isVisible());
        // The frame must end within 30 pixels of the toolbar's right edge, staying pinned to its
        // right end.
        QVERIFY(moldura->geometry().right() > w.Toolbar1->width() - 30);
        // Requires room for about 20 average characters, so the unit name stays readable.
        QVERIFY(w.cmbUnidade->width() >= w.cmbUnidade->fontMetrics().averageCharWidth() * 20);
    }

    void anEntryIsEnabledWhileItsWindowIsRegistered()
    {
        // No database and nothing registered yet: entries whose window is missing from the
        // registry start disabled.
        frmMDI w;
        w.show();
        QAction* marcas = w.acao(QStringLiteral("mnuCadItemMarcas"));
        // mnuCadItemMarcas has no registered window yet, so it must be disabled.
        QVERIFY(!marcas->isEnabled());
        // Triggered anyway; the test expects no subwindow of any kind to appear.
        marcas->trigger();
        QVERIFY(w.mdiArea->subWindowList().isEmpty()); // no placeholder window
        // Saída must stay enabled with no registry window behind it.
        QVERIFY(w.acao(chaves::kSaida)->isEnabled());

        registrarFalsa(QStringLiteral("frmmarca"));
        // Refreshes the entries after the registration so the new window's entry can become
        // enabled.
        w.atualizarEntradas();
        QVERIFY(marcas->isEnabled());
        marcas->trigger();
        QCOMPARE(w.mdiArea->subWindowList().size(), 1);
        QWidget* opened = w.mdiArea->subWindowList().first()->widget();
        QCOMPARE(opened->objectName(), QStringLiteral("frmmarca"));
        // The new window must also become the active subwindow.
        QCOMPARE(w.mdiArea->activeSubWindow(), w.mdiArea->subWindowList().first());

        // Removed straight from the registry; the name stays in m_registradas and cleanup removes
        // it again.
        WindowRegistry::instance().remove(QStringLiteral("frmmarca"));
        // No atualizarEntradas call here: the test relies on the first menu's opening alone to
        // disable the entry again.
        w.menuBar()->actions().first()->menu()->popup(QPoint()); // a menu opening refreshes the entries
        QVERIFY(!marcas->isEnabled());
    }

    void menuEntriesHandOverTheirParameters_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("parametros");

        // Columns: action key, registry name expected to open, MDI title expected, and descrever's
        // text of the parameters; sales pass nature 2, services nature 3.
        QTest::newRow("Vendas") << "mnuMovVendas" << "frmVenda" << "Vendas" << "movimento V VS natureza 2 quantidade 0";
        QTest::newRow("Prestações de Serviços") << "mnuMovPrestacoes" << "frmVenda" << "Prestações de Serviços"
                                                << "movimento S VS natureza 3 quantidade 0";
        QTest::newRow("Vendas / Prestações de Serviços") << "mnuMovVendasPrestacoes" << "frmVenda"
                                                         << "Vendas / Prestações de Serviços"
                                                         << "movimento VS VS natureza 2 quantidade 0";
        // Other exits pass mode OV with nature 0, the nature kind being left at zero.
        QTest::newRow("Outras Saídas leaves the nature kind") << "mnuMovOutrasSaidas" << "frmVenda" << "Outras Saídas"
                                                              << "movimento OV OV natureza 0 quantidade 0";
        // The four report entries share frmRelVe and differ only in the report tipo, 1 to 4, and
        // the title.
        QTest::newRow("report Vendas") << "mnuRelVendas" << "frmRelVe" << "Relatório de Vendas" << "relatorio 1";
        QTest::newRow("report Prestações") << "mnuRelPrestacoes" << "frmRelVe"
                                           << "Relatório de Prestações de Serviços" << "relatorio 2";
        QTest::newRow("report Vendas / Prestações") << "mnuRelVendasPrestacoes" << "frmRelVe"
                                                    << "Relatório de Vendas / Prestações de Serviços" << "relatorio 3";
        QTest::newRow("report Outras Saídas") << "mnuRelOutrasSaidas" << "frmRelVe" << "Relatório de Outras Saídas"
                                              << "relatorio 4";
        // The clients entry and the company-data entry both open frmcli and differ only in the
        // party mode; its title stays the fake's own, whereas movement and report rows expect the
        // shell to retitle the window.
        QTest::newRow("clients register") << "mnuCadClientes" << "frmcli" << "frmcli" << "cadastro";
        QTest::newRow("company data") << "mnuFerDadosEmpresa" << "frmcli" << "frmcli" << "empresa";
        // An empty parameters column means the entry opens its window without parameters.
        QTest::newRow("price list") << "mnuPesListaPrecos" << "frmLisPre" << "frmLisPre" << "";
        QTest::newRow("store export") << "mnuMovExportacaoLoja" << "frmExportacaoProdutoWebTray"
                                      << "frmExportacaoProdutoWebTray" << "";
        QTest::newRow("store import") << "mnuMovImportacaoLoja" << "frmImportacaoProdutoWebTray"
                                      << "frmImportacaoProdutoWebTray" << "";
        // Toolbar buttons are reached through acao by object name, like menu entries, and must
        // pass the same parameters as their menu counterparts.
        QTest::newRow("button Vendas") << "btnVenda" << "frmVenda" << "Vendas" << "movimento V VS natureza 2 quantidade 0";
        QTest::newRow("button Prestações") << "btnPrestacao" << "frmVenda" << "Prestações de Serviços"
                                           << "movimento S VS natureza 3 quantidade 0";
        QTest::newRow("button Vendas / Prestações") << "btnVendaPrestacao" << "frmVenda"
                                                    << "Vendas / Prestações de Serviços"
                                                    << "movimento VS VS natureza 2 quantidade 0";
        QTest::newRow("button Clientes") << "btnCliente" << "frmcli" << "frmcli" << "cadastro";
        QTest::newRow("button Itens") << "btnItem" << "frmprod" << "frmprod" << "";
        QTest::newRow("button Serviços") << "btnServico" << "frmServi" << "frmServi" << "";
    }
    void menuEntriesHandOverTheirParameters()
    {
        QFETCH(QString, chave);
        QFETCH(QString, janela);
        QFETCH(QString, titulo);
        QFETCH(QString, parametros);

        // Registered before frmMDI is built, so the entry is enabled from the start.
        registrarFalsa(janela);
        frmMDI w;
        w.show();

        QAction* action = w.acao(chave);
        QVERIFY(action);
        QVERIFY(action->isEnabled());
        action->trigger();

        // Exactly one factory call for one trigger.
        QCOMPARE(m_aberturas.size(), 1);
        const Abertura& a = m_aberturas.first();
        QCOMPARE(a.janela, janela);
        QCOMPARE(a.parametros, parametros);
        // The only visible subwindow must carry the expected title.
        QCOMPARE(titulosAbertos(w.mdiArea), QStringList{titulo});
    }

    void modalEntriesWaitForTheirWindow()
    {
        // A self-closing modal fake registered under the name the company-parameters entry opens.
        registrarDialogoFalso(QStringLiteral("frmConfi"));
        frmMDI w;
        w.show();
        w.acao(chaves::kParametrosEmpresa)->trigger();
        QCOMPARE(m_aberturas.size(), 1);
        // The " (modal)" suffix proves the dialog was the active modal widget while shown.
        QCOMPARE(m_aberturas.first().janela, QStringLiteral("frmConfi (modal)"));
        // Opened from the menu, so primeiraVez is false.
        QCOMPARE(m_aberturas.first().parametros, QStringLiteral("menu"));
        // A modal window is not placed in the MDI area.
        QVERIFY(w.mdiArea->subWindowList().isEmpty());
    }

    void companyEntriesAreForAdministratorsOnly_data()
    {
        QTest::addColumn<qint64>("grupo");
        QTest::newRow("administrators") << qint64(1);
        QTest::newRow("another group") << qint64(2);
    }
    void companyEntriesAreForAdministratorsOnly()
    {
        QFETCH(qint64, grupo);
        // frmConfi is registered free of access control, so only the administrator rule can
        // disable its entry.
        registrarFalsa(QStringLiteral("frmConfi"), Acesso::Livre);
        registrarFalsa(QStringLiteral("frmcli"));
        registrarFalsa(QStringLiteral("frmCNFe"));
        sessao().grupoUsuarioId = grupo;
        frmMDI w;
        // The three company entries are enabled only for group 1.
        QCOMPARE(w.acao(chaves::kParametrosEmpresa)->isEnabled(), grupo == 1);
        QCOMPARE(w.acao(chaves::kDadosEmpresa)->isEnabled(), grupo == 1);
        QCOMPARE(w.acao(chaves::kConfiguracaoNFe)->isEnabled(), grupo == 1);
        // An ordinary controlled entry stays enabled for both groups.
        QVERIFY(w.acao(QStringLiteral("mnuCadClientes"))->isEnabled());
        // A disabled entry opens nothing, even when asked directly.
        w.abrirEntrada(chaves::kDadosEmpresa);
        // abrirEntrada skips the QAction but must still respect the entry's disabled state.
        QCOMPARE(m_aberturas.size(), grupo == 1 ? 1 : 0);
    }

    // The party window open in one mode disables the entries (and the button)
    // that open it in the other, until it closes; whoever opened it.
    void partyWindowDisablesTheOtherMode_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<bool>("doMenu");
        QTest::addColumn<QStringList>("desabilitadas");
        // A window open in registration mode disables only the company-data entry; one in company
        // mode disables the clients entry and its button.
        const QStringList cadastro{chaves::kDadosEmpresa};
        const QStringList empresa{"mnuCadClientes", "btnCliente"};
        QTest::newRow("registration from the menu") << "CAD" << true << cadastro;
        QTest::newRow("registration from another window") << "CAD" << false << cadastro;
        QTest::newRow("company data from the menu") << "CONF" << true << empresa;
    }
    void partyWindowDisablesTheOtherMode()
    {
        QFETCH(QString, modo);
        QFETCH(bool, doMenu);
        QFETCH(QStringList, desabilitadas);
        // Added by hand because this registration uses addComParametros instead of the helpers.
        m_registradas << QStringLiteral("frmcli");
        // A typed factory: the registry hands it ParametrosCadastroPessoa, and the window carries
        // its mode in a "modo" property, CAD or CONF.
        WindowRegistry::instance().addComParametros<pessoas::ParametrosCadastroPessoa>(
            QStringLiteral("frmcli"), [](const pessoas::ParametrosCadastroPessoa& parametros) {
                auto* janela = new QWidget;
                const bool empresa = parametros.modo == pessoas::ModoPessoa::Empresa;
                janela->setProperty("modo", empresa ? QStringLiteral("CONF") : QStringLiteral("CAD"));
                return janela;
            });
        // Group 1, so the company-data entry starts enabled.
        sessao().grupoUsuarioId = 1;
        frmMDI w;
        w.show();
        const QStringList chavesModo{"mnuCadClientes", "btnCliente", chaves::kDadosEmpresa};
        for (const QString& chave : chavesModo)
            QVERIFY2(w.acao(chave)->isEnabled(), qPrintable(chave));
        if (doMenu) {
            // From the menu, the entry key is picked by the row's mode.
            w.abrirEntrada(modo == u"CAD" ? QStringLiteral("mnuCadClientes") : QString::fromLatin1(chaves::kDadosEmpresa));
        } else {
            const pessoas::ParametrosCadastroPessoa parametros{modo == u"CONF" ? pessoas::ModoPessoa::Empresa
                                                                               : pessoas::ModoPessoa::Cadastro};
            // Opened straight through the registry, not through an entry, so the disabling must
            // follow the open window, not how it was opened.
            WindowRegistry::instance().open(QStringLiteral("frmcli"), AberturaJanela{false, {}, QVariant::fromValue(parametros)});
        }
        QCOMPARE(w.mdiArea->subWindowList().size(), 1);
        for (const QString& chave : chavesModo)
            QVERIFY2(w.acao(chave)->isEnabled() != desabilitadas.contains(chave), qPrintable(chave));
        // A disabled entry opens nothing, not even a second window.
        w.abrirEntrada(desabilitadas.contains(u"btnCliente") ? QStringLiteral("mnuCadClientes")
                                                            : QString::fromLatin1(chaves::kDadosEmpresa));
        QCOMPARE(w.mdiArea->subWindowList().size(), 1);

        w.mdiArea->subWindowList().first()->close();
        // Closing hides the frame; flushing DeferredDelete and the event queue lets the window's
        // removal take effect before the entries are checked again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        for (const QString& chave : chavesModo)
            QVERIFY2(w.acao(chave)->isEnabled(), qPrintable(chave));
    }

    // While a transaction window is open, whichever kind, none of the four
    // movement entries nor the three movement buttons opens another; while
    // the sales report is open, none of its four entries does. Closing the
    // window gives them back.
    void oneWindowAtATime_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QStringList>("entradas");
        // Seven movement keys, four menu entries and three buttons, all opening frmVenda.
        const QStringList movimentos{"mnuMovVendas", "mnuMovPrestacoes", "mnuMovVendasPrestacoes",
                                     "mnuMovOutrasSaidas", "btnVenda", "btnPrestacao", "btnVendaPrestacao"};
        // Rows open frmVenda from different entries, a button among them, so the lock must not
        // depend on which entry opened the window.
        for (const char* chave : {"mnuMovVendas", "mnuMovPrestacoes", "btnVendaPrestacao", "mnuMovOutrasSaidas"})
            QTest::newRow(chave) << "frmVenda" << chave << movimentos;
        // The four report entries, all opening frmRelVe.
        const QStringList relatorios{"mnuRelVendas", "mnuRelPrestacoes", "mnuRelVendasPrestacoes", "mnuRelOutrasSaidas"};
        for (const char* chave : {"mnuRelVendas", "mnuRelPrestacoes"})
            QTest::newRow(chave) << "frmRelVe" << chave << relatorios;
    }
    void oneWindowAtATime()
    {
        QFETCH(QString, janela);
        QFETCH(QString, chave);
        QFETCH(QStringList, entradas);
        registrarFalsa(janela);
        frmMDI w;
        w.show();
        for (const QString& c : entradas)
            QVERIFY2(w.acao(c)->isEnabled(), qPrintable(c));
        // Opening through any one key must disable every key in entradas.
        w.acao(chave)->trigger();
        QCOMPARE(w.mdiArea->subWindowList().size(), 1);
        for (const QString& c : entradas)
            QVERIFY2(!w.acao(c)->isEnabled(), qPrintable(c));
        // A direct request through the first key must not add a second window.
        w.abrirEntrada(entradas.first());
        QCOMPARE(w.mdiArea->subWindowList().size(), 1);

        w.mdiArea->subWindowList().first()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        for (const QString& c : entradas)
            QVERIFY2(w.acao(c)->isEnabled(), qPrintable(c));
    }

    void visibilityFollowsCompanyTypeAndUnifiedNotes_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("unificada");
        QTest::addColumn<QStringList>("visiveis");

        // The two entries shown only when the type holds digit 1.
        const QStringList industria = {"mnuCadClassificacoes", "mnuRelIndustriais"};
        // Each row pairs a company type with the unified setting and lists exactly the governed
        // keys that must be visible; every other governed key must be hidden.
        QTest::newRow("1, separate") << "1" << false
                                     << (industria + QStringList{"mnuRelGerenciais", "mnuMovVendas", "mnuMovOutrasSaidas",
                                                                 "btnVenda", "mnuRelVendas", "mnuRelOutrasSaidas"});
        // Unified with sales only: the Vendas entries and button vanish and no combined entry
        // replaces them, since services are absent.
        QTest::newRow("1, unified") << "1" << true
                                    << (industria + QStringList{"mnuRelGerenciais", "mnuMovOutrasSaidas",
                                                                "mnuRelOutrasSaidas"});
        // Type 2 is type 1 without the two industry entries.
        QTest::newRow("2, separate") << "2" << false
                                     << QStringList{"mnuRelGerenciais", "mnuMovVendas", "mnuMovOutrasSaidas", "btnVenda",
                                                    "mnuRelVendas", "mnuRelOutrasSaidas"};
        QTest::newRow("2, unified") << "2" << true
                                    << QStringList{"mnuRelGerenciais", "mnuMovOutrasSaidas", "mnuRelOutrasSaidas"};
        // Type 3: services register and button, prestações entries and NFS-e; no Outras Saídas and
        // no Gerenciais.
        QTest::newRow("3, separate") << "3" << false
                                     << QStringList{"mnuCadServicos", "btnServico", "mnuMovPrestacoes", "btnPrestacao",
                                                    "mnuRelPrestacoes", "mnuFinNFSe"};
        // Without 1 or 2 the combined movement is gone, and unified notes take the separate one.
        QTest::newRow("3, unified") << "3" << true << QStringList{"mnuCadServicos", "btnServico", "mnuFinNFSe"};
        // With type 4 alone, separate notes keep only the sales report; the unified row hides it
        // too.
        QTest::newRow("4, separate: the sales report stays") << "4" << false << QStringList{"mnuRelVendas"};
        QTest::newRow("4, unified") << "4" << true << QStringList{};
        // Type 12 shows the same set as type 1 in both settings.
        QTest::newRow("12, separate") << "12" << false
                                      << (industria + QStringList{"mnuRelGerenciais", "mnuMovVendas",
                                                                  "mnuMovOutrasSaidas", "btnVenda", "mnuRelVendas",
                                                                  "mnuRelOutrasSaidas"});
        QTest::newRow("12, unified: no sale movement") << "12" << true
                                                        << (industria + QStringList{"mnuRelGerenciais",
                                                                                    "mnuMovOutrasSaidas",
                                                                                    "mnuRelOutrasSaidas"});
        // Type 123 with separate notes: sales and services side by side, the combined entries
        // hidden.
        QTest::newRow("123, separate")
            << "123" << false
            << (industria + QStringList{"mnuRelGerenciais", "mnuCadServicos", "mnuMovVendas", "mnuMovPrestacoes",
                                        "mnuMovOutrasSaidas", "mnuRelVendas", "mnuRelPrestacoes", "mnuRelOutrasSaidas",
                                        "btnVenda", "btnPrestacao", "btnServico", "mnuFinNFSe"});
        // Type 123 unified: the combined entries and button replace the separate Vendas and
        // Prestações ones, while the services register, NFS-e and Outras Saídas remain.
        QTest::newRow("123, unified")
            << "123" << true
            << (industria + QStringList{"mnuRelGerenciais", "mnuCadServicos", "mnuMovVendasPrestacoes",
                                        "mnuMovOutrasSaidas", "mnuRelVendasPrestacoes", "mnuRelOutrasSaidas",
                                        "btnVendaPrestacao", "btnServico", "mnuFinNFSe"});
    }
    void visibilityFollowsCompanyTypeAndUnifiedNotes()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, unificada);
        QFETCH(QStringList, visiveis);

        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(baseComDuasUnidades(db.db()));
        QVERIFY(executar(db.db(), QStringLiteral("UPDATE Configuracao SET NotaFiscalUnificada = ?"),
                         {unificada ? 1 : 0}));
        sessaoDe(1, tipo);
        ScriptedDialogs dialogs;
        frmMDI w;
        QVERIFY(w.msCarregar());
        // Checks every governed key against the row, the message saying whether it was shown or
        // hidden.
        for (const QString& chave : entradasGovernadas()) {
            QAction* action = w.acao(chave);
            QVERIFY2(action, qPrintable(chave));
            QVERIFY2(action->isVisible() == visiveis.contains(chave),
                     qPrintable(chave + (action->isVisible() ? QStringLiteral(" shown") : QStringLiteral(" hidden"))));
        }
        // Entries no rule governs stay.
        for (const char* chave : {"mnuCadClientes", "btnCliente", "btnItem", "mnuRelItens", "mnuRelFinanceiros"})
            QVERIFY2(w.acao(QString::fromLatin1(chave))->isVisible(), chave);
        // Loading must raise no message box for any of these configurations.
        QVERIFY(dialogs.shown().isEmpty());
    }

    void theBackupEntryIsOnlyForTheFileDatabase()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(baseComDuasUnidades(db.db()));
        frmMDI w;
        QVERIFY(w.msCarregar());
        // Backup and its separator are visible only when the database dialect is SQLite.
        const bool arquivo = db.db().dialect() == Dialect::Sqlite;
        QCOMPARE(w.acao(chaves::kBackup)->isVisible(), arquivo);
        QCOMPARE(w.acao(chaves::kSeparadorBackup)->isVisible(), arquivo);
    }

    void captionAndStatusPanels()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(baseComDuasUnidades(db.db()));
        // Set before the window exists; panel 1 must still start as a single space, so an earlier
        // message is not carried over.
        gfExibirMensagemStatus(QStringLiteral("mensagem antiga"));
        frmMDI w;
        QVERIFY(w.msCarregar());

        // The caption joins the product name with version 1.068, derived from the session's
        // versaoBase 68.
        QCOMPARE(w.windowTitle(), QStringLiteral("Zelvarin Zedizer uv Izoz Iridoz - Versão 1.068"));
        QCOMPARE(semTeclaDeAcesso(w.acao(chaves::kSobre)->text()), QStringLiteral("Sobre o Zelvarin Zedizer uv Izoz Iridoz"));
        QCOMPARE(w.barStatus->objectName(), QStringLiteral("barStatus"));
        QCOMPARE(w.painel(1)->text(), QStringLiteral(" "));
        // Panel 2 shows textoAtividades of the session's type "123".
        QCOMPARE(w.painel(2)->text(), QStringLiteral(" Indústria, Comércio e Serviço "));
        QCOMPARE(w.painel(2)->toolTip(), QStringLiteral(" Tipo de Atividade "));
        // Panel 3 shows the user's name padded with one space on each side.
        QCOMPARE(w.painel(3)->text(), QStringLiteral(" MARIA "));
        QCOMPARE(w.painel(3)->toolTip(), QStringLiteral(" Usuário logado "));
        // Panel 4 shows the fixed clock's date and time; its tooltip spells the full date out in
        // Portuguese.
        QCOMPARE(w.painel(4)->text(), QStringLiteral(" 05/12/2008 - 10:07 "));
        QCOMPARE(w.painel(4)->toolTip(), QStringLiteral(" sexta-feira, 5 de dezembro de 2008 "));

        // The system's messages go to panel 1.
        gfExibirMensagemStatus(QStringLiteral("Gravação efetuada com êxito."));
        // Status messages land in panel 1 with one trailing space.
        QCOMPARE(w.painel(1)->text(), QStringLiteral("Gravação efetuada com êxito. "));
    }

    void captionCarriesTheDatabaseVersion()
    {
        // A fixed prefix goes before the given name, and the version is zero-padded to three
        // digits after "1.": 68 gives 1.068, 7 gives 1.007, 123 gives 1.123.
        QCOMPARE(tituloJanelaPrincipal(QStringLiteral("Zedizer uv Izoz Iridoz"), 68),
                 QStringLiteral("Zelvarin Zedizer uv Izoz Iridoz - Versão 1.068"));
        QCOMPARE(tituloJanelaPrincipal(QStringLiteral("T"), 7), QStringLiteral("Zelvarin T - Versão 1.007"));
        QCOMPARE(tituloJanelaPrincipal(QStringLiteral("T"), 123), QStringLiteral("Zelvarin T - Versão 1.123"));
    }

    void activitiesText_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("texto");
        // Digits name activities, 1 Indústria, 2 Comércio, 3 Serviço, 4 Venda Balcão; two names
        // join with " e ", more with commas and a final " e ", padded with one space on each side.
        QTest::newRow("1") << "1" << " Indústria ";
        QTest::newRow("2") << "2" << " Comércio ";
        QTest::newRow("4") << "4" << " Venda Balcão ";
        QTest::newRow("12") << "12" << " Indústria e Comércio ";
        QTest::newRow("123") << "123" << " Indústria, Comércio e Serviço ";
        QTest::newRow("1234") << "1234" << " Indústria, Comércio, Serviço e Venda Balcão ";
        // Order follows the activity, not the string: "31" yields Indústria before Serviço.
        QTest::newRow("digits in any order") << "31" << " Indústria e Serviço ";
        // Unknown digits and the empty string both yield an empty text, without padding.
        QTest::newRow("no known digit") << "56" << "";
        QTest::newRow("empty") << "" << "";
    }
    void activitiesText()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, texto);
        QCOMPARE(textoAtividades(tipo), texto);
    }

    void theUnitListOfTheWindow_data()
    {
        QTest::addColumn<qint64>("grupo");
        QTest::addColumn<QStringList>("entradas");
        QTest::addColumn<QString>("escolhida");
        QTest::addColumn<qint64>("unidade");

        // Each caption joins the unit name and its CpfCnpj, formatted with dots, slash and dash.
        const QString matriz = QStringLiteral("Matriz - 22.333.444/0001-55");
        const QString sul = QStringLiteral("Filial Sul - 33.444.555/0001-66");
        const QString norte = QStringLiteral("Filial Norte - 11.222.333/0001-44");
        // Administrators see every unit, ordered by CpfCnpj, so Filial Norte comes first and is
        // chosen (id -3).
        QTest::newRow("administrator: every unit, the first") << qint64(1) << QStringList{norte, matriz, sul} << norte
                                                               << qint64(-3);
        // Group 2 is granted Matriz and Filial Sul; with both flagged, the later one in the list,
        // Sul (id -2), is chosen.
        QTest::newRow("limited group with two defaults: the later") << qint64(2) << QStringList{matriz, sul} << sul
                                                                    << qint64(-2);
    }
    void theUnitListOfTheWindow()
    {
        QFETCH(qint64, grupo);
        QFETCH(QStringList, entradas);
        QFETCH(QString, escolhida);
        QFETCH(qint64, unidade);

        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(baseComDuasUnidades(db.db()));
        QVERIFY(adicionarUnidade(db.db(), -3, QStringLiteral("Filial Norte"), QStringLiteral("11222333000144")));
        QVERIFY(adicionarGrupo(db.db(), 2, QStringLiteral("Filiais")));
        QVERIFY(permitirUnidade(db.db(), -2, 2, true));
        QVERIFY(permitirUnidade(db.db(), 7, 2, true));
        sessaoDe(grupo, QStringLiteral("2"));

        frmMDI w;
        QVERIFY(w.msCarregar());
        QStringList shown;
        for (int i = 0; i < w.cmbUnidade->count(); ++i)
            shown << w.cmbUnidade->itemText(i);
        QCOMPARE(shown, entradas);
        QCOMPARE(w.cmbUnidade->currentText(), escolhida);
        // unidadeOperacionalAtual must report the chosen unit's id, not just match the combo text.
        QCOMPARE(unidadeOperacionalAtual(), unidade);
    }

    void withoutAUnitTheProgramEnds_data()
    {
        QTest::addColumn<bool>("consultaFalha");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("the group has no unit")
            << false
            << "Seu Grupo de Usuário não possui direitos de acesso a nenhuma Unidade Operacional. "
               "Contacte o Administrador do Zelvarin Zedizer uv Izoz Iridoz.";
        // The second row makes the unit query fail, which yields a different message.
        QTest::newRow("the units cannot be read")
            << true << "Erro na carga das Unidades Operacionais. Contacte o Administrador do Zelvarin Zedizer uv Izoz "
                       "Iridoz.";
    }
    void withoutAUnitTheProgramEnds()
    {
        QFETCH(bool, consultaFalha);
        QFETCH(QString, mensagem);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(baseComDuasUnidades(db.db()));
        QVERIFY(adicionarGrupo(db.db(), 2, QStringLiteral("Sem unidades")));
        // Dropping Unidade_GrupoUsuario makes reading the group's units fail.
        if (consultaFalha)
            QVERIFY(executar(db.db(), QStringLiteral("DROP TABLE Unidade_GrupoUsuario")));
        sessaoDe(2, QStringLiteral("2"));
        ScriptedDialogs dialogs;

        frmMDI w;
        // Loading must fail when no unit can be chosen.
        QVERIFY(!w.msCarregar());
        // Exactly one information message, titled "Acesso ao Sistema".
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown().at(0).text, mensagem);
        QCOMPARE(dialogs.shown().at(0).title, QStringLiteral("Acesso ao Sistema"));
        QCOMPARE(dialogs.shown().at(0).icon, DialogIcon::Information);
        // One program end requested, the database closed and the minute timer not running.
        QCOMPARE(m_encerramentos, 1);
        QVERIFY(!db.db().isOpen());
        QVERIFY(!w.Timer2->isActive());
    }

    void changingTheUnitClosesTheRightWindows_data()
    {
        QTest::addColumn<QStringList>("abertas");
        QTest::addColumn<QString>("teimosa");
        QTest::addColumn<bool>("outraUnidade");
        QTest::addColumn<QStringList>("ficam");
        QTest::addColumn<qint64>("unidadeFinal");

        // The title the shell treats specially: that window and every window opened before it stay
        // open.
        const QString dados = QString::fromUtf8(kTituloDadosEmpresa);
        // Columns: titles opened in order, the title that refuses to close (empty for none),
        // whether another unit is picked, the titles expected to remain, and the unit id expected
        // afterwards.
        QTest::newRow("all close") << QStringList{"A", "B", "C"} << "" << true << QStringList{} << qint64(-2);
        QTest::newRow("the company-data window and those before it stay")
            << QStringList{"A", dados, "C", "D"} << "" << true << QStringList{"A", dados} << qint64(-2);
        // Kept open with its unsaved work, the window goes on in the unit it was opened for.
        QTest::newRow("a window that keeps itself open stops the closing and the change")
            << QStringList{"A", "B", "C", "D"} << "C" << true << QStringList{"A", "B", "C"} << qint64(7);
        // Re-picking the current unit, index 0 (Matriz, id 7), closes nothing and leaves the unit
        // unchanged.
        QTest::newRow("the same unit again closes nothing") << QStringList{"A", "B"} << "" << false
                                                            << QStringList{"A", "B"} << qint64(7);
    }
    void changingTheUnitClosesTheRightWindows()
    {
        QFETCH(QStringList, abertas);
        QFETCH(QString, teimosa);
        QFETCH(bool, outraUnidade);
        QFETCH(QStringList, ficam);
        QFETCH(qint64, unidadeFinal);

        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(baseComDuasUnidades(db.db()));
        frmMDI w;
        QVERIFY(w.msCarregar());
        w.show();
        // Opened through abrirFilha, bypassing the registry; only the title equal to teimosa
        // refuses to close.
        for (const QString& titulo : abertas) {
            auto* window = static_cast<JanelaTeimosa*>(abrirFilha(w, titulo));
            window->recusarFechamento = titulo == teimosa;
        }
        QCOMPARE(titulosAbertos(w.mdiArea), abertas);
        // Loading picks index 0, Matriz with id 7, which has the lower CpfCnpj.
        QCOMPARE(w.cmbUnidade->currentIndex(), 0);

        const int escolha = outraUnidade ? 1 : 0;
        // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a user's
        // pick would emit it.
        w.cmbUnidade->setCurrentIndex(escolha);
        emit w.cmbUnidade->activated(escolha);
        // Windows close from the newest back: in the stubborn row D closes and C refuses, leaving
        // A, B, C and unit 7; in the company-data row D and C close and A and the company-data
        // window stay.
        QCOMPARE(titulosAbertos(w.mdiArea), ficam);
        QCOMPARE(unidadeOperacionalAtual(), unidadeFinal);
        // Flushes deferred deletion, then counts subwindows, so closed windows must be gone, not
        // merely hidden.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(w.mdiArea->subWindowList().size(), ficam.size());
    }

    void theGreetingOpensFrom20To31December_data()
    {
        QTest::addColumn<QDate>("jornada");
        QTest::addColumn<bool>("abre");
        // Rows sit on both sides of each end of the greeting period, plus one a month earlier.
        QTest::newRow("19 December") << QDate(2008, 12, 19) << false;
        QTest::newRow("20 December") << QDate(2008, 12, 20) << true;
        QTest::newRow("25 December") << QDate(2008, 12, 25) << true;
        QTest::newRow("31 December") << QDate(2008, 12, 31) << true;
        QTest::newRow("1 January") << QDate(2009, 1, 1) << false;
        QTest::newRow("20 November") << QDate(2008, 11, 20) << false;
    }
    void theGreetingOpensFrom20To31December()
    {
        QFETCH(QDate, jornada);
        QFETCH(bool, abre);

        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(baseComDuasUnidades(db.db()));
        // Stored working day, session day and clock all agree on the row's day, so loading sees no
        // day change.
        QVERIFY(executar(db.db(), QStringLiteral("UPDATE Configuracao SET DataJornada = ?"), {jornada}));
        sessao().dataJornada = jornada;
        m_clock->set(QDateTime(jornada, QTime(9, 0)));

        frmMDI w;
        QVERIFY(w.msCarregar());
        w.show();
        // The card is found as an frmNatal child of the MDI area.
        auto* cartao = w.mdiArea->findChild<frmNatal*>();
        QCOMPARE(cartao != nullptr, abre);
        if (!abre)
            return;
        QCOMPARE(cartao->windowTitle(), QStringLiteral(" Boas Festas"));
        QStringList linhas;
        // The five lines are labels named lblLinha1 to lblLinha5.
        for (int i = 1; i <= 5; ++i)
            linhas << cartao->findChild<QLabel*>(QStringLiteral("lblLinha%1").arg(i))->text();
        QCOMPARE(linhas, (QStringList{"a Zelvarin Dareriro", "deseja a todos os Clientes", "e seus Familiares",
                                      "um Feliz Natal e", "um Próspero Ano Novo!"}));
        QCOMPARE(cartao->btnFechar->text(), QStringLiteral("&Fechar Cartão"));
        // Shown once: showing the window again brings no second card.
        w.hide();
        w.show();
        QCOMPARE(w.mdiArea->findChildren<frmNatal*>().size(), 1);
        // Clicking the card's button must also remove its subwindow frame; QTRY_VERIFY waits for
        // that through the event loop.
        QTest::mouseClick(cartao->btnFechar, Qt::LeftButton);
        QTRY_VERIFY(w.mdiArea->subWindowList().isEmpty()); // the card's frame goes with it
    }

    void controlledChildWindowsAreCheckedWhenTheyBecomeActive_data()
    {
        QTest::addColumn<int>("concessao"); // -1 none, 0 read, 1 write
        QTest::addColumn<bool>("abre");
        QTest::addColumn<int>("permissao");
        // No grant: nothing opens and one message names the denied window.
        QTest::newRow("not allowed") << -1 << false << 0;
        // A read grant opens the window with permission 0; a write grant gives 1.
        QTest::newRow("read only") << 0 << true << 0;
        QTest::newRow("read and write") << 1 << true << 1;
    }
    void controlledChildWindowsAreCheckedWhenTheyBecomeActive()
    {
        QFETCH(int, concessao);
        QFETCH(bool, abre);
        QFETCH(int, permissao);

        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(baseComDuasUnidades(db.db()));
        QVERIFY(adicionarGrupo(db.db(), 2, QStringLiteral("Vendas")));
        // Group 2 also needs a unit, or loading ends the program as in withoutAUnitTheProgramEnds.
        QVERIFY(permitirUnidade(db.db(), 7, 2, true));
        // Grants frmmarca to group 2, writable when concessao is 1.
        if (concessao >= 0)
            QVERIFY(permitirTela(db.db(), QStringLiteral("frmmarca"), 2, concessao == 1));
        sessaoDe(2, QStringLiteral("2"));
        registrarFalsa(QStringLiteral("frmmarca"));
        ScriptedDialogs dialogs;

        frmMDI w;
        QVERIFY(w.msCarregar());
        w.show();
        // The main window must be active, since the check runs when a child becomes active.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.acao(QStringLiteral("mnuCadItemMarcas"))->trigger();
        QCOMPARE(titulosAbertos(w.mdiArea), abre ? QStringList{"frmmarca"} : QStringList{});
        if (abre) {
            QVERIFY(dialogs.shown().isEmpty());
            // permissaoDe reads the permission attached to the opened widget.
            QCOMPARE(permissaoDe(w.mdiArea->subWindowList().first()->widget()), permissao);
        } else {
            QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Acesso não permitido à tela frmmarca.")});
        }
    }

    // A window opened from the menu is ready for typing: the cursor is in
    // its first field (or the one it chose), not on the window itself.
    void anOpenedWindowTakesTheKeyboardInItsField_data()
    {
        // montagem picks the form built below; focado is the object name expected to hold keyboard
        // focus.
        QTest::addColumn<QString>("montagem");
        QTest::addColumn<QString>("focado");
        QTest::newRow("first field") << "campos" << "txtPrimeiro";
        QTest::newRow("a disabled field is passed over") << "primeiro desabilitado" << "txtSegundo";
        QTest::newRow("the field the window chose") << "escolhido" << "txtSegundo";
        QTest::newRow("tab bar passed over") << "abas" << "txtPrimeiro";
        QTest::newRow("no field: the window") << "sem campos" << "janela";
    }
    void anOpenedWindowTakesTheKeyboardInItsField()
    {
        QFETCH(QString, montagem);
        QFETCH(QString, focado);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(baseComDuasUnidades(db.db()));
        frmMDI w;
        QVERIFY(w.msCarregar());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));

        // A plain widget placed through showWindow, bypassing the registry; its object name is the
        // expected focus owner when it has no field.
        auto* janela = new QWidget;
        janela->setObjectName(QStringLiteral("janela"));
        janela->setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(janela);
        QWidget* pai = janela;
        // For "abas" the fields live on the first tab's page, pai, with an empty second tab beside
        // it.
        if (montagem == u"abas") {
            auto* abas = new QTabWidget(janela);
            pai = new QWidget;
            new QVBoxLayout(pai);
            abas->addTab(pai, QStringLiteral("Dados"));
            abas->addTab(new QWidget, QStringLiteral("Endereço"));
            layout->addWidget(abas);
        }
        // With only a label there is no focusable field, so the window itself should take focus.
        if (montagem == u"sem campos") {
            layout->addWidget(new QLabel(QStringLiteral("Somente leitura"), janela));
        } else {
            auto* primeiro = new QLineEdit(pai);
            primeiro->setObjectName(QStringLiteral("txtPrimeiro"));
            auto* segundo = new QLineEdit(pai);
            segundo->setObjectName(QStringLiteral("txtSegundo"));
            pai->layout()->addWidget(primeiro);
            pai->layout()->addWidget(segundo);
            // A disabled first field must be passed over, leaving txtSegundo.
            primeiro->setEnabled(montagem != u"primeiro desabilitado");
            // Focus set before showing records the window's chosen field, which the test expects
            // kept.
            if (montagem == u"escolhido")
                segundo->setFocus();
        }
        w.showWindow(QStringLiteral("janela"), janela);
        // Lets pending activation and focus events run before reading the focus widget.
        QCoreApplication::processEvents();
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focado);
    }

    void administratorsOpenEveryWindowEvenWithoutATelaRow()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(baseComDuasUnidades(db.db()));
        // With every Tela row deleted no screen has a grant record; group 1 must still open
        // frmmarca with permission 1 and no message.
        QVERIFY(executar(db.db(), QStringLiteral("DELETE FROM Tela")));
        registrarFalsa(QStringLiteral("frmmarca"));
        ScriptedDialogs dialogs;
        frmMDI w;
        QVERIFY(w.msCarregar());
        w.show();
        w.acao(QStringLiteral("mnuCadItemMarcas"))->trigger();
        QCOMPARE(titulosAbertos(w.mdiArea), QStringList{"frmmarca"});
        QCOMPARE(permissaoDe(w.mdiArea->subWindowList().first()->widget()), 1);
        QVERIFY(dialogs.shown().isEmpty());
    }

    // A message on the status line belongs to the window in front: bringing
    // another window forward clears it, the same window again keeps it.
    void theStatusLineForgetsAnotherWindowsMessage()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(baseComDuasUnidades(db.db()));
        registrarFalsa(QStringLiteral("frmmarca"));
        registrarFalsa(QStringLiteral("frmunime"));
        ScriptedDialogs dialogs;
        frmMDI w;
        QVERIFY(w.msCarregar());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.acao(QStringLiteral("mnuCadItemMarcas"))->trigger();
        w.acao(QStringLiteral("mnuCadItemUnidades"))->trigger();
        const QList<QMdiSubWindow*> abertas = w.mdiArea->subWindowList(QMdiArea::CreationOrder);
        QCOMPARE(abertas.size(), 2);

        // Activates the first window, posts a message, then activates the same window again, which
        // must keep it.
        w.mdiArea->setActiveSubWindow(abertas.at(0));
        gfExibirMensagemStatus(QStringLiteral("Marca gravada."));
        w.mdiArea->setActiveSubWindow(abertas.at(0));
        QCOMPARE(w.painel(1)->text().trimmed(), QStringLiteral("Marca gravada."));
        // Bringing the other window forward clears panel 1; trimmed() ignores the padding spaces.
        w.mdiArea->setActiveSubWindow(abertas.at(1));
        QCOMPARE(w.painel(1)->text().trimmed(), QString());
    }

    void firstStartAsksTheAdministratorForTheCompanyParameters_data()
    {
        QTest::addColumn<qint64>("grupo");
        QTest::addColumn<bool>("pergunta");
        QTest::newRow("administrator") << qint64(1) << true;
        QTest::newRow("another group") << qint64(2) << false;
    }
    void firstStartAsksTheAdministratorForTheCompanyParameters()
    {
        QFETCH(qint64, grupo);
        QFETCH(bool, pergunta);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(baseComDuasUnidades(db.db()));
        // Flags the first start, which should prompt for the company parameters during loading.
        QVERIFY(executar(db.db(), QStringLiteral("UPDATE Configuracao SET ApresentarTipoEmpresaID = 1")));
        QVERIFY(adicionarGrupo(db.db(), 2, QStringLiteral("Vendas")));
        // Group 2 gets unit 7 so loading succeeds for it as well.
        QVERIFY(permitirUnidade(db.db(), 7, 2, true));
        // The modal fake closes itself, letting msCarregar return.
        registrarDialogoFalso(QStringLiteral("frmConfi"));
        sessaoDe(grupo, QStringLiteral("2"));

        frmMDI w;
        QVERIFY(w.msCarregar());
        // Only group 1 is asked: one modal opening of frmConfi with primeiraVez set.
        QCOMPARE(m_aberturas.size(), pergunta ? 1 : 0);
        if (pergunta) {
            QCOMPARE(m_aberturas.first().janela, QStringLiteral("frmConfi (modal)"));
            QCOMPARE(m_aberturas.first().parametros, QStringLiteral("primeira vez"));
        }
    }

    void theExperienceWindowOpensWhenTheUserAskedForIt()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(baseComDuasUnidades(db.db()));
        // Flags the user for the experience window during loading.
        QVERIFY(executar(db.db(),
                         QStringLiteral("UPDATE PessoaUsuario SET ApresentarConfiguracaoNivelExperiencia = 1")));
        bool vista = false;
        // Queued before loading; if frmExper is shown as the active modal widget when it fires, it
        // records the sighting and clicks Continuar so loading can go on.
        QTimer::singleShot(0, this, [&vista] {
            if (auto* janela = qobject_cast<frmExper*>(QApplication::activeModalWidget())) {
                vista = true;
                janela->btnContinuar->click();
            }
        });
        frmMDI w;
        QVERIFY(w.msCarregar());
        QVERIFY(vista);
        // Continuing must not end the program.
        QCOMPARE(m_encerramentos, 0);
    }

    void theMinuteTimerRepeatsTheWorkingDayCheck_data()
    {
        QTest::addColumn<QDateTime>("agora");
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<QDate>("jornada");
        QTest::addColumn<QString>("painel");
        QTest::addColumn<int>("perguntas");
        QTest::addColumn<int>("encerramentos");

        // Columns: clock time, the answer to the day-change question, the working day expected
        // afterwards, panel 4's text, Yes/No questions asked, and program ends.
        QTest::newRow("same day: only the clock") << QDateTime(QDate(2008, 12, 5), QTime(23, 59)) << true
                                                  << QDate(2008, 12, 5) << " 05/12/2008 - 23:59 " << 0 << 0;
        // Crossing midnight asks once; Yes moves the working day to the new day in the session,
        // the database and the panel.
        QTest::newRow("next day, confirmed") << QDateTime(QDate(2008, 12, 6), QTime(0, 0)) << true
                                             << QDate(2008, 12, 6) << " 06/12/2008 - 00:00 " << 1 << 0;
        // Answering No ends the program; day and panel are not checked after that.
        QTest::newRow("next day, not confirmed: the end") << QDateTime(QDate(2008, 12, 6), QTime(0, 0)) << false
                                                          << QDate(2008, 12, 5) << "" << 1 << 1;
    }
    void theMinuteTimerRepeatsTheWorkingDayCheck()
    {
        QFETCH(QDateTime, agora);
        QFETCH(bool, confirma);
        QFETCH(QDate, jornada);
        QFETCH(QString, painel);
        QFETCH(int, perguntas);
        QFETCH(int, encerramentos);

        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(baseComDuasUnidades(db.db()));
        QVERIFY(executar(db.db(), QStringLiteral("UPDATE Configuracao SET DataJornada = ?"), {QDate(2008, 12, 5)}));
        frmMDI w;
        QVERIFY(w.msCarregar());
        // Timer2 must tick every 60000 ms, once a minute, and be running after loading.
        QCOMPARE(w.Timer2->interval(), 60000);
        QVERIFY(w.Timer2->isActive());

        // Created after loading so it holds only this tick's dialogs; queueAnswer sets the reply
        // the Yes/No question receives.
        ScriptedDialogs dialogs;
        dialogs.queueAnswer(confirma ? DialogAnswer::Yes : DialogAnswer::No);
        m_clock->set(agora);
        // The tick is called directly instead of waiting a minute.
        w.Timer2_Timer();
        int asked = 0;
        // Only Yes/No dialogs count as questions.
        for (const ScriptedDialogs::Shown& shown : dialogs.shown())
            asked += shown.buttons == DialogButtons::YesNo ? 1 : 0;
        QCOMPARE(asked, perguntas);
        QCOMPARE(m_encerramentos, encerramentos);
        if (encerramentos > 0) {
            // After an end the timer must be stopped; the remaining checks are skipped.
            QVERIFY(!w.Timer2->isActive());
            return;
        }
        QCOMPARE(sessao().dataJornada, jornada);
        // The stored DataJornada must match the expected day, as the session's does.
        QCOMPARE(gfNuloData(db.db().scalar(QStringLiteral("SELECT DataJornada FROM Configuracao"))), jornada);
        QCOMPARE(w.painel(4)->text(), painel);
    }

    void closingTheMainWindowEndsTheProgram_data()
    {
        QTest::addColumn<bool>("pelaSaida");
        QTest::addColumn<bool>("filhaTeimosa");
        QTest::newRow("close box") << false << false;
        QTest::newRow("Saída") << true << false;
        // A stubborn child makes the close fail: the window stays visible, no end is requested and
        // the database stays open.
        QTest::newRow("a child window keeps itself open") << false << true;
    }
    void closingTheMainWindowEndsTheProgram()
    {
        QFETCH(bool, pelaSaida);
        QFETCH(bool, filhaTeimosa);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(baseComDuasUnidades(db.db()));
        frmMDI w;
        QVERIFY(w.msCarregar());
        w.show();
        // abrirFilha returns the JanelaTeimosa it created, so the cast holds.
        auto* filha = static_cast<JanelaTeimosa*>(abrirFilha(w, QStringLiteral("A")));
        filha->recusarFechamento = filhaTeimosa;
        // Saída must behave exactly like the close box.
        if (pelaSaida)
            w.acao(chaves::kSaida)->trigger();
        else
            w.close();
        // All three outcomes follow filhaTeimosa alone.
        QCOMPARE(w.isVisible(), filhaTeimosa);
        QCOMPARE(m_encerramentos, filhaTeimosa ? 0 : 1);
        QCOMPARE(db.db().isOpen(), filhaTeimosa);
    }

    // The main window opens where its user closed it (size, place,
    // maximised); each login has its own, and the first time the window's own.
    void theMainWindowOpensAsItsUserLeftIt()
    {
        // A geometry unlike the default 1024 by 720, so a restored place cannot be mistaken for
        // the default.
        const QRect lugar(40, 50, 700, 500);
        // Each call opens a fresh schema database and frmMDI for one login, lets usar act on the
        // shown window, then closes it so its place is stored; a failed QVERIFY inside only leaves
        // this lambda.
        const auto abrirEFechar = [](const QString& usuario, const std::function<void(frmMDI&)>& usar) {
            TARVELUNE_OPEN_SCHEMA_DATABASE(db);
            QVERIFY(baseComDuasUnidades(db.db()));
            sessao().nomeUsuario = usuario;
            frmMDI w;
            QVERIFY(w.msCarregar());
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            usar(w);
            w.close();
            QVERIFY(!w.isVisible());
        };
        // The first opening after init starts at the default size; the chosen place is then set
        // and stored on close.
        abrirEFechar(QStringLiteral("MARIA"), [&lugar](frmMDI& w) {
            QCOMPARE(w.size(), QSize(1024, 720));
            w.setGeometry(lugar);
        });
        // The second opening restores that rectangle, not maximised, then maximises before
        // closing.
        abrirEFechar(QStringLiteral("MARIA"), [&lugar](frmMDI& w) {
            QCOMPARE(w.geometry(), lugar);
            QVERIFY(!w.isMaximized());
            w.showMaximized();
            QTRY_VERIFY(w.isMaximized());
        });
        // The window system applies a restored state in its own time.
        abrirEFechar(QStringLiteral("MARIA"), [](frmMDI& w) { QTRY_VERIFY(w.isMaximized()); });
        // Another login has no stored place and gets the default size, not maximised.
        abrirEFechar(QStringLiteral("JOSE"), [](frmMDI& w) {
            QVERIFY(!w.isMaximized());
            QCOMPARE(w.size(), QSize(1024, 720));
        });
    }

    void theProgramOpensTheMainWindowByName()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(baseComDuasUnidades(db.db()));
        // The program's own registrations; they are not in m_registradas, so cleanup leaves them
        // in the registry.
        registrarJanelas();
        WindowRegistry& registry = WindowRegistry::instance();
        QVERIFY(registry.contains(QStringLiteral("frmMDI")));
        // Neither the main window nor the printer choice is under access control.
        QVERIFY(!registry.isControlled(QStringLiteral("frmMDI")));
        QVERIFY(registry.contains(QStringLiteral("frmSelImpr")));
        QVERIFY(!registry.isControlled(QStringLiteral("frmSelImpr")));

        // QPointer so the checks below see null, not a dangling pointer, if the window is
        // destroyed.
        QPointer<QWidget> principal = registry.open(QStringLiteral("frmMDI"));
        QVERIFY(principal);
        QVERIFY(principal->isVisible());
        // The main window opens as a top-level window, not inside an MDI area.
        QVERIFY(principal->isWindow()); // not inside itself
        // Opening it makes it the registry's host, the window others open into.
        QCOMPARE(registry.host(), dynamic_cast<WindowHost*>(principal.data()));
        // Loading ran during open: both seeded units are in the list.
        QCOMPARE(qobject_cast<frmMDI*>(principal)->cmbUnidade->count(), 2);

        // The printer choice opens inside it, without a permission check.
        QWidget* impressoras = registry.open(QStringLiteral("frmSelImpr"));
        QVERIFY(impressoras);
        // Its parent is a QMdiSubWindow, so it was placed in the host's MDI area.
        QVERIFY(qobject_cast<QMdiSubWindow*>(impressoras->parentWidget()));
        delete principal;
        // Deleting the main window clears the registry's host.
        QVERIFY(!registry.host());

        // The program's own way in does the same.
        QPointer<QWidget> outra = abrirJanelaPrincipal();
        QVERIFY(outra);
        QVERIFY(outra->isVisible());
        delete outra;
    }
};

// Generates main, creating the QApplication these widget tests need and running every private slot
// as a test.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
