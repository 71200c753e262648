#pragma once
#include <QWidget>

#include <functional>

class QFrame;
class QLabel;
class QTimer;

namespace tarvelune {

class Database;

// The splash window: does the start-up work while it loads (version gate,
// company data, working day, workstation row), then after five seconds, or at
// once on a key or a click once the load is done, opens the login and closes.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    enum class Resultado {
        Continuar, // the window is shown; the login follows
        Encerrar,  // the program ends (connection already closed)
    };

    static constexpr int kIntervaloAbertura = 5000;

    explicit frmSplash(QWidget* parent = nullptr);

    // Puts the window on screen with its picture, before the configuration,
    // the database driver or anything else of the start is loaded, and
    // returns once it is drawn: the start's work then runs under it.
    void mostrarAbertura();

    // The load, on the open connection: ends the program or shows the window
    // (its labels filled) with its timer running.
    Resultado carregar(Database& database);
    // Shows the window loaded (its labels filled, its timer running) when the
    // load was done beside its drawing and went the plain way (CargaAntecipada).
    void concluirCarga(int versaoBase);

    // How the login window is made; by default a frmfire deleted on close.
    using AberturaLogin = std::function<QWidget*()>;
    void setAberturaLogin(AberturaLogin abertura) { m_aberturaLogin = std::move(abertura); }
    // The login window opened, once it is.
    QWidget* login() const { return m_login; }

    QFrame* fraZelvarin = nullptr;
    QLabel* picVenda = nullptr;
    QLabel* PicBrevantor = nullptr;
    QLabel* picNFe = nullptr;
    QLabel* lblVersao = nullptr;
    QLabel* lblEmpresa = nullptr;
    QTimer* Timer1 = nullptr;

public slots:
    void Timer1_Timer();
    void pic_DblClick();

signals:
    void loginAberto(QWidget* login);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void mostrarEdicao(const QString& tituloSistema);
    void abrirLogin();

    void centralizar();
    void mostrarCarregada(int versaoBase);

    AberturaLogin m_aberturaLogin;
    QWidget* m_login = nullptr;
    bool m_loginAberto = false;
    bool m_desenhada = false;
    bool m_carregada = false; // the load is done: a key or a click opens the login
};

} // namespace tarvelune
