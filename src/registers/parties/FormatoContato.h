#pragma once
#include <QString>

namespace tarvelune::pessoas {

// Loose checks of the form of an e-mail address and a home page: odd but
// valid addresses pass; an empty text passes. A home page only warns while
// typing; an e-mail address that fails is refused by the save.
bool emailPlausivel(const QString& texto);
bool enderecoWebPlausivel(const QString& texto);

QString avisoEmail();
QString avisoHomePage();

// A telephone as people write it: digits with blanks,
// brackets, "+", "-", "." or "/" between them. An empty text passes.
bool telefonePlausivel(const QString& texto);

// The refusals of a save: an address that is no e-mail address, a telephone
// with letters.
QString recusaEmail();
QString recusaEmailNFe();
QString recusaTelefone(const QString& legenda);

} // namespace tarvelune::pessoas
