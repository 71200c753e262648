/*
 * Keyboard and focus wiring for form fields. Each piece is an event filter parented to the field
 * or window it watches, so it is deleted along with it. Filters put on an editable list also go on
 * its inner line edit, which is the widget that actually gets the keys. The Enter filters eat the
 * key only when they acted, so otherwise it reaches the field as usual. focarProximoCampo walks
 * the focus chain as Tab does and serves both the per-field and the window-level Enter wiring.
 */
#include "common/ui/FieldServices.h"

#include "common/ui/MaskedFields.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>

namespace tarvelune {

namespace {

// The carriage-return character code, accepted alongside Qt's Return and Enter key codes.
constexpr int kCodigoEnter = 13;

class SelectOnFocus final : public QObject {
public:
    explicit SelectOnFocus(QWidget* field) : QObject(field), m_field(field) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // After the event: a mouse click that gave the focus would
            // otherwise put the cursor where it landed and drop the selection.
            QPointer<QWidget> field = m_field;
            // A zero-delay timer runs once the focus event is done. The QPointer and hasFocus
            // checks skip the selection if the field was deleted or lost the focus in between.
            QTimer::singleShot(0, this, [field] {
                if (field && field->hasFocus())
                    gfSelecionarTexto(field);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_field;
};

class EnterPressesButton final : public QObject {
public:
    EnterPressesButton(QWidget* field, QAbstractButton* button) : QObject(field), m_button(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // The key is eaten only when the button was pressed. A disabled button, or one already
            // deleted (the QPointer turns null), lets Enter reach the field.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_button
                && gfEnterAcionaBotao(m_button, key->key()))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QAbstractButton> m_button;
};

class EnterRuns final : public QObject {
public:
    EnterRuns(QWidget* field, std::function<bool()> action) : QObject(field), m_action(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            // Masking the keypad flag lets the keypad's Enter count. Enter with Shift, Ctrl or Alt
            // skips the action, which is not even called.
            const Qt::KeyboardModifiers others = key->modifiers() & ~Qt::KeypadModifier;
            if (enter && others == Qt::NoModifier && m_action())
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> m_action;
};

// Enter that reached the window because no field took it: from a fixed list
// (it has no use for the key while closed) the focus moves on. A dialog's
// default button keeps its Enter.
class EnterNaJanela final : public QObject {
public:
    explicit EnterNaJanela(QWidget* janela) : QObject(janela), m_janela(janela) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only key presses sent to the window itself are handled; keys a field already consumed
        // never arrive here.
        if (event->type() != QEvent::KeyPress || watched != m_janela)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* lista = qobject_cast<QComboBox*>(QApplication::focusWidget());
        // Declines for editable lists (their line edit has the key), for lists outside this
        // window, and when a dialog has a visible default button that should take Enter.
        if (!lista || lista->isEditable() || !m_janela->isAncestorOf(lista) || temBotaoPadrao())
            return false;
        focarProximoCampo(lista, true);
        return true;
    }

private:
    bool temBotaoPadrao() const
    {
        // Only for a QDialog do default push buttons fire on Enter, so for other windows this is
        // false.
        if (!qobject_cast<QDialog*>(m_janela))
            return false;
        for (const QPushButton* botao : m_janela->findChildren<QPushButton*>())
            if (botao->isDefault() && botao->isVisible())
                return true;
        return false;
    }

    QWidget* m_janela;
};

void instalarFiltro(QWidget* campo, QObject* filter)
{
    campo->installEventFilter(filter);
    if (auto* combo = qobject_cast<QComboBox*>(campo); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(filter);
}

} // namespace

void gfSelecionarTexto(QWidget* campo)
{
    // Selects up to the length of displayText, so a masked field's blanks are selected too.
    if (auto* edit = qobject_cast<QLineEdit*>(campo))
        edit->setSelection(0, edit->displayText().size());
    else if (auto* combo = qobject_cast<QComboBox*>(campo); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(campo))
        spin->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(campo))
        plain->selectAll();
    else if (auto* rich = qobject_cast<QTextEdit*>(campo))
        rich->selectAll();
}

bool gfEnterAcionaBotao(QAbstractButton* botao, int codigoTecla)
{
    // A null or disabled button, or any key other than 13, Return or Enter, returns false and
    // leaves the key with the caller.
    const bool enter = codigoTecla == kCodigoEnter || codigoTecla == Qt::Key_Return || codigoTecla == Qt::Key_Enter;
    if (!enter || !botao || !botao->isEnabled())
        return false;
    // The focus moves first, so the field's focus-out handling happens before the click runs.
    botao->setFocus(Qt::OtherFocusReason);
    botao->click();
    return true;
}

void focarProximoCampo(QWidget* campo, bool soCampos)
{
    if (!campo)
        return;
    QWidget* const window = campo->window();
    // Follows the focus chain until it wraps back to the field. The first widget passing every
    // test gets the focus; if none passes, the focus stays put.
    for (QWidget* next = campo->nextInFocusChain(); next && next != campo; next = next->nextInFocusChain()) {
        // Skips widgets of other windows, disabled ones, and those hidden within this window.
        if (next->window() != window || !next->isEnabled() || !next->isVisibleTo(window))
            continue;
        // The field's own parts (the text part of an editable list) are not the next field.
        if (campo->isAncestorOf(next))
            continue;
        if ((next->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            continue;
        // With soCampos, plain push and tool buttons are skipped, but checkable ones such as check
        // boxes and options stay eligible.
        if (auto* botao = qobject_cast<QAbstractButton*>(next); soCampos && botao && !botao->isCheckable())
            continue;
        // Of a group of options only the chosen one takes the focus, as with Tab.
        if (auto* option = qobject_cast<QRadioButton*>(next); option && !option->isChecked()
            && (option->autoExclusive() || option->group()))
            continue;
        next->setFocus(Qt::TabFocusReason);
        return;
    }
}

void selecionarTextoAoFocar(QWidget* campo)
{
    if (!campo)
        return;
    // Each call adds one more filter; it is a child of the field.
    auto* filter = new SelectOnFocus(campo);
    campo->installEventFilter(filter);
    if (auto* combo = qobject_cast<QComboBox*>(campo); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(filter);
}

void enterAcionaBotao(QWidget* campo, QAbstractButton* botao)
{
    if (!campo)
        return;
    auto* filter = new EnterPressesButton(campo, botao);
    campo->installEventFilter(filter);
    if (auto* combo = qobject_cast<QComboBox*>(campo); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(filter);
}

void aoPressionarEnter(QWidget* campo, std::function<bool()> acao)
{
    if (campo)
        instalarFiltro(campo, new EnterRuns(campo, std::move(acao)));
}

void enterMoveParaProximo(QWidget* campo)
{
    // The action returns true in both branches, so the field never sees this Enter.
    aoPressionarEnter(campo, [campo] {
        // A date that does not exist is told, not passed over.
        if (auto* data = qobject_cast<CampoData*>(campo))
            data->sairComEnter();
        else
            focarProximoCampo(campo, true);
        return true;
    });
}

void enterAvancaNasListas(QWidget* janela)
{
    if (janela)
        janela->installEventFilter(new EnterNaJanela(janela));
}

} // namespace tarvelune
