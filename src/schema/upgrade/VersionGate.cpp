/*
 * Reads the stored schema version from Configuracao, turns it into a whole number and compares it
 * with the program's version, so that start-up and commands can choose between going on, upgrading
 * or refusing. numeroDaVersao does the parsing for gfVerificarVersao, whose result keeps apart
 * three cases: no row read, a value that is not a version, and the outcome of the comparison. The
 * remaining functions give the user-facing version text and the refusal messages.
 */
#include "schema/upgrade/VersionGate.h"

#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"

#include <QRegularExpression>

#include <limits>
#include <optional>

namespace tarvelune {

namespace {

// The version number the stored value holds: digits only (a whole number
// stored as a real, "68.0", too). Anything else is no version; a number past
// what the program counts is kept as the largest it does, newer than itself.
std::optional<int> numeroDaVersao(const QString& guardado)
{
    // Digits, optionally followed by a dot and zeros only: "68", "68." and "68.000" match; "68.5",
    // "-3", "6 8" and a blank do not.
    static const QRegularExpression numero(QStringLiteral("^([0-9]+)(\\.0*)?$"));
    const QRegularExpressionMatch achado = numero.match(guardado.trimmed());
    if (!achado.hasMatch())
        return std::nullopt;
    bool cabe = false;
    // Only digits reach here, so toInt fails only on overflow: "99999999999" gives INT_MAX, which
    // is larger than any program version.
    const int valor = achado.captured(1).toInt(&cabe);
    return cabe ? valor : std::numeric_limits<int>::max();
}

} // namespace

VerificacaoVersao gfVerificarVersao(Database& database)
{
    VerificacaoVersao verificacao;
    Rows rows = database.query(QStringLiteral("select Versao from Configuracao"));
    // Only the first row is used. With no row, lida and legivel stay false.
    if (rows.next()) {
        verificacao.lida = true;
        verificacao.textoGuardado = rows.value(QStringLiteral("Versao")).toString();
        const std::optional<int> numero = numeroDaVersao(verificacao.textoGuardado);
        verificacao.legivel = numero.has_value();
        verificacao.versaoBase = numero.value_or(0);
    }
    // An unreadable value keeps resultado at VersaoCompativel, so callers must test lida and
    // legivel before trusting resultado.
    if (!verificacao.legivel)
        return verificacao;

    const int programa = Session::versaoPrograma;
    // Program 68 with stored 65 gives VersaoAtualizar; stored 70 gives VersaoIncompativel.
    if (programa > verificacao.versaoBase)
        verificacao.resultado = VersaoAtualizar;
    else if (programa < verificacao.versaoBase)
        verificacao.resultado = VersaoIncompativel;
    else
        verificacao.resultado = VersaoCompativel;
    return verificacao;
}

QString textoVersao(int versao)
{
    // The width 3 is a minimum: 5 gives "1.005", while 1234 gives "1.1234".
    return QStringLiteral("1.") + QStringLiteral("%1").arg(versao, 3, 10, QLatin1Char('0'));
}

QString tituloErroVersao()
{
    return QStringLiteral("Erro de Versão");
}

QString mensagemVersaoIlegivel(const QString& textoGuardado)
{
    // At most 40 characters of the stored text are quoted.
    return QStringLiteral("A versão desta base de dados não pôde ser lida: o campo Versao da tabela Configuracao "
                          "guarda \"")
        + textoGuardado.left(40) + QStringLiteral("\", que não é um número de versão. A base de dados não foi "
                                                  "atualizada nem alterada. Informe ao responsável pela base de dados.");
}

QString mensagemVersaoIncompativel(const QString& tituloSistema)
{
    return QStringLiteral("Versão incompatível do Zelvarin ") + tituloSistema
        + QStringLiteral(". Entre em contato com a Zelvarin.");
}

} // namespace tarvelune
