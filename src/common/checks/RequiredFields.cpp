// All the required fields left blank, marked at once before the checks run.
#include "common/checks/FieldChecks.h"
#include "common/checks/LabelColour.h"
#include "common/ui/FieldValues.h"

#include <QComboBox>

namespace tarvelune {

namespace {

bool emBranco(const CampoObrigatorio& obrigatorio)
{
    // A missing or disabled field never counts as blank, so its label is left as it is.
    if (!obrigatorio.campo || !obrigatorio.campo->isEnabled())
        return false;
    if (obrigatorio.escolha) {
        const auto* lista = qobject_cast<const QComboBox*>(obrigatorio.campo);
        if (!lista)
            return tagCampoId(obrigatorio.campo) == 0;
        // An editable list whose text no longer matches its selected entry counts as blank, for
        // example entry "Azul" selected but "Azu" typed.
        return lista->currentIndex() < 0
               || (lista->isEditable() && lista->currentText() != lista->itemText(lista->currentIndex()));
    }
    return textoCampo(obrigatorio.campo).trimmed().isEmpty();
}

} // namespace

int marcarObrigatoriosEmBranco(const QList<CampoObrigatorio>& campos)
{
    int marcados = 0;
    // Labels are only turned red here, never black; each check turns a passing label black again.
    for (const CampoObrigatorio& obrigatorio : campos)
        if (emBranco(obrigatorio)) {
            marcarRotuloInvalido(obrigatorio.rotulo);
            ++marcados;
        }
    return marcados;
}

} // namespace tarvelune
