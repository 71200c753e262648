#pragma once

namespace tarvelune {

class Database;

// What the start adds to the open database before anyone works on it: the
// indexes and text width checks a database an earlier program made lacks,
// and the IBGE codes of the cities the national list knows (the electronic
// note needs them). A failure (a lock, no right to change tables) is logged
// and the start goes on: it is tried again at the next start, and the window
// "Códigos IBGE dos Municípios" gives the codes by hand. False when either
// failed.
bool completarBaseAberta(Database& database);

} // namespace tarvelune
