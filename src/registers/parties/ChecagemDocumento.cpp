/*
 * Checks a party's CPF or CNPJ field by running the check-digit test on the normalized text, then
 * approves the label or refuses the field with a message.
 */
#include "registers/parties/ChecagemDocumento.h"

#include "common/checks/CheckCourse.h"
#include "common/format/Documents.h"
#include "common/messages/StatusMessage.h"
#include "common/ui/FieldValues.h"
#include "registers/parties/RegrasPessoa.h"

namespace tarvelune::pessoas {

bool verificarDocumento(QWidget* campo, QWidget* rotulo, NivelExperiencia nivel)
{
    // Clears whatever the status bar showed before this check.
    gfExibirMensagemStatus(QString());
    if (gfDigitoCPFCNPJ(normalizarDocumento(textoCampo(campo))))
        return aprovarCampo(rotulo);
    return reprovarCampo(campo, rotulo,
                         QStringLiteral("O campo ") + legendaEntreAspas(rotulo) + QStringLiteral(" está inválido."), nivel,
                         true);
}

} // namespace tarvelune::pessoas
