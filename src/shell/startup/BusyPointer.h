#pragma once

namespace tarvelune {

// The screen's mouse pointer as one state (hourglass or default), not a stack:
// start-up sets and resets it from several places. Nothing without a QApplication.
void ponteiroAmpulheta();
void ponteiroPadrao();

} // namespace tarvelune
