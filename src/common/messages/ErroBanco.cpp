/*
 * Turns a failed DbResult into a Portuguese sentence, and recognises failures caused by concurrent
 * work. Both use the one kCausas table. A cause matches on the native code, or else on its
 * lower-case words found in the engine's description. SQLite numbers are compared by their low
 * byte, and SQLSTATEs as substrings. textoErroBanco tries every code before any words.
 * erroDeConcorrencia accepts either kind of match, but only for the lock, deadlock and
 * serialisation entries.
 */
#include "common/messages/ErroBanco.h"

namespace tarvelune {

namespace {

struct Causa {
    const char* codigo;   // SQLite primary code, or SQLSTATE (or its class)
    const char* palavras; // lower-case words of the engine's text
    const char* texto;
};

// SQLite codes are numbers (extended codes keep the primary one in the low
// byte); SQLSTATEs are five characters. Words catch the drivers that give
// neither (ODBC, FreeTDS).
const Causa kCausas[] = {
    {"13", "disk is full", "O disco da base de dados está cheio. Libere espaço e tente novamente."},
    {"53100", "no space left", "O disco do servidor de base de dados está cheio. Informe ao responsável pela base."},
    {"8", "readonly database", "A base de dados está somente para leitura: a gravação não foi aceita."},
    {"25006", "read-only transaction", "A base de dados está somente para leitura: a gravação não foi aceita."},
    {"5", "database is locked", "A base de dados está em uso por outro programa. Aguarde e tente novamente."},
    {"6", "database table is locked", "A base de dados está em uso por outro programa. Aguarde e tente novamente."},
    {"55P03", "lock timeout", "O registro está em uso por outra estação. Aguarde e tente novamente."},
    {"40P01", "deadlock", "A gravação conflitou com a de outra estação. Tente novamente."},
    {"40001", "could not serialize", "A gravação conflitou com a de outra estação. Tente novamente."},
    {"11", "malformed", "A base de dados está danificada. Recupere-a de uma cópia de segurança."},
    {"26", "file is not a database", "O arquivo não é uma base de dados."},
    {"10", "disk i/o error", "Erro de leitura ou gravação no disco da base de dados."},
    {"14", "unable to open database", "Não foi possível abrir o arquivo da base de dados."},
    {"23502", "not null constraint", "Um campo obrigatório não foi informado."},
    {"23503", "foreign key constraint", "O registro está ligado a outro que não existe ou que o utiliza."},
    {"23514", "check constraint", "Um valor não é aceito pela base de dados (tamanho ou faixa)."},
    {"22001", "value too long", "Um texto é mais longo do que o campo aceita."},
    {"22003", "out of range", "Um número está fora da faixa que o campo aceita."},
    {"42501", "permission denied", "O usuário da base de dados não tem permissão para esta gravação."},
    {"42P01", "no such table", "A base de dados não tem uma das tabelas usadas: ela pode ser de outra versão."},
    {"42703", "no such column", "A base de dados não tem um dos campos usados: ela pode ser de outra versão."},
    {"08006", "connection", "A conexão com a base de dados foi perdida."},
    {"57P01", "terminating connection", "A conexão com a base de dados foi encerrada pelo servidor."},
};

// Entries shorter than five characters are SQLite primary codes. The native code must parse as a
// whole number whose low byte equals the entry, e.g. 517 matches "5" because 517 & 0xff = 5.
bool codigoCombina(const QString& nativo, const char* codigo)
{
    const QString esperado = QString::fromLatin1(codigo);
    // An empty native code matches no entry, which leaves the words to decide.
    if (nativo.isEmpty())
        return false;
    bool numero = false;
    const int valor = nativo.toInt(&numero);
    // An SQLite result code is a number of its own: "5" is not in
    // PostgreSQL's "57P01".
    if (esperado.size() < 5)
        return numero && (valor & 0xff) == esperado.toInt();
    // Five-character entries are searched for anywhere in the native code, so a code carried
    // inside longer text still matches.
    return nativo.contains(esperado);
}

bool combina(const DbResult& result, const Causa& causa)
{
    // Here either the code or the words are enough. The words are compared with the description in
    // lower case.
    return codigoCombina(result.nativeCode, causa.codigo)
        || result.description.toLower().contains(QString::fromLatin1(causa.palavras));
}

} // namespace

bool erroDeConcorrencia(const DbResult& result)
{
    if (result.ok)
        return false;
    // These are the lock, deadlock and serialisation codes. The inner loop finds each one's Causa
    // so that its words can match too.
    for (const char* codigo : {"5", "6", "55P03", "40P01", "40001"})
        for (const Causa& causa : kCausas)
            if (qstrcmp(causa.codigo, codigo) == 0 && combina(result, causa))
                return true;
    return false;
}

QString textoErroBanco(const DbResult& result)
{
    // A text longer than its column: its description is already the user's.
    if (result.textWidth > 0 || result.textNul)
        return result.description;
    const QString palavras = result.description.toLower();
    // The first pass uses codes only, so a description holding another entry's words, such as
    // "connection", cannot override a recognised code.
    for (const Causa& causa : kCausas)
        if (codigoCombina(result.nativeCode, causa.codigo))
            return QString::fromUtf8(causa.texto);
    for (const Causa& causa : kCausas)
        if (palavras.contains(QString::fromLatin1(causa.palavras)))
            return QString::fromUtf8(causa.texto);
    // Another constraint: SQLite says "constraint failed".
    if (palavras.contains(u"constraint") || result.nativeCode.startsWith(u"23"))
        return QStringLiteral("A base de dados recusou a gravação: um valor não atende às regras da tabela.");
    // Anything unrecognised gets a fixed sentence; the engine's own text is not returned.
    return QStringLiteral("A base de dados recusou a operação por um motivo não identificado.");
}

} // namespace tarvelune
