#pragma once
#include "common/money/Dinheiro.h"
#include "common/outcome/Resultado.h"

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
QList<AliquotaProduto> aliquotasDoProduto(qint64 produto);
std::optional<AliquotaProduto> lerAliquotaProduto(qint64 id);
std::optional<bool> aliquotaDuplicada(qint64 produto, qint64 estado, qint64 id);
// Saves (id 0: inserts) and deletes show nothing: Ok carries the row's key.
Resultado gravarAliquotaProduto(qint64 id, qint64 produto, qint64 estado, const Quantidade& aliquota, qint64 unidade,
                                int permissao);
Resultado excluirAliquotaProduto(qint64 id, int permissao);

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
QList<ComponenteProduto> componentesDoProduto(qint64 produto);
std::optional<ComponenteProduto> lerComponenteProduto(qint64 id);
// The description of the item's unit of measure.
QString medidaDoProduto(qint64 produto);
std::optional<bool> componenteDuplicado(qint64 produto, qint64 componente, qint64 id);
Resultado gravarComponenteProduto(qint64 id, qint64 produto, qint64 componente, const Quantidade& quantidade,
                                  bool perda, qint64 unidade, int permissao);
Resultado excluirComponenteProduto(qint64 id, int permissao);

// An item that can replace the item.
struct CompativelProduto {
    qint64 id = 0;
    qint64 compativel = 0;
    QString codigo;
    QString descricao;
};
QList<CompativelProduto> compativeisDoProduto(qint64 produto);
std::optional<CompativelProduto> lerCompativelProduto(qint64 id);
std::optional<bool> compativelDuplicado(qint64 produto, qint64 compativel, qint64 id);
Resultado gravarCompativelProduto(qint64 id, qint64 produto, qint64 compativel, qint64 unidade, int permissao);
Resultado excluirCompativelProduto(qint64 id, int permissao);

// The options page: short description, observation and long description.
// "." stored for nothing reads as empty for the last two.
struct OpcoesProduto {
    QString abreviacao;
    QString observacao;
    QString descricaoLonga;
};
OpcoesProduto lerOpcoesProduto(qint64 produto);
Resultado gravarOpcoesProduto(qint64 produto, const OpcoesProduto& opcoes, int permissao);

} // namespace tarvelune::cadastros
