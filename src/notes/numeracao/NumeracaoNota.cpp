/*
 * Works out note numbers per operational unit and series. Kinds of transaction are grouped into
 * series, stored numbers are parsed as plain digit strings, and the highest one found is the basis
 * for the next. `proximoNumeroNotaFormatado` chains `proximoNumeroNota` (via `maiorNumeroNota`)
 * with the unit's zero picture and `formatarNumeroNota`. Read errors pass up unchanged through
 * `Lido`.
 */
#include "notes/numeracao/NumeracaoNota.h"

#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"

namespace tarvelune::notas {

QList<int> tiposDaSerie(int tipoTransacao)
{
    // Kind 2 and kind 3 each form their own series. Every other value, unknown kinds included,
    // falls into the shared series {1, 4, 5, 6}.
    switch (tipoTransacao) {
    case 2:
        return {2};
    case 3:
        return {3};
    default:
        return {1, 4, 5, 6};
    }
}

int serieDoTipo(int tipoTransacao)
{
    // For example, kind 5 gives 1, kind 2 gives 2 and kind 9 gives 1.
    return tiposDaSerie(tipoTransacao).constFirst();
}

QString formatarNumeroNota(qint64 numero, const QString& formatacao)
{
    // The sign is dropped, so -45 prints as "45".
    const QString digitos = QString::number(numero < 0 ? -numero : numero);
    // Only the length of the trimmed picture matters, not its characters. For example, 45 with "
    // 0000 " gives width 4 and "0045", and 1234567 with "000000" stays "1234567".
    const int largura = int(formatacao.trimmed().size());
    return digitos.size() >= largura ? digitos : digitos.rightJustified(largura, QLatin1Char('0'));
}

std::optional<qint64> valorNumeroNota(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // `isDigit` also accepts digits of other scripts, so characters above ASCII are refused. For
    // example, " 0045 " gives 45, while "-5", "12a" and "4 5" give no value.
    for (const QChar c : t)
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    bool ok = false;
    // A digit string too long for `qint64` fails conversion and gives no value.
    const qint64 valor = t.toLongLong(&ok);
    return ok ? std::optional<qint64>(valor) : std::nullopt;
}

Lido<QString> formatacaoNumeroNota(Database& banco, qint64 unidade)
{
    Rows rows = banco.query(SqlStatement(
        "SELECT FormatacaoNumeroNota FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = ?", {unidade}));
    if (!rows.ok())
        return Lido<QString>::falha(rows.error());
    // A missing row or an empty value gives an empty picture; a set picture is trimmed.
    return rows.next() ? gfNuloTexto(rows.value("FormatacaoNumeroNota")).trimmed() : QString();
}

Lido<qint64> maiorNumeroNota(Database& banco, qint64 unidade, int tipoTransacao)
{
    // Numbers are stored as text in the picture of their time: compared as
    // numbers, so that a picture changed later does not reorder them.
    QVariantList valores{unidade};
    // One placeholder is built per kind of the series. For kind 1 this gives "?, ?, ?, ?" with the
    // values unit, 1, 4, 5, 6.
    QStringList marcas;
    for (const int tipo : tiposDaSerie(tipoTransacao)) {
        valores << tipo;
        marcas << QStringLiteral("?");
    }
    Rows rows = banco.query(SqlStatement(
        QStringLiteral("SELECT b.NumeroNota FROM Transacao a, NotaFiscal b WHERE a.TransacaoID = b.TransacaoID "
                       "AND b.UnidadeOperacionalID = ? AND a.TipoTransacaoID IN (%1) AND b.NumeroNota IS NOT NULL")
            .arg(marcas.join(QStringLiteral(", "))),
        valores));
    if (!rows.ok())
        return Lido<qint64>::falha(rows.error());
    // A series without notes starts at 1: a note numbered 0 would look like no number at all.
    qint64 maior = 0;
    // Values that are not plain digits are skipped. For example, "000045", "120" and "A7" give
    // 120.
    while (rows.next())
        if (const std::optional<qint64> n = valorNumeroNota(gfNuloTexto(rows.value(0))))
            maior = std::max(maior, *n);
    // The state is checked again after the loop, so an error while stepping through the rows is
    // reported rather than returned as a smaller maximum.
    if (!rows.ok())
        return Lido<qint64>::falha(rows.error());
    return maior;
}

Lido<qint64> proximoNumeroNota(Database& banco, qint64 unidade, int tipoTransacao)
{
    const Lido<qint64> maior = maiorNumeroNota(banco, unidade, tipoTransacao);
    // A failed read is returned as it is.
    if (!maior)
        return maior;
    // For example, a highest number of 120 gives 121, and a series without notes gives 1.
    return *maior + 1;
}

Lido<QString> proximoNumeroNotaFormatado(Database& banco, qint64 unidade, int tipoTransacao)
{
    const Lido<qint64> proximo = proximoNumeroNota(banco, unidade, tipoTransacao);
    if (!proximo)
        return Lido<QString>::falha(proximo.erro());
    // The number is read before the picture, and a failure of either is returned with its error.
    const Lido<QString> formatacao = formatacaoNumeroNota(banco, unidade);
    if (!formatacao)
        return formatacao;
    return formatarNumeroNota(*proximo, *formatacao);
}

} // namespace tarvelune::notas
