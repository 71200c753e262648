/*
 * Converts between the values a grid stores and what its cells show or receive, choosing the
 * conversion by the column's TipoColuna. textoCelula turns a stored value into display text.
 * valorDigitado turns typed or chosen input into a value to store, or gives nothing when the text
 * does not read. Quantities take their decimal places from coluna.casas, and look-up columns match
 * against coluna.entradas.
 */
#include "common/grid/ValoresGrade.h"

#include "common/format/BrDate.h"

namespace tarvelune {

namespace {

// True only for a QString whose trimmed text is empty; a QDate, a number or a null variant of
// another type never counts as empty here.
bool textoVazio(const QVariant& entrada)
{
    return entrada.metaType().id() == QMetaType::QString && entrada.toString().trimmed().isEmpty();
}

} // namespace

QString textoCelula(const ColunaGrade& coluna, const QVariant& valor)
{
    // A missing value shows as empty text before any case can format it.
    if (!valor.isValid() || valor.isNull())
        return {};
    switch (coluna.tipo) {
    case TipoColuna::Texto:
        return valor.toString();
    case TipoColuna::Inteiro:
        return QString::number(valor.toLongLong());
    case TipoColuna::Dinheiro:
        return valor.value<Dinheiro>().formatar();
    case TipoColuna::Quantidade:
        // Rescaled to the column's decimal places first, so a quantity stored with a different
        // scale still shows with the column's.
        return valor.value<Quantidade>().comCasas(coluna.casas).formatar();
    case TipoColuna::Data:
        return formatDataBr(valor.toDate());
    case TipoColuna::Lista:
        // Compares the stored identifier with each entry's id by QVariant equality; an identifier
        // the column does not offer shows as empty text.
        for (const EntradaLista& entrada : coluna.entradas)
            if (entrada.id == valor)
                return entrada.texto;
        return {};
    case TipoColuna::Marcador:
        return {};
    }
    return {};
}

std::optional<QVariant> valorDigitado(const ColunaGrade& coluna, const QVariant& entrada)
{
    // The trimmed text feeds the parsing branches; the Texto branch keeps the input untrimmed.
    const QString texto = entrada.toString().trimmed();
    switch (coluna.tipo) {
    case TipoColuna::Texto:
        return entrada.toString();
    case TipoColuna::Inteiro: {
        // Empty text stores 0 rather than failing.
        if (textoVazio(entrada))
            return QVariant(qint64(0));
        bool ok = false;
        // Text that does not read as a whole number, such as "12a", leaves ok false and gives no
        // value.
        const qint64 numero = entrada.toLongLong(&ok);
        return ok ? std::optional<QVariant>(numero) : std::nullopt;
    }
    case TipoColuna::Dinheiro: {
        // A value already of the column's type passes through unchanged; only text is parsed.
        if (entrada.metaType() == QMetaType::fromType<Dinheiro>())
            return entrada;
        if (textoVazio(entrada))
            return QVariant::fromValue(Dinheiro());
        const std::optional<Dinheiro> lido = Dinheiro::ler(texto);
        return lido ? std::optional<QVariant>(QVariant::fromValue(*lido)) : std::nullopt;
    }
    case TipoColuna::Quantidade: {
        // A ready quantity is still rescaled to the column's places.
        if (entrada.metaType() == QMetaType::fromType<Quantidade>())
            return QVariant::fromValue(entrada.value<Quantidade>().comCasas(coluna.casas));
        if (textoVazio(entrada))
            return QVariant::fromValue(Quantidade::de(0, coluna.casas));
        const std::optional<Quantidade> lida = Quantidade::ler(texto, coluna.casas);
        return lida ? std::optional<QVariant>(QVariant::fromValue(*lida)) : std::nullopt;
    }
    case TipoColuna::Data: {
        if (entrada.metaType().id() == QMetaType::QDate)
            return entrada;
        if (dataVazia(texto))
            return QVariant(QDate());
        const std::optional<QDate> lida = parseDataBr(texto);
        return lida ? std::optional<QVariant>(*lida) : std::nullopt;
    }
    case TipoColuna::Lista:
        // An identifier offered by the list, or nothing chosen.
        if (!entrada.isValid() || entrada.isNull() || textoVazio(entrada))
            return QVariant();
        // Only an identifier the list offers is accepted, and the offered entry's own id is
        // stored; anything else gives no value.
        for (const EntradaLista& oferecida : coluna.entradas)
            if (oferecida.id == entrada)
                return oferecida.id;
        return std::nullopt;
    case TipoColuna::Marcador:
        // QVariant::toBool gives false for an empty string, "0" or "false", and true for other
        // text.
        return QVariant(entrada.toBool());
    }
    return std::nullopt;
}

} // namespace tarvelune
