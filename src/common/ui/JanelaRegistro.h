#pragma once
#include "common/ui/AlteracoesPendentes.h"

#include <QFlags>
#include <QWidget>

class QHBoxLayout;
class QPushButton;

namespace tarvelune {

// A window that edits the records of a register one at a time: a window of
// its own with only the close button in its frame; the buttons Gravar,
// Excluir, Limpar and Sair, Sair closing it as the frame's button does; the
// write permission of the user's group for it; and, as its options say, the
// question before closing while something typed was not saved, its place
// when it first shows and Escape. A window builds its fields, places the row
// of buttons (montarBotoes) and says what Gravar, Excluir and Limpar do.
// For a group that may only read the window, the writing buttons are disabled.
class JanelaRegistro : public QWidget {
    Q_OBJECT
public:
    enum class Opcao {
        // Closing while temAlteracoes() asks first ("A tela ... tem
        // alterações não gravadas. Deseja fechá-la sem gravar?"); No keeps
        // the window open.
        PerguntarAoFechar = 0x1,
        // The first show centres the window (its sub-window inside the main window).
        Centralizar = 0x2,
        // Escape that no field took closes the window, as Sair does.
        EscapeSai = 0x4,
    };
    Q_DECLARE_FLAGS(Opcoes, Opcao)

    QPushButton* btnGravar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    // The write permission the window's saves and deletions run under: the
    // flag of the user's group for this window.
    virtual int permissao() const;
    // The user's group may only read this window: Gravar and Excluir (and the
    // writing buttons of the window's parts) stay disabled, so nothing asks a
    // question whose answer cannot be carried out.
    bool somenteLeitura() const;
    // Whether the fields hold something typed since the record was loaded,
    // cleared or saved; by default what alteracoes() sees.
    virtual bool temAlteracoes() const;

public slots:
    virtual void btnGravar_Click() = 0;
    virtual void btnExcluir_Click() = 0;
    virtual void btnLimpar_Click() = 0;
    // Closes the window (after the question, when something was not saved).
    void btnSair_Click();

protected:
    JanelaRegistro(const QString& nome, const QString& titulo, Opcoes opcoes, QWidget* parent);

    // Gravar, Excluir, Limpar and Sair made in `pai` in this order (the order
    // Tab visits them) and wired to the slots above, at the right of the row
    // returned for the window's layout.
    QHBoxLayout* montarBotoes(QWidget* pai);

    // The fields whose changes count (the whole window unless the window
    // names its parts); guardar() after a load, a clear or a save.
    AlteracoesPendentes& alteracoes() { return m_alteracoes; }

    // Runs once, the first time the window shows (after it was centred, when
    // it is to be).
    virtual void aoMostrarPrimeiraVez() {}

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void aplicarPermissao();

    Opcoes m_opcoes;
    AlteracoesPendentes m_alteracoes{this};
    bool m_mostrada = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(JanelaRegistro::Opcoes)

} // namespace tarvelune
