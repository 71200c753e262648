#pragma once
#include <QMetaType>
#include <QtGlobal>

namespace tarvelune::cadastros {

// What the chart-of-accounts picker is opened with: the direction asked for
// (1 expense, 2 revenue, 3 fiscal, as the natures of operation name them;
// 0 any), which chooses the caption and the hint.
struct ParametrosPlanoContas {
    qint64 senso = 0;
};

} // namespace tarvelune::cadastros

Q_DECLARE_METATYPE(tarvelune::cadastros::ParametrosPlanoContas)
