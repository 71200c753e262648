#include "common/ui/MaskedFields.h"

#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/format/BrDate.h"
#include "common/session/Session.h"
#include "common/ui/FieldServices.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaMethod>

namespace tarvelune {

CampoData::CampoData(QWidget* parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
    selecionarTextoAoFocar(this);
}

bool CampoData::vazio() const
{
    return dataVazia(texto());
}

std::optional<QDate> CampoData::data() const
{
    return parseDataBr(texto());
}

void CampoData::definirData(const QDate& data)
{
    if (data.isValid())
        setText(formatDataBr(data));
    else
        clear();
}

namespace {

// The label that names the field (its buddy), for the marks of a failed
// check; without one the field itself is marked.
QWidget* rotuloDe(QWidget* campo)
{
    for (QLabel* rotulo : campo->window()->findChildren<QLabel*>())
        if (rotulo->buddy() == campo)
            return rotulo;
    return campo;
}

} // namespace

bool CampoData::sairComEnter()
{
    QWidget* rotulo = rotuloDe(this);
    if (!vazio()) {
        if (!data()) {
            gfDataValida(this, rotulo, sessao().nivelExperiencia);
            return false;
        }
        aprovarCampo(rotulo);
    }
    focarProximoCampo(this, true);
    return true;
}

void CampoData::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // A window that acts on Enter in this field (a search by period) keeps it.
    // So does a grid whose cell this field edits: Enter ends the cell's edit.
    const bool editorDeGrade =
        parentWidget() && qobject_cast<QAbstractItemView*>(parentWidget()->parentWidget()) != nullptr;
    const bool janelaUsaEnter =
        editorDeGrade || isSignalConnected(QMetaMethod::fromSignal(&QLineEdit::returnPressed));
    if (enter && !janelaUsaEnter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        sairComEnter();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

CampoHora::CampoHora(QWidget* parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99:99;_"));
    selecionarTextoAoFocar(this);
}

bool CampoHora::vazio() const
{
    return horaVazia(texto());
}

std::optional<QTime> CampoHora::hora() const
{
    return parseHoraBr(texto());
}

void CampoHora::definirHora(const QTime& hora)
{
    if (hora.isValid())
        setText(hora.toString(QStringLiteral("HH:mm")));
    else
        clear();
}

} // namespace tarvelune
