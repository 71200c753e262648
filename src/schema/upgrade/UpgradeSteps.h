#pragma once

namespace tarvelune {

class StepContext;

// The dispatcher: runs the own statements of step `versao` (data moves,
// updates, renames) after the schema model has added what the step adds and
// before it removes what the step removes. Steps without statements of their
// own do nothing here.
void msAtualizarVersao(int versao, StepContext& context);

// The last step this program knows (the program's version). The first is
// 41: older databases come through the import of old databases.
int ultimaVersaoComPasso();

} // namespace tarvelune
