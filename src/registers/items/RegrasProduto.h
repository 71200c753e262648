#pragma once
#include "common/money/Dinheiro.h"
#include "common/outcome/Lido.h"
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"
#include "common/sql/Statements.h"
#include "registers/pattern/EscritaComplementar.h"

#include <QString>

#include <optional>

namespace tarvelune {
class Database;
class Escrita;
}

namespace tarvelune::cadastros {

// A stock item's own data as the main page edits it.
struct DadosProduto {
    qint64 id = 0;
    qint64 unidadeOperacional = 0; // the unit that registered it
    QString codigo;
    QString codigoBarra;
    QString descricao;
    qint64 subGrupo = 0;
    qint64 marca = 0;
    qint64 unidadeMedida = 0;
    qint64 classificacaoFiscal = 0; // 0: none (written Null)
    qint64 centroCusto = 0;
    qint64 especie = 0;             // 0: none
    Quantidade aliquotaIPI = Quantidade::de(0, 2);
    Quantidade descontoBaseICMS = Quantidade::de(0, 2);
    Quantidade descontoBaseIPI = Quantidade::de(0, 2);
    QString situacaoTributaria = QStringLiteral("000");
    QString localArmazenagem;
    Quantidade percentualComissao = Quantidade::de(0, 2);
    std::optional<Quantidade> empacotamentoMinimo; // Null when packing does not apply
    Quantidade quantidadeMinima = Quantidade::de(0, 2);
    Quantidade quantidadeMaxima = Quantidade::de(0, 2);
    Dinheiro valorReais;
    Dinheiro valorRevenda;
    bool materiaPrima = false;
    bool adquiridoDeTerceiros = false;
    bool nacional = false;
    bool importado = false;
    bool exibirSaida = true;
    Quantidade ivaSubstituicao = Quantidade::de(0, 2);
    bool separarICMSSubst = false;
    std::optional<qint64> ultimoNumeroSerie;
    Quantidade pesoBruto = Quantidade::de(0, 5);
    Quantidade pesoLiquido = Quantidade::de(0, 5);
    Quantidade quantidadeEmbalagem = Quantidade::de(0, 2);
};

// How an item is looked for: by key, by reference or by bar code.
struct BuscaProduto {
    qint64 id = 0;
    QString codigo;
    QString codigoBarra;
};

// The item, when it exists with its unit of measure, sub-group and brand
// (the reference wins over the bar code when both are given). Any unit's
// item is found.
Lido<std::optional<DadosProduto>> carregarProduto(Database& banco, const BuscaProduto& busca);

// Whether the company numbers its items' references itself.
bool gerarReferenciaAutomatica(Database& banco);
// The generated reference of a key: at least four digits ("0007", "12345").
QString referenciaGerada(qint64 id);

// The last serial number stored for the item (0 when empty).
Lido<qint64> ultimoNumeroSerieGravado(Database& banco, qint64 id);

// Whether another item has the description or the reference.
Lido<bool> produtoDuplicado(Database& banco, const QString& descricao, const QString& codigo, qint64 id);

// The checks of an item's values, whatever window or import brings it: a
// reference (unless the company numbers them), a description of at most 100
// characters, an origin and a kind, a unit of measure, sub-group and brand,
// a cost centre, a packing above zero where packing applies, a minimum not
// above the maximum. The field of a refusal is its column.
[[nodiscard]] Resultado verificarProduto(const DadosProduto& produto, bool gerarReferencia);

// Inserts the item with a fresh key (id 0; with automatic references the
// reference becomes the key's) or updates it in the context's unit, which
// registered it; shows nothing. The values are checked first
// (verificarProduto); a serial number below the one stored is refused. The description and the reference are
// checked to be free inside the write (Duplicado on Descricao); an item
// another workstation deleted is refused. Ok carries the key used; the
// item's key and reference are updated in place. `depois` writes the item's
// further data (its codes of the electronic note) in the same document, with
// the item's key.
Resultado gravarProduto(DadosProduto& produto, bool gerarReferencia, const ContextoOperacao& contexto,
                        const EscritaComplementar& depois = {});
// The same inside a document already being written, without the checks.
Resultado escreverProduto(Escrita& escrita, DadosProduto& produto, qint64 unidade, bool gerarReferencia);

// Deletes the item of the context's unit with its price worksheet and its data of
// the electronic note (codes, taxation of its own in the natures), all or none.
// The refusal of a change or deletion of another unit's item.
inline const QString kItemDeOutraUnidade =
    QStringLiteral("Este item pertence a outra unidade operacional e não pode ser alterado nela.");
Resultado excluirProduto(qint64 id, const ContextoOperacao& contexto);

} // namespace tarvelune::cadastros
