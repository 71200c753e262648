#pragma once
#include "common/money/Dinheiro.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tarvelune::loja {

// A special offer of the web store: its first and last day and its price.
struct OfertaProdutoWeb {
    QDate inicio;
    QDate fim;
    Dinheiro preco;
    bool operator==(const OfertaProdutoWeb&) const = default;
};

// What the web store needs of one item and the item register does not hold
// (one ProdutoWeb row).
struct DadosProdutoWeb {
    qint64 produto = 0;
    qint64 fornecedor = 0;                  // a party of class 4
    qint64 categoria = 0;                   // CodigoCategoria
    int apresentacao = 0;                   // 0 "Normal", 1 "Lançamento"
    int destaque = 0;                       // 0 "Normal", 1 "Destaque Inicial"
    std::optional<OfertaProdutoWeb> oferta; // all three fields or none
    Quantidade pesoCubico = Quantidade::de(0, 2);
    QString modelo;
    QString codigoMercadoLivre;
    QString disponibilidade;
    QString garantia;
    QString freteGratis;
    QString naoEnviar;
    bool operator==(const DadosProdutoWeb&) const = default;
};

// The row as loaded, with what the window shows of its supplier.
struct ProdutoWebCarregado {
    DadosProdutoWeb dados;
    QString cpfCnpjFornecedor;
    QString nomeFornecedor;
    QString codigoFornecedor;
};

} // namespace tarvelune::loja
