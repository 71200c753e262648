#pragma once
#include <QString>

namespace tarvelune {

class Database;

// Results of the schema-version gate.
enum ResultadoVersao : int {
    VersaoCompativel = 0,     // same version as the program: go on
    VersaoAtualizar = 10,     // older database: the upgrade window takes over
    VersaoIncompativel = 20,  // newer database: refuse to go on
};

struct VerificacaoVersao {
    int resultado = VersaoCompativel;
    int versaoBase = 0;       // the stored Versao as a whole number
    bool lida = false;        // false when Configuracao could not be read
    // False when Versao holds no version number ("abc", a blank, a negative
    // or broken number): not an older database, and nothing is compared.
    bool legivel = false;
    QString textoGuardado;    // what Versao holds, as text
};

// Reads Configuracao.Versao and compares it with the program's version. The
// start-up keeps the stored version in the session for the labels that show it.
// A number too large for the program is newer than it (VersaoIncompativel).
VerificacaoVersao gfVerificarVersao(Database& database);

// A version as the user sees it: "1." and three digits (68 -> "1.068").
QString textoVersao(int versao);

// The refusal of a newer database, shown by start-up before it ends.
QString tituloErroVersao();
QString mensagemVersaoIncompativel(const QString& tituloSistema);
// A Versao that holds no version number: the database is left as it is.
QString mensagemVersaoIlegivel(const QString& textoGuardado);

} // namespace tarvelune
