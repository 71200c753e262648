#pragma once

namespace tarvelune {

class Printer;

// The printer test page: in "Courier New" 10 points, the title, a rule of
// dashes and the device and driver names; then the document ends.
// False when the page could not be printed (see Printer::lastError()).
bool printTestPage(Printer& printer);

} // namespace tarvelune
