#pragma once
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"

#include <QString>

#include <optional>

namespace tarvelune {

// What a postal code gives an address: the street ("type name"), the
// complement and the district of the company database.
struct EnderecoCep {
    QString logradouro;
    QString complemento;
    qint64 bairroId = 0;
};

// The look-up of an eight-digit postal code in the postal-code database
// `arquivoCep` (table Ceps). The state, city and district are found in the
// company database by name, without regard to case, and the missing ones are
// added under the context's unit, all three in one write (a new city's
// dialling prefix is "00"). Ok with the address, Ok without one when the
// code is not there; a read that failed is Falhou with no message and the
// description as the detail; a failed write is the writer's outcome.
struct BuscaCep {
    Resultado resultado;
    std::optional<EnderecoCep> endereco;
};
BuscaCep buscarCep(const QString& cep, const QString& arquivoCep, const ContextoOperacao& contexto);

} // namespace tarvelune
