/*
 * Seeds the test database for the item tests through the shared executar helper.
 * prepararCadastrosItens inserts the rows that item and transaction rows point at. criarItem and
 * criarMovimento insert items and one-line transactions, and dadosItem builds in memory the values
 * a save call takes. Every row goes to operational unit 7 and, where the table has one, cost
 * centre 1, unless a caller passes another unit to criarMovimento. The tests call
 * prepararCadastrosItens first, since items refer to unit of measure 1, brand 1 and a sub-group,
 * and transactions refer to person 50 and a nature.
 */
#pragma once
// Small stock-item worlds for the item tests: the registers an item needs,
// items, transactions with their lines, production runs, adjustments.
#include "../RegistersFixture.h"

#include "registers/items/RegrasProduto.h"

#include <QDate>
#include <QtTest>

namespace tarvelune::test {

// Unit of measure 1 "Unidade", brand 1 "Geral", sub-groups 1 "Peças" and 2
// "Tintas", natures 1 (moves stock) and 2 (does not), client 50 "Cliente Teste".
inline bool prepararCadastrosItens()
{
    // The inserts are chained with &&, so the first one that fails stops the rest and the function
    // returns false, keeping the rows already written. Client 50 starts with every default
    // discount at zero, and the discount tests raise DescontoPadraoBaseICMS or
    // DescontoPadraoBaseIPI afterwards.
    return executar("INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) "
                    "VALUES (1, 'Unidade', 'UN', 7)")
        && executar("INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) "
                    "VALUES (2, 'Quilograma', 'KG', 7)")
        && executar("INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID) VALUES (1, 'Geral', 7)")
        && executar("INSERT INTO SubGrupoProduto (SubGrupoProdutoID, GrupoProdutoID, Descricao, "
                    "UnidadeOperacionalID) VALUES (1, 1, 'Peças', 7)")
        && executar("INSERT INTO SubGrupoProduto (SubGrupoProdutoID, GrupoProdutoID, Descricao, "
                    "UnidadeOperacionalID) VALUES (2, 1, 'Tintas', 7)")
        && executar("INSERT INTO Natureza (NaturezaID, Descricao, Codigo, SensoID, InfluenciaEstoque, "
                    "UnidadeOperacionalID) VALUES (1, 'Venda de mercadoria', '5102', 2, 1, 7)")
        && executar("INSERT INTO Natureza (NaturezaID, Descricao, Codigo, SensoID, InfluenciaEstoque, "
                    "UnidadeOperacionalID) VALUES (2, 'Remessa simbólica', '5949', 2, 0, 7)")
        && executar("INSERT INTO Pessoa (PessoaID, Nome, UnidadeOperacionalID) VALUES (50, 'Cliente Teste', 7)")
        && executar("INSERT INTO PessoaCliente (PessoaID, UnidadeOperacionalID, CentroCustoID, DescontoPadrao, "
                    "DescontoPadraoBaseICMS, DescontoPadraoBaseIPI) VALUES (50, 7, 1, 0, 0, 0)");
}

// Each item gets unit of measure 1, brand 1, cost centre 1 and unit 7, and is marked national, raw
// material and shown on exits, with both base discounts at zero. A test that needs other flags
// updates the row after the call.
inline bool criarItem(qint64 id, const QString& codigo, const QString& descricao, qint64 subGrupo = 1,
                      double minimo = 0, double maximo = 0, double valor = 0)
{
    return executar("INSERT INTO Produto (ProdutoID, Codigo, Descricao, UnidadeMedidaID, MarcaID, SubGrupoProdutoID, "
                    "QuantidadeMinima, QuantidadeMaxima, ValorReais, Nacional, MateriaPrima, ExibirSaida, "
                    "UnidadeOperacionalID, CentroCustoID, DescontoBaseICMS, DescontoBaseIPI) "
                    "VALUES (?, ?, ?, 1, 1, ?, ?, ?, ?, 1, 1, 1, 7, 1, 0, 0)",
                    {id, codigo, descricao, subGrupo, minimo, maximo, valor});
}

// An item's values as a save wants them, of unit of measure 1, brand 1,
// sub-group 1 and cost centre 1 (national raw material).
inline cadastros::DadosProduto dadosItem(const QString& descricao, const QString& codigo)
{
    cadastros::DadosProduto p;
    p.descricao = descricao;
    p.codigo = codigo;
    p.subGrupo = 1;
    p.marca = 1;
    p.unidadeMedida = 1;
    p.centroCusto = 1;
    p.nacional = true;
    p.materiaPrima = true;
    return p;
}

// A transaction of the unit with one line of the item.
inline bool criarMovimento(qint64 transacao, qint64 item, double quantidade, int senso, const QDate& data,
                           qint64 natureza = 1, bool unificadora = false, qint64 unidade = 7, int tipo = 1,
                           double valorUnitario = 0)
{
    return executar("INSERT INTO Transacao (TransacaoID, TipoTransacaoID, SensoID, Data, NaturezaID, PessoaID, "
                    "Unificadora, UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, ?, 50, ?, ?, 1)",
                    {transacao, tipo, senso, data, natureza, unificadora ? 1 : 0, unidade})
        && executar("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, Quantidade, "
                    "ValorUnitario, UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, ?, ?, 1)",
                    {transacao, transacao, item, quantidade, valorUnitario, unidade});
}

} // namespace tarvelune::test
