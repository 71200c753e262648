#pragma once
#include "rps/arquivo/ExportacaoNFe.h"
#include "rps/emissao/EmissaoRPS.h"

namespace tarvelune::rps {

// The entries of the batch-file window for the unit and period, by date:
// "Transação" the service transactions without a receipt (with the number
// of a note they have); "RPS - Lote" the issued receipts of service
// transactions, sent or not (their numbers in the unit's format).
Lido<QList<EntradaRPS>> listarArquivoNFe(Database& banco, qint64 unidade, ModoArquivo modo, const QDate& inicial,
                                         const QDate& final);

} // namespace tarvelune::rps
