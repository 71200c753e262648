/*
 * Builds the experience dialog in code and drives its lifetime through three flags. On first show
 * it centres itself and checks the option for the stored level. Continuar sets the session level,
 * stores it with the show-again flag and accepts. Sair closes the database, rejects and ends the
 * program. Close requests and Escape are ignored until a button has set m_saindo, so the dialog is
 * left only through those buttons.
 */
#include "common/messages/frmExper.h"

#include "common/messages/ExperienceLevel.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/FieldServices.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/ProgramEnd.h"
#include "common/ui/WindowPlacement.h"
#include "platform/db/Database.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarvelune {

namespace {
QString tituloSistema()
{
    const QString title = sessao().tituloSistema;
    return title.isEmpty() ? QString::fromUtf8(Session::tituloSistemaPadrao) : title;
}
} // namespace

frmExper::frmExper(QWidget* parent) : QDialog(parent)
{
    setObjectName(janelas::frmExper);
    setWindowTitle(QStringLiteral("Nível de Experiência do Usuário"));
    setModal(true);
    // No close box: the user leaves by one of the two buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* explanation = new QLabel(
        QStringLiteral("O Zelvarin ") + tituloSistema() + QStringLiteral(" é dotado de um método de ajuda que auxilia\n")
            + QStringLiteral("o Usuário Iniciante nas operações do sistema, esta ajuda consiste em mensagens que\n")
            + QStringLiteral("indicam o que deve ser feito em cada Tela.\n")
            + QStringLiteral("Se você possuir experiência no sistema, poderá optar por omitir estas mensagens a fim\n")
            + QStringLiteral("de agilizar as operações."),
        this);
    explanation->setObjectName(QStringLiteral("lblExplicacao"));

    optExperiencia = new QButtonGroup(this);
    optExperiencia->setObjectName(QStringLiteral("optExperiencia"));
    const QString captions[] = {
        QStringLiteral("Sou um Usuário Iniciante e desejo obter ajuda através de mensagens em Tela"),
        QStringLiteral("Sou um Usuário Experiente, conheço o sistema e não necessito de ajuda")};
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    // The group ids 0 and 1 are the values that msCarregar and btnContinuar_Click test: 0 is the
    // beginner option and 1 the expert one.
    for (int index = 0; index < 2; ++index) {
        auto* option = new QRadioButton(captions[index], this);
        option->setObjectName(QStringLiteral("optExperiencia_%1").arg(index));
        optExperiencia->addButton(option, index);
        layout->addWidget(option);
    }
    chkExibir = new QCheckBox(QStringLiteral("Não exibir esta tela ao iniciar o Zelvarin ") + tituloSistema(), this);
    chkExibir->setObjectName(QStringLiteral("chkExibir"));
    layout->addWidget(chkExibir);

    btnContinuar = new QPushButton(QStringLiteral("&Continuar"), this);
    btnContinuar->setObjectName(QStringLiteral("btnContinuar"));
    // Neither button becomes the default through focus. Enter in the options and in the check box
    // is instead handed to enterAcionaBotao with Continuar, below.
    btnContinuar->setAutoDefault(false);
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnContinuar);
    buttons->addWidget(btnSair);
    layout->addLayout(buttons);

    for (QAbstractButton* option : optExperiencia->buttons())
        enterAcionaBotao(option, btnContinuar);
    enterAcionaBotao(chkExibir, btnContinuar);

    connect(btnContinuar, &QPushButton::clicked, this, &frmExper::btnContinuar_Click);
    connect(btnSair, &QPushButton::clicked, this, &frmExper::btnSair_Click);
}

void frmExper::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // m_carregado makes loading run once, on the first show only, after the base class has shown
    // the window.
    if (!m_carregado) {
        m_carregado = true;
        msCarregar();
    }
}

void frmExper::msCarregar()
{
    gfCentralizarTela(this);
    const std::optional<NivelExperiencia> level = lerNivelExperiencia(bancoAtual(), sessao().pessoaIdUsuario);
    // Any result other than Iniciante, including no stored level, checks the expert option.
    optExperiencia->button(level == NivelExperiencia::Iniciante ? 0 : 1)->setChecked(true);
}

void frmExper::btnContinuar_Click()
{
    // A checkedId of -1 (nothing checked) counts as expert, though msCarregar always checks one
    // option. A checked "Não exibir" box is stored as false for opening the window again.
    const NivelExperiencia level = optExperiencia->checkedId() == 0 ? NivelExperiencia::Iniciante : NivelExperiencia::Experiente;
    sessao().nivelExperiencia = level;
    // The level holds for this session even when it could not be stored.
    mostrarGravacao(gravarNivelExperiencia(level, !chkExibir->isChecked(), contextoDaSessao(PermissaoTela::Gravacao)));
    // Set before leaving, so that closeEvent and reject stop holding the window open.
    m_saindo = true;
    accept();
}

void frmExper::btnSair_Click()
{
    // m_encerrar is what encerramentoSolicitado reports to the caller. The database is closed
    // before the dialog is rejected and encerrarPrograma(0) runs.
    m_encerrar = true;
    m_saindo = true;
    if (Database* database = Database::current())
        database->close();
    // The base reject is called directly, skipping this class's override.
    QDialog::reject();
    encerrarPrograma(0);
}

void frmExper::closeEvent(QCloseEvent* event)
{
    // Until a button has been pressed, a close request is ignored and the window stays open.
    if (m_saindo)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void frmExper::reject()
{
    // Escape does not leave the window: only its two buttons do.
    if (m_saindo)
        QDialog::reject();
}

} // namespace tarvelune
