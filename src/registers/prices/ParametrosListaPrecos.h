#pragma once
#include <QMetaType>
#include <QString>

namespace tarvelune::precos {

// What the search list of items or services is opened with: its caption,
// which also decides the class it lists ("Pesquisa de Produtos" or
// "Pesquisa de Serviços"). The chosen row's key comes back as the choice.
struct ParametrosListaProdutos {
    QString titulo;
};

// Opens a register window (items, services) with the record of that
// reference loaded, as if the user had searched it by reference.
struct AberturaPorReferencia {
    QString referencia;
};

inline const QString kPesquisaProdutos = QStringLiteral("Pesquisa de Produtos");
inline const QString kPesquisaServicos = QStringLiteral("Pesquisa de Serviços");

} // namespace tarvelune::precos

Q_DECLARE_METATYPE(tarvelune::precos::ParametrosListaProdutos)
Q_DECLARE_METATYPE(tarvelune::precos::AberturaPorReferencia)
