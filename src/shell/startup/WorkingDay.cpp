/*
 * Compares the recorded working day (Configuracao.DataJornada) with the clock's today.
 * jornadaDeHoje answers silently, for a caller that cannot ask. gfVerificarJornada acts on the
 * answer. A recorded day later than today closes the connection and says the date is wrong. An
 * earlier one asks the user to confirm a new day and records it. The same day is copied into the
 * session. The remaining functions build the Portuguese texts of these messages.
 */
#include "shell/startup/WorkingDay.h"

#include "common/format/BrDate.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/ui/BusyPointer.h"
#include "platform/db/Database.h"
#include "platform/system/Clock.h"
#include "platform/ui/Dialogs.h"

namespace tarvelune {

namespace {

// Dates compare as "yyyy/mm/dd" texts; an empty working day sorts before any date.
QString textoComparavel(const QDate& data)
{
    // Zero-padded year/month/day text sorts in date order, so the check compares strings.
    return data.isValid() ? data.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

QString tituloSistemaAtual()
{
    const QString titulo = sessao().tituloSistema;
    return titulo.isEmpty() ? QString::fromLatin1(Session::tituloSistemaPadrao) : titulo;
}

} // namespace

QString nomeDiaSemana(int diaSemana)
{
    // Indexed by QDate's day of the week, where Monday is 1 and Sunday 7; any other value gives an
    // empty text.
    static const char16_t* const nomes[] = {u"segunda-feira", u"terça-feira", u"quarta-feira", u"quinta-feira",
                                            u"sexta-feira",   u"sábado",      u"domingo"};
    if (diaSemana < 1 || diaSemana > 7)
        return {};
    return QString::fromUtf16(nomes[diaSemana - 1]);
}

QString dataPorExtenso(const QDate& data)
{
    if (!data.isValid())
        return {};
    // Builds "weekday, day de month de year" with the month's name in lower case.
    return nomeDiaSemana(data.dayOfWeek()) + QStringLiteral(", ") + QString::number(data.day())
        + QStringLiteral(" de ") + gfNomeMes(data.month()).toLower() + QStringLiteral(" de ")
        + QString::number(data.year());
}

QString perguntaNovaJornada(const QDate& hoje)
{
    return QStringLiteral("Atenção:") + u'\r'
        + QStringLiteral("O Sistema detectou que você está iniciando um novo turno de trabalho.") + u'\r'
        + QStringLiteral("É necessário confirmar a data de seu computador.") + u'\r'
        + QStringLiteral("Você confirma que hoje é ") + dataPorExtenso(hoje) + QStringLiteral(" ?");
}

QString tituloNovaJornada(const QString& tituloSistema)
{
    return QStringLiteral("Zelvarin ") + tituloSistema;
}

QString mensagemDataIncorreta(const QString& tituloSistema)
{
    return QStringLiteral("A data de seu computador não está correta. Corriga-a e reinicie o Zelvarin ") + tituloSistema
        + QStringLiteral(".");
}

namespace {

// Today and the recorded working day, as the check compares them.
struct DatasJornada {
    QDate hoje;
    QDate jornada;
    QString textoHoje;
    QString textoJornada;
};

// With no row or no recorded day, jornada stays invalid and its text empty. It then sorts before
// today and counts as a new working day.
DatasJornada lerDatasJornada(Database& database)
{
    DatasJornada datas;
    datas.hoje = clock().today();
    {
        Rows rows = database.query(QStringLiteral("SELECT DataJornada FROM Configuracao"));
        if (rows.next())
            datas.jornada = gfNuloData(rows.value(QStringLiteral("DataJornada")));
    }
    datas.textoHoje = textoComparavel(datas.hoje);
    datas.textoJornada = textoComparavel(datas.jornada);
    return datas;
}

} // namespace

std::optional<QDate> jornadaDeHoje(Database& database)
{
    const DatasJornada datas = lerDatasJornada(database);
    // Any difference, including a day never recorded, gives no value.
    if (datas.textoJornada != datas.textoHoje)
        return std::nullopt;
    return datas.jornada;
}

ResultadoJornada gfVerificarJornada(Database& database)
{
    const DatasJornada datas = lerDatasJornada(database);
    const QDate& hoje = datas.hoje;
    const QDate& jornada = datas.jornada;
    const QString& textoHoje = datas.textoHoje;
    const QString& textoJornada = datas.textoJornada;

    // The connection is closed before the message, so the caller must not use it after
    // DataAnterior.
    if (textoJornada > textoHoje) {
        database.close();
        ponteiroPadrao();
        dialogs().beep();
        dialogs().message(mensagemDataIncorreta(tituloSistemaAtual()), tituloEmpresa(), DialogIcon::None);
        return ResultadoJornada::DataAnterior;
    }

    if (textoJornada < textoHoje) {
        ponteiroPadrao();
        dialogs().beep();
        // Refusing the new day also closes the connection.
        if (!dialogs().ask(perguntaNovaJornada(hoje), tituloNovaJornada(tituloSistemaAtual()))) {
            database.close();
            return ResultadoJornada::NovaJornadaRecusada;
        }
        const DbResult gravada =
            database.exec({QStringLiteral("UPDATE configuracao SET DataJornada = ?"), {hoje}});
        // A failed UPDATE is only logged; the session still takes today, so the run goes on.
        if (!gravada.ok)
            qWarning("Tarvelune: the working day could not be recorded: %s", qPrintable(gravada.description));
        sessao().dataJornada = hoje;
        return ResultadoJornada::NovaJornada;
    }

    sessao().dataJornada = jornada;
    ponteiroPadrao();
    return ResultadoJornada::MesmoDia;
}

ResultadoJornada gfVerificarJornada()
{
    // Runs the same check on the current connection.
    return gfVerificarJornada(bancoAtual());
}

} // namespace tarvelune
