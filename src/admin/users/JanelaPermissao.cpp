#include "admin/users/JanelaPermissao.h"

#include "common/messages/UserMessages.h"
#include "common/ui/WindowPlacement.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tarvelune::admin {

namespace {

constexpr double kPixelsPorTwip = 96.0 / 1440.0;

QString simNao(bool valor)
{
    return valor ? QStringLiteral("Sim") : QStringLiteral("Não");
}

QLabel* painel(const QString& nome, QWidget* pai)
{
    auto* label = new QLabel(pai);
    label->setObjectName(nome);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(320);
    return label;
}

} // namespace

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
    connect(chkAcesso, &QCheckBox::toggled, this, [this](bool marcado) {
        if (!marcado)
            chkSegundo->setChecked(false);
    });

    grdPermissoes = new QTableWidget(this);
    grdPermissoes->setObjectName(QStringLiteral("grdPermissoes"));
    grdPermissoes->setColumnCount(textos.colunas.size() + 1);
    grdPermissoes->setHorizontalHeaderLabels(QStringList{QString()} + textos.colunas);
    grdPermissoes->setColumnHidden(0, true);
    QFont negrito = grdPermissoes->horizontalHeader()->font();
    negrito.setBold(true);
    grdPermissoes->horizontalHeader()->setFont(negrito);
    for (int i = 0; i < textos.larguras.size(); ++i)
        grdPermissoes->setColumnWidth(i + 1, static_cast<int>(textos.larguras.at(i) * kPixelsPorTwip));
    grdPermissoes->horizontalHeader()->setStretchLastSection(true);
    grdPermissoes->verticalHeader()->hide();
    grdPermissoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPermissoes->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPermissoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPermissoes->setMinimumSize(620, 320);
    corpo->addWidget(grdPermissoes);
    connect(grdPermissoes, &QTableWidget::cellClicked, this, [this](int linha, int) { escolherLinha(linha); });
    connect(grdPermissoes, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior, int) {
        if (linha >= 0 && linha != anterior)
            escolherLinha(linha);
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
    const QSignalBlocker bloqueio(grdPermissoes);
    const QList<Linha> linhas = lerLinhas();
    grdPermissoes->clearContents();
    grdPermissoes->setRowCount(static_cast<int>(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const Linha& l = linhas.at(i);
        const QStringList valores{QString::number(l.id), l.texto, simNao(l.acesso), simNao(l.segundo)};
        for (int c = 0; c < valores.size(); ++c) {
            auto* item = new QTableWidgetItem(valores.at(c));
            if (c >= 2)
                item->setTextAlignment(Qt::AlignCenter);
            grdPermissoes->setItem(i, c, item);
        }
    }
    if (!isVisible())
        gfCentralizarTela(this);
}

void JanelaPermissao::escolherLinha(int linha)
{
    if (linha < 0 || linha >= grdPermissoes->rowCount())
        return;
    m_escolhido = grdPermissoes->item(linha, 0)->text().toLongLong();
    panEscolhido->setText(grdPermissoes->item(linha, 1)->text());
    const bool segundo = grdPermissoes->item(linha, 3)->text() == QLatin1String("Sim");
    chkAcesso->setChecked(grdPermissoes->item(linha, 2)->text() == QLatin1String("Sim"));
    chkSegundo->setChecked(segundo);
    btnGravar->setEnabled(true);
}

bool JanelaPermissao::segundoDaLinhaEscolhida() const
{
    for (int i = 0; i < grdPermissoes->rowCount(); ++i)
        if (grdPermissoes->item(i, 0)->text().toLongLong() == m_escolhido)
            return grdPermissoes->item(i, 3)->text() == QLatin1String("Sim");
    return false;
}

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
    if (m_escolhido == 0)
        return;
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
        const QSignalBlocker bloqueio(grdPermissoes);
        grdPermissoes->setCurrentCell(-1, -1);
    }
    grdPermissoes->verticalScrollBar()->setValue(rolagem);
    chkAcesso->setFocus();
}

} // namespace tarvelune::admin
