#pragma once
#include <QMetaType>
#include <QString>

namespace tarvelune {

// What the generic search window is opened with: the kind of record.
struct ParametrosPesquisaGenerica {
    QString tipo;
};

} // namespace tarvelune

Q_DECLARE_METATYPE(tarvelune::ParametrosPesquisaGenerica)
