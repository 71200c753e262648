/*
 * Builds the sales world and the sale values the transaction tests start from. prepararVendas adds
 * to the item fixture's registers and stops at the first failing step of its && chain. novaVenda,
 * linhaItem and linhaServico then make in-memory sale, item line and service line values that
 * match those rows, for tests to adjust and save. The builders only fill values; nothing is
 * written until a test saves the sale.
 */
#pragma once
// A small world for saving sales: the item fixture's registers (client 50,
// natures 1 "5102" that moves stock and 2 "5949" that does not), items 1 and
// 2, nature 3 "5917" that controls stock held by others, service nature 4
// "5933", service 1, and the conditions 10 (3 installments, 30 days apart)
// and 11 (2 installments settled in cash account 1).
#include "../registers/items/ItensFixture.h"

#include "transactions/sales/Transacao.h"

namespace tarvelune::test {

inline bool prepararVendas()
{
    return prepararCadastrosItens() && criarItem(1, "P1", "Parafuso", 1, 0, 0, 10)
        && criarItem(2, "P2", "Porca", 1, 0, 0, 2)
        && executar("UPDATE Natureza SET TipoNatureza = 2, PlanoContaID = 1")
        && executar("INSERT INTO Natureza (NaturezaID, Descricao, Codigo, SensoID, InfluenciaEstoque, "
                    "ControleEstoqueTerceiro, TipoNatureza, UnidadeOperacionalID) "
                    "VALUES (3, 'Remessa em consignação', '5917', 2, 1, 1, 2, 7)")
        && executar("INSERT INTO Natureza (NaturezaID, Descricao, Codigo, SensoID, InfluenciaEstoque, TipoNatureza, "
                    "UnidadeOperacionalID) VALUES (4, 'Prestação de serviço', '5933', 2, 1, 3, 7)")
        && executar("INSERT INTO Servico (ServicoID, Codigo, Descricao, GrupoServicoID, ValorReais, "
                    "UnidadeOperacionalID, CentroCustoID) VALUES (1, 'S1', 'Instalação', 1, 100, 7, 1)")
        && executar("INSERT INTO CondicaoPagamento (CondicaoPagamentoID, Descricao, Entrada, QuantidadeParcelas, "
                    "Periodo, DiasPrimeiraParcela, Juros, TipoLancamentoID, UnidadeOperacionalID) "
                    "VALUES (10, '30/60/90', 0, 3, 30, 30, 0, 1, 7)")
        && executar("INSERT INTO CondicaoPagamento (CondicaoPagamentoID, Descricao, Entrada, QuantidadeParcelas, "
                    "Periodo, DiasPrimeiraParcela, Juros, TipoLancamentoID, ContaCaixaID, UnidadeOperacionalID) "
                    "VALUES (11, 'Dinheiro 0/30', 0, 2, 30, 0, 0, 5, 1, 7)");
}

// A sale to client 50 on 10/03/2024 with condition 10.
inline transacoes::Transacao novaVenda(transacoes::TipoTransacao tipo = transacoes::TipoTransacao::Venda)
{
    transacoes::Transacao t;
    transacoes::CabecalhoTransacao& c = t.cabecalho;
    c.tipo = tipo;
    c.data = QDate(2024, 3, 10);
    c.centroCusto = 1;
    // Only a pure service sale takes nature 4 (5933); a sale, and a sale with services, both take
    // nature 1 (5102).
    c.natureza = tipo == transacoes::TipoTransacao::Prestacao ? 4 : 1;
    c.pessoa = 50;
    // Party 2 is the schema fixture's administrator; tests that need salesman 60 set it
    // themselves.
    c.vendedor = 2;
    c.tipoLancamento = 1;
    c.condicaoPagamento = 10;
    c.modeloNF = 1;
    // Padded with blanks; the document test finds the saved address printed as "Rua das Flores,
    // 120", without them.
    c.logradouro = QStringLiteral("  Rua das Flores ");
    c.numero = QStringLiteral("120");
    c.cep = QStringLiteral("01001000");
    c.telefone1 = QStringLiteral("(11) 5555-0101");
    c.pontoDeReferencia = QStringLiteral("Esquina");
    return t;
}

inline transacoes::LinhaItem linhaItem(qint64 produto, const char* preco, const char* quantidade,
                                       const char* ipi = "10", const char* icms = "18")
{
    transacoes::LinhaItem l;
    l.produto = produto;
    // Unit price read with five decimal places, quantity with two; the texts may use the comma as
    // decimal mark, as "2,5" in the tests.
    l.valorUnitario = *Quantidade::ler(QString::fromLatin1(preco), 5);
    l.quantidade = *Quantidade::ler(QString::fromLatin1(quantidade), 2);
    // The list price defaults to the unit price at two places: "10" gives 10,00, so the line
    // starts with no difference from its list price until a test sets valorItemOriginal.
    l.valorItemOriginal = Dinheiro::deCentavos(l.valorUnitario.comCasas(2).unidades());
    l.tributacao.aliquotaIPI = *Quantidade::ler(QString::fromLatin1(ipi), 2);
    // ICMS keeps five places and IPI two; the defaults are IPI 10 % and ICMS 18 %.
    l.tributacao.aliquotaICMS = *Quantidade::ler(QString::fromLatin1(icms), 5);
    return l;
}

inline transacoes::LinhaServico linhaServico(const char* preco, const char* quantidade)
{
    transacoes::LinhaServico l;
    l.servico = 1;
    l.valorUnitario = *Quantidade::ler(QString::fromLatin1(preco), 2);
    l.quantidade = *Quantidade::ler(QString::fromLatin1(quantidade), 2);
    // ISS 5 % and IRRF 1,50 % (150 at two places), with IRRF retained, as service 1 is set in the
    // window fixture.
    l.tributacao.iss = Quantidade::inteiro(5);
    l.tributacao.irrf = Quantidade::de(150, 2);
    l.tributacao.retemIRRF = true;
    return l;
}

} // namespace tarvelune::test
