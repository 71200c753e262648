#include "rps/numeros/NumeroNota.h"

#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "platform/db/SqlStatement.h"

namespace tarvelune::rps {

QString formatarNumeroNota(qint64 numero, const QString& formatacao)
{
    return QString::number(numero).rightJustified(formatacao.trimmed().size(), QLatin1Char('0'));
}

std::optional<qint64> lerNumeroNota(const QString& texto)
{
    QString digitos;
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos.append(c);
    bool ok = false;
    const qint64 numero = digitos.toLongLong(&ok);
    if (!ok || digitos.size() > 18)
        return std::nullopt;
    return numero;
}

Lido<QString> lerFormatacaoNumeroNota(Database& banco, qint64 unidade)
{
    Rows r = banco.query(SqlStatement(
        "SELECT FormatacaoNumeroNota FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = ?", {unidade}));
    if (!r.ok())
        return Lido<QString>::falha(r.error());
    return r.next() ? gfNuloTexto(r.value(0)).trimmed() : QString();
}

} // namespace tarvelune::rps
