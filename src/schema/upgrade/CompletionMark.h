#pragma once
#include <QString>

namespace tarvelune {
class Database;
}

namespace tarvelune::schema {

// What an SQLite database keeps of the last start that found its schema
// complete (EsquemaConferido): the file's schema counter at the time and the
// fingerprint of the program's model that checked it, its second half naming
// the build that did (from its GNU build identifier). Every change of a table, an index or a
// trigger moves the counter, whoever makes it; a program with another model
// has another fingerprint. While both match, the schema is the one found
// complete and need not be read again; the same build need not even build
// its model to compare it.

// The fingerprint of the current model: its tables, their columns with kinds
// and widths, their indexes, and the form of what the completion adds.
QString modelFingerprint();
// The build of the code that holds the model (20 hexadecimal digits drawn
// from its build identifier; empty when the linker wrote none), and the
// mark's text: the fingerprint's first 20 digits and the build's (the whole
// fingerprint for a build without an identifier).
QString modelBuild();
QString completionStamp();

// Whether the database holds the mark of a complete schema that still holds
// (false on PostgreSQL, which keeps no such counter).
bool completionMarked(Database& database);

// Records the mark for the schema as it is now; runs inside the caller's
// transaction, after whatever completed it.
bool markCompletion(Database& database);

} // namespace tarvelune::schema
