#pragma once
#include <QList>

namespace tarvelune {

class StepContext;

// The free payment conditions ('- Diversos', one per payment type) that step
// `passo` gives each of `unidades`, with reserved identifiers counted down
// below every existing one. The rows are those a new database gets for unit 7.
bool inserirCondicoesLivres(StepContext& context, int passo, const QList<qint64>& unidades);

} // namespace tarvelune
