#pragma once
#include "common/outcome/Resultado.h"
#include "registers/parties/DadosPessoa.h"
#include "registers/parties/RegrasPessoa.h"

#include <QList>

namespace tarvelune::pessoas {

// The addresses of a party, one per type (1 residential, 2 commercial,
// 3 billing, 4 delivery), and its sales preferences.

// The fields an address must have: street, number, postal code, district,
// first telephone and reference point (a commercial address that a sale
// takes must be complete; an employee's address needs no reference point).
// The field of a refusal is its column.
Resultado verificarEndereco(const EnderecoPessoa& endereco, bool exigirReferencia = true);

// Inserts (a new identifier) or updates the address. The outcome's id is the address's.
Resultado gravarEndereco(const EnderecoPessoa& endereco, const ContextoOperacao& contexto,
                         bool exigirReferencia = true);

// Writes the same content as the party's address of each of `tipos`,
// creating or updating each, all in one transaction. The addresses as stored
// come back in `gravados`.
Resultado copiarEndereco(const EnderecoPessoa& origem, const QList<int>& tipos, const ContextoOperacao& contexto,
                         QList<EnderecoPessoa>* gravados = nullptr);

Resultado excluirEndereco(qint64 enderecoId, const ContextoOperacao& contexto);

// The party's addresses, by type.
Lido<QList<EnderecoPessoa>> carregarEnderecos(Database& banco, qint64 pessoaId);

// Preferences: the percentages must lie between 0 and 100.
Resultado gravarPreferencias(qint64 pessoaId, const PreferenciasPessoa& preferencias,
                             const ContextoOperacao& contexto);
PreferenciasPessoa carregarPreferencias(Database& banco, qint64 pessoaId);

} // namespace tarvelune::pessoas
