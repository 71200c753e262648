/*
 * Edits the printed layout of a note type for the current unit in two synchronized views: a
 * read-only grid of rows with an edit panel under it, and a FormularioNota drawing of the sheet.
 * Saved rows live in m_layout. Positions moved on the drawing but not yet written are kept in
 * m_pendentes, keyed by field id, and each move is pushed to m_desfazer as a MoverCampos so it can
 * be undone. aplicarPosicoes is the one path that changes pending positions, and it keeps the
 * drawing, the grid and the edit fields in step. Changing the note type, opening the adjustments
 * window or closing the window first goes through resolverPendentes, which saves or drops the
 * pending moves.
 */
#include "notes/windows/frmCNF.h"

#include "common/access/AccessControl.h"
#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/grid/GradeLinhas.h"
#include "common/grid/ModeloGrade.h"
#include "common/lookups/UnitList.h"
#include "common/messages/ErrorReport.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/Botao.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FecharJanela.h"
#include "common/ui/FieldServices.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/WindowRegistry.h"
#include "notes/layout/LayoutNota.h"
#include "notes/layout/PaginaTeste.h"
#include "notes/layout/PapelNota.h"
#include "notes/layout/TiposNota.h"
#include "notes/layout/TrocaLayout.h"
#include "notes/windows/CamposInteiros.h"
#include "notes/windows/ParametrosLayoutNota.h"
#include "platform/printing/Printer.h"
#include "platform/printing/report/ReportDocument.h"
#include "platform/printing/report/ReportViewer.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStandardPaths>
#include <QUndoStack>

#include <algorithm>

namespace tarvelune::notas {

namespace {

// Column order of the grid. ColId is hidden, and NumColunas sizes kLarguras and bounds the width
// loop.
enum ColunaGradeLayout { ColId, ColNome, ColNegrito, ColTamanho, ColLinha, ColColuna, ColOmitir, ColOrdem, NumColunas };

// Grid column widths, as twips of the screen.
constexpr int kLarguras[NumColunas] = {0, 3000, 750, 900, 800, 800, 750, 750};

const QString kTituloArquivo = QStringLiteral("Arquivo de Importação de Configuração de Nota Fiscal");
const QString kFiltroArquivo = QStringLiteral("Layout de Nota Fiscal (*.json)");

// Moves of fields on the drawn form, undone as one step.
class MoverCampos : public QUndoCommand {
public:
    // Collapses the move list into from/to maps by field id; if a field appears twice, the later
    // entry wins.
    MoverCampos(frmCNF* janela, const QList<MovimentoCampo>& movimentos) : m_janela(janela)
    {
        for (const MovimentoCampo& m : movimentos) {
            m_de.insert(m.campoNotaId, m.de);
            m_para.insert(m.campoNotaId, m.para);
        }
        setText(QStringLiteral("Mover campos"));
    }
    // Both directions go through aplicarPosicoes, which also decides again whether each field is
    // still pending, so undoing a move back to the saved position clears its italics.
    void undo() override { m_janela->aplicarPosicoes(m_de); }
    void redo() override { m_janela->aplicarPosicoes(m_para); }

private:
    // m_desfazer is a child of the window, so the commands are destroyed with the window they
    // point to.
    frmCNF* m_janela;
    QHash<int, QPoint> m_de;
    QHash<int, QPoint> m_para;
};

QString simNao(bool valor)
{
    return valor ? QStringLiteral("Sim") : QStringLiteral("Não");
}

// The layout rows; a field moved on the form and not saved yet shows its
// name and position in italics.
class ModeloLayout : public ModeloGrade<LinhaLayout> {
public:
    // pendente tells whether a field id has an unsaved move. The grid is read-only; edits go
    // through the panel below it.
    ModeloLayout(std::function<bool(int)> pendente, QObject* parent)
        : ModeloGrade<LinhaLayout>(colunas(), parent)
        , m_pendente(std::move(pendente))
    {
        definirSomenteLeitura(true);
    }

    QVariant data(const QModelIndex& indice, int papel) const override
    {
        // Only the name, line and column cells of a pending field turn italic; every other role
        // and cell comes from the base model.
        if (papel == Qt::FontRole && indice.isValid()
            && (indice.column() == ColNome || indice.column() == ColLinha || indice.column() == ColColuna)
            && m_pendente(linha(indice.row()).campoNotaId)) {
            QFont italico;
            italico.setItalic(true);
            return italico;
        }
        return ModeloGrade<LinhaLayout>::data(indice, papel);
    }

private:
    static QList<Coluna<LinhaLayout>> colunas()
    {
        const Qt::Alignment centro = Qt::AlignCenter;
        // The order must match ColunaGradeLayout, because the width loop and scrollTo use those
        // indexes. Omitir shows the negation of imprimir.
        return {coluna(QString(), &LinhaLayout::campoNotaId).escondida(),
                coluna(QStringLiteral("Nome do Campo"), &LinhaLayout::nomeCampo),
                colunaCalculada<LinhaLayout>(QStringLiteral("Negrito"), TipoColuna::Texto,
                                             [](const LinhaLayout& l) { return simNao(l.negrito); })
                    .alinhada(centro),
                coluna(QStringLiteral("Tamanho"), &LinhaLayout::tamanhoFonte).alinhada(centro),
                coluna(QStringLiteral("Linha "), &LinhaLayout::linha).alinhada(centro),
                coluna(QStringLiteral("Coluna"), &LinhaLayout::coluna).alinhada(centro),
                colunaCalculada<LinhaLayout>(QStringLiteral("Omitir"), TipoColuna::Texto,
                                             [](const LinhaLayout& l) { return simNao(!l.imprimir); })
                    .alinhada(centro),
                coluna(QStringLiteral("Ordem"), &LinhaLayout::ordem).alinhada(centro)};
    }

    std::function<bool(int)> m_pendente;
};

} // namespace

frmCNF::frmCNF(QWidget* parent) : QWidget(parent)
{
    setObjectName(janelas::frmCNF);
    setWindowTitle(QStringLiteral("Layout de Nota Fiscal"));
    m_desfazer = new QUndoStack(this);

    // Left: the note type, the grid and the edit fields.
    auto* esquerda = new QWidget(this);
    auto* colunaEsquerda = new QVBoxLayout(esquerda);
    colunaEsquerda->setContentsMargins(0, 0, 0, 0);
    auto* linhaTipo = new QHBoxLayout;
    lblTipoNF = new QLabel(QStringLiteral("Tipo de Nota Fiscal"), esquerda);
    lblTipoNF->setObjectName(QStringLiteral("lblTipoNF"));
    cmbTipoNF = new QComboBox(esquerda);
    cmbTipoNF->setObjectName(QStringLiteral("cmbTipoNF"));
    lblTipoNF->setBuddy(cmbTipoNF);
    linhaTipo->addWidget(lblTipoNF);
    linhaTipo->addWidget(cmbTipoNF, 1);
    colunaEsquerda->addLayout(linhaTipo);

    // The lambda reads m_pendentes when the grid asks for a font, so the italics show the current
    // pending set whenever the grid repaints.
    m_linhasGrade = new ModeloLayout([this](int campo) { return m_pendentes.contains(campo); }, this);
    grdAcesso = new GradeLinhas(esquerda);
    grdAcesso->setObjectName(QStringLiteral("grdAcesso"));
    grdAcesso->definirModelo(m_linhasGrade);
    // The widths are the least; a heading in bold never gets cut.
    for (int c = 1; c < NumColunas; ++c)
        grdAcesso->setColumnWidth(c, qMax(kLarguras[c] * logicalDpiX() / 1440,
                                          grdAcesso->horizontalHeader()->sectionSizeHint(c)));
    // Row height is the text height plus 6 pixels.
    grdAcesso->verticalHeader()->setDefaultSectionSize(grdAcesso->fontMetrics().height() + 6);
    colunaEsquerda->addWidget(grdAcesso, 1);

    auto* fraEdicao = new QGroupBox(esquerda);
    fraEdicao->setObjectName(QStringLiteral("fraEdicao"));
    auto* grade = new QGridLayout(fraEdicao);
    lblCampo = new QLabel(QStringLiteral("Nome do Campo"), fraEdicao);
    lblCampo->setObjectName(QStringLiteral("lblCampo"));
    panCampo = new QLabel(fraEdicao);
    panCampo->setObjectName(QStringLiteral("panCampo"));
    panCampo->setFrameShape(QFrame::StyledPanel);
    panCampo->setFrameShadow(QFrame::Sunken);
    panCampo->setMinimumWidth(250);
    grade->addWidget(lblCampo, 0, 0);
    grade->addWidget(panCampo, 0, 1, 1, 3);
    chkNegrito = new QCheckBox(QStringLiteral("Imprimir este campo em negrito"), fraEdicao);
    chkNegrito->setObjectName(QStringLiteral("chkNegrito"));
    chkOmitir = new QCheckBox(QStringLiteral("Omitir este campo"), fraEdicao);
    chkOmitir->setObjectName(QStringLiteral("chkOmitir"));
    grade->addWidget(chkNegrito, 1, 0, 1, 2);
    grade->addWidget(chkOmitir, 1, 2, 1, 2);
    // A local twin of campoNumeroNota that can place the label and field pair in any column of the
    // grid, not only columns 0 and 1.
    auto campo = [&](QLabel*& r, QLineEdit*& edit, const char* nomeRotulo, const char* nome, const QString& texto,
                     int linha, int coluna) {
        r = new QLabel(texto, fraEdicao);
        r->setObjectName(QLatin1String(nomeRotulo));
        edit = new QLineEdit(fraEdicao);
        edit->setObjectName(QLatin1String(nome));
        edit->setMaxLength(8);
        r->setBuddy(edit);
        grade->addWidget(r, linha, coluna);
        grade->addWidget(edit, linha, coluna + 1);
    };
    campo(lblTamanho, txtTamanho, "lblTamanho", "txtTamanho", QStringLiteral("Tamanho da Fonte"), 2, 0);
    campo(lblOrdem, txtOrdem, "lblOrdem", "txtOrdem", QStringLiteral("Ordens dos Campos"), 2, 2);
    campo(lblLinha, txtLinha, "lblLinha", "txtLinha", QStringLiteral("Coordenada de Linha"), 3, 0);
    campo(lblColuna, txtColuna, "lblColuna", "txtColuna", QStringLiteral("Coordenada de Coluna"), 3, 2);
    colunaEsquerda->addWidget(fraEdicao);

    btnImportar = novoBotao(QStringLiteral("btnImportar"), QStringLiteral("&Importar"), esquerda);
    btnExportar = novoBotao(QStringLiteral("btnExportar"), QStringLiteral("E&xportar"), esquerda);
    btnPapel = novoBotao(QStringLiteral("btnPapel"), QStringLiteral("&Tamanho"), esquerda);
    btnAjuste = novoBotao(QStringLiteral("btnAjuste"), QStringLiteral("&Ajustes"), esquerda);
    btnDetalhe = novoBotao(QStringLiteral("btnDetalhe"), QStringLiteral("&Detalhes"), esquerda);
    btnGravar = novoBotao(QStringLiteral("btnGravar"), QStringLiteral("&Gravar"), esquerda);
    btnSairProduto = novoBotao(QStringLiteral("btnSairProduto"), QStringLiteral("&Sair"), esquerda);
    auto* botoes = new QGridLayout;
    botoes->addWidget(btnImportar, 0, 0);
    botoes->addWidget(btnExportar, 0, 1);
    botoes->addWidget(btnPapel, 0, 2);
    botoes->addWidget(btnAjuste, 0, 3);
    botoes->addWidget(btnDetalhe, 1, 0);
    botoes->addWidget(btnGravar, 1, 2);
    botoes->addWidget(btnSairProduto, 1, 3);
    colunaEsquerda->addLayout(botoes);

    // Right: the drawn form.
    auto* direita = new QWidget(this);
    auto* colunaDireita = new QVBoxLayout(direita);
    colunaDireita->setContentsMargins(0, 0, 0, 0);
    auto* ferramentas = new QHBoxLayout;
    auto* lblEscala = new QLabel(QStringLiteral("Escala"), direita);
    lblEscala->setObjectName(QStringLiteral("lblEscala"));
    cmbEscala = new QComboBox(direita);
    cmbEscala->setObjectName(QStringLiteral("cmbEscala"));
    for (int percentual : {50, 75, 100, 150})
        cmbEscala->addItem(QStringLiteral("%1%").arg(percentual), percentual / 100.0);
    // Index 2 is 100%. It is set before the scale connection below, so no signal reaches the view,
    // which already starts at 1.0.
    cmbEscala->setCurrentIndex(2);
    lblEscala->setBuddy(cmbEscala);
    btnDesfazer = novoBotao(QStringLiteral("btnDesfazer"), QStringLiteral("Des&fazer"), direita);
    btnDesfazer->setToolTip(QStringLiteral("Desfaz o último movimento ainda não gravado (Ctrl+Z)"));
    btnGravarPosicoes = novoBotao(QStringLiteral("btnGravarPosicoes"), QStringLiteral("Gravar &posições"), direita);
    btnPaginaTeste = novoBotao(QStringLiteral("btnPaginaTeste"), QStringLiteral("Página de t&este"), direita);
    ferramentas->addWidget(lblEscala);
    ferramentas->addWidget(cmbEscala);
    ferramentas->addStretch();
    ferramentas->addWidget(btnDesfazer);
    ferramentas->addWidget(btnGravarPosicoes);
    ferramentas->addWidget(btnPaginaTeste);
    colunaDireita->addLayout(ferramentas);
    gfxFormulario = new FormularioNota(direita);
    gfxFormulario->setObjectName(QStringLiteral("gfxFormulario"));
    gfxFormulario->setToolTip(QString());
    colunaDireita->addWidget(gfxFormulario, 1);
    auto* dica = new QLabel(QStringLiteral("Arraste os campos ou use as setas (passo de %1 twips).")
                                .arg(FormularioNota::kPasso),
                            direita);
    dica->setObjectName(QStringLiteral("lblDicaFormulario"));
    colunaDireita->addWidget(dica);

    auto* divisor = new QSplitter(Qt::Horizontal, this);
    divisor->addWidget(esquerda);
    divisor->addWidget(direita);
    divisor->setStretchFactor(0, 0);
    divisor->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(divisor);
    resize(1240, 760);

    // Enter in any number field presses Gravar, the row save, not Gravar posições.
    for (QLineEdit* edit : {txtTamanho, txtLinha, txtColuna, txtOrdem}) {
        selecionarTextoAoFocar(edit);
        enterAcionaBotao(edit, btnGravar);
    }
    // activated fires only on a user's choice, not on setCurrentIndex, so the index changes made
    // inside cmbTipoNF_Click do not re-enter it.
    connect(cmbTipoNF, &QComboBox::activated, this, &frmCNF::cmbTipoNF_Click);
    // montarGrade and aoEscolherNoFormulario block this selection model's signals, so only a
    // selection made in the grid reaches grdAcesso_Click.
    connect(grdAcesso->selectionModel(), &QItemSelectionModel::selectionChanged, this, &frmCNF::grdAcesso_Click);
    connect(btnGravar, &QPushButton::clicked, this, &frmCNF::btnGravar_Click);
    connect(btnPapel, &QPushButton::clicked, this, &frmCNF::btnPapel_Click);
    connect(btnAjuste, &QPushButton::clicked, this, &frmCNF::btnAjuste_Click);
    connect(btnDetalhe, &QPushButton::clicked, this, &frmCNF::btnDetalhe_Click);
    connect(btnImportar, &QPushButton::clicked, this, &frmCNF::btnImportar_Click);
    connect(btnExportar, &QPushButton::clicked, this, &frmCNF::btnExportar_Click);
    connect(btnGravarPosicoes, &QPushButton::clicked, this, &frmCNF::btnGravarPosicoes_Click);
    connect(btnDesfazer, &QPushButton::clicked, this, &frmCNF::btnDesfazer_Click);
    connect(btnPaginaTeste, &QPushButton::clicked, this, &frmCNF::btnPaginaTeste_Click);
    connect(btnSairProduto, &QPushButton::clicked, this, [this] { fecharJanela(this); });
    connect(gfxFormulario, &FormularioNota::campoEscolhido, this, &frmCNF::aoEscolherNoFormulario);
    connect(gfxFormulario, &FormularioNota::camposMovidos, this, &frmCNF::aoMoverNoFormulario);
    connect(cmbEscala, &QComboBox::currentIndexChanged, this,
            [this] { gfxFormulario->definirEscala(cmbEscala->currentData().toDouble()); });
    // Keeps Desfazer enabled only while the stack has a step to undo.
    connect(m_desfazer, &QUndoStack::indexChanged, this, &frmCNF::atualizarBotoesPosicao);
    // Ctrl+Z works window-wide and goes through the same guarded handler as the button.
    auto* atalhoDesfazer = new QShortcut(QKeySequence::Undo, this);
    connect(atalhoDesfazer, &QShortcut::activated, this, &frmCNF::btnDesfazer_Click);
    // Escape closes the window the same way Sair does.
    auto* atalhoSair = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(atalhoSair, &QShortcut::activated, this, [this] { fecharJanela(this); });

    // The offered types depend on whether the company uses the unified note and on the session's
    // company type; each type's id is stored as item data, which tipoNotaSelecionado reads back.
    for (const TipoNotaOferecido& tipo : tiposNotaOferecidos(empresaUsaNotaUnificada(bancoAtual()), sessao().tipoEmpresa))
        cmbTipoNF->addItem(tipo.texto, tipo.id);
    // With no types, index -1 leaves currentData invalid, so tipoNotaSelecionado yields 0.
    cmbTipoNF->setCurrentIndex(cmbTipoNF->count() > 0 ? 0 : -1);
    // m_tipoAnterior is the type whose layout is on screen; cmbTipoNF_Click compares the new
    // choice with it.
    m_tipoAnterior = tipoNotaSelecionado();
    limparEdicao();
    montarGrade();
}

int frmCNF::tipoNotaSelecionado() const
{
    return cmbTipoNF->currentData().toInt();
}

void frmCNF::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_posicionada) {
        m_posicionada = true;
        // Inside an MDI subwindow the frame is centred rather than the inner widget.
        gfCentralizarTela(qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this);
    }
}

void frmCNF::closeEvent(QCloseEvent* event)
{
    // Cancel, or a save that fails, keeps the window open.
    if (!resolverPendentes()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frmCNF::montarGrade()
{
    // A read error is reported, but the method goes on with the rows it got back, so the grid and
    // the drawing still refresh.
    const LeituraLayout leitura = lerLayout(bancoAtual(), unidadeOperacionalAtual(), tipoNotaSelecionado());
    if (!leitura.ok)
        gfTratarErro(leitura.erro, this, QStringLiteral("msMontarGrade"), janelas::frmCNF);
    m_layout = leitura.linhas;
    // Selection signals stay blocked until the method returns, covering the row replacement and
    // the selectRow below, so grdAcesso_Click does not reload the edit panel from the database.
    const QSignalBlocker bloqueio(grdAcesso->selectionModel());
    m_linhasGrade->definirLinhas(m_layout);
    // The sheet size comes from the unit's paper settings, read on every rebuild so a change made
    // in the paper window shows up.
    gfxFormulario->mostrar(m_layout, tamanhoDaFolha(lerPapelNota(bancoAtual(), unidadeOperacionalAtual())));
    // Moves not saved yet stay on the form and in the grid.
    aplicarPosicoes(QHash<int, QPoint>(m_pendentes)); // a copy: applying edits the pending set
    // Reselects the field being edited in both views if it still has a grid row; the edit panel
    // keeps its values.
    if (m_campoEmEdicao && linhaDaGrade(m_campoEmEdicao) >= 0) {
        grdAcesso->selectRow(linhaDaGrade(m_campoEmEdicao));
        gfxFormulario->selecionarCampo(m_campoEmEdicao);
    }
    atualizarBotoesPosicao();
}

int frmCNF::linhaDaGrade(int campoNotaId) const
{
    // A linear search over the grid model's rows; returns -1 when the field has no row.
    const QList<LinhaLayout>& linhas = m_linhasGrade->linhas();
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas.at(i).campoNotaId == campoNotaId)
            return i;
    return -1;
}

void frmCNF::limparEdicao()
{
    // Zero means no row is in edit, which also stops aplicarPosicoes from writing into the line
    // and column fields.
    m_campoEmEdicao = 0;
    panCampo->clear();
    chkNegrito->setChecked(false);
    chkOmitir->setChecked(false);
    for (QLineEdit* edit : {txtTamanho, txtLinha, txtColuna, txtOrdem})
        edit->clear();
    // Gravar stays disabled until carregarLinha loads a row.
    btnGravar->setEnabled(false);
}

void frmCNF::cmbTipoNF_Click()
{
    const int tipo = tipoNotaSelecionado();
    // activated also fires when the same entry is picked again; that case is ignored.
    if (tipo == m_tipoAnterior)
        return;
    // The moves belong to the layout of the previous type.
    const int novo = cmbTipoNF->currentIndex();
    {
        // The combo is put back on the previous type while the question is asked, because
        // gravarPendentes reads tipoNotaSelecionado and must save under the type the moves belong
        // to. On Cancel it stays there; otherwise the user's choice is restored with signals
        // blocked.
        const QSignalBlocker bloqueio(cmbTipoNF);
        cmbTipoNF->setCurrentIndex(cmbTipoNF->findData(m_tipoAnterior));
        if (!resolverPendentes())
            return;
        cmbTipoNF->setCurrentIndex(novo);
    }
    m_tipoAnterior = tipo;
    limparEdicao();
    montarGrade();
}

void frmCNF::grdAcesso_Click()
{
    // Only the first selected row counts.
    const QModelIndexList escolhidas = grdAcesso->selectionModel()->selectedRows();
    if (escolhidas.isEmpty())
        return;
    const int campo = m_linhasGrade->linha(escolhidas.first().row()).campoNotaId;
    carregarLinha(campo);
    gfxFormulario->selecionarCampo(campo);
}

void frmCNF::carregarLinha(int campoNotaId)
{
    // The saved row is read from the database rather than from the grid, then a pending position
    // is laid over it, so the panel shows unsaved moves too. If the row cannot be read, Gravar is
    // disabled and the previous values stay in the panel.
    const std::optional<LinhaLayout> lida = lerLinhaLayout(bancoAtual(), unidadeOperacionalAtual(), tipoNotaSelecionado(),
                                                           campoNotaId);
    if (!lida) {
        btnGravar->setEnabled(false);
        return;
    }
    LinhaLayout linha = *lida;
    if (m_pendentes.contains(campoNotaId)) {
        // x is the column and y the line, as everywhere on the drawing.
        linha.coluna = m_pendentes[campoNotaId].x();
        linha.linha = m_pendentes[campoNotaId].y();
    }
    m_campoEmEdicao = campoNotaId;
    panCampo->setText(linha.nomeCampo);
    chkNegrito->setChecked(linha.negrito);
    chkOmitir->setChecked(!linha.imprimir);
    txtTamanho->setText(QString::number(linha.tamanhoFonte));
    txtLinha->setText(QString::number(linha.linha));
    txtColuna->setText(QString::number(linha.coluna));
    txtOrdem->setText(QString::number(linha.ordem));
    btnGravar->setEnabled(true);
    // Focus moves to the panel only when the choice did not come from the drawing, so after a
    // click there the arrow keys keep moving boxes.
    if (!gfxFormulario->hasFocus())
        chkNegrito->setFocus();
}

void frmCNF::aoEscolherNoFormulario(int campoNotaId)
{
    // A field with no grid row is ignored.
    const int linha = linhaDaGrade(campoNotaId);
    if (linha < 0)
        return;
    // Blocked so selectRow does not run grdAcesso_Click, which would reselect on the drawing and
    // re-enter this path.
    const QSignalBlocker bloqueio(grdAcesso->selectionModel());
    grdAcesso->selectRow(linha);
    grdAcesso->scrollTo(m_linhasGrade->index(linha, ColNome));
    carregarLinha(campoNotaId);
}

void frmCNF::aoMoverNoFormulario(const QList<MovimentoCampo>& movimentos)
{
    // push calls MoverCampos::redo at once; that applies the "to" positions the drawing already
    // shows and updates m_pendentes, the grid and the panel.
    m_desfazer->push(new MoverCampos(this, movimentos));
}

void frmCNF::aplicarPosicoes(const QHash<int, QPoint>& posicoes)
{
    for (auto it = posicoes.cbegin(); it != posicoes.cend(); ++it) {
        const int campo = it.key();
        const QPoint p = it.value();
        // The saved row is looked up in m_layout, so a field moved back to its saved place stops
        // being pending. Example: a field saved at (1000, 500) and moved to (1050, 500) becomes
        // pending; undoing the move back to (1000, 500) removes it.
        const auto gravada = std::find_if(m_layout.cbegin(), m_layout.cend(),
                                          [campo](const LinhaLayout& l) { return l.campoNotaId == campo; });
        if (gravada != m_layout.cend() && gravada->coluna == p.x() && gravada->linha == p.y())
            m_pendentes.remove(campo);
        else
            m_pendentes.insert(campo, p);
        // The drawing is moved only when its position differs, which happens on undo and when
        // montarGrade applies the pending set again.
        if (gfxFormulario->posicao(campo) != p)
            gfxFormulario->posicionar(campo, p);
        const int linha = linhaDaGrade(campo);
        if (linha >= 0) {
            // The grid row is replaced with a copy in which only the line and column change.
            LinhaLayout mostrada = m_linhasGrade->linha(linha);
            mostrada.linha = p.y();
            mostrada.coluna = p.x();
            m_linhasGrade->substituir(linha, mostrada);
        }
        if (campo == m_campoEmEdicao) {
            txtLinha->setText(QString::number(p.y()));
            txtColuna->setText(QString::number(p.x()));
        }
    }
    atualizarBotoesPosicao();
}

void frmCNF::atualizarBotoesPosicao()
{
    btnDesfazer->setEnabled(m_desfazer->canUndo());
    btnGravarPosicoes->setEnabled(!m_pendentes.isEmpty());
    // The status text is written only while moves are pending.
    if (!m_pendentes.isEmpty())
        gfExibirMensagemStatus(QStringLiteral("%1 campo(s) com posição alterada, ainda não gravada.")
                                   .arg(m_pendentes.size()));
}

void frmCNF::btnDesfazer_Click()
{
    // Guarded because the Ctrl+Z shortcut reaches here even while the button is disabled.
    if (m_desfazer->canUndo())
        m_desfazer->undo();
}

// Writes every pending position in one call under this window's permission. The pending set and
// the undo history are dropped only when mostrarGravacao reports success; on failure both stay, so
// the user can try again. The views are not refreshed here.
bool frmCNF::gravarPendentes()
{
    Ampulheta ampulheta;
    const Resultado feita =
        gravarPosicoes(tipoNotaSelecionado(), m_pendentes, contextoDaSessao(permissaoDe(this)));
    ampulheta.liberar();
    if (!mostrarGravacao(feita))
        return false;
    // After a save the undo steps would compare against positions that are no longer pending, so
    // the history goes too.
    m_pendentes.clear();
    m_desfazer->clear();
    return true;
}

bool frmCNF::resolverPendentes()
{
    if (m_pendentes.isEmpty())
        return true;
    // Yes saves, No discards and Cancel aborts; Yes is the default button.
    const DialogAnswer resposta = dialogs().message(
        QStringLiteral("As posições alteradas no formulário ainda não foram gravadas. Deseja gravá-las agora ?"),
        tituloUsuario(), DialogIcon::Question, DialogButtons::YesNoCancel, DialogAnswer::Yes);
    if (resposta == DialogAnswer::Cancel)
        return false;
    if (resposta == DialogAnswer::Yes && !gravarPendentes())
        return false;
    // Reached on No or on a successful Yes, so the moves are dropped either way; the callers that
    // stay open rebuild the views afterwards with montarGrade.
    m_pendentes.clear();
    m_desfazer->clear();
    atualizarBotoesPosicao();
    return true;
}

void frmCNF::btnGravarPosicoes_Click()
{
    if (m_pendentes.isEmpty() || !confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    // montarGrade redraws from the freshly saved layout, which clears the italics.
    if (gravarPendentes())
        montarGrade();
}

void frmCNF::btnGravar_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    if (!campoInteiro(txtTamanho, lblTamanho, nivel))
        return;
    // campoInteiro accepts any integer, but a font size must also be positive, so zero or a
    // negative size is rejected here.
    if (*inteiroDe(txtTamanho) <= 0)
        return void(reprovarCampo(txtTamanho, lblTamanho, QStringLiteral("Tamanho da Fonte deve ser maior do que zero."),
                                  nivel, true));
    // Clears any rejection shown earlier on the size label before the other fields are checked.
    aprovarCampo(lblTamanho);
    if (!campoInteiro(txtLinha, lblLinha, nivel) || !campoInteiro(txtColuna, lblColuna, nivel)
        || !campoInteiro(txtOrdem, lblOrdem, nivel))
        return;
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    // The row is built from the panel alone. Its line and column may come from a pending move that
    // carregarLinha loaded, so saving the row also saves that move.
    LinhaLayout linha;
    linha.campoNotaId = m_campoEmEdicao;
    linha.negrito = chkNegrito->isChecked();
    linha.imprimir = !chkOmitir->isChecked();
    linha.tamanhoFonte = *inteiroDe(txtTamanho);
    linha.linha = *inteiroDe(txtLinha);
    linha.coluna = *inteiroDe(txtColuna);
    linha.ordem = *inteiroDe(txtOrdem);
    Ampulheta ampulheta;
    const Resultado feita = gravarLinhaLayout(tipoNotaSelecionado(), linha, contextoDaSessao(permissaoDe(this)));
    ampulheta.liberar();
    if (!mostrarGravacao(feita))
        return;
    // The row's position is saved: it is no longer a pending move.
    m_pendentes.remove(linha.campoNotaId);
    limparEdicao();
    montarGrade();
    cmbTipoNF->setFocus();
}

void frmCNF::abrirJanelaDoTipo(const QString& nome)
{
    AberturaJanela abertura;
    abertura.modal = true;
    // The child windows get this window's note type and permission, since they have none of their
    // own.
    abertura.parametros = QVariant::fromValue(ParametrosLayoutNota{tipoNotaSelecionado(), permissaoDe(this)});
    WindowRegistry::instance().open(nome, abertura);
}

void frmCNF::btnPapel_Click()
{
    abrirJanelaDoTipo(janelas::frmPNF);
    montarGrade(); // the sheet may have changed
}

void frmCNF::btnAjuste_Click()
{
    // The adjustment shifts every saved row that pending moves are compared with, so pending moves
    // are settled first.
    if (!resolverPendentes())
        return;
    abrirJanelaDoTipo(janelas::frmANF);
    // Rebuilt after the modal window closes, so the shifted layout is shown.
    montarGrade();
}

void frmCNF::btnDetalhe_Click()
{
    abrirJanelaDoTipo(janelas::frmDNF);
    montarGrade();
}

void frmCNF::btnExportar_Click()
{
    // Starts in the user's documents folder; a name typed without .json gets the extension added.
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString caminho = dialogs().saveFileName(QStringLiteral("Exportar Layout de Nota Fiscal"), pasta, kFiltroArquivo);
    if (caminho.isEmpty())
        return;
    if (!caminho.endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
        caminho += QLatin1String(".json");
    Ampulheta ampulheta;
    // An empty error string means the export succeeded.
    const QString erro = gravarArquivoLayout(bancoAtual(), caminho, unidadeOperacionalAtual(), tipoNotaSelecionado());
    ampulheta.liberar();
    if (!erro.isEmpty()) {
        dialogs().message(erro, tituloUsuario(), DialogIcon::Error);
        return;
    }
    dialogs().message(QStringLiteral("Layout exportado para %1").arg(QDir::toNativeSeparators(caminho)),
                      tituloEmpresa(), DialogIcon::Information);
}

void frmCNF::btnImportar_Click()
{
    // The file dialog for an import opens in the application's folder.
    const QString caminho =
        dialogs().openFileName(kTituloArquivo, QCoreApplication::applicationDirPath(), kFiltroArquivo);
    if (caminho.isEmpty())
        return;
    if (!confirmar(QStringLiteral("Confirma a importação ?")))
        return;
    Ampulheta ampulheta;
    // A successful import replaces the type's layout, so the pending moves and the undo history no
    // longer apply; they are dropped only when it succeeds.
    const Resultado r = importarLayout(caminho, tipoNotaSelecionado(), contextoDaSessao(permissaoDe(this)));
    ampulheta.liberar();
    if (r.ok()) {
        m_pendentes.clear();
        m_desfazer->clear();
        limparEdicao();
        montarGrade();
        dialogs().message(r.mensagem, tituloEmpresa(), DialogIcon::Information);
    } else if (r.situacao == Situacao::SemPermissao) {
        mostrarResultado(r);
    } else {
        // What was wrong with the file, in the user's words.
        dialogs().message(r.mensagem, tituloUsuario(), DialogIcon::Information);
    }
}

void frmCNF::btnPaginaTeste_Click()
{
    // The page shows the fields where the form shows them, moves included.
    Layout linhas = m_layout;
    // The same overlay as carregarLinha: a pending x replaces the column and a pending y the line.
    for (LinhaLayout& l : linhas) {
        if (m_pendentes.contains(l.campoNotaId)) {
            l.coluna = m_pendentes[l.campoNotaId].x();
            l.linha = m_pendentes[l.campoNotaId].y();
        }
    }
    // The paper is read again from the database, so the preview and the print use the unit's
    // current sheet.
    const PapelNota papel = lerPapelNota(bancoAtual(), unidadeOperacionalAtual());
    const QString titulo = QStringLiteral("Página de teste - Nota Fiscal de %1").arg(cmbTipoNF->currentText());
    // The preview opens before the printing question, so the user sees the page first; the report
    // design only carries a name, and the title goes in as its tag.
    ReportDesign desenho;
    desenho.name = QStringLiteral("Página de teste");
    ReportDocument documento(desenho);
    documento.setTag(titulo);
    reportViewer().show(documento, paginaTesteParaPrevia(linhas, papel, titulo));

    // Declining only skips the printer.
    if (!confirmar(QStringLiteral("Imprimir a página de teste na impressora %1 ?").arg(printer().deviceName())))
        return;
    Ampulheta ampulheta;
    // Printing runs under the busy pointer; on failure the printer's last error is added to the
    // message.
    const bool impresso = imprimirPaginaTeste(printer(), linhas, papel);
    ampulheta.liberar();
    if (!impresso)
        dialogs().message(QStringLiteral("Erro ao imprimir a página de teste - ") + printer().lastError(), tituloUsuario(),
                          DialogIcon::Error);
}

} // namespace tarvelune::notas
