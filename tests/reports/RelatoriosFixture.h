#pragma once
// The small world the report tests print from: localities, parties of every
// class with their addresses, a route, and (for the item reports) items,
// sub-groups, compositions and price tables. Identifiers are fixed so that
// the expected rows can be written by hand.
#include "registers/RegistersFixture.h"
#include "support/LeituraCsv.h"
#include "reports/comum/LinhasTrabalho.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tarvelune {
class ReportDocument;
struct LaidOutReport;
}

namespace tarvelune::test {

// The register session plus the report windows, the system title and the
// database version the report footers name.
void prepararSessaoRelatorios(int nivel = 2, qint64 grupo = 1);

// Country 1 "Brasil"; states 1 "São Paulo" (SP) and 2 "Rio de Janeiro" (RJ);
// cities 1 Campinas (19), 2 Santos (13), 3 Niterói (21); districts 1 Centro
// and 2 Cambuí (Campinas), 3 Gonzaga (Santos), 4 Icaraí (Niterói).
bool prepararLocalidades();

// Parties (PessoaID):
//  30 "Alfa Comércio Ltda"  client, legal, activity 1 "Varejo", salesman 40;
//     commercial address in Cambuí (phone 3251-0000), billing in Gonzaga.
//  31 "Beta Transportes"    carrier; residential in Centro without a phone,
//     commercial in Icaraí.
//  32 "Carla Souza"         supplier, physical, cost centre 2; residential in Icaraí.
//  33 "Delta Sem Endereço"  client without any address;
//  34 "Epsilon Sem Cadastro" client without its client row;
//  40 "Vera Vendas"         salesman; the company (7) has a client class and an address.
// Route 1 "Rota Litoral": Icaraí at position 1, Cambuí at 2.
bool prepararPessoas();

// Units 1 UN, 2 KG, 3 METRO (wider than the report's column), 4 h; brands 1
// "Aço Forte", 2 "Leve"; sub-groups 1 Ferragens, 2 Rodas, 3 Tintas; cost
// centre 3 "CC-03". Items (ProdutoID code description price):
//  1 P-001 Parafuso sextavado 0,35 (Ferragens)   2 P-002 Porca borboleta 0,20
//    (Ferragens, cost centre 3, not shown in exits)   3 B-100 Bicicleta aro 26
//    899,90 (Rodas)   4 R-026 Roda aro 26 120,50 (Rodas)   5 T-001 Tinta esmalte
//    45,333 (Tintas, METRO)   6 S-000 Sem subgrupo 10,00 (no sub-group, no brand)
//  7 K-001 Kit roda completa 300,00 (Rodas)   8 X-100 Item cem 100,00 (Ferragens)
// Compositions: the bicycle of 2 wheels, 12 screws and 12,5 nuts; the kit of
// itself and a wheel. Price tables 1 "Varejo" (screw 0,40, bicycle 950,00,
// paint 50,00, the service 120,00; the bicycle twice) and 2 "Atacado"
// (bicycle 880,00). Services 1 S-01 "Revisão completa" 100,00 (sub-group
// "Manutenção", h) and 2 S-02 "Lubrificação" without a sub-group.
bool prepararItens();

// The rows of a table kept for one workstation, each row's columns joined
// by " | " (Null as empty), in the order of `ordem`.
QStringList linhasTrabalho(const QString& tabela, const QStringList& colunas, const QString& estacao,
                           const QString& ordem);

// The rows a document reads from its source, the same way.
QStringList linhasDaFonte(ReportSource& fonte, const QStringList& colunas);

// The rows a rule handed back, the same way.
QStringList linhasTabela(const relatorios::TabelaRelatorio& tabela, const QStringList& colunas);

// Every text of every page.
QStringList textosDoDocumento(const LaidOutReport& paginas);

// With TARVELUNE_SCREENSHOTS set: the PDF written at `pdf` copied there as
// <nome>.pdf, and the document's first page as the preview shows it, at the
// page's width, as previa_<nome>.png.
void guardarDocumento(ReportDocument& documento, const QString& pdf, const QString& nome);

} // namespace tarvelune::test
