#pragma once
#include "common/outcome/Lido.h"
#include "common/money/Dinheiro.h"
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"

#include <QList>
#include <QString>

#include <optional>

namespace tarvelune::cadastros {

// The item's ICMS rate per state.
struct AliquotaProduto {
    qint64 id = 0;
    qint64 estado = 0;
    QString nomeEstado;
    Quantidade aliquota = Quantidade::de(0, 2);
};
// Reads run on the connection they are given. Saves (id 0: inserts in the
// context's unit) and deletes show nothing; a save runs its line's duplicate
// check inside the write (Duplicado) and an update of a line removed
// meanwhile is refused; Ok carries the row's key.
QList<AliquotaProduto> aliquotasDoProduto(Database& banco, qint64 produto);
Lido<std::optional<AliquotaProduto>> lerAliquotaProduto(Database& banco, qint64 id);
std::optional<bool> aliquotaDuplicada(Database& banco, qint64 produto, qint64 estado, qint64 id);
Resultado gravarAliquotaProduto(qint64 id, qint64 produto, qint64 estado, const Quantidade& aliquota,
                                const ContextoOperacao& contexto);
Resultado excluirAliquotaProduto(qint64 id, const ContextoOperacao& contexto);

// A component of the item's bill of materials, with its quantity (five
// decimals) and whether it counts as production loss.
struct ComponenteProduto {
    qint64 id = 0;
    qint64 componente = 0;
    QString codigo;
    QString descricao;
    QString medida; // the component's unit of measure
    Quantidade quantidade = Quantidade::de(0, 5);
    bool perda = false;
};
QList<ComponenteProduto> componentesDoProduto(Database& banco, qint64 produto);
Lido<std::optional<ComponenteProduto>> lerComponenteProduto(Database& banco, qint64 id);
// The description of the item's unit of measure.
QString medidaDoProduto(Database& banco, qint64 produto);
std::optional<bool> componenteDuplicado(Database& banco, qint64 produto, qint64 componente, qint64 id);
Resultado gravarComponenteProduto(qint64 id, qint64 produto, qint64 componente, const Quantidade& quantidade,
                                  bool perda, const ContextoOperacao& contexto);
Resultado excluirComponenteProduto(qint64 id, const ContextoOperacao& contexto);

// An item that can replace the item.
struct CompativelProduto {
    qint64 id = 0;
    qint64 compativel = 0;
    QString codigo;
    QString descricao;
};
QList<CompativelProduto> compativeisDoProduto(Database& banco, qint64 produto);
Lido<std::optional<CompativelProduto>> lerCompativelProduto(Database& banco, qint64 id);
std::optional<bool> compativelDuplicado(Database& banco, qint64 produto, qint64 compativel, qint64 id);
Resultado gravarCompativelProduto(qint64 id, qint64 produto, qint64 compativel, const ContextoOperacao& contexto);
Resultado excluirCompativelProduto(qint64 id, const ContextoOperacao& contexto);

// The options page: short description, observation and long description.
// "." stored for nothing reads as empty for the last two.
struct OpcoesProduto {
    QString abreviacao;
    QString observacao;
    QString descricaoLonga;
};
OpcoesProduto lerOpcoesProduto(Database& banco, qint64 produto);
Resultado gravarOpcoesProduto(qint64 produto, const OpcoesProduto& opcoes, const ContextoOperacao& contexto);

} // namespace tarvelune::cadastros
