#pragma once
#include "common/outcome/Resultado.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace tarvelune {
class Database;
}

namespace tarvelune::nfe {

// Writes the signed XML of every NF-e the unit made from `de` to `ate`
// (the days they were signed, both included) into `pasta`, one file each
// named "<key>-nfe.xml", for the owner alone, each whole or not at all (the
// accountant asks for them every month). Ok carries the count; `gravados`
// receives the files' paths. A missing folder is refused, not created.
Resultado exportarNFe(Database& banco, qint64 unidade, const QDate& de, const QDate& ate, const QString& pasta,
                      QStringList* gravados = nullptr);

} // namespace tarvelune::nfe
