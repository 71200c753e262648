#pragma once
#include "common/outcome/Lido.h"
#include "common/session/ContextoOperacao.h"

#include <QList>
#include <QVariantMap>

namespace tarvelune::rps {

// The company block of the receipt's page header, from the unit's party and
// its commercial address.
struct EmpresaRPS {
    QString razao, cnpj, email, site, fantasia, inscricaoMunicipal;
    QString endereco, bairro, fones;
    QString caminhoLogotipo; // empty: no picture
};
Lido<EmpresaRPS> lerEmpresaRPS(Database& banco, qint64 unidade);

// The receipts to print: one RelatorioRPS row for each transaction that has
// a receipt (the others are left out), by receipt number.
struct ImpressaoRPS {
    Resultado resultado;
    QList<QVariantMap> linhas;
};

// Rebuilds the work table RelatorioRPS with the receipts of the transactions
// (texts longer than a column are cut to it there) in one unit of work, and
// hands back the rows whole, ordered by number, for the document.
ImpressaoRPS montarRelatorioRPS(const ContextoOperacao& contexto, const QList<qint64>& transacoes);

} // namespace tarvelune::rps
