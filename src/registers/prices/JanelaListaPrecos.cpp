/*
 * Builds a price-list window with these controls: a product or service choice, national and
 * imported origin boxes, a choice of searching by reference or by description, a search field, a
 * progress frame and a grid backed by ModeloListaPrecos. The list is first loaded when the window
 * first shows. After that, any change of class or origin reloads it through montarLista, which
 * reads the current controls through filtro. A search picks the matching row and scrolls it to the
 * top; it never reloads the list.
 */
#include "registers/prices/JanelaListaPrecos.h"

#include "common/checks/CheckCourse.h"
#include "common/grid/GradeLinhas.h"
#include "common/messages/StatusMessage.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/WindowPlacement.h"
#include "platform/ui/Dialogs.h"
#include "registers/services/JanelaApoio.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvelune::precos {

namespace {

// Sets the object name and returns the same pointer, so a widget can be created, named and stored
// in one expression.
template <class T>
T* nomeado(T* widget, const QString& nome)
{
    widget->setObjectName(nome);
    return widget;
}

} // namespace

JanelaListaPrecos::JanelaListaPrecos(const QString& nome, QWidget* parent)
    : QWidget(parent)
    , m_modelo(new ModeloListaPrecos(this))
{
    setObjectName(nome);
    setWindowTitle(QStringLiteral("Lista de Preços"));
    // With CustomizeWindowHint set, only the listed hints apply, so the frame has a title, a
    // system menu and a close button, with no minimize or maximize buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    fraClasse = nomeado(new QGroupBox(QStringLiteral("Lista de Preços"), this), QStringLiteral("fraClasse"));
    optProdutos = nomeado(new QRadioButton(QStringLiteral("Produtos"), fraClasse), QStringLiteral("optProdutos"));
    optServicos = nomeado(new QRadioButton(QStringLiteral("Serviços"), fraClasse), QStringLiteral("optServicos"));
    m_classes = new QButtonGroup(this);
    m_classes->addButton(optProdutos);
    m_classes->addButton(optServicos);
    auto* linhaClasse = new QHBoxLayout(fraClasse);
    linhaClasse->addWidget(optProdutos);
    linhaClasse->addWidget(optServicos);

    fraOrigem = nomeado(new QGroupBox(QStringLiteral("Origem"), this), QStringLiteral("fraOrigem"));
    chkNacional = nomeado(new QCheckBox(QStringLiteral("Nacional"), fraOrigem), QStringLiteral("chkNacional"));
    chkImportado = nomeado(new QCheckBox(QStringLiteral("Importado"), fraOrigem), QStringLiteral("chkImportado"));
    auto* linhaOrigem = new QHBoxLayout(fraOrigem);
    linhaOrigem->addWidget(chkNacional);
    linhaOrigem->addWidget(chkImportado);

    fraProcurarPor = nomeado(new QGroupBox(QStringLiteral("Procurar por"), this), QStringLiteral("fraProcurarPor"));
    optReferencia = nomeado(new QRadioButton(QStringLiteral("Referência"), fraProcurarPor), QStringLiteral("optReferencia"));
    optDescricao = nomeado(new QRadioButton(QStringLiteral("Descrição"), fraProcurarPor), QStringLiteral("optDescricao"));
    auto* linhaProcurar = new QHBoxLayout(fraProcurarPor);
    linhaProcurar->addWidget(optReferencia);
    linhaProcurar->addWidget(optDescricao);

    fraPesquisa = nomeado(new QGroupBox(QStringLiteral("Pesquisa por Descrição"), this), QStringLiteral("fraPesquisa"));
    lblProcurar = novoRotulo(QStringLiteral("lblProcurar"), QStringLiteral("Procura"), fraPesquisa);
    txtProcurar = nomeado(new QLineEdit(fraPesquisa), QStringLiteral("txtProcurar"));
    txtProcurar->setMaxLength(100);
    btnProcurar = nomeado(new QToolButton(fraPesquisa), QStringLiteral("btnProcurar"));
    btnProcurar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnProcurar->setToolTip(QStringLiteral("Procurar"));
    auto* linhaPesquisa = new QHBoxLayout(fraPesquisa);
    linhaPesquisa->addWidget(lblProcurar);
    linhaPesquisa->addWidget(txtProcurar, 1);
    linhaPesquisa->addWidget(btnProcurar);

    fraProgresso = nomeado(new QGroupBox(QStringLiteral("Montando a Lista. Aguarde....."), this),
                           QStringLiteral("fraProgresso"));
    prgLista = nomeado(new QProgressBar(fraProgresso), QStringLiteral("prgLista"));
    auto* linhaProgresso = new QHBoxLayout(fraProgresso);
    linhaProgresso->addWidget(prgLista);
    // The frame stays hidden except while montarLista is loading the list.
    fraProgresso->hide();

    grdLista = nomeado(new GradeLinhas(this), QStringLiteral("grdLista"));
    grdLista->definirModelo(m_modelo);
    // Each row is one line of text plus 6 pixels tall.
    grdLista->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    grdLista->horizontalHeader()->setStretchLastSection(true);
    grdLista->setMinimumSize(820, 360);

    btnImprimir = novoBotao(QStringLiteral("btnImprimir"), QStringLiteral("&Imprimir"), this);
    btnRequisitar = novoBotao(QStringLiteral("btnRequisitar"), QStringLiteral("&Requisitar"), this);
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), this);

    auto* topo = new QHBoxLayout;
    topo->addWidget(fraClasse);
    topo->addWidget(fraOrigem);
    topo->addWidget(fraProcurarPor);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnImprimir);
    botoes->addStretch();
    botoes->addWidget(btnRequisitar);
    botoes->addWidget(btnSair);
    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(topo);
    corpo->addWidget(fraPesquisa);
    corpo->addWidget(fraProgresso);
    corpo->addWidget(grdLista, 1);
    corpo->addLayout(botoes);

    // These defaults are set before any connect below, so none of them triggers a reload while the
    // window is being built.
    optProdutos->setChecked(true);
    // Items of either origin: the list shows something from the start.
    chkNacional->setChecked(true);
    chkImportado->setChecked(true);
    optDescricao->setChecked(true);
    servicos::escapeFecha(this);
    selecionarTextoAoFocar(txtProcurar);

    // Only the Serviços button is connected. Because the two buttons are exclusive, switching in
    // either direction toggles it, so one connection covers both directions.
    connect(optServicos, &QRadioButton::toggled, this, [this](bool) { aoMudarClasse(); });
    // Connected to clicked rather than toggled, so the setChecked calls in aoMudarClasse do not
    // set off a second reload; the old search text is cleared because the list is about to change.
    connect(chkNacional, &QCheckBox::clicked, this, [this] {
        txtProcurar->clear();
        montarLista();
    });
    connect(chkImportado, &QCheckBox::clicked, this, [this] {
        txtProcurar->clear();
        montarLista();
    });
    // Only the frame title follows the search mode; which column procurar searches is read when it
    // runs.
    connect(optReferencia, &QRadioButton::toggled, this, [this](bool referencia) {
        fraPesquisa->setTitle(referencia ? QStringLiteral("Pesquisa por Referência")
                                         : QStringLiteral("Pesquisa por Descrição"));
    });
    connect(btnProcurar, &QToolButton::clicked, this, &JanelaListaPrecos::procurar);
    connect(txtProcurar, &QLineEdit::returnPressed, this, &JanelaListaPrecos::procurar);
    // Double clicks that hit no row are ignored.
    connect(grdLista, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& indice) {
        if (indice.isValid())
            aoEscolherLinha(indice.row());
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { fecharJanela(this); });
}

void JanelaListaPrecos::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The flag makes centering and the first load happen only on the first show; later shows keep
    // the window where the user left it.
    if (!m_posicionada) {
        m_posicionada = true;
        // When hosted in an MDI subwindow, the subwindow frame is centered rather than the inner
        // widget.
        gfCentralizarTela(qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this);
        // Listed once the window shows, not while it is made.
        montarLista();
    }
}

FiltroLista JanelaListaPrecos::filtro() const
{
    FiltroLista f;
    // Anything other than Serviços counts as products, so if neither button is checked the filter
    // falls back to products.
    f.classe = optServicos->isChecked() ? ClasseLista::Servicos : ClasseLista::Produtos;
    f.nacional = chkNacional->isChecked();
    f.importado = chkImportado->isChecked();
    return f;
}

int JanelaListaPrecos::linhaAtual() const
{
    const QModelIndex atual = grdLista->currentIndex();
    // -1 means no row is current.
    return atual.isValid() ? atual.row() : -1;
}

void JanelaListaPrecos::aoMudarClasse()
{
    // Back to the items, both origins are listed again.
    const bool servicos = optServicos->isChecked();
    // Services turn both origin boxes off and disable them; products turn both on. The boxes are
    // enabled only while the class buttons themselves are enabled.
    chkNacional->setChecked(!servicos);
    chkImportado->setChecked(!servicos);
    chkNacional->setEnabled(!servicos && optProdutos->isEnabled());
    chkImportado->setEnabled(!servicos && optProdutos->isEnabled());
    montarLista();
}

void JanelaListaPrecos::montarLista()
{
    // With no class checked, the code beeps and refuses on the Produtos button without loading
    // anything.
    if (!optProdutos->isChecked() && !optServicos->isChecked()) {
        dialogs().beep();
        reprovarCampo(optProdutos, optProdutos, QStringLiteral("Pelo menos uma Classe deve ser selecionada."),
                      NivelExperiencia::Experiente,
                      false);
        return;
    }
    gfExibirMensagemStatus(QString());
    {
        Ampulheta ampulheta;
        // The list fills in one pass; the frame says so meanwhile.
        prgLista->setRange(0, 0);
        fraProgresso->show();
        // The repaint draws the frame before the blocking load starts; while the window is hidden
        // there is nothing to draw.
        if (isVisible())
            fraProgresso->repaint();
        m_modelo->carregar(bancoAtual(), filtro());
        fraProgresso->hide();
    }
    // After a load, the first row, if there is one, becomes current, so the grid never keeps a
    // position from the previous list.
    if (m_modelo->rowCount() > 0)
        grdLista->setCurrentIndex(m_modelo->index(0, ModeloListaPrecos::ColReferencia));
    txtProcurar->setFocus();
}

void JanelaListaPrecos::selecionarLinha(int linha)
{
    grdLista->selecionarLinha(linha);
    // The row is scrolled to the top of the grid, so the match and the rows after it are in view.
    grdLista->scrollTo(m_modelo->index(linha, ModeloListaPrecos::ColReferencia), QAbstractItemView::PositionAtTop);
}

void JanelaListaPrecos::procurar()
{
    // A negative result means no match; the current selection and scroll position are then left
    // unchanged.
    const int linha = procurarNaLista(*m_modelo, txtProcurar->text(), optReferencia->isChecked());
    if (linha >= 0)
        selecionarLinha(linha);
}

} // namespace tarvelune::precos
