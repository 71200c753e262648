#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

namespace tarvelune {

// Texts of the main window, from the session's values.

// The system title of the session, or the program's own before one is read.
QString tituloSistemaAtual();

// "Zelvarin <title> - Versão 1.068" for database version 68.
QString tituloJanelaPrincipal(const QString& tituloSistema, int versaoBase);
// "Sobre o Zelvarin <title>".
QString legendaSobre(const QString& tituloSistema);

// The company's activities for the status bar: " Indústria, Comércio e Serviço "
// for 123; empty for a type without any of the digits 1 to 4.
QString textoAtividades(const QString& tipoEmpresa);

// Panel 3: the user name with a blank on each side.
QString textoUsuario(const QString& nomeUsuario);

// Panel 4: " dd/mm/yyyy - hh:mm " (working date, current time) and its tool
// tip, the working date in words: " sexta-feira, 5 de dezembro de 2008 ".
QString textoDataHora(const QDate& dataJornada, const QDateTime& agora);
QString dicaDataHora(const QDate& dataJornada);

// Working dates from 20 to 31 December bring the greeting window.
bool periodoBoasFestas(const QDate& dataJornada);

// True when today is another day than the working date (the minute timer
// then repeats the working-day check).
bool jornadaMudou(const QDate& hoje, const QDate& dataJornada);

} // namespace tarvelune
