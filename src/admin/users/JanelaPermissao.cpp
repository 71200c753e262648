/*
 * Builds the dialog both permission windows share and runs its choose-and-save cycle; a subclass
 * supplies the rows through lerLinhas and the write through gravar, and may add a check in
 * podeGravar. The constructor lays out the widgets and leaves the grid empty, since lerLinhas is
 * pure virtual; montarGrade fills it. Choosing a row, by the grid's linhaEscolhida signal or by
 * moving the current row, copies that row into the two boxes and enables "&Gravar". A save checks,
 * confirms, writes, then reads the grid again with no row chosen. m_escolhido holds the chosen
 * row's identifier, and 0 means none.
 */
#include "admin/users/JanelaPermissao.h"

#include "common/grid/GradeLinhas.h"
#include "common/grid/ModeloGrade.h"
#include "common/messages/UserMessages.h"
#include "common/ui/WindowPlacement.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tarvelune::admin {

namespace {

// Twips are 1/1440 inch, so at 96 pixels per inch one twip is 1/15 pixel: a width of 1500 twips
// becomes 100 pixels.
constexpr double kPixelsPorTwip = 96.0 / 1440.0;

// The grid shows each right as text, "Sim" or "Não", not as a check box.
QString simNao(bool valor)
{
    return valor ? QStringLiteral("Sim") : QStringLiteral("Não");
}

// A sunken label used as a display-only field, at least 320 pixels wide.
QLabel* painel(const QString& nome, QWidget* pai)
{
    auto* label = new QLabel(pai);
    label->setObjectName(nome);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(320);
    return label;
}

} // namespace

// textos is read only while the widgets are built, so the lambdas that capture it by reference run
// before the constructor returns.
JanelaPermissao::JanelaPermissao(ParametrosPermissao parametros, const Textos& textos, QWidget* parent)
    : QDialog(parent)
    , m_parametros(std::move(parametros))
{
    setObjectName(textos.nomeJanela);
    setWindowTitle(textos.titulo);
    auto* corpo = new QVBoxLayout(this);

    auto* cabecalho = new QGridLayout;
    auto* lblGrupo = new QLabel(QStringLiteral("Grupo de Usuários"), this);
    lblGrupo->setObjectName(QStringLiteral("lblGrupo"));
    panGrupo = painel(QStringLiteral("panGrupo"), this);
    // The group's name is set once here and is not refreshed later.
    panGrupo->setText(m_parametros.grupoDescricao);
    auto* lblEscolhido = new QLabel(textos.rotuloEscolhido, this);
    lblEscolhido->setObjectName(QStringLiteral("lblEscolhido"));
    panEscolhido = painel(QStringLiteral("panEscolhido"), this);
    cabecalho->addWidget(lblGrupo, 0, 0);
    cabecalho->addWidget(panGrupo, 0, 1);
    cabecalho->addWidget(lblEscolhido, 1, 0);
    cabecalho->addWidget(panEscolhido, 1, 1);
    cabecalho->setColumnStretch(1, 1);
    corpo->addLayout(cabecalho);

    auto* caixas = new QHBoxLayout;
    chkAcesso = new QCheckBox(textos.acesso, this);
    chkAcesso->setObjectName(QStringLiteral("chkAcesso"));
    chkSegundo = new QCheckBox(textos.segundo, this);
    chkSegundo->setObjectName(textos.nomeSegundo);
    caixas->addWidget(chkAcesso);
    caixas->addWidget(chkSegundo);
    caixas->addStretch();
    corpo->addLayout(caixas);
    // The second right needs the first.
    connect(chkSegundo, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado)
            chkAcesso->setChecked(true);
    });
    // Clearing access clears the second right; the two handlers cannot loop, because each one only
    // ever sets the other box to the state that leaves its own condition false.
    connect(chkAcesso, &QCheckBox::toggled, this, [this](bool marcado) {
        if (!marcado)
            chkSegundo->setChecked(false);
    });

    // A column with no width given gets 0, and a given width truncates: 1000 twips gives 66
    // pixels.
    auto largura = [&textos](int coluna) {
        return coluna < textos.larguras.size() ? static_cast<int>(textos.larguras.at(coluna) * kPixelsPorTwip) : 0;
    };
    auto titulo = [&textos](int coluna) { return coluna < textos.colunas.size() ? textos.colunas.at(coluna) : QString(); };
    // The hidden identifier comes first, so textos.colunas[0..2] label model columns 1 to 3; the
    // two rights are computed from each Linha.
    m_linhas = new ModeloGrade<Linha>(
        {coluna(QString(), &Linha::id).escondida(),
         coluna(titulo(0), &Linha::texto).comLargura(largura(0)),
         colunaCalculada<Linha>(titulo(1), TipoColuna::Texto, [](const Linha& l) { return simNao(l.acesso); })
             .alinhada(Qt::AlignCenter)
             .comLargura(largura(1)),
         colunaCalculada<Linha>(titulo(2), TipoColuna::Texto, [](const Linha& l) { return simNao(l.segundo); })
             .alinhada(Qt::AlignCenter)
             .comLargura(largura(2))},
        this);
    // The grid cannot be edited; the rights are changed only through the two boxes and "&Gravar".
    m_linhas->definirSomenteLeitura(true);
    grdPermissoes = new GradeLinhas(this);
    grdPermissoes->setObjectName(QStringLiteral("grdPermissoes"));
    grdPermissoes->definirModelo(m_linhas);
    grdPermissoes->horizontalHeader()->setStretchLastSection(true);
    grdPermissoes->setMinimumSize(620, 320);
    corpo->addWidget(grdPermissoes);
    connect(grdPermissoes, &GradeLinhas::linhaEscolhida, this, &JanelaPermissao::escolherLinha);
    // The row check skips moves between columns of the same row, so a row already chosen is not
    // copied into the boxes again.
    connect(grdPermissoes->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual, const QModelIndex& anterior) {
                if (atual.isValid() && atual.row() != anterior.row())
                    escolherLinha(atual.row());
            });

    auto* botoes = new QHBoxLayout;
    btnGravar = new QPushButton(QStringLiteral("&Gravar"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnGravar->setAutoDefault(false);
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setAutoDefault(false);
    botoes->addStretch();
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnSair);
    corpo->addLayout(botoes);
    connect(btnGravar, &QPushButton::clicked, this, &JanelaPermissao::btnGravar_Click);
    connect(btnSair, &QPushButton::clicked, this, &JanelaPermissao::btnSair_Click);
    limparEscolha();
}

void JanelaPermissao::montarGrade()
{
    // Selection signals stay blocked while the rows are replaced, so the reset does not choose a
    // row. The window is centred only while it is still hidden.
    const QSignalBlocker bloqueio(grdPermissoes->selectionModel());
    m_linhas->definirLinhas(lerLinhas());
    if (!isVisible())
        gfCentralizarTela(this);
}

// The range check ignores -1 and indexes left over from a grid that has since shrunk. Setting the
// boxes fires their toggled handlers, so a row read as access "Não" and second "Sim" shows both
// checked.
void JanelaPermissao::escolherLinha(int linha)
{
    if (linha < 0 || linha >= m_linhas->rowCount())
        return;
    const Linha& escolhida = m_linhas->linha(linha);
    m_escolhido = escolhida.id;
    panEscolhido->setText(escolhida.texto);
    chkAcesso->setChecked(escolhida.acesso);
    chkSegundo->setChecked(escolhida.segundo);
    btnGravar->setEnabled(true);
}

// Looks the row up by identifier rather than by index, so it still answers after the grid is read
// again; with no match, as for 0, it gives false.
bool JanelaPermissao::segundoDaLinhaEscolhida() const
{
    for (const Linha& l : m_linhas->linhas())
        if (l.id == m_escolhido)
            return l.segundo;
    return false;
}

// With the identifier at 0, "&Gravar" stays disabled until escolherLinha runs again.
void JanelaPermissao::limparEscolha()
{
    m_escolhido = 0;
    panEscolhido->clear();
    chkSegundo->setChecked(false);
    chkAcesso->setChecked(false);
    btnGravar->setEnabled(false);
}

void JanelaPermissao::btnGravar_Click()
{
    // A save needs a chosen row, since 0 names no record.
    if (m_escolhido == 0)
        return;
    // The subclass check runs before the question, so a refusal is explained without first asking
    // for confirmation.
    if (!podeGravar(m_escolhido, chkAcesso->isChecked(), chkSegundo->isChecked()))
        return;
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    if (!gravar(m_escolhido, chkAcesso->isChecked(), chkSegundo->isChecked()))
        return;
    // The grid is read again where the user was, with no row chosen.
    const int rolagem = grdPermissoes->verticalScrollBar()->value();
    limparEscolha();
    montarGrade();
    {
        const QSignalBlocker bloqueio(grdPermissoes->selectionModel());
        // Clearing is blocked so that it cannot choose a row through currentRowChanged.
        grdPermissoes->selectionModel()->clear();
    }
    grdPermissoes->verticalScrollBar()->setValue(rolagem);
    chkAcesso->setFocus();
}

} // namespace tarvelune::admin
