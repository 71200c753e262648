#include "shell/config/frmConBD.h"

#include "common/ui/NomesJanelas.h"
#include "platform/ui/Dialogs.h"
#include "platform/db/SqliteFileCheck.h"
#include "shell/config/ArquivoBase.h"
#include "shell/config/ConfigFile.h"
#include "shell/config/Connection.h"
#include "shell/config/NewDatabaseSetup.h"
#include "shell/config/PastasNovas.h"
#include "shell/config/frmNovaBase.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QScreen>
#include <QVBoxLayout>

namespace tarvelune {

namespace {

const char* const kTitulo = "Configuração de Base de Dados";

} // namespace

frmConBD::frmConBD(QWidget* parent)
    : QDialog(parent)
    , m_configPath(configFilePath())
    , m_expectedFile(expectedDatabaseFileName())
    , m_pastaProposta(newDatabaseFolder())
{
    setObjectName(janelas::frmConBD);
    setWindowTitle(QString::fromUtf8(kTitulo));

    auto* frame = new QGroupBox(QStringLiteral("Tipo de Conexão"), this);
    auto* frameLayout = new QHBoxLayout(frame);
    optConexao = new QButtonGroup(this);
    optConexao->setObjectName(QStringLiteral("optConexao"));
    const struct { const char* caption; int index; bool enabled; } options[] = {
        {"Access", 0, true}, {"SQL Server", 1, false}, {"Oracle", 3, false}};
    for (const auto& option : options) {
        auto* button = new QRadioButton(QString::fromUtf8(option.caption), frame);
        button->setObjectName(QStringLiteral("optConexao_%1").arg(option.index));
        button->setEnabled(option.enabled);
        button->setChecked(option.index == 0);
        optConexao->addButton(button, option.index);
        frameLayout->addWidget(button);
    }

    auto* fileLabel = new QLabel(QStringLiteral("Arquivo de Base de Dados"), this);
    panDataFutura = new QLabel(this);
    panDataFutura->setObjectName(QStringLiteral("panDataFutura"));
    panDataFutura->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panDataFutura->setAlignment(Qt::AlignCenter);
    panDataFutura->setMinimumWidth(360);

    btnSelecionarArquivo = new QPushButton(QStringLiteral("&Selecionar Arquivo"), this);
    btnSelecionarArquivo->setObjectName(QStringLiteral("btnSelecionarArquivo"));
    btnCriarBase = new QPushButton(QStringLiteral("Criar Nova Base de Dados"), this);
    btnCriarBase->setObjectName(QStringLiteral("btnCriarBase"));
    btnGravar = new QPushButton(QStringLiteral("&Gravar"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(panDataFutura, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnSelecionarArquivo);
    buttons->addWidget(btnCriarBase);
    buttons->addStretch();
    buttons->addWidget(btnGravar);
    buttons->addWidget(btnSair);
    lblMotivo = new QLabel(this);
    lblMotivo->setObjectName(QStringLiteral("lblMotivo"));
    lblMotivo->setTextFormat(Qt::PlainText);
    lblMotivo->setWordWrap(true);
    lblMotivo->setStyleSheet(QStringLiteral("color: rgb(244, 1, 0);"));
    lblMotivo->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMotivo);
    layout->addWidget(frame);
    layout->addLayout(fileRow);
    layout->addLayout(buttons);

    connect(btnSelecionarArquivo, &QPushButton::clicked, this, &frmConBD::btnSelecionarArquivo_Click);
    connect(btnCriarBase, &QPushButton::clicked, this, &frmConBD::btnCriarBase_Click);
    connect(btnGravar, &QPushButton::clicked, this, &frmConBD::btnGravar_Click);
    connect(btnSair, &QPushButton::clicked, this, &frmConBD::btnSair_Click);
}

void frmConBD::setMotivo(const QString& motivo)
{
    lblMotivo->setText(motivo);
    lblMotivo->setVisible(!motivo.isEmpty());
}

void frmConBD::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        const int left = area.left() + (area.width() - width()) / 2;
        const int top = area.top() + static_cast<int>(0.8 * (area.height() / 2.0 - height() / 2.0));
        move(left, std::max(area.top(), top));
    }
}

void frmConBD::btnSelecionarArquivo_Click()
{
    const QString stem = QFileInfo(m_expectedFile).completeBaseName();
    const QString suffix = QFileInfo(m_expectedFile).suffix();
    const QString filter = QStringLiteral("%1*.%2 (%1*.%2);;*.%2 (*.%2)").arg(stem, suffix);
    PastasNovas pastas;
    const QString chosen =
        dialogs().openFileName(QStringLiteral("Arquivo de Base de Dados"), pastas.criar(m_pastaProposta), filter);
    if (!chosen.isEmpty())
        panDataFutura->setText(chosen);
}

void frmConBD::btnCriarBase_Click()
{
    // Whatever was made for it and stays empty goes when this ends without a database.
    PastasNovas pastas;
    const QString pasta =
        dialogs().folderName(QStringLiteral("Pasta da Nova Base de Dados"), pastas.criar(m_pastaProposta));
    if (pasta.isEmpty())
        return;
    const QString existente = QDir(pasta).filePath(m_expectedFile);
    const SqliteFileState estado = examineSqliteFile(existente).state;
    if (estado == SqliteFileState::Complete) {
        dialogs().message(QStringLiteral("Já existe uma base de dados em ") + existente
                              + QStringLiteral("; selecione-a ou escolha outra pasta."),
                          QString::fromUtf8(kTitulo), DialogIcon::Information);
        return;
    }
    // What an interrupted creation left is replaced; anything else is not.
    if (!isReplaceableLeftover(estado)) {
        dialogs().message(mensagemArquivoBase(existente, estado) + QStringLiteral(" Escolha outra pasta."),
                          QString::fromUtf8(kTitulo), DialogIcon::Error);
        return;
    }
    frmNovaBase dados(this);
    if (dados.exec() != QDialog::Accepted)
        return;
    if (!QFileInfo::exists(pasta))
        pastas.criar(pasta);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The configuration is written by "Gravar", where the program looks for it.
    const NovaBaseResultado resultado = criarBaseArquivo(pasta, dados.empresa(), false, m_expectedFile);
    QApplication::restoreOverrideCursor();
    if (!resultado.ok) {
        dialogs().message(resultado.mensagem, QString::fromUtf8(kTitulo), DialogIcon::Error);
        return;
    }
    panDataFutura->setText(resultado.arquivo);
    dialogs().message(QStringLiteral("Base de dados criada com êxito. Clique em Gravar para utilizá-la."),
                      QString::fromUtf8(kTitulo), DialogIcon::Information);
}

void frmConBD::btnGravar_Click()
{
    const QString chosen = panDataFutura->text().trimmed();
    // The folder is taken as it is: file names are case-sensitive here, so the
    // path is not turned to upper case, and a file of another name is not taken.
    if (chosen.isEmpty() || QFileInfo(chosen).fileName().compare(m_expectedFile, Qt::CaseInsensitive) != 0) {
        dialogs().message(QStringLiteral("Selecione o Arquivo de Base de Dados chamado ") + m_expectedFile
                              + QStringLiteral("."),
                          QString::fromUtf8(kTitulo), DialogIcon::Information);
        return;
    }
    const QString folder = QFileInfo(chosen).absolutePath();
    const QString text = textoConfiguracaoArquivo(folder);
    if (text.isEmpty()) {
        dialogs().message(mensagemPastaSemConfiguracao(folder), QString::fromUtf8(kTitulo), DialogIcon::Error);
        return;
    }
    QDir().mkpath(QFileInfo(m_configPath).absolutePath());
    QSaveFile file(m_configPath);
    if (!file.open(QIODevice::WriteOnly)) {
        dialogs().message(QStringLiteral("Não foi possível gravar o arquivo de configurações ") + m_configPath
                              + QStringLiteral("."),
                          QString::fromUtf8(kTitulo), DialogIcon::Error);
        return;
    }
    file.write(text.toUtf8());
    if (!file.commit()) {
        dialogs().message(QStringLiteral("Não foi possível gravar o arquivo de configurações ") + m_configPath
                              + QStringLiteral("."),
                          QString::fromUtf8(kTitulo), DialogIcon::Error);
        return;
    }
    dialogs().message(QStringLiteral("Configuração gravada com êxito."), QString::fromUtf8(kTitulo),
                      DialogIcon::Information);
    accept();
}

void frmConBD::btnSair_Click()
{
    reject();
}

} // namespace tarvelune
