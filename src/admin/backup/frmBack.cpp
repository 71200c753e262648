/*
 * Builds the backup dialog and runs one backup per click of "Backupear". The folder chooser sits
 * in a frame, with a 0–100 progress bar and two buttons below it. The click asks for confirmation,
 * then calls copiarBase with the current database, the chosen folder, the session's working date
 * and the clock's current time. A callback moves the bar during the copy. The Resultado it returns
 * picks either a success message naming the written file or an error message, and the bar is left
 * at 100 or 0 to match.
 */
#include "admin/backup/frmBack.h"

#include "admin/backup/CopiaBase.h"
#include "admin/ui/ExibirResultado.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/EscolhaPasta.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowPlacement.h"
#include "platform/system/Clock.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune::admin {

frmBack::frmBack(QWidget* parent) : QDialog(parent)
{
    setObjectName(janelas::frmBack);
    setWindowTitle(QStringLiteral("Backup de Base de Dados"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* corpo = new QVBoxLayout(this);
    auto* moldura = new QGroupBox(QStringLiteral("Local de gravação do arquivo de Backup"), this);
    moldura->setObjectName(QStringLiteral("fraLocal"));
    moldura->setStyleSheet(QStringLiteral("QGroupBox#fraLocal { color: blue; }"));
    auto* dentro = new QVBoxLayout(moldura);

    pasta = new EscolhaPasta(moldura);
    // These public pointers alias widgets created inside the EscolhaPasta, so code reaching
    // frmBack::Drive1, Dir1 or panCaminho works on the same widgets the chooser drives. They are
    // not separate copies.
    Drive1 = pasta->Drive1;
    Dir1 = pasta->Dir1;
    panCaminho = pasta->panCaminho;
    dentro->addWidget(pasta);
    corpo->addWidget(moldura);

    prgBackup = new QProgressBar(this);
    prgBackup->setObjectName(QStringLiteral("prgBackup"));
    prgBackup->setRange(0, 100);
    prgBackup->setValue(0);
    prgBackup->setFormat(QStringLiteral("%p%"));
    corpo->addWidget(prgBackup);

    auto* botoes = new QHBoxLayout;
    btnGravar = new QPushButton(QStringLiteral("&Backupear"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    // With autoDefault off, a focused button does not become the dialog's default, so Enter alone
    // does not start a backup or close the dialog.
    btnGravar->setAutoDefault(false);
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setAutoDefault(false);
    botoes->addStretch();
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnSair);
    corpo->addLayout(botoes);

    connect(btnGravar, &QPushButton::clicked, this, &frmBack::btnGravar_Click);
    connect(btnSair, &QPushButton::clicked, this, &frmBack::btnSair_Click);

    adjustSize();
    // Fixing the size at the laid-out hint, together with the fixed-size window flag, stops the
    // user from resizing the dialog.
    setFixedSize(sizeHint());
    gfCentralizarTela(this);
}

QString frmBack::pastaEscolhida() const
{
    return pasta->pastaEscolhida();
}

void frmBack::escolherPasta(const QString& caminho)
{
    pasta->escolherPasta(caminho);
}

void frmBack::btnGravar_Click()
{
    // The question shows panCaminho's text, the path the chooser displays. Declining returns
    // before any widget or file is touched.
    if (!confirmar(QStringLiteral("Confirma o Backup da Base de Dados para o local: ") + panCaminho->text()
                   + QStringLiteral(" ?")))
        return;
    QString destino;
    Resultado r;
    {
        // The busy pointer and the disabled buttons last only for this block, so both are back to
        // normal before either result message appears.
        Ampulheta ampulheta;
        btnGravar->setEnabled(false);
        btnSair->setEnabled(false);
        prgBackup->setValue(0);
        // copiarBase fills destino with the path of the file it wrote, which the success message
        // then shows in native separators. The lambda is the progress callback it calls with done
        // and total counts.
        r = copiarBase(bancoAtual(), pastaEscolhida(), sessao().dataJornada, clock().now().time(), &destino,
                       [this](int feitas, int total) {
                           // Integer percentage, e.g. 3 of 8 done gives 300/8 = 37. A total of 0
                           // shows 100 rather than dividing by zero.
                           prgBackup->setValue(total > 0 ? feitas * 100 / total : 100);
                           // Lets repaints run while the copy holds the GUI thread, but excludes
                           // user input, so no click is handled mid-copy.
                           QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                       });
        btnGravar->setEnabled(true);
        btnSair->setEnabled(true);
    }
    if (r.ok()) {
        // Forces the bar to full, since the last callback may have reported less than 100.
        prgBackup->setValue(100);
        dialogs().message(QStringLiteral("O Backup foi efetuado com sucesso através do Arquivo: ")
                              + QDir::toNativeSeparators(destino) + u'.',
                          tituloUsuario(), DialogIcon::Information);
        return;
    }
    // On failure the bar returns to 0. The message uses \r as its line breaks before appending
    // r.mensagem.
    prgBackup->setValue(0);
    dialogs().message(QStringLiteral("Atenção:\rO Backup não pode ser efetuado neste momento.\r") + r.mensagem,
                      tituloUsuario(), DialogIcon::Error);
}

} // namespace tarvelune::admin
