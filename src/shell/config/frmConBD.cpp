/*
 * Builds the database configuration dialog. A pair of radio buttons switches a stacked widget
 * between the embedded-file page and the server panel, and the buttons choose a file, test the
 * server, create a new database or write the configuration. Each path first turns the chosen
 * connection into configuration text, refusing with a message when it cannot, and only then writes
 * that text to m_configPath through gravarConfiguracao. Creating a database runs frmNovaBase for
 * the company data, creates the file or the tables under a wait cursor, writes the configuration
 * and restarts the program. Folders made for the choosers live in a PastasNovas that lasts only as
 * long as one click handler.
 */
#include "shell/config/frmConBD.h"

#include "admin/company/ReinicioPrograma.h"
#include "common/ui/Botao.h"
#include "common/ui/NomesJanelas.h"
#include "platform/db/SqliteFileCheck.h"
#include "platform/ui/Dialogs.h"
#include "shell/config/ArquivoBase.h"
#include "shell/config/ConfigFile.h"
#include "shell/config/Connection.h"
#include "shell/config/NewDatabaseSetup.h"
#include "shell/config/PainelServidor.h"
#include "shell/config/PastasNovas.h"
#include "shell/config/TesteConexao.h"
#include "shell/config/frmNovaBase.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tarvelune {

namespace {

const char* const kTitulo = "Configuração de Base de Dados";

// These values are both the button-group ids and the stacked widget's page indices. The idToggled
// handler passes one as the other, so the two orders must stay the same.
enum Conexao { kEmbutida = 0, kServidor = 1 };

void informar(const QString& texto, DialogIcon icone = DialogIcon::Information)
{
    dialogs().message(texto, QString::fromUtf8(kTitulo), icone);
}

// The pointer shows the hourglass while the engine works.
class Espera {
public:
    // The constructor and destructor pair the override-cursor push and pop. A block holding an
    // Espera therefore restores the pointer however it ends, an early return included.
    Espera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Espera() { QApplication::restoreOverrideCursor(); }
    // A copy would pop the cursor a second time, so copying is deleted.
    Espera(const Espera&) = delete;
    Espera& operator=(const Espera&) = delete;
};

} // namespace

frmConBD::frmConBD(QWidget* parent)
    : QDialog(parent)
    , m_configPath(configFilePath())
    , m_expectedFile(expectedDatabaseFileName())
    , m_pastaProposta(newDatabaseFolder())
{
    setObjectName(janelas::frmConBD);
    setWindowTitle(QString::fromUtf8(kTitulo));

    lblMotivo = new QLabel(this);
    lblMotivo->setObjectName(QStringLiteral("lblMotivo"));
    // Plain text, so a reason that contains markup characters is shown literally.
    lblMotivo->setTextFormat(Qt::PlainText);
    lblMotivo->setWordWrap(true);
    lblMotivo->setStyleSheet(QStringLiteral("color: rgb(244, 1, 0);"));
    // Stays hidden until setMotivo receives a non-empty reason.
    lblMotivo->hide();

    auto* fraTipo = new QGroupBox(QStringLiteral("Tipo de Conexão"), this);
    fraTipo->setObjectName(QStringLiteral("fraTipoConexao"));
    optEmbutida = new QRadioButton(QStringLiteral("&Base de dados neste computador"), fraTipo);
    optEmbutida->setObjectName(QStringLiteral("optConexao_0"));
    optServidor = new QRadioButton(QStringLiteral("Servidor &PostgreSQL"), fraTipo);
    optServidor->setObjectName(QStringLiteral("optConexao_1"));
    optConexao = new QButtonGroup(this);
    optConexao->setObjectName(QStringLiteral("optConexao"));
    optConexao->addButton(optEmbutida, kEmbutida);
    optConexao->addButton(optServidor, kServidor);
    auto* linhaTipo = new QHBoxLayout(fraTipo);
    linhaTipo->addWidget(optEmbutida);
    linhaTipo->addWidget(optServidor);
    linhaTipo->addStretch();

    // The embedded database: its file.
    auto* paginaArquivo = new QWidget(this);
    paginaArquivo->setObjectName(QStringLiteral("pagArquivo"));
    auto* lblArquivo = new QLabel(QStringLiteral("Arquivo de Base de Dados"), paginaArquivo);
    panDataFutura = new QLabel(paginaArquivo);
    panDataFutura->setObjectName(QStringLiteral("panDataFutura"));
    panDataFutura->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panDataFutura->setAlignment(Qt::AlignCenter);
    panDataFutura->setMinimumWidth(360);
    btnSelecionarArquivo =
        novoBotao(QStringLiteral("btnSelecionarArquivo"), QStringLiteral("&Selecionar Arquivo"), paginaArquivo);
    auto* corpoArquivo = new QVBoxLayout(paginaArquivo);
    corpoArquivo->setContentsMargins(0, 0, 0, 0);
    auto* linhaArquivo = new QHBoxLayout;
    linhaArquivo->addWidget(lblArquivo);
    linhaArquivo->addWidget(panDataFutura, 1);
    corpoArquivo->addLayout(linhaArquivo);
    auto* linhaSelecionar = new QHBoxLayout;
    linhaSelecionar->addStretch();
    linhaSelecionar->addWidget(btnSelecionarArquivo);
    corpoArquivo->addLayout(linhaSelecionar);
    corpoArquivo->addStretch();

    // The server.
    panServidor = new PainelServidor(this);

    pilhaConexao = new QStackedWidget(this);
    pilhaConexao->setObjectName(QStringLiteral("pilhaConexao"));
    // Inserting into an empty stack at kEmbutida and then at kServidor gives the pages indices 0
    // and 1, matching the button ids.
    pilhaConexao->insertWidget(kEmbutida, paginaArquivo);
    pilhaConexao->insertWidget(kServidor, panServidor);
    auto* fraDados = new QGroupBox(this);
    fraDados->setObjectName(QStringLiteral("fraDadosConexao"));
    auto* corpoDados = new QVBoxLayout(fraDados);
    corpoDados->addWidget(pilhaConexao);

    btnCriarBase = novoBotao(QStringLiteral("btnCriarBase"), QStringLiteral("&Criar Nova Base de Dados"), this);
    btnGravar = novoBotao(QStringLiteral("btnGravar"), QStringLiteral("&Gravar"), this);
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnCriarBase);
    botoes->addStretch();
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnSair);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMotivo);
    layout->addWidget(fraTipo);
    layout->addWidget(fraDados, 1);
    layout->addLayout(botoes);

    connect(optConexao, &QButtonGroup::idToggled, this, [this](int id, bool marcado) {
        // idToggled also fires for the button being unchecked. Only the newly checked one acts
        // here.
        if (!marcado)
            return;
        pilhaConexao->setCurrentIndex(id);
        // Gravar is the default button only on the file page.
        btnGravar->setDefault(id == kEmbutida);
        // Focus moves to the server field only once the dialog is visible. The toggle also fires
        // inside the constructor, before the dialog is shown.
        if (id == kServidor && isVisible())
            panServidor->txtServidor->setFocus();
    });
    connect(btnSelecionarArquivo, &QPushButton::clicked, this, &frmConBD::btnSelecionarArquivo_Click);
    connect(panServidor->btnTestar, &QPushButton::clicked, this, &frmConBD::btnTestar_Click);
    connect(btnCriarBase, &QPushButton::clicked, this, &frmConBD::btnCriarBase_Click);
    connect(btnGravar, &QPushButton::clicked, this, &frmConBD::btnGravar_Click);
    connect(btnSair, &QPushButton::clicked, this, &frmConBD::btnSair_Click);

    // Checking the embedded button first shows page 0. mostrarConfiguracao may then switch to the
    // server when the session's configuration names PostgreSQL.
    optEmbutida->setChecked(true);
    mostrarConfiguracao(sessao().config);
}

void frmConBD::setMotivo(const QString& motivo)
{
    lblMotivo->setText(motivo);
    lblMotivo->setVisible(!motivo.isEmpty());
}

void frmConBD::mostrarConfiguracao(const ConfigValues& config)
{
    panServidor->mostrar(config);
    // Only a PostgreSQL dialect changes the choice; any other value leaves the current button
    // checked. The server panel is filled in either case.
    if (dialectFromName(config.tipoAcesso) == Dialect::PostgreSql)
        optServidor->setChecked(true);
}

bool frmConBD::servidor() const
{
    return optConexao->checkedId() == kServidor;
}

void frmConBD::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        const int left = area.left() + (area.width() - width()) / 2;
        // The window is centred horizontally. Vertically it takes 0.8 of the centred offset, and
        // std::max keeps it from rising above the area's top. Example: area top 0 and height 800
        // with a 400-high dialog gives a centred top of 200, times 0.8, so 160.
        const int top = area.top() + static_cast<int>(0.8 * (area.height() / 2.0 - height() / 2.0));
        move(left, std::max(area.top(), top));
    }
}

bool frmConBD::servidorInformado()
{
    QString motivo;
    // A non-null field means the panel refused a value and filled motivo with the reason.
    if (QLineEdit* campo = panServidor->campoRecusado(motivo)) {
        informar(motivo);
        campo->setFocus();
        return false;
    }
    return true;
}

void frmConBD::btnSelecionarArquivo_Click()
{
    const QString stem = QFileInfo(m_expectedFile).completeBaseName();
    const QString suffix = QFileInfo(m_expectedFile).suffix();
    // Example: with m_expectedFile "dados.db", stem is "dados", suffix is "db", and the filter is
    // "dados*.db (dados*.db);;*.db (*.db)". The first filter lists files starting with the stem;
    // the second lists any file with the suffix.
    const QString filter = QStringLiteral("%1*.%2 (%1*.%2);;*.%2 (*.%2)").arg(stem, suffix);
    // The proposed folder is made so the chooser can start in it. When pastas goes out of scope at
    // the end of this handler, the folders it made that are still empty are removed.
    PastasNovas pastas;
    const QString chosen =
        dialogs().openFileName(QStringLiteral("Arquivo de Base de Dados"), pastas.criar(m_pastaProposta), filter);
    // A cancelled chooser returns an empty name and leaves the current path shown.
    if (!chosen.isEmpty())
        panDataFutura->setText(chosen);
}

void frmConBD::btnTestar_Click()
{
    if (!servidorInformado())
        return;
    TesteConexao teste;
    {
        Espera espera;
        // Tests the values typed in the panel, not the configuration the session holds.
        teste = testarConexao(panServidor->valores());
    }
    informar(teste.mensagem, teste.conectou ? DialogIcon::Information : DialogIcon::Error);
}

void frmConBD::btnCriarBase_Click()
{
    if (servidor())
        criarBaseNoServidor();
    else
        criarBaseArquivoNova();
}

void frmConBD::criarBaseArquivoNova()
{
    // Whatever was made for it and stays empty goes when this ends without a database.
    PastasNovas pastas;
    const QString pasta =
        dialogs().folderName(QStringLiteral("Pasta da Nova Base de Dados"), pastas.criar(m_pastaProposta));
    if (pasta.isEmpty())
        return;
    // This is the path the new file would take. Its state decides whether creation may go on.
    const QString existente = QDir(pasta).filePath(m_expectedFile);
    const SqliteFileState estado = examineSqliteFile(existente).state;
    // An existing complete database is never overwritten here; the user is pointed to select it
    // instead.
    if (estado == SqliteFileState::Complete) {
        informar(QStringLiteral("Já existe uma base de dados em ") + existente
                 + QStringLiteral("; selecione-a ou escolha outra pasta."));
        return;
    }
    // What an interrupted creation left is replaced; anything else is not.
    if (!isReplaceableLeftover(estado)) {
        informar(mensagemArquivoBase(existente, estado) + QStringLiteral(" Escolha outra pasta."), DialogIcon::Error);
        return;
    }
    // A non-empty text names why the folder cannot hold the new database.
    if (const QString problema = problemaPastaNovaBase(pasta); !problema.isEmpty()) {
        informar(problema, DialogIcon::Error);
        return;
    }
    // The configuration text is built before the company dialog, from the folder's absolute path.
    const QString configuracao = textoConfiguracaoArquivo(QDir(pasta).absolutePath());
    frmNovaBase dados(this);
    if (dados.exec() != QDialog::Accepted)
        return;
    // A typed folder that does not exist is made through pastas. A failed creation then removes it
    // again while it is still empty.
    if (!QFileInfo::exists(pasta))
        pastas.criar(pasta);
    NovaBaseResultado resultado;
    {
        Espera espera;
        // The configuration is written here, where the program looks for it.
        resultado = criarBaseArquivo(pasta, dados.empresa(), false, m_expectedFile);
    }
    // On failure the message from the creation step is shown, and pastas cleans up whatever
    // folders are still empty.
    if (!resultado.ok) {
        informar(resultado.mensagem, DialogIcon::Error);
        return;
    }
    // The panel shows the new file, so the path is still in view if the configuration cannot be
    // written and the dialog stays open.
    panDataFutura->setText(resultado.arquivo);
    // The program restarts only when the configuration was written. Otherwise gravarConfiguracao
    // has already said why.
    if (gravarConfiguracao(configuracao))
        iniciarNovamente();
}

void frmConBD::criarBaseNoServidor()
{
    if (!servidorInformado())
        return;
    const ConfigValues config = panServidor->valores();
    QString recusa;
    // An empty result means the configuration was refused and recusa holds the reason. It is
    // checked before the company dialog, so a refused configuration never reaches creation.
    const QString configuracao = textoConfiguracaoServidor(config, recusa);
    if (configuracao.isEmpty()) {
        informar(recusa, DialogIcon::Error);
        return;
    }
    frmNovaBase dados(this);
    if (dados.exec() != QDialog::Accepted)
        return;
    NovaBaseResultado resultado;
    {
        Espera espera;
        resultado = criarBaseServidor(config, dados.empresa());
    }
    if (!resultado.ok) {
        informar(resultado.mensagem, DialogIcon::Error);
        return;
    }
    if (gravarConfiguracao(configuracao))
        iniciarNovamente();
}

void frmConBD::iniciarNovamente()
{
    // The message box is modal and comes first. Only after it closes does the dialog accept and
    // the program restart.
    informar(QStringLiteral("Base de dados criada com êxito. O Zelvarin ") + QString::fromLatin1(Session::tituloSistemaPadrao)
             + QStringLiteral(" será iniciado novamente para utilizá-la."));
    accept();
    admin::reiniciarPrograma();
}

bool frmConBD::gravarConfiguracao(const QString& texto)
{
    // Makes the configuration file's folder and any missing parents. The mkpath result is not
    // checked; only the write's result decides success.
    QDir().mkpath(QFileInfo(m_configPath).absolutePath());
    if (gravarArquivoConfiguracao(m_configPath, texto))
        return true;
    informar(QStringLiteral("Não foi possível gravar o arquivo de configurações ") + m_configPath + QStringLiteral("."),
             DialogIcon::Error);
    return false;
}

void frmConBD::btnGravar_Click()
{
    QString texto;
    if (servidor()) {
        if (!servidorInformado())
            return;
        const ConfigValues config = panServidor->valores();
        QString recusa;
        texto = textoConfiguracaoServidor(config, recusa);
        if (texto.isEmpty()) {
            informar(recusa, DialogIcon::Error);
            return;
        }
        // A server that cannot be reached now is written only when the user says so.
        TesteConexao teste;
        {
            Espera espera;
            teste = testarConexao(config);
        }
        // Without a connection, the question defaults to No, and only Yes writes anyway. A server
        // that connects but has no tables yet is written without asking.
        if (!teste.conectou
            && !dialogs().ask(teste.mensagem + QStringLiteral(" Gravar a configuração assim mesmo ?"),
                              QString::fromUtf8(kTitulo), DialogAnswer::No))
            return;
    } else {
        const QString chosen = panDataFutura->text().trimmed();
        // The folder is taken as it is: file names are case-sensitive here, so the
        // path is not turned to upper case, and a file of another name is not taken.
        if (chosen.isEmpty() || QFileInfo(chosen).fileName().compare(m_expectedFile, Qt::CaseInsensitive) != 0) {
            informar(QStringLiteral("Selecione o Arquivo de Base de Dados chamado ") + m_expectedFile
                     + QStringLiteral("."));
            return;
        }
        const QString folder = QFileInfo(chosen).absolutePath();
        // An empty text means no configuration could be made for this folder;
        // mensagemPastaSemConfiguracao explains why.
        texto = textoConfiguracaoArquivo(folder);
        if (texto.isEmpty()) {
            informar(mensagemPastaSemConfiguracao(folder), DialogIcon::Error);
            return;
        }
    }
    if (!gravarConfiguracao(texto))
        return;
    informar(QStringLiteral("Configuração gravada com êxito."));
    // The dialog is accepted only after the configuration was written and the success message was
    // shown.
    accept();
}

void frmConBD::btnSair_Click()
{
    // Closes without writing anything.
    reject();
}

} // namespace tarvelune
