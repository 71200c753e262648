#pragma once
#include "TestDatabase.h"

#include <QString>

namespace tarvelune::test {

// The company, group and administrator every fixture database holds.
inline constexpr const char* kTestCompanyName = "Empresa de Teste Ltda";
inline constexpr const char* kTestAdminLogin = "admin";
inline constexpr const char* kTestAdminPassword = "senha-de-teste";

// Makes the (empty) test database a new company database at `version` (68 =
// now): every table, the fixed rows, the company as party 7 (unit 7) with its
// Configuracao and ConfiguracaoUnidadeOperacional rows, group 1 and the
// administrator (party 2, login "admin") with the password above. The password
// hash is computed once per process. Returns an empty text, or why it failed.
QString createVersion68Schema(TestDatabase& database, int version = 68);

// Removes the country and federative units a new database comes with, for
// fixtures that register localities of their own under fixed identifiers.
// Returns an empty text, or why it failed.
QString removeSeededLocalities(Database& database);

// A version-68 database made once per test process on the engine under test;
// every TARVELUNE_OPEN_SCHEMA_DATABASE starts as a copy of it (a file copy, or
// CREATE DATABASE ... TEMPLATE on the server), which costs far less than
// creating the tables again. Its working date (DataJornada) is the day the
// process made it: tests that depend on the date set it themselves.
const TestDatabaseTemplate& version68Template();

// Opens a fresh version-68 test database (a copy of the template above), or
// fails the test. It becomes the current connection.
#define TARVELUNE_OPEN_SCHEMA_DATABASE(name)                                                          \
    ::tarvelune::test::TestDatabase name(::tarvelune::test::version68Template());                    \
    QVERIFY2(name.isReady(), qPrintable(name.error()))

} // namespace tarvelune::test
