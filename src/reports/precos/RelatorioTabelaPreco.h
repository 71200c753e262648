#pragma once
#include "common/session/ContextoOperacao.h"
#include "reports/comum/LinhasTrabalho.h"

namespace tarvelune::relatorios {

// The price list of stock items or of services, from a sale price table, from
// the prices registered with the items and services, or from the registered
// item prices net of one client's discounts.
enum class TipoTabelaPreco { Itens, Servicos };
enum class OrigemTabelaPreco { TabelaPreco, Cadastro, DescontoCliente };
enum class OrdemTabelaPreco { Descricao, Referencia, Marca };

struct FiltroTabelaPreco {
    TipoTabelaPreco tipo = TipoTabelaPreco::Itens;
    OrigemTabelaPreco origem = OrigemTabelaPreco::TabelaPreco;
    qint64 escolhido = 0;       // the price table or the client
    QString textoEscolhido;     // its name as the list shows it
    bool somenteExibidos = false; // items shown in exits only (register and client sources)
    OrdemTabelaPreco ordem = OrdemTabelaPreco::Descricao;
    QString estacao;            // empty: this workstation
};

// "Tabela de Preço de Itens de Estoque - Varejo", "... - Geral", "... - Cliente: NOME".
QString textoFiltroTabelaPreco(const FiltroTabelaPreco& filtro);

// Writes this workstation's RelatorioTabelaPreco rows and reads them back as
// the document shows them (identical rows once, in the chosen order):
// Referencia, Descricao, Marca, UnidadeMedida, Valor, ValorDesconto,
// ValorVenda. A table or client not chosen from the list is refused (field
// "cmbDescricao"), as is the client source for services.
Geracao gerarTabelaPreco(const ContextoOperacao& contexto, const FiltroTabelaPreco& filtro,
                         const Progresso& progresso = {});

} // namespace tarvelune::relatorios
