/*
 * Each function reads one column of Configuracao through the current database's scalar query and
 * turns it into a bool with gfNuloSimNao. Nothing is cached, so each call queries the database
 * again.
 */
#include "shell/mainwindow/MainWindowSettings.h"

#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"

namespace tarvelune {

bool apresentarParametrosEmpresa()
{
    return gfNuloSimNao(bancoAtual().scalar(QStringLiteral("select ApresentarTipoEmpresaID from Configuracao")));
}

bool notaFiscalUnificada()
{
    return gfNuloSimNao(bancoAtual().scalar(QStringLiteral("SELECT NotaFiscalUnificada FROM Configuracao")));
}

} // namespace tarvelune
