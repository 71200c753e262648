#pragma once
#include "common/session/Session.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace tarvelune {

class PainelServidor;

// "Configuração de Base de Dados": where the program's database is, the
// embedded database (a file on this computer, chosen or created here) or a
// PostgreSQL server (its address, database, user and password, tested here,
// its tables created here), written as a new configuration file. Gravar
// writes it and the program ends; after creating a database it says the
// program will start again, and starts it again.
class frmConBD : public QDialog {
    Q_OBJECT
public:
    explicit frmConBD(QWidget* parent = nullptr);

    // The configuration file the window writes.
    void setConfigPath(const QString& path) { m_configPath = path; }
    // The database file name the window expects (by the executable's name).
    void setExpectedFileName(const QString& fileName) { m_expectedFile = fileName; }
    // Where the choosers start (made for them when missing, removed again
    // when nothing was put there): by default newDatabaseFolder().
    void setPastaProposta(const QString& pasta) { m_pastaProposta = pasta; }
    // Why the configuration in use did not lead to a database (empty: none).
    void setMotivo(const QString& motivo);
    // Shows the configuration that did not work, to be corrected (a server's
    // values in their fields, the server chosen).
    void mostrarConfiguracao(const ConfigValues& config);

    QLabel* lblMotivo = nullptr;
    QButtonGroup* optConexao = nullptr; // 0 embedded, 1 server
    QRadioButton* optEmbutida = nullptr;
    QRadioButton* optServidor = nullptr;
    QStackedWidget* pilhaConexao = nullptr;
    QLabel* panDataFutura = nullptr;
    QPushButton* btnSelecionarArquivo = nullptr;
    PainelServidor* panServidor = nullptr;
    QPushButton* btnCriarBase = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnSair = nullptr;

public slots:
    void btnSelecionarArquivo_Click();
    // Creates a new company database (a file in a chosen folder, or the tables
    // on the server), writes the configuration for it and starts again.
    void btnCriarBase_Click();
    void btnTestar_Click();
    void btnGravar_Click();
    void btnSair_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool servidor() const;
    // The server fields are usable; otherwise says why and puts the cursor there.
    bool servidorInformado();
    void criarBaseArquivoNova();
    void criarBaseNoServidor();
    // Writes the configuration file; false (after telling why) when it could not.
    bool gravarConfiguracao(const QString& texto);
    void iniciarNovamente();

    QString m_configPath;
    QString m_expectedFile;
    QString m_pastaProposta;
};

} // namespace tarvelune
