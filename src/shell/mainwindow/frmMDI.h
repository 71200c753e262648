#pragma once
#include "common/ui/WindowRegistry.h"
#include "shell/mainwindow/MenuCatalog.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSet>

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMenu;
class QStatusBar;
class QTimer;
class QToolBar;

namespace tarvelune {

class StatusLabel;

// The main window: menus and toolbar from which every function is reached,
// the operational unit the user works in, the status bar, and the work area
// in which the other windows open as child windows. Closing it ends the program.
class frmMDI : public QMainWindow, public WindowHost {
    Q_OBJECT
public:
    explicit frmMDI(QWidget* parent = nullptr);
    ~frmMDI() override;

    // The loading: company parameters on first start, the unit list, the
    // experience window, the menus for the company's activities, the status
    // bar and the caption. False when it ended the program (no unit for the
    // user's group, or the user left the experience window): the window is
    // then not to be shown.
    bool msCarregar();
    // Whether msCarregar put the window where this user left it last time.
    bool lugarRestaurado() const { return m_lugarRestaurado; }

    QMdiArea* mdiArea = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QComboBox* cmbUnidade = nullptr;
    QStatusBar* barStatus = nullptr;
    QTimer* Timer2 = nullptr;

    // Status-bar panels 1 (messages) to 4 (date and time).
    QLabel* painel(int numero) const;
    // A menu entry, menu, separator or toolbar button by its key.
    QAction* acao(const QString& chave) const;

    // Opens what the menu entry (or the button's entry) opens.
    void abrirEntrada(const QString& chave);
    // Entries are enabled while their window is registered and not open in
    // another mode than theirs; refreshed each time a menu opens and each
    // time a child window opens or closes.
    void atualizarEntradas();

    // WindowHost: child windows go into the work area.
    void showWindow(const QString& name, QWidget* window) override;
    QWidget* modalParent() override { return this; }
    bool fecharJanelas() override;

public slots:
    void Timer2_Timer();
    void cmbUnidade_Click(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_lugarRestaurado = false;
    void montarMenus();
    void atualizarTeclasDoMenu();
    QMenu* montarMenu(QMenu* menu, const QList<EntradaMenu>& itens);
    void montarBarra();
    void montarStatus();
    void aplicarVisibilidade();
    void atualizarDataHora();
    void encerrar(const QString& mensagem);
    void abrirModalNaCarga(const QString& janela, const QVariant& parametros = {});
    // The entry's window is open in another mode, or open at all for an
    // entry of a window that is opened once at a time.
    bool abertaEmOutroModo(const EntradaMenu& entrada) const;

    QHash<QString, QAction*> m_acoes;
    QHash<QAction*, QString> m_janelaDaAcao;
    QHash<QAction*, QString> m_entradaDaAcao;           // the menu entry an action (or button) stands for
    QList<QPair<QString, QPointer<QWidget>>> m_abertas; // child windows by registry name
    QSet<QString> m_ocultas;
    QLabel* m_paineis[4] = {};
    std::unique_ptr<StatusLabel> m_status;
    QPointer<QMdiSubWindow> m_janelaDaMensagem; // the window in front when the status line was last cleared
    int m_unidadeAnterior = -1;
    bool m_saudacaoFeita = false;
    bool m_encerrando = false;
};

} // namespace tarvelune
