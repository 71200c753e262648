#include "common/ui/ComboServices.h"

#include "platform/printing/Printer.h"

#include <QComboBox>

namespace tarvelune {

bool gfPosicionarComboTexto(QComboBox* lista, const QString& nome)
{
    if (!lista || lista->count() == 0)
        return false;
    const QString wanted = nome.trimmed();
    for (int i = 0; i < lista->count(); ++i) {
        if (lista->itemText(i).trimmed() == wanted) {
            lista->setCurrentIndex(i);
            return true;
        }
    }
    // Chosen once, so the list reports one change instead of one per entry.
    lista->setCurrentIndex(lista->count() - 1);
    return false;
}

void gfMontarComboFontes(QComboBox* lista)
{
    if (!lista)
        return;
    lista->addItems(printer().fonts());
}

} // namespace tarvelune
