#pragma once
#include "rps/arquivo/DetalheArquivo.h"
#include "rps/arquivo/RegistroPosicional.h"

#include <QDate>

namespace tarvelune::rps {

inline constexpr int kTamanhoCabecalho = 30;
inline constexpr int kTamanhoDetalhe = 1000;
inline constexpr int kTamanhoRodape = 70;

// A record built: its line, or why it cannot be written; and what was
// changed to fit it.
struct RegistroMontado {
    QString linha;
    QList<ProblemaCampo> problemas;
    QList<ProblemaCampo> avisos;
    bool ok() const { return problemas.isEmpty(); }
};

// Type 1: layout version, the provider's municipal registration, the period.
RegistroMontado registroCabecalho(const QString& ccmPrestador, const QDate& inicial, const QDate& final);
// Type 2 of mode "RPS - Lote": an issued receipt.
RegistroMontado registroDetalheRPS(const DetalheArquivo& detalhe);
// Type 2 of mode "Transação": a note numbered `numeroNota`.
RegistroMontado registroDetalheNota(const DetalheArquivo& detalhe, const QString& ccmPrestador, qint64 numeroNota);
// Type 9: how many details and the sums of their services and ISS values.
RegistroMontado registroRodape(int detalhes, Dinheiro servicos, Dinheiro iss);

// The discrimination of the services: each service line (code as six digits,
// three blanks, the description padded to 74, the line total right-aligned in
// 11, "|"), then "|" and the observations with their line breaks as "|".
// A trailing "|" (no observations, or observations ending in a line break)
// is dropped; the observations' own last character is kept.
QString discriminacao(const DetalheArquivo& detalhe, QList<ProblemaCampo>& problemas);

// What the file asks of a transaction beyond its fields' widths: the taker's
// name and a valid CPF/CNPJ of its kind, the address, the service code and
// rate, no negative amount, the services total equal to its lines.
QList<ProblemaCampo> validarDetalhe(const DetalheArquivo& detalhe);

} // namespace tarvelune::rps
