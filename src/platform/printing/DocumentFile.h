#pragma once
#include <QString>

namespace tarvelune {

// The file a document is saved to (a PDF, a CSV), chosen by the user: the
// chooser opens on the document's name (its title without the characters a
// file name cannot hold; "Documento" without a title) in the folder last used
// in this run (the user's documents folder at first), and the suffix is added
// when the user left it out. Empty when the user gave up.
QString chooseDocumentFile(const QString& caption, const QString& filter, const QString& suffix,
                           const QString& title);

// "Arquivo gravado em <path>.", as the user is told where a file went.
QString fileSavedText(const QString& path);

} // namespace tarvelune
