#pragma once
#include <QDialog>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tarvelune {

// "Configuração de Base de Dados": chooses the database file (or creates a new
// one) and writes a new configuration file for it. The program ends after it closes.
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

    QLabel* lblMotivo = nullptr;

    QLabel* panDataFutura = nullptr;
    QPushButton* btnSelecionarArquivo = nullptr;
    QPushButton* btnCriarBase = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnSair = nullptr;
    QButtonGroup* optConexao = nullptr;

public slots:
    void btnSelecionarArquivo_Click();
    // Creates a new company database in a chosen folder and selects its file.
    void btnCriarBase_Click();
    void btnGravar_Click();
    void btnSair_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_configPath;
    QString m_expectedFile;
    QString m_pastaProposta;
};

} // namespace tarvelune
