#pragma once
#include <QString>

namespace tarvelune {

class Database;

// Loads the company's data into the session: name (of the party that
// Configuracao.ClienteID names), ICMS percentage, state, company type and
// special-discount printing. Without a row the values stay empty or zero.
// True when the row was found.
bool carregarDadosEmpresa(Database& database);

// "Versão: 1.068" for the splash window.
QString textoRotuloVersao(int versaoBase);

} // namespace tarvelune
