#pragma once
#include "common/outcome/Lido.h"

#include <QString>

#include <optional>

namespace tarvelune {
class Database;
}

namespace tarvelune::rps {

// The receipt kinds (TipoRPS): 1 services, 2 mixed notes, 3 coupons.
enum class TipoRPS { Servicos = 1, Mista = 2, Cupom = 3 };

// The option of the kind in the window ("RPS (NFS, NFFS e NFSS)", ...).
QString opcaoTipoRPS(TipoRPS tipo);
// The title printed on the receipt.
QString tituloTipoRPS(TipoRPS tipo);
// The transactions a kind lists: 3 (sale and service) for mixed notes, 2 otherwise.
int tipoTransacaoDoRPS(TipoRPS tipo);

// Which kinds the company offers: none without the services activity (3);
// coupons with counter sales (4) as well; mixed notes when its notes are
// unified, services receipts otherwise.
struct TiposHabilitados {
    bool servicos = false;
    bool mista = false;
    bool cupom = false;

    bool habilitado(TipoRPS tipo) const;
    // The first kind offered; none when the company offers none.
    std::optional<TipoRPS> primeiro() const;
};
TiposHabilitados tiposHabilitados(const QString& tipoEmpresa, bool notaFiscalUnificada);

// Whether the company's notes are unified (Configuracao.NotaFiscalUnificada).
Lido<bool> lerNotaFiscalUnificada(Database& banco);

// "Municipio do Prestador: " + the city and state of the unit's commercial
// address in capitals ("Municipio do Prestador: SÃO PAULO/SP"); no value
// when the unit has no such address.
Lido<std::optional<QString>> lerMunicipioPrestador(Database& banco, qint64 unidade);

} // namespace tarvelune::rps
