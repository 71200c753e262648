#pragma once
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace tarvelune {

// Whether the user changed what a window shows of its record since it was
// loaded, cleared or saved: the texts, choices and ticks of the fields under
// the given widgets (read-only ones left out), compared with those kept by
// guardar(). Pages that save rows of their own are left out by the window;
// fields that are not part of the record (a simulation) are left out by
// marcarForaDoRegistro().
class AlteracoesPendentes {
public:
    explicit AlteracoesPendentes(QWidget* raiz = nullptr) { definirRaizes({raiz}); }

    void definirRaizes(const QList<QWidget*>& raizes);
    // The record as it stands now counts as unchanged (after a load, a clear
    // or a save).
    void guardar() { m_guardado = estado(); }
    bool temAlteracoes() const { return estado() != m_guardado; }
    // From now on closing `janela` with changes asks first
    // (confirmarFechamentoSemGravar); No keeps it open.
    void perguntarAoFechar(QWidget* janela);

private:
    QStringList estado() const;

    QList<QPointer<QWidget>> m_raizes;
    QStringList m_guardado;
};

// From now on closing `janela` while `alterada` says so asks first
// (confirmarFechamentoSemGravar); No keeps it open. For windows that tell
// their changes in their own way.
void perguntarAoFechar(QWidget* janela, std::function<bool()> alterada);

// Leaves `parte` and the fields in it out of what counts as a change.
void marcarForaDoRegistro(QWidget* parte);

// Closing a window with something unsaved: "A tela <título> tem alterações
// não gravadas. Deseja fechá-la sem gravar?", No by default. True to close.
bool confirmarFechamentoSemGravar(const QWidget* janela);

} // namespace tarvelune
