#pragma once
#include "platform/printing/report/ReportDesign.h"
#include "reports/comum/LinhasTrabalho.h"

#include <QString>

#include <memory>

class QWidget;

namespace tarvelune {
class ReportDocument;
}

namespace tarvelune::relatorios {

// The page header every report shares, across `largura` twips: the company
// (lblEmpresa) at the top left, the date and time and "page of pages" at the
// top right, a rule at `regua` and the centred title (lblTitulo) at `topoTitulo`.
void cabecalhoPadrao(ReportSection& secao, double largura, const QString& titulo, double topoTitulo,
                     double regua = 240);
// The page footer: a rule at its top and lblZelvarin centred under it.
void rodapePadrao(ReportSection& secao, double largura);

// "Zelvarin <system title> 1.<database version as 000>", the footer of every report.
QString textoZelvarin();

// The document of a report design with its rows: the window's caption as
// its tag, the company in lblEmpresa of `secaoCabecalho` and the footer text
// in lblZelvarin of `secaoRodape` (when the design has them). A paper too
// narrow for the design is told as "O tamanho do papel deve ser configurado
// como A4."; any other error as the component tells it.
std::unique_ptr<ReportDocument> novoDocumento(ReportDesign desenho, const TabelaRelatorio& tabela, QWidget* janela,
                                              int secaoCabecalho, int secaoRodape);
// The same with the rows a report's build handed back (its source when it has one).
std::unique_ptr<ReportDocument> novoDocumento(ReportDesign desenho, const Geracao& geracao, QWidget* janela,
                                              int secaoCabecalho, int secaoRodape);

// The operational unit in use as the main window's unit list shows it (its
// name when there is no list).
QString nomeUnidadeAtual();

// Money "###,###,##0.00" and quantities with their decimals, right-aligned in the designs.
ValueFormat formatoValor(int casas = 2);

// The count under a list: "Total de registros: 3".
QString textoTotalRegistros(int quantidade);

// The word told when a selection finds nothing.
inline const QString kNadaEncontrado = QStringLiteral("Nenhum registro foi encontrado para a seleção informada.");

} // namespace tarvelune::relatorios
