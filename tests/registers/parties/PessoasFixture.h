#pragma once
#include <QString>
#include <QtGlobal>

namespace tarvelune::test {

// A CPF from its first nine digits and a CNPJ from its first twelve, with
// the right check digits.
QString cpfComDigitos(const QString& base9);
QString cnpjComDigitos(const QString& base12);

// Gives the company (party 7) its CNPJ.
bool definirCnpjEmpresa(const QString& cnpj);

// A district with its city and state, for addresses; its BairroID.
qint64 criarBairro(const QString& bairro, const QString& cidade, const QString& uf);

// An ordinary party of the given roles ("1,4") with its client row; its PessoaID.
qint64 criarPessoa(const QString& nome, const QString& cpfCnpj, const QString& classes, int tipoPessoa = 2,
                   const QString& codigo = QString());

} // namespace tarvelune::test
