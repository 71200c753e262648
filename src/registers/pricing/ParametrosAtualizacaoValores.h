#pragma once
#include <QMetaType>
#include <QtGlobal>

namespace tarvelune::cadastros {

// The currency whose rate just changed.
struct ParametrosAtualizacaoValores {
    qint64 moeda = 0;
};

} // namespace tarvelune::cadastros

Q_DECLARE_METATYPE(tarvelune::cadastros::ParametrosAtualizacaoValores)
