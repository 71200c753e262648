#pragma once
#include "common/money/Dinheiro.h"
#include "common/session/ContextoOperacao.h"
#include "platform/db/SqlStatement.h"
#include "reports/comum/LinhasTrabalho.h"
#include "transactions/sales/ParametrosMovimento.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tarvelune::relatorios {

using transacoes::TipoRelatorioVendas;

// How the sales report's rows are ordered ("Ordem de Impressão"); ties by transaction.
enum class OrdemVendas { Data, NotaFiscal, Transacao };

// What the sales report selects: the outgoing transactions of one kind of
// the context's unit in a period, optionally of one client, one salesman,
// one cost centre, one locality of delivery and a range of totals.
struct FiltroVendas {
    TipoRelatorioVendas tipo = TipoRelatorioVendas::Vendas;
    qint64 cliente = 0;
    qint64 vendedor = 0;
    QDate inicial;  // both dates inclusive, whatever the time of day
    QDate final;
    // Totals from / up to; none or zero: no limit on that side.
    std::optional<Dinheiro> valorInicial;
    std::optional<Dinheiro> valorFinal;
    qint64 centroCusto = 0;
    // The delivery district, or every district of a city or of a state.
    qint64 estado = 0;
    qint64 cidade = 0;
    qint64 bairro = 0;
    bool somenteNotas = false; // "Imprimir Somente Notas Fiscais"
    OrdemVendas ordem = OrdemVendas::Transacao;
};

// The values of the filter line as the window shows them ("0,00", "1.000.000.000.000.000,00").
struct TextosFaixa {
    QString inicial;
    QString final;
};

// The rows of the report of the filter's kind, read straight from the
// transactions as the document lays its pages out (each selected transaction
// once, counted beforehand: quantidade), with rptSaida's, rptServ's or
// rptVeSer's columns. The note number is a third party's, else (sales and
// other exits) the one typed by hand, else the transaction's first note's;
// the discount column (DescontoVenda) is what the transaction's items lost
// against their list prices: its products, IPI, substitution ICMS, freight,
// insurance, other expenses and services less its total. The filter line is
// "Filtro: " followed by the client, the period and the range of totals
// (just "Filtro: " when nothing was selected).
Geracao gerarRelatorioVendas(const ContextoOperacao& contexto, const FiltroVendas& filtro, const TextosFaixa& faixa);

// The statement the rows are read with, in the filter's order.
SqlStatement consultaVendas(const ContextoOperacao& contexto, const FiltroVendas& filtro);

// The captions of the sales document's header.
QString textoVendedor(const QString& cpfCnpj, const QString& nome); // empty name: every salesman
QString textoCentroCusto(const QString& codigo);                    // empty: every cost centre
QString textoLocalidade(const QString& estado, const QString& cidade, const QString& bairro);

// The document and the caption of each kind: "rptSaida", "rptServ", "rptVeSer".
QString nomeDocumentoVendas(TipoRelatorioVendas tipo);

} // namespace tarvelune::relatorios
