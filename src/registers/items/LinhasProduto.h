#pragma once
#include "common/sql/Statements.h"

#include <QList>
#include <QString>

#include <optional>

namespace tarvelune::cadastros {

// The item's ICMS rate per state.
struct AliquotaProduto {
    qint64 id = 0;
    qint64 estado = 0;
    QString nomeEstado;
    double aliquota = 0;
};
QList<AliquotaProduto> aliquotasDoProduto(qint64 produto);
std::optional<AliquotaProduto> lerAliquotaProduto(qint64 id);
std::optional<bool> aliquotaDuplicada(qint64 produto, qint64 estado, qint64 id);
InsercaoResultado gravarAliquotaProduto(qint64 id, qint64 produto, qint64 estado, double aliquota, qint64 unidade,
                                        int permissao);
int excluirAliquotaProduto(qint64 id, int permissao);

// A component of the item's bill of materials, with its quantity (five
// decimals) and whether it counts as production loss.
struct ComponenteProduto {
    qint64 id = 0;
    qint64 componente = 0;
    QString codigo;
    QString descricao;
    QString medida; // the component's unit of measure
    double quantidade = 0;
    bool perda = false;
};
QList<ComponenteProduto> componentesDoProduto(qint64 produto);
std::optional<ComponenteProduto> lerComponenteProduto(qint64 id);
// The description of the item's unit of measure.
QString medidaDoProduto(qint64 produto);
std::optional<bool> componenteDuplicado(qint64 produto, qint64 componente, qint64 id);
InsercaoResultado gravarComponenteProduto(qint64 id, qint64 produto, qint64 componente, double quantidade, bool perda,
                                          qint64 unidade, int permissao);
int excluirComponenteProduto(qint64 id, int permissao);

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
InsercaoResultado gravarCompativelProduto(qint64 id, qint64 produto, qint64 compativel, qint64 unidade, int permissao);
int excluirCompativelProduto(qint64 id, int permissao);

// The options page: short description, observation and long description.
// "." stored for nothing reads as empty for the last two.
struct OpcoesProduto {
    QString abreviacao;
    QString observacao;
    QString descricaoLonga;
};
OpcoesProduto lerOpcoesProduto(qint64 produto);
int gravarOpcoesProduto(qint64 produto, const OpcoesProduto& opcoes, int permissao);

} // namespace tarvelune::cadastros
