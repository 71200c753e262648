/*
 * Shows a record in whatever widget holds it. mostrarTexto picks the setter from the widget's
 * actual class, and ignores other classes. mostrarRegistro and limparRegistro build on it, and
 * also write the record's identifier into the field's tag through definirTagCampo, so later
 * lookups can read it back.
 */
#include "common/lookups/RecordField.h"

#include "common/lookups/ListFill.h"
#include "common/ui/FieldValues.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace tarvelune {

void mostrarTexto(QWidget* campo, const QString& texto)
{
    if (auto* edit = qobject_cast<QLineEdit*>(campo)) {
        edit->setText(texto);
    } else if (auto* label = qobject_cast<QLabel*>(campo)) {
        label->setText(texto);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(campo)) {
        plain->setPlainText(texto);
    } else if (auto* lista = qobject_cast<QComboBox*>(campo)) {
        // An editable list takes the text as its own. A fixed list selects the entry with that
        // text, and findText gives -1 when none matches, which leaves nothing selected.
        if (lista->isEditable())
            lista->setEditText(texto);
        else
            lista->setCurrentIndex(lista->findText(texto));
    }
}

void mostrarRegistro(QWidget* campo, qint64 id, const QString& texto)
{
    // A null field is ignored, so callers may pass nullptr for a field they do not have.
    if (!campo)
        return;
    if (auto* lista = qobject_cast<QComboBox*>(campo)) {
        // The list is refilled with this one record, so index 0 selects it.
        preencherLista(lista, {{texto, QVariant::fromValue<qint64>(id)}});
        lista->setCurrentIndex(0);
    } else {
        mostrarTexto(campo, texto);
    }
    definirTagCampo(campo, QVariant::fromValue<qint64>(id));
}

void limparRegistro(QWidget* campo)
{
    if (!campo)
        return;
    if (auto* lista = qobject_cast<QComboBox*>(campo))
        esvaziarLista(lista);
    else
        mostrarTexto(campo, QString());
    definirTagCampo(campo, 0);
}

} // namespace tarvelune
