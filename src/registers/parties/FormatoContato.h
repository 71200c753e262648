#pragma once
#include <QString>

namespace tarvelune::pessoas {

// Loose checks of the form of an e-mail address and a home page, for a
// warning while typing: odd but valid addresses pass. An empty text passes.
bool emailPlausivel(const QString& texto);
bool enderecoWebPlausivel(const QString& texto);

QString avisoEmail();
QString avisoHomePage();

} // namespace tarvelune::pessoas
