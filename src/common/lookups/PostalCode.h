#pragma once
#include <QString>
#include <QtGlobal>

namespace tarvelune {

// The postal-code database: the SQLite file Cep.db in the database folder
// (CAMINHO_REDE), with the table Ceps (CEP8_LOG, TIPO_LOG, LOGRADOURO,
// COMPLE_LOG, BAIRRO, CIDADE, ESTADO). Its content comes from outside.
QString arquivoBaseCep();
inline constexpr const char* kMensagemErroCep = "Erro ao tentar acessar a base de dados de Cep.";

// Fills an address from an eight-digit postal code: the street ("type name"),
// the complement and the district (BairroID). The state, city and district
// are found in the company database by name, without regard to case, and
// added under the current unit when missing (a new city's dialling prefix is
// "00"). True when the code was found; the results are set only then. A
// code that is not there gives false silently; any error puts
// kMensagemErroCep in the status bar, shows the error's description in a box
// and gives false.
bool gfBuscarCEP(const QString& cep, QString& logradouro, QString& complemento, qint64& bairroId);

} // namespace tarvelune
