/*
 * Field checks for whole numbers typed in Brazilian notation. `inteiroDe` parses the text and
 * bounds it to `int`. `campoInteiroOpcional` layers a whole-number rule over the generic numeric
 * check, and `campoInteiro` adds the required-field check in front of it.
 */
#include "notes/windows/CamposInteiros.h"

#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/format/BrNumber.h"

#include <QLineEdit>

#include <limits>

namespace tarvelune::notas {

std::optional<int> inteiroDe(const QLineEdit* campo)
{
    const std::optional<qint64> valor = parseBrWhole(campo->text());
    // The accepted range is symmetric, from -2147483647 to 2147483647, so the lowest `int` value
    // is refused.
    if (!valor || *valor < -std::numeric_limits<int>::max() || *valor > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*valor);
}

bool campoInteiroOpcional(QLineEdit* campo, QWidget* rotulo, NivelExperiencia nivel)
{
    // The generic numeric check runs first. If it fails, it has already handled the field and this
    // returns false.
    if (!gfCampoNumerico(campo, rotulo, nivel))
        return false;
    // Empty text passes here. Anything else must parse as a whole number in range, otherwise the
    // field is rejected with its caption in the message.
    if (campo->text().trimmed().isEmpty() || inteiroDe(campo))
        return true;
    return reprovarCampo(campo, rotulo,
                         QStringLiteral("O campo %1 deve ser um número inteiro.").arg(legendaEntreAspas(rotulo)), nivel,
                         true);
}

bool campoInteiro(QLineEdit* campo, QWidget* rotulo, NivelExperiencia nivel)
{
    // The informed check runs first, and its failure stops the rest.
    return gfCampoInformado(campo, rotulo, nivel) && campoInteiroOpcional(campo, rotulo, nivel);
}

} // namespace tarvelune::notas
