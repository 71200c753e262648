#pragma once
#include "common/money/Dinheiro.h"

#include <QString>
#include <QStringList>

namespace tarvelune::rps {

// A field that cannot go into a record as it stands: which one and why.
struct ProblemaCampo {
    QString campo;
    QString mensagem;
    bool operator==(const ProblemaCampo&) const = default;
};

// One line of a positional file, built field by field at 1-based positions.
// Texts are left-aligned, cut to their width and padded with blanks; numbers
// are digits right-aligned behind zeros, blank when their source is empty;
// amounts are centavos. What cannot go in as it stands (a number or an amount
// wider than its field, a negative amount, a character the code page has no
// letter for) is not written: it is noted as a problem with the field named,
// and the line is refused as a whole. The separator "|" (the municipal
// system's line break) in a text field is replaced by a blank and noted as a
// warning: the line is written.
class RegistroPosicional {
public:
    explicit RegistroPosicional(int tamanho);

    // Fixed content (a record type, a layout version, constant zeros).
    void fixo(int inicio, const QString& conteudo);
    // The digits of `fonte` (every other character dropped), zero-padded.
    void numero(int inicio, int largura, const QString& campo, const QString& fonte);
    // The amount in centavos, zero-padded.
    void valor(int inicio, int largura, const QString& campo, Dinheiro quantia);
    void texto(int inicio, int largura, const QString& campo, const QString& fonte);
    // Free text that may hold the separator "|" (the line break of the discrimination).
    void textoComQuebras(int inicio, int largura, const QString& campo, const QString& fonte);
    // Digits left-aligned and padded with blanks (already formatted by the caller).
    void digitosAEsquerda(int inicio, int largura, const QString& campo, const QString& digitos);

    void recusar(const QString& campo, const QString& mensagem) { m_problemas.append({campo, mensagem}); }

    const QList<ProblemaCampo>& problemas() const { return m_problemas; }
    // What was changed to fit the record (the line is still written).
    const QList<ProblemaCampo>& avisos() const { return m_avisos; }
    bool ok() const { return m_problemas.isEmpty(); }
    // The line, exactly `tamanho` characters, each one byte of Windows-1252.
    const QString& linha() const { return m_linha; }

private:
    void colocar(int inicio, int largura, const QString& conteudo);
    std::optional<QString> textoDoArquivo(const QString& campo, const QString& fonte);

    QString m_linha;
    QList<ProblemaCampo> m_problemas;
    QList<ProblemaCampo> m_avisos;
};

// Digits only: the characters 0 to 9 of the text.
QString somenteDigitos(const QString& texto);

} // namespace tarvelune::rps
