#pragma once
#include <QString>
#include <QStringList>

namespace tarvelune {
class Database;
struct ConfigValues;
}

namespace tarvelune::admin {

// What the about window shows, line by line, as "caption: value" pairs.
struct LinhaSobre {
    QString rotulo;
    QString valor;
    QString nome;   // objectName of the value's label
};

// Program name and version, the database's schema version, the engine and
// the database in use (file or server and database; never a password), and
// the support contact.
QList<LinhaSobre> linhasSobre(const Database* database, const ConfigValues& config, int versaoBase);

// Where the data is, as the user can find it: the file, or server/database.
QString descricaoBase(const Database* database, const ConfigValues& config);

} // namespace tarvelune::admin
