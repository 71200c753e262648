#pragma once
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace tarvelune {

// " Acesso ao Sistema": the login. A successful login fills the user's part
// of the session and opens the main window; leaving the window without
// logging in closes the connection and ends the program.
class frmfire : public QWidget {
    Q_OBJECT
public:
    explicit frmfire(QWidget* parent = nullptr);

    QGroupBox* fraAcesso = nullptr;
    QLabel* lblNome = nullptr;
    QLabel* lblSenha = nullptr;
    QLineEdit* txt_nome = nullptr;
    QLineEdit* txt_senha = nullptr;
    QPushButton* btn_conf = nullptr;
    QPushButton* btn_sai = nullptr;

    // Running while "Entrar" waits after repeated failures.
    QTimer* espera() const { return m_espera; }

    // "N" until a login succeeds, "S" after.
    const QString& logado() const { return m_logado; }

public slots:
    // Offers the name last used on this workstation and places the focus;
    // runs each time the window becomes active.
    void Form_Activate();
    void btn_conf_Click();
    void btn_sai_Click();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void recusar(const QString& mensagem, QLineEdit* foco, bool limparSenha);
    void aguardarNovaTentativa(int espera);

    QString m_logado = QStringLiteral("N");
    QTimer* m_espera = nullptr; // the wait after repeated failures
    bool m_carregado = false;
    // A box of this window takes the activation away and gives it back: that
    // return is not the window becoming active again.
    bool m_emMensagem = false;
    bool m_voltaDeMensagem = false;
};

} // namespace tarvelune
