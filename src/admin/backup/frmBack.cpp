#include "admin/backup/frmBack.h"

#include "admin/backup/CopiaBase.h"
#include "admin/ui/ExibirResultado.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowPlacement.h"
#include "platform/system/Clock.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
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

    Drive1 = new QComboBox(moldura);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString raiz = volume.rootPath();
        if (raiz.startsWith(QLatin1String("/proc")) || raiz.startsWith(QLatin1String("/sys"))
            || raiz.startsWith(QLatin1String("/dev")) || raiz.startsWith(QLatin1String("/run")))
            continue;
        if (Drive1->findData(raiz) < 0)
            Drive1->addItem(QDir::toNativeSeparators(raiz), raiz);
    }
    const QString casa = QDir::homePath();
    if (Drive1->findData(casa) < 0)
        Drive1->addItem(QDir::toNativeSeparators(casa), casa);
    dentro->addWidget(Drive1);

    m_pastas = new QFileSystemModel(this);
    m_pastas->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_pastas->setRootPath(QString());
    Dir1 = new QTreeView(moldura);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setModel(m_pastas);
    for (int c = 1; c < m_pastas->columnCount(); ++c)
        Dir1->hideColumn(c);
    Dir1->header()->hide();
    Dir1->setMinimumSize(360, 240);
    dentro->addWidget(Dir1);

    panCaminho = new QLabel(moldura);
    panCaminho->setObjectName(QStringLiteral("panCaminho"));
    panCaminho->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panCaminho->setAlignment(Qt::AlignCenter);
    panCaminho->setStyleSheet(QStringLiteral("color: blue;"));
    panCaminho->setWordWrap(true);
    dentro->addWidget(panCaminho);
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
    btnGravar->setAutoDefault(false);
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setAutoDefault(false);
    botoes->addStretch();
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnSair);
    corpo->addLayout(botoes);

    connect(Drive1, &QComboBox::activated, this, &frmBack::Drive1_Change);
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual) {
                if (atual.isValid())
                    escolherPasta(m_pastas->filePath(atual));
            });
    connect(btnGravar, &QPushButton::clicked, this, &frmBack::btnGravar_Click);
    connect(btnSair, &QPushButton::clicked, this, &frmBack::btnSair_Click);

    // The folder list starts at the process's current folder.
    escolherPasta(QDir::currentPath());
    adjustSize();
    setFixedSize(sizeHint());
    gfCentralizarTela(this);
}

QString frmBack::pastaEscolhida() const
{
    return m_pasta;
}

void frmBack::escolherPasta(const QString& pasta)
{
    m_pasta = QDir::cleanPath(pasta);
    panCaminho->setText(QDir::toNativeSeparators(m_pasta));
    const QModelIndex indice = m_pastas->index(m_pasta);
    if (indice.isValid() && Dir1->currentIndex() != indice) {
        Dir1->setCurrentIndex(indice);
        Dir1->scrollTo(indice);
    }
}

void frmBack::Drive1_Change(int indice)
{
    const QString raiz = Drive1->itemData(indice).toString();
    const QDir volume(raiz);
    if (!volume.exists() || !volume.isReadable()) {
        dialogs().message(QStringLiteral("Drive não acessível."), tituloUsuario(), DialogIcon::Error);
        return;
    }
    escolherPasta(raiz);
}

void frmBack::btnGravar_Click()
{
    if (!confirmar(QStringLiteral("Confirma o Backup da Base de Dados para o local: ") + panCaminho->text()
                   + QStringLiteral(" ?")))
        return;
    QString destino;
    Resultado r;
    {
        Ampulheta ampulheta;
        btnGravar->setEnabled(false);
        btnSair->setEnabled(false);
        prgBackup->setValue(0);
        r = copiarBase(bancoAtual(), m_pasta, sessao().dataJornada, clock().now().time(), &destino,
                       [this](int feitas, int total) {
                           prgBackup->setValue(total > 0 ? feitas * 100 / total : 100);
                           QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                       });
        btnGravar->setEnabled(true);
        btnSair->setEnabled(true);
    }
    if (r.ok()) {
        prgBackup->setValue(100);
        dialogs().message(QStringLiteral("O Backup foi efetuado com sucesso através do Arquivo: ")
                              + QDir::toNativeSeparators(destino) + u'.',
                          tituloUsuario(), DialogIcon::Information);
        return;
    }
    prgBackup->setValue(0);
    dialogs().message(QStringLiteral("Atenção:\rO Backup não pode ser efetuado neste momento.\r") + r.mensagem,
                      tituloUsuario(), DialogIcon::Error);
}

} // namespace tarvelune::admin
