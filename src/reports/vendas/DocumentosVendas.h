#pragma once
#include "platform/printing/report/ReportDesign.h"

namespace tarvelune::relatorios {

// The three landscape documents of the sales report. Sections: 2 the page
// header (lblEmpresa, lblTitulo, lblFormula; in rptSaida also lblVendedor,
// lblCentroCusto and lblFiltro2), 3 one transaction, 4 the page footer
// (lblZelvarin), 5 the period's summary with the sums of the value columns.
ReportDesign desenhoSaidas();             // rptSaida: sales and other exits
ReportDesign desenhoServicos();           // rptServ: services
ReportDesign desenhoVendasServicos();     // rptVeSer: sales and services, two lines a transaction

inline constexpr int kSecaoCabecalhoVendas = 2;
inline constexpr int kSecaoRodapeVendas = 4;

} // namespace tarvelune::relatorios
