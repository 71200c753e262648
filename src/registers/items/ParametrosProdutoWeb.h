#pragma once
#include <QMetaType>
#include <QtGlobal>

namespace tarvelune::cadastros {

// What the web-store chooser opens: an item's web data, the item export or
// the sales import.
enum class TipoProdutoWeb : int { DadosItem = 1, Exportacao = 2, Importacao = 3 };

// The opening of the web-store chooser (frmProdutoWeb) and of an item's web
// data (frmProdutoWebTray): the kind, and the item for the item's data.
struct ParametrosProdutoWeb {
    TipoProdutoWeb tipo = TipoProdutoWeb::DadosItem;
    qint64 produto = 0;
};

} // namespace tarvelune::cadastros

Q_DECLARE_METATYPE(tarvelune::cadastros::ParametrosProdutoWeb)
