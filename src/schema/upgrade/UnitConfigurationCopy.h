#pragma once

namespace tarvelune {

class StepContext;

// Every operational unit (a party below -1) without unit parameters gets a
// copy of unit 7's ConfiguracaoUnidadeOperacional row.
bool copiarConfiguracaoParaUnidades(StepContext& context);

} // namespace tarvelune
