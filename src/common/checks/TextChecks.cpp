// Checks on what was typed: filled, numeric, length, number range, CPF/CNPJ.
#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/domain/LimitesValor.h"
#include "common/format/BrNumber.h"
#include "common/format/Documents.h"
#include "common/messages/StatusMessage.h"
#include "common/ui/FieldValues.h"

namespace tarvelune {

bool gfCampoInformado(QWidget* campo, QWidget* rotulo, NivelExperiencia nivel)
{
    gfExibirMensagemStatus(QString());
    // Only spaces count as empty, because the text is trimmed first.
    if (!textoCampo(campo).trimmed().isEmpty())
        return aprovarCampo(rotulo);
    return reprovarCampo(campo, rotulo,
                         QStringLiteral("O campo ") + legendaEntreAspas(rotulo) + QStringLiteral(" precisa ser informado."),
                         nivel, true);
}

bool gfCampoNumerico(QWidget* campo, QWidget* rotulo, NivelExperiencia nivel)
{
    gfExibirMensagemStatus(QString());
    const QString text = textoCampo(campo).trimmed();
    // Empty text passes here; gfCampoInformado is the check that demands a value.
    if (text.isEmpty() || isNumeroBr(text))
        return aprovarCampo(rotulo);
    return reprovarCampo(campo, rotulo,
                         QStringLiteral("O campo ") + legendaEntreAspas(rotulo) + QStringLiteral(" precisa ser numérico."),
                         nivel, true);
}

bool gfValorNaoNegativo(QWidget* campo, QWidget* rotulo, NivelExperiencia nivel)
{
    gfExibirMensagemStatus(QString());
    // compareBr gives no answer for text it cannot compare, and value_or(0) counts that as equal
    // to zero, so it passes; "-0,01" compares below "0" and fails.
    if (compareBr(textoCampo(campo).trimmed(), QStringLiteral("0")).value_or(0) >= 0)
        return aprovarCampo(rotulo);
    return reprovarCampo(campo, rotulo,
                         QStringLiteral("O campo ") + legendaEntreAspas(rotulo) + QStringLiteral(" não pode ser negativo."),
                         nivel, true);
}

bool gfPercentualValido(QWidget* campo, QWidget* rotulo, NivelExperiencia nivel)
{
    gfExibirMensagemStatus(QString());
    const QString texto = textoCampo(campo).trimmed();
    // Both ends are inclusive: "0" and "100" pass, while "100,01" compares above 100 and fails.
    // Unreadable text counts as 0 on both sides and so fails neither bound.
    if (compareBr(texto, QStringLiteral("0")).value_or(0) >= 0 && compareBr(texto, QStringLiteral("100")).value_or(0) <= 0)
        return aprovarCampo(rotulo);
    return reprovarCampo(campo, rotulo,
                         QStringLiteral("O campo ") + legendaEntreAspas(rotulo)
                             + QStringLiteral(" deve estar entre 0 e 100."),
                         nivel, true);
}

bool gfValorNoLimite(QWidget* campo, QWidget* rotulo, int casas, NivelExperiencia nivel, bool dinheiro)
{
    gfExibirMensagemStatus(QString());
    const QString texto = textoCampo(campo).trimmed();
    // Non-numbers pass before parsing, so a failed read below means a number Quantidade::ler could
    // not hold, and that is refused.
    if (texto.isEmpty() || !isNumeroBr(texto))
        return aprovarCampo(rotulo);
    // An amount is read with 2 decimals so that its units are centavos for Dinheiro::deCentavos;
    // for example "1.234,56" becomes 123456.
    const std::optional<Quantidade> valor = Quantidade::ler(texto, dinheiro ? 2 : casas);
    const bool dentro = valor && !valor->isNegativo()
                        && (dinheiro ? valorNoLimite(Dinheiro::deCentavos(valor->unidades()))
                                     : quantidadeNoLimite(*valor));
    if (dentro)
        return aprovarCampo(rotulo);
    // The message names the bound for the decimals the field was read with, for example
    // "999.999.999,99" for 2.
    return reprovarCampo(campo, rotulo,
                         QStringLiteral("O campo ") + legendaEntreAspas(rotulo) + QStringLiteral(" deve estar entre 0 e ")
                             + (dinheiro ? textoMaiorValor() : textoMaiorQuantidade(casas)) + u'.',
                         nivel, true);
}

bool gfFaixaValida(QWidget* campoInicial, QWidget* campoFinal, QWidget* rotuloInicial, QWidget* rotuloFinal,
                   NivelExperiencia nivel)
{
    gfExibirMensagemStatus(QString());
    const QString first = textoCampo(campoInicial).trimmed();
    const QString last = textoCampo(campoFinal).trimmed();
    // A side that compareBr cannot read counts as equal and passes; "10" against "9,5" gives a
    // positive result and fails.
    if (compareBr(first, last).value_or(0) <= 0)
        return aprovarCampo(rotuloInicial);
    // Only the first field's label turns red and only that field gets the focus; the last label
    // keeps its colour.
    return reprovarCampo(campoInicial, rotuloInicial,
                         QStringLiteral("O campo ") + legendaRotulo(rotuloInicial)
                             + QStringLiteral(" deve ser menor ou igual ao campo ") + legendaRotulo(rotuloFinal)
                             + u'.',
                         nivel, true);
}

bool gfTamanhoMaximo(QWidget* campo, QWidget* rotulo, int maximo, NivelExperiencia nivel)
{
    gfExibirMensagemStatus(QString());
    // size() counts the UTF-16 units of the trimmed text, so surrounding spaces never count toward
    // `maximo`.
    if (textoCampo(campo).trimmed().size() <= maximo)
        return aprovarCampo(rotulo);
    return reprovarCampo(campo, rotulo,
                         QStringLiteral("O campo ") + legendaRotulo(rotulo) + QStringLiteral(" deve conter até ")
                             + QString::number(maximo) + QStringLiteral(" caracteres."),
                         nivel, true);
}

bool gfConsistirCPFCNPJ(QWidget* campo, QWidget* rotulo, NivelExperiencia nivel)
{
    gfExibirMensagemStatus(QString());
    // The text goes to gfDigitoCPFCNPJ as typed, without trimming, so whatever that function
    // accepts passes.
    if (gfDigitoCPFCNPJ(textoCampo(campo)))
        return aprovarCampo(rotulo);
    return reprovarCampo(campo, rotulo,
                         QStringLiteral("O campo ") + legendaEntreAspas(rotulo) + QStringLiteral(" está inválido."),
                         nivel, true);
}

} // namespace tarvelune
