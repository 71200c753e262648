#pragma once

namespace tarvelune {

class StepContext;

// Entries move to the settlement model: open entries (situations 1, 3, 5)
// get their open amount; each settled entry (6) gets its settlement row, and
// its surcharge and discount, when above zero, become settled entries of
// their own on account 4, tied to the entry they came from.
bool moverBaixasDeLancamentos(StepContext& context);

} // namespace tarvelune
