#include "common/ui/MaskedFields.h"

#include "common/format/BrDate.h"
#include "common/ui/FieldServices.h"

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
