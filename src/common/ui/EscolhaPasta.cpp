/*
 * A folder picker: a list of mounted volumes plus the home folder, a tree of folders under it, and
 * a label showing the chosen path. Every change of folder goes through escolherPasta, whether it
 * comes from the tree's current item, from a drive choice or from a direct call. escolherPasta
 * stores the cleaned path, shows it, moves the tree to it and emits pastaMudou.
 */
#include "common/ui/EscolhaPasta.h"

#include "common/messages/UserMessages.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

namespace tarvelune {

EscolhaPasta::EscolhaPasta(QWidget* parent)
    : QWidget(parent)
{
    auto* dentro = new QVBoxLayout(this);
    dentro->setContentsMargins(0, 0, 0, 0);
    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    // Skips volumes that are invalid, not ready, or under /proc, /sys, /dev or /run. The raw root
    // path is kept as item data and shown with native separators, and a root already listed under
    // that data is not added twice.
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
    // With an empty root path, the model lists from the top of the file system.
    m_pastas->setRootPath(QString());
    Dir1 = new QTreeView(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setModel(m_pastas);
    // Only the name column stays; the size, type and date columns are hidden.
    for (int c = 1; c < m_pastas->columnCount(); ++c)
        Dir1->hideColumn(c);
    Dir1->header()->hide();
    Dir1->setMinimumSize(360, 240);
    dentro->addWidget(Dir1);

    panCaminho = new QLabel(this);
    panCaminho->setObjectName(QStringLiteral("panCaminho"));
    panCaminho->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panCaminho->setAlignment(Qt::AlignCenter);
    panCaminho->setStyleSheet(QStringLiteral("color: blue;"));
    panCaminho->setWordWrap(true);
    dentro->addWidget(panCaminho);

    connect(Drive1, &QComboBox::activated, this, &EscolhaPasta::Drive1_Change);
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& atual) {
        if (atual.isValid())
            escolherPasta(m_pastas->filePath(atual));
    });
    // The folder list starts at the process's current folder.
    escolherPasta(QDir::currentPath());
}

void EscolhaPasta::escolherPasta(const QString& pasta)
{
    m_pasta = QDir::cleanPath(pasta);
    panCaminho->setText(QDir::toNativeSeparators(m_pasta));
    const QModelIndex indice = m_pastas->index(m_pasta);
    // The current-index check ends the loop. Setting the tree's current item fires currentChanged,
    // which calls escolherPasta again with the same path; on that second call the indices match
    // and nothing more is set.
    if (indice.isValid() && Dir1->currentIndex() != indice) {
        Dir1->setCurrentIndex(indice);
        Dir1->scrollTo(indice);
    }
    emit pastaMudou(m_pasta);
}

void EscolhaPasta::Drive1_Change(int indice)
{
    const QString raiz = Drive1->itemData(indice).toString();
    const QDir volume(raiz);
    // For a missing or unreadable volume, the error box is shown and the chosen folder stays as it
    // was.
    if (!volume.exists() || !volume.isReadable()) {
        dialogs().message(QStringLiteral("Drive não acessível."), tituloUsuario(), DialogIcon::Error);
        return;
    }
    escolherPasta(raiz);
}

} // namespace tarvelune
