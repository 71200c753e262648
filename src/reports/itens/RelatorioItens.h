#pragma once
#include "common/session/ContextoOperacao.h"
#include "reports/comum/LinhasTrabalho.h"

namespace tarvelune::relatorios {

// "Itens de Estoque": the items that have a sub-group, with their sale price.
struct FiltroItensEstoque {
    qint64 subGrupo = 0;    // 0: every sub-group
    qint64 centroCusto = 0; // 0: every cost centre
    QString estacao;        // empty: this workstation
};

// Writes this workstation's RelatorioProduto rows and reads them back by
// description (Codigo, Descricao, ValorReais); the filter line is "Filtro: "
// followed by " grupo: " and the sub-group, or " todos os grupos.".
Geracao gerarItensEstoque(const ContextoOperacao& contexto, const FiltroItensEstoque& filtro,
                          const Progresso& progresso = {});

// "Relatório de Composição de Produtos": each composed item (or the one
// chosen) with its components by sub-group, as the lines of a tree.
struct FiltroComposicao {
    qint64 produto = 0; // 0: every composed item
    QString estacao;
};

// Writes this workstation's RelatorioComposicao rows (NomeProduto,
// NomeSubGrupo, NomeComposto) and hands them back in the order written.
Geracao gerarComposicao(const ContextoOperacao& contexto, const FiltroComposicao& filtro,
                        const Progresso& progresso = {});

// The connectors of the tree: 12 blanks and 12 dashes before a sub-group,
// 12 blanks and 28 dashes before a component.
QString conectorSubGrupo();
QString conectorComponente();

} // namespace tarvelune::relatorios
