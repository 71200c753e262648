#pragma once
#include "common/outcome/Lido.h"
#include "common/outcome/Resultado.h"
#include "transactions/sales/Transacao.h"

#include <QString>

#include <optional>

namespace tarvelune {
class Database;
}

namespace tarvelune::transacoes {

// A party as the transaction window shows it beside its look-ups.
struct PessoaResumo {
    qint64 id = 0;
    QString nome;
    QString cpfCnpj; // digits, as stored
    int tipoPessoa = 0;
    QString codigo;
};
Lido<std::optional<PessoaResumo>> lerPessoaResumo(Database& banco, qint64 pessoa);

// Where a district lies: its city, state and the city's area code.
struct LocalBairro {
    qint64 bairro = 0;
    QString descricao;
    qint64 cidade = 0;
    QString cidadeDescricao;
    qint64 estado = 0;
    QString uf;
    QString ddd;
};
Lido<std::optional<LocalBairro>> lerLocalBairro(Database& banco, qint64 bairro);

// What choosing a client brings to the header: the commercial address as
// the delivery address, the billing address as the other information, the
// carrier, the salesman and the client's payment and price preferences.
struct PadroesCliente {
    bool comEnderecoComercial = false;
    QString logradouro;
    QString numero;
    QString complemento;
    QString cep;
    qint64 bairro = 0;
    QString telefone1;
    QString pontoDeReferencia;
    // "street, number - complement" CR LF "Cep: 00000-000 - district/UF".
    std::optional<QString> textoCobranca;
    qint64 transportador = 0;                 // 0: none
    qint64 vendedor = 0;                      // 0: the header keeps its own
    std::optional<qint64> tipoLancamento;
    std::optional<qint64> condicaoPagamento;  // 0: cleared
    std::optional<qint64> grupoTabelaPreco;
};
Lido<PadroesCliente> lerPadroesCliente(Database& banco, qint64 cliente);

// The client's commercial address as the header's delivery address, as the
// sale window and the order import take it (the postal code in digits).
void aplicarEnderecoEntrega(CabecalhoTransacao& cabecalho, const PadroesCliente& padroes);

// The header with the client's defaults. A client without a commercial
// address leaves the delivery address empty (never another client's).
void aplicarPadroesCliente(CabecalhoTransacao& cabecalho, qint64 cliente, const PadroesCliente& padroes);

// The delivery address a transaction cannot be saved without: street,
// number, postal code, district, telephone and reference point.
Resultado verificarEnderecoEntrega(const CabecalhoTransacao& cabecalho);
inline constexpr const char* kEnderecoIncompleto = "O Endereco Comercial do Cliente não está cadastrado.";
// An address that exists with one field empty names that field (its caption in the address window).
inline constexpr const char* kCampoEnderecoVazio = "O campo \"%1\" do endereço de entrega não está preenchido.";

// When the company requires transport data, the carrier.
Resultado verificarTransportadora(const CabecalhoTransacao& cabecalho, bool obrigatoria);
inline constexpr const char* kSemTransportadora = "Transportadora deve ser selecionada.";

// The company (7) and its further units (below -1) are parties too: a
// transaction with one of them as client can become a transfer.
bool ehUnidadeOperacional(qint64 pessoa);
inline constexpr const char* kClienteNaoUnidade =
    "Operação não pode ser realizada, pois o cliente não é uma unidade operacional.";

} // namespace tarvelune::transacoes
