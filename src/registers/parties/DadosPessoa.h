#pragma once
#include "common/money/Dinheiro.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace tarvelune::pessoas {

// Kinds of person (TipoPessoaID).
inline constexpr int kPessoaFisica = 1;
inline constexpr int kPessoaJuridica = 2;

// The roles a party holds (ClassePessoaID).
inline constexpr qint64 kClasseCliente = 1;
inline constexpr qint64 kClasseVendedor = 2;
inline constexpr qint64 kClasseFuncionario = 3;
inline constexpr qint64 kClasseFornecedor = 4;
inline constexpr qint64 kClasseTransportador = 6;
inline constexpr qint64 kClasseBanco = 7;
inline constexpr qint64 kClasseComprador = 9;
inline constexpr qint64 kClasseColaborador = 10;
inline constexpr qint64 kClasseResponsavel = 11;

// The company itself is party 7, the first operational unit; further units
// are parties below -1. Party 1 is kept by the schema upgrade and is read only.
inline constexpr qint64 kUnidadePrincipal = 7;
inline constexpr qint64 kPessoaReservada = 1;

// Whether the party window edits ordinary parties or the company's units.
enum class ModoPessoa { Cadastro, Empresa };

inline bool ehUnidadeOperacional(qint64 pessoaId)
{
    return pessoaId == kUnidadePrincipal || pessoaId < -1;
}

// The recipient's State-registration indicator on an NF-e (NFePessoa).
inline constexpr int kIndicadorContribuinte = 1;   // contribuinte do ICMS (has an IE)
inline constexpr int kIndicadorIsento = 2;         // contribuinte isento de inscrição
inline constexpr int kIndicadorNaoContribuinte = 9;

// How many digits a typed State registration holds ("110.042.490.114": 12).
inline int digitosIE(const QString& ieRg)
{
    int digitos = 0;
    for (const QChar c : ieRg)
        digitos += c.isDigit() ? 1 : 0;
    return digitos;
}

// The indicator of a party whose NF-e data were never stated: a company
// with a State registration pays ICMS, anybody else does not.
inline int indicadorIEPadrao(int tipoPessoa, const QString& ieRg)
{
    return tipoPessoa == kPessoaJuridica && digitosIE(ieRg) >= 2 ? kIndicadorContribuinte : kIndicadorNaoContribuinte;
}

// Whether a party's indicator keeps following its type and I.E. as they are
// typed: one never stated (0), or stored as not a contributor only for want
// of an I.E. (a company saved before its I.E. was known becomes a
// contributor with it); any other stored indicator stays as stated.
inline bool indicadorIESegueDados(int guardado, int tipoPessoa, const QString& ieRg)
{
    return guardado == 0
           || (guardado == kIndicadorNaoContribuinte && indicadorIEPadrao(tipoPessoa, ieRg) == kIndicadorNaoContribuinte);
}

// The main data of a party as the party window writes it.
struct DadosPessoa {
    qint64 id = 0;                       // 0: a new party
    int tipoPessoa = kPessoaJuridica;
    QString nome;
    QString cpfCnpj;                     // digits only
    QString email;
    QString codigo;
    QString nomeFantasia;
    QString ieRg;
    QString homePage;
    QString ccm;                         // legal persons only
    QString nomeContato;                 // legal persons only
    qint64 atividadeId = 0;              // legal persons: AtividadeComercial
    qint64 estadoCivilId = 0;            // physical persons: EstadoCivil
    qint64 centroCustoId = 0;
    std::optional<QDate> dataNascimento; // foundation or birth date
    bool cliente = false;
    bool fornecedor = false;
    bool transportador = false;
    // As the recipient of an NF-e: the indicator (0: not stated here, the
    // party's NF-e data left as they are) and the address the XML goes to.
    int indicadorIE = 0;
    QString emailNFe;
};

// One address of a party; at most one of each type.
struct EnderecoPessoa {
    qint64 id = 0;                       // PessoaEnderecoID; 0: not stored yet
    qint64 pessoaId = 0;
    int tipoEndereco = 2;                // 1 residential, 2 commercial, 3 billing, 4 delivery
    QString logradouro;
    QString numero;
    QString complemento;
    QString cep;                         // digits only
    qint64 bairroId = 0;
    QString telefone1;
    QString telefone2;
    QString fax;
    QString pontoReferencia;
};

// A party's preferences for sales (PessoaCliente) and its observation.
struct PreferenciasPessoa {
    qint64 transportadorId = 0;          // 0: none
    qint64 vendedorId = 0;
    qint64 condicaoPagamentoId = 0;
    qint64 grupoTabelaPrecoId = 0;
    qint64 tipoLancamentoId = 0;
    Quantidade desconto = Quantidade::de(0, 2); // percentages with two decimals: 12,34 %
    Quantidade descontoIcms = Quantidade::de(0, 2);
    Quantidade descontoIpi = Quantidade::de(0, 2);
    QString observacao;
};

} // namespace tarvelune::pessoas
