#pragma once
#include "common/money/Dinheiro.h"
#include "common/outcome/Lido.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace tarvelune {
class Database;
}

namespace tarvelune::duplicatas {

// An address of a party with its district, city and state.
struct EnderecoDuplicata {
    QString logradouro;
    QString numero;
    QString complemento;
    QString telefone1;
    QString cep;
    QString bairro;
    QString cidade;
    QString ddd;
    QString estado; // the state's name
    QString uf;
};

// The issuing company (the unit's party) or the drawee, with the commercial
// (type 2) and billing (type 3) addresses it has.
struct PessoaDuplicata {
    QString nome;
    QString cpfCnpj; // as stored, digits only
    int tipoPessoa = 0;
    QString ieRg;
    std::optional<EnderecoDuplicata> comercial;
    std::optional<EnderecoDuplicata> cobranca;
};

Lido<std::optional<PessoaDuplicata>> lerPessoaDuplicata(Database& banco, qint64 pessoa);

// What a duplicata shows, once: the form prints it in both copies.
struct DadosDuplicata {
    std::optional<PessoaDuplicata> empresa; // nothing: the company lines stay empty
    std::optional<PessoaDuplicata> sacado;
    QDate dataEmissao;        // the date the duplicata is issued on
    QString numero;           // the duplicata number ("000045-3", "00123- U")
    Dinheiro valor;
    int parcela = 1;
    QDate vencimento;
    QString numeroNota;       // empty for a duplicata of no note
    QDate dataNota;           // the note's issue date, or the working date (unified, avulsa)
    Dinheiro valorNota;       // the transaction's total, or the duplicata's value
    QString duplicatasUnificadas; // "Duplicatas Unificadas: 00012; 00013", or empty
};

// The texts of the form's labels, by the names of the first copy's labels
// ("lblEmpresa", ...). The amount in words and in figures come from one value.
QList<QPair<QString, QString>> textosDuplicata(const DadosDuplicata& dados);

// The amount in words in capitals followed by the star filler the form cuts
// to its width; empty words for an amount that has none.
QString valorPorExtenso(const Dinheiro& valor);

} // namespace tarvelune::duplicatas
