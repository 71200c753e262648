/*
 * Runs the upgrade of an older database inside a small window. atualizar reads the version again,
 * then asks for confirmation. It then drives an UpgradeEngine from the stored version to the
 * program's. The engine's progress callback updates the label and bar between steps. Finally
 * atualizar shows the success or failure box. The engine gets the fault hook set before atualizar.
 * The engine's outcome is kept for outcome().
 */
#include "schema/upgrade/frmatual.h"

#include "common/session/Session.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowPlacement.h"
#include "platform/ui/Dialogs.h"
#include "schema/upgrade/UpgradeMessages.h"
#include "schema/upgrade/VersionGate.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace tarvelune {

// CustomizeWindowHint with only the title hint gives a title bar with no close button, so the user
// cannot close the window while steps run.
frmatual::frmatual(Database& database, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_database(database)
{
    setObjectName(janelas::frmatual);
    setWindowTitle(tituloAtualizacaoSistema());

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    lblProgresso = new QLabel(this);
    lblProgresso->setObjectName(QStringLiteral("lblProgresso"));
    pgbProgresso = new QProgressBar(this);
    pgbProgresso->setObjectName(QStringLiteral("pgbProgresso"));
    pgbProgresso->setTextVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(lblProgresso);
    layout->addWidget(pgbProgresso);
    setMinimumWidth(420);
    // The dialog takes the layout's size, at least 420 wide, and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString frmatual::tituloSistema() const
{
    const QString titulo = sessao().tituloSistema;
    // An empty session title falls back to Session::tituloSistemaPadrao.
    return titulo.isEmpty() ? QString::fromLatin1(Session::tituloSistemaPadrao) : titulo;
}

frmatual::Resultado frmatual::atualizar()
{
    gfCentralizarTela(this);

    const int alvo = Session::versaoPrograma;
    const VerificacaoVersao verificacao = gfVerificarVersao(m_database);
    const int atual = verificacao.versaoBase;
    // An unreadable, equal or newer version returns at once, with no box shown.
    if (!verificacao.legivel || atual >= alvo)
        return Resultado::NadaAFazer;
    // A version that is too old is refused before confirmation, so nothing is touched.
    if (!UpgradeEngine::suporta(atual)) {
        dialogs().message(mensagemVersaoNaoSuportada(atual, UpgradeEngine::primeiraVersaoSuportada, tituloSistema()),
                          tituloConfirmacaoAtualizacao(), DialogIcon::Error);
        return Resultado::NaoSuportada;
    }

    const DialogAnswer resposta =
        dialogs().message(mensagemConfirmacaoAtualizacao(atual, alvo, tituloSistema()), tituloConfirmacaoAtualizacao(),
                          DialogIcon::Information, DialogButtons::OkCancel, DialogAnswer::Ok);
    if (resposta != DialogAnswer::Ok)
        return Resultado::Cancelada;

    // For 60 to 65 the range is 60..65. Since mostrarProgresso sets versao - 1, step 61 shows 60
    // (empty) and step 65 shows 64.
    pgbProgresso->setRange(atual, alvo);
    pgbProgresso->setValue(atual);
    // The engine runs on this thread, so the window must be visible before run. The processEvents
    // call in mostrarProgresso is what repaints it.
    show();
    UpgradeEngine engine(m_database);
    engine.setFaultHook(m_hook);
    engine.setProgress([this](int versao, int versaoAtual, int versaoAlvo) {
        mostrarProgresso(versao, versaoAtual, versaoAlvo);
    });
    m_outcome = engine.run(atual, alvo);
    hide();

    // Only Concluida counts as success; every other status is logged and reported as a failure.
    if (m_outcome.status == UpgradeOutcome::Status::Concluida) {
        dialogs().message(mensagemAtualizacaoConcluida(alvo, tituloSistema()), tituloAtualizacaoSistema(),
                          DialogIcon::Information);
        return Resultado::Concluida;
    }
    // The administrator finds the cause here; nothing in it is secret.
    qWarning("Tarvelune: upgrade stopped at step %d: %s (%s)", m_outcome.passoComFalha,
             qPrintable(m_outcome.erro), qPrintable(m_outcome.operacao.left(200)));
    dialogs().message(mensagemAtualizacaoFalhou(tituloSistema(), m_outcome), tituloAtualizacaoSistema(), DialogIcon::Error);
    return Resultado::Falhou;
}

void frmatual::mostrarProgresso(int versao, int versaoAtual, int versaoAlvo)
{
    Q_UNUSED(versaoAtual);
    lblProgresso->setText(textoProgressoAtualizacao(versao, versaoAlvo));
    pgbProgresso->setValue(versao - 1);
    // The window repaints while user input is held back, so clicks and keys cannot act during a
    // step.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace tarvelune
