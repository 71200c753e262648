#pragma once
#include "common/messages/MostrarResultado.h"
#include "registers/pattern/EscritaComplementar.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QPushButton;

namespace tarvelune::cadastros {

// A part that another subsystem adds to a register window (the electronic
// note's data of an item, a nature, a city): its fields on a page or in a
// frame of their own, shown with the record, checked with the window's
// fields and written in the record's document (after its row, with its key).
// The window knows it only through this interface.
class ComplementoCadastro : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The page's title ("NF-e").
    virtual QString titulo() const = 0;
    // True for a page of its own; false for a frame below the window's fields
    // (visited after them: its focus proxy takes the focus; Enter in its last
    // field emits gravar).
    virtual bool emPagina() const { return true; }
    // Shows the record's stored data; 0 empties the fields (a new record).
    virtual void carregar(qint64 registro) = 0;
    // The checks of the fields where they are typed: false stops the save
    // (the field marked and the message told).
    virtual bool verificar() = 0;
    // The write of what the fields hold, for the document of the record's save.
    virtual EscritaComplementar escrita() const = 0;
    // Whether the fields hold something else than what was loaded.
    virtual bool alterado() const = 0;
    // The field and label of a column this part writes (a refusal's place).
    virtual CampoNaTela campoNaTela(const QString& coluna) const = 0;

    // A page's own Gravar (the window's save, the record with this part)
    // and Sair, at the right of the row returned for its layout; Gravar is
    // grey for a group that may only consult the window.
    QPushButton* btnGravarPagina = nullptr;
    QPushButton* btnSairPagina = nullptr;

signals:
    // The page's Gravar and Sair: the window saves the record, or closes.
    void gravar();
    void sair();

protected:
    QHBoxLayout* montarBotoesPagina();
};

using FabricaComplemento = std::function<ComplementoCadastro*(QWidget* pai)>;

// Adds a part to every window of that name (janelas::...) opened from now on.
void registrarComplemento(const QString& janela, FabricaComplemento fabrica);
// The parts of a window, made for it.
QList<ComplementoCadastro*> criarComplementos(const QString& janela, QWidget* pai);

// The writes of the parts, in one.
EscritaComplementar escritaDosComplementos(const QList<ComplementoCadastro*>& complementos);
// The first part's field for a column, or an empty place.
CampoNaTela campoDosComplementos(const QList<ComplementoCadastro*>& complementos, const QString& coluna);

} // namespace tarvelune::cadastros
