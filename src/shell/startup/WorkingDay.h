#pragma once
#include <QDate>
#include <QString>

#include <optional>

namespace tarvelune {

class Database;

// Outcome of the working-day check.
enum class ResultadoJornada {
    MesmoDia,            // today is the recorded working day
    NovaJornada,         // a new shift, confirmed: DataJornada is today now
    NovaJornadaRecusada, // the user did not confirm today's date: end
    DataAnterior,        // the computer's date is before the recorded day: end
};

// True when the program goes on after the check.
inline bool jornadaContinua(ResultadoJornada resultado)
{
    return resultado == ResultadoJornada::MesmoDia || resultado == ResultadoJornada::NovaJornada;
}

// The working-day check, run by start-up and by the main window's minute
// timer when the date changes. Compares today (clock()) with
// Configuracao.DataJornada: a later DataJornada shows the date message; an
// earlier (or empty) one asks to confirm today and, on Yes, records today.
// Sets the session's working date. When the program must end, the
// connection has been closed here and the caller only ends the program.
ResultadoJornada gfVerificarJornada(Database& database);
// The check's reading alone, asking nothing: the recorded working day when it
// is today (the check would go on with nothing to ask), else no value.
std::optional<QDate> jornadaDeHoje(Database& database);
ResultadoJornada gfVerificarJornada();

// "sexta-feira, 5 de dezembro de 2008": the date in words, lower case.
QString dataPorExtenso(const QDate& data);
// "segunda-feira" .. "domingo" for Qt's day of week 1..7.
QString nomeDiaSemana(int diaSemana);

// The texts of the check.
QString perguntaNovaJornada(const QDate& hoje);
QString tituloNovaJornada(const QString& tituloSistema);
QString mensagemDataIncorreta(const QString& tituloSistema);

} // namespace tarvelune
