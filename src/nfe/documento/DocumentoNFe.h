#pragma once
#include "common/money/Dinheiro.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace tarvelune::nfe {

// Environment (tpAmb) and regime (CRT) as the layout numbers them.
enum class Ambiente : int { Producao = 1, Homologacao = 2 };
inline constexpr int kCrtSimples = 1;
inline constexpr int kCrtSimplesExcesso = 2;
inline constexpr int kCrtNormal = 3;
inline constexpr int kCrtMei = 4;

// "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL": the
// recipient's name of every note made in homologação.
inline constexpr const char* kNomeHomologacao = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";

struct EnderecoNFe {
    QString logradouro;
    QString numero;
    QString complemento;
    QString bairro;
    qint64 codigoMunicipio = 0; // IBGE, 7 digits
    QString municipio;
    QString uf;
    QString cep;                // 8 digits or empty
    QString telefone;           // digits or empty
};

struct EmitenteNFe {
    QString cnpj;               // 14 digits
    QString nome;
    QString fantasia;
    EnderecoNFe endereco;
    QString ie;                 // digits
    int crt = kCrtNormal;
};

struct DestinatarioNFe {
    QString cpfCnpj;            // 11 or 14 digits
    QString nome;
    EnderecoNFe endereco;
    int indicadorIE = 9;        // 1 contribuinte, 2 isento, 9 não contribuinte
    QString ie;                 // digits, with indicator 1
    QString email;
};

// One goods line with its taxes, as the note states them.
struct ItemNFe {
    QString codigo;
    QString descricao;
    QString gtin;               // empty = "SEM GTIN"
    QString ncm;
    QString cest;
    QString cfop;               // 4 digits
    QString unidade;
    Quantidade quantidade = Quantidade::de(0, 4);
    Quantidade valorUnitario = Quantidade::de(0, 5);
    Dinheiro valorProduto;      // quantity x unit value, to the cent
    Dinheiro frete;             // this line's share of the note's freight,
    Dinheiro seguro;            // insurance
    Dinheiro outras;            // and other expenses
    int origem = 0;
    QString cstICMS;            // CST (2 digits) under the normal regime, CSOSN (3) under the Simples
    Dinheiro baseICMS;
    Quantidade aliquotaICMS = Quantidade::de(0, 2);
    Quantidade reducaoBaseICMS = Quantidade::de(0, 2);
    Dinheiro valorICMS;
    Dinheiro baseSubstituicao;
    Dinheiro valorSubstituicao;
    Quantidade aliquotaCredito = Quantidade::de(0, 2); // CSOSN 101: pCredSN
    Dinheiro valorCredito;                             // and vCredICMSSN
    Dinheiro baseIPI;
    Quantidade aliquotaIPI = Quantidade::de(0, 2);
    Dinheiro valorIPI;
    QString cstPIS;
    Quantidade aliquotaPIS = Quantidade::de(0, 2);
    Dinheiro valorPIS;
    QString cstCOFINS;
    Quantidade aliquotaCOFINS = Quantidade::de(0, 2);
    Dinheiro valorCOFINS;
};

struct TransportadorNFe {
    QString cpfCnpj;
    QString nome;
    QString ie;
    QString endereco;
    QString municipio;
    QString uf;
};

struct VolumeNFe {
    qint64 quantidade = 0;
    QString especie;
    QString marca;
    QString numeracao;
    QString pesoLiquido;        // as the sale holds it (text); written with 3 decimals
    QString pesoBruto;
};

struct DuplicataNFe {
    QString numero;             // "001", "002", ...
    QDate vencimento;
    Dinheiro valor;
};

// Everything an NF-e states, gathered from the sale and the registers.
struct DocumentoNFe {
    QString chave;              // 44 digits
    QString codigoNumerico;     // cNF
    QString naturezaOperacao;
    int serie = 1;
    qint64 numero = 0;
    QDateTime emissao;          // with its UTC offset
    int destinoOperacao = 1;    // idDest: 1 internal, 2 interstate, 3 abroad
    bool consumidorFinal = false;
    int presenca = 9;           // indPres
    Ambiente ambiente = Ambiente::Homologacao;
    QString versaoProcesso;     // verProc
    EmitenteNFe emitente;
    DestinatarioNFe destinatario;
    QList<ItemNFe> itens;
    int modalidadeFrete = 9;    // 0 issuer, 1 recipient, 9 none
    std::optional<TransportadorNFe> transportador;
    std::optional<VolumeNFe> volume;
    QList<DuplicataNFe> duplicatas;
    QString tipoPagamento = QStringLiteral("01"); // tPag
    bool pagamentoAPrazo = false;
    QString informacoesComplementares;
    bool gerarIBSCBS = false;   // each line's IBSCBS group and IBSCBSTot (the unit's setting)
    Dinheiro totalVenda;        // the sale's own total, that vNF must equal
};

// The note's totals (ICMSTot), each the sum of what its lines state.
struct TotaisNFe {
    Dinheiro baseICMS, icms, baseST, st, produtos, frete, seguro, desconto, ipi, pis, cofins, outras, nota;
};
TotaisNFe totaisDe(const DocumentoNFe& documento);

// An amount (the freight, insurance, other expenses) spread over the lines
// in proportion to their values, rounded down, the last line taking what the
// rounding left: the parts add up to the amount to the cent.
QList<Dinheiro> ratear(Dinheiro total, const QList<Dinheiro>& pesos);

} // namespace tarvelune::nfe
