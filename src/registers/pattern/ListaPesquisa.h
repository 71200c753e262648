#pragma once
#include <QComboBox>

#include <functional>

namespace tarvelune::cadastros {

// The editable list of a register that both names a record and finds it.
// It fills itself when it drops down (abrindo), and a record is chosen
// (escolhida) by a click or Enter on an entry of the open list, or by F5 on
// the highlighted entry. Moving through the entries with the arrow keys only
// highlights them: the remembered last key tells such moves apart. Typing
// never chooses: an existing description typed by hand is a new text, which
// the duplicate check then finds.
class ListaPesquisa : public QComboBox {
    Q_OBJECT
public:
    // An editable list takes typed text and filters by it; a fixed one only offers its entries.
    explicit ListaPesquisa(QWidget* parent = nullptr, bool editavel = true);

    // The last key pressed in the field or its open list (Qt key code); 0 after
    // the list dropped down or a mouse click.
    int ultimaTecla() const { return m_ultimaTecla; }

    // True when the entry the field shows was reached with the arrow keys in
    // the closed list (not typed): Enter then chooses it, as F5 does.
    bool entradaPorSetas() const;
    // Chooses the entry the field shows, as F5 does.
    void escolherAtual() { escolherDestacada(); }

    // Replaces the entries without touching the typed text and with no entry selected.
    void substituirEntradas(const std::function<void(QComboBox*)>& preencher);

    void showPopup() override;

signals:
    void abrindo();
    void escolhida(int indice);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void aoAtivar(int indice);
    void escolherDestacada();
    // The line shows its text from the start while the list has no focus
    // (nothing selected in it).
    void mostrarDoInicio();

    int m_ultimaTecla = 0;
    bool m_escolhaNaLista = false;
};

} // namespace tarvelune::cadastros
