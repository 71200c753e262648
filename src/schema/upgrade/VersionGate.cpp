#include "schema/upgrade/VersionGate.h"

#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"

namespace tarvelune {

namespace {

// The numeric value of the stored text, as the old reading did: leading
// digits count, anything else is 0.
int numericValue(const QVariant& value)
{
    const QString text = value.toString().trimmed();
    qsizetype end = 0;
    if (end < text.size() && (text[end] == u'-' || text[end] == u'+'))
        ++end;
    while (end < text.size() && text[end].isDigit())
        ++end;
    return text.left(end).toInt();
}

} // namespace

VerificacaoVersao gfVerificarVersao(Database& database)
{
    VerificacaoVersao verificacao;
    Rows rows = database.query(QStringLiteral("select Versao from Configuracao"));
    if (rows.next()) {
        verificacao.lida = true;
        verificacao.versaoBase = numericValue(rows.value(QStringLiteral("Versao")));
    }

    const int programa = Session::versaoPrograma;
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
    return QStringLiteral("1.") + QStringLiteral("%1").arg(versao, 3, 10, QLatin1Char('0'));
}

QString tituloErroVersao()
{
    return QStringLiteral("Erro de Versão");
}

QString mensagemVersaoIncompativel(const QString& tituloSistema)
{
    return QStringLiteral("Versão incompatível do Zelvarin ") + tituloSistema
        + QStringLiteral(". Entre em contato com a Zelvarin.");
}

} // namespace tarvelune
