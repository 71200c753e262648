#pragma once
#include <QMetaType>
#include <QString>

namespace tarvelune::transacoes {

// The kind of movement the transaction window records, each known by its
// code ("V", "S", "VS", "OV").
enum class TipoMovimento {
    Venda,          // "V": sales
    Prestacao,      // "S": service renderings
    VendaPrestacao, // "VS": sales and service renderings
    OutrasSaidas,   // "OV": other exits
};
QString codigoMovimento(TipoMovimento tipo);
// The caption of its menu entry ("Vendas", "Outras Saídas"...).
QString legendaMovimento(TipoMovimento tipo);

// What the transaction window is opened with from a menu entry.
struct ParametrosMovimento {
    TipoMovimento modo = TipoMovimento::Venda;
    // Which natures of operation the window offers: 2 exits, 3 service
    // rendering; 0 keeps the kind the window last used.
    qint64 tipoNatureza = 0;
    // The quantity carried in from another window; 0 from the menu.
    qint64 quantidade = 0;

    // Sales and service renderings, as against other exits.
    bool vendaOuPrestacao() const { return modo != TipoMovimento::OutrasSaidas; }
};

// The transactions a sales report covers.
enum class TipoRelatorioVendas {
    Vendas = 1,
    Prestacoes = 2,
    VendasPrestacoes = 3,
    OutrasSaidas = 4,
};

// What the sales report is opened with.
struct ParametrosRelatorioVendas {
    TipoRelatorioVendas tipo = TipoRelatorioVendas::Vendas;
};

} // namespace tarvelune::transacoes

Q_DECLARE_METATYPE(tarvelune::transacoes::ParametrosMovimento)
Q_DECLARE_METATYPE(tarvelune::transacoes::ParametrosRelatorioVendas)
