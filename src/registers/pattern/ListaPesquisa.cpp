#include "registers/pattern/ListaPesquisa.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

namespace tarvelune::cadastros {

ListaPesquisa::ListaPesquisa(QWidget* parent, bool editavel)
    : QComboBox(parent)
{
    setEditable(editavel);
    // Typed text never becomes an entry, and is never completed to one.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(16);
    if (editavel) {
        setCompleter(nullptr);
        lineEdit()->installEventFilter(this);
        // A name the program puts in shows from its start, not scrolled to its
        // end, also when it puts the same name in again (the text does not
        // change, the cursor goes to its end). A selection the program makes
        // stays as it is.
        // The same once the focus leaves (a name put in while the list had it).
        connect(lineEdit(), &QLineEdit::textChanged, this, &ListaPesquisa::mostrarDoInicio);
        connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, &ListaPesquisa::mostrarDoInicio);
    }
    view()->installEventFilter(this);
    view()->viewport()->installEventFilter(this);
    connect(this, &QComboBox::activated, this, &ListaPesquisa::aoAtivar);
}

void ListaPesquisa::substituirEntradas(const std::function<void(QComboBox*)>& preencher)
{
    const QString texto = currentText();
    {
        const QSignalBlocker bloqueio(this);
        preencher(this);
        setCurrentIndex(-1);
    }
    if (isEditable())
        setEditText(texto);
}

bool ListaPesquisa::entradaPorSetas() const
{
    const bool seta = m_ultimaTecla == Qt::Key_Up || m_ultimaTecla == Qt::Key_Down || m_ultimaTecla == Qt::Key_PageUp
                   || m_ultimaTecla == Qt::Key_PageDown;
    return seta && currentIndex() >= 0 && itemText(currentIndex()) == currentText();
}

void ListaPesquisa::showPopup()
{
    m_ultimaTecla = 0;
    m_escolhaNaLista = false;
    emit abrindo();
    QComboBox::showPopup();
    // The list's own handling of its keys must come after this one, which
    // notes the key first: filters installed last run first.
    for (QObject* alvo : {static_cast<QObject*>(view()), static_cast<QObject*>(view()->viewport())}) {
        alvo->removeEventFilter(this);
        alvo->installEventFilter(this);
    }
}

void ListaPesquisa::mostrarDoInicio()
{
    QLineEdit* linha = lineEdit();
    if (linha && !linha->hasFocus() && !linha->hasSelectedText() && linha->cursorPosition() != 0)
        linha->setCursorPosition(0);
}

void ListaPesquisa::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    // Once the line has handled the focus leaving (its selection dropped).
    QTimer::singleShot(0, this, &ListaPesquisa::mostrarDoInicio);
}

bool ListaPesquisa::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // The open list takes Enter as a choice already at this stage, before the key itself.
        if (watched == view()) {
            const auto* tecla = static_cast<QKeyEvent*>(event);
            if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
                m_ultimaTecla = tecla->key();
                m_escolhaNaLista = true;
                QTimer::singleShot(0, this, [this] { m_escolhaNaLista = false; });
            }
        }
        break;
    case QEvent::KeyPress: {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        m_ultimaTecla = tecla->key();
        if (tecla->key() == Qt::Key_F5) {
            escolherDestacada();
            return true;
        }
        if (watched == view() && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
            m_escolhaNaLista = true;
            QTimer::singleShot(0, this, [this] { m_escolhaNaLista = false; });
        }
        break;
    }
    case QEvent::MouseButtonPress:
        if (watched == view()->viewport())
            m_ultimaTecla = 0;
        break;
    case QEvent::MouseButtonRelease:
        if (watched == view()->viewport()) {
            // The choice, if the release makes one, comes while the release is handled.
            m_escolhaNaLista = true;
            QTimer::singleShot(0, this, [this] { m_escolhaNaLista = false; });
        }
        break;
    default:
        break;
    }
    return QComboBox::eventFilter(watched, event);
}

void ListaPesquisa::keyPressEvent(QKeyEvent* event)
{
    m_ultimaTecla = event->key();
    if (event->key() == Qt::Key_F5) {
        escolherDestacada();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void ListaPesquisa::aoAtivar(int indice)
{
    const bool pelaLista = m_escolhaNaLista;
    m_escolhaNaLista = false;
    if (!pelaLista || m_ultimaTecla == Qt::Key_Up || m_ultimaTecla == Qt::Key_Down || indice < 0)
        return;
    emit escolhida(indice);
}

void ListaPesquisa::escolherDestacada()
{
    int indice = currentIndex();
    if (view()->isVisible()) {
        indice = view()->currentIndex().row();
        hidePopup();
        if (indice >= 0)
            setCurrentIndex(indice);
    }
    m_escolhaNaLista = false;
    if (indice >= 0)
        emit escolhida(indice);
}

} // namespace tarvelune::cadastros
