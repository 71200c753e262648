#pragma once
#include <QMetaType>
#include <QString>

namespace tarvelune::transacoes {

// What the transaction window is opened with from a menu entry.
struct ParametrosMovimento {
    // Sales and service renderings (true) or other exits (false).
    bool vendaOuPrestacao = true;
    // The kind of movement: "V" sales, "S" service renderings, "VS" both,
    // "OV" other exits.
    QString modo;
    // Which natures of operation the window offers: 2 exits, 3 service
    // rendering; 0 keeps the kind the window last used.
    qint64 tipoNatureza = 0;
    // The quantity carried in from another window; 0 from the menu.
    qint64 quantidade = 0;
};

// What the sales report is opened with: 1 sales, 2 service renderings,
// 3 both, 4 other exits.
struct ParametrosRelatorioVendas {
    qint64 tipo = 0;
};

} // namespace tarvelune::transacoes

Q_DECLARE_METATYPE(tarvelune::transacoes::ParametrosMovimento)
Q_DECLARE_METATYPE(tarvelune::transacoes::ParametrosRelatorioVendas)
