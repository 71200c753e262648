#pragma once
#include "common/money/Dinheiro.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tarvelune::rps {

// The taker of the services (the transaction's client) and its address in
// the transaction's district.
struct TomadorArquivo {
    int tipoPessoa = 0; // 1 CPF, 2 CNPJ
    QString cpfCnpj, ccm, ieRg, nome;
    QString logradouro, numero, complemento, bairro, cidade, uf, cep, email;
};

// One service line as the discrimination shows it.
struct ServicoDiscriminado {
    QString codigo;
    QString descricao;
    QString complemento; // empty: none
    Dinheiro total;      // unit price times quantity
};

// What one detail record of the file tells of a transaction.
struct DetalheArquivo {
    qint64 transacao = 0;
    QDateTime data;
    Dinheiro servicos, issRetido, issDevido;
    QString outrasInformacoes;
    QString codigoServico;                // CodigoPrefeitura of the service group
    std::optional<Quantidade> aliquotaISS; // percent, two decimals
    bool temEndereco = true;              // the client has an address in the transaction's district
    TomadorArquivo tomador;
    QList<ServicoDiscriminado> linhas;
    int tipoRPS = 0;                      // mode "RPS - Lote": the receipt
    qint64 numeroRPS = 0;
    QString notaExistente;                // mode "Transação": the number of a note the transaction already has

    Dinheiro iss() const { return issRetido + issDevido; }
};

} // namespace tarvelune::rps
