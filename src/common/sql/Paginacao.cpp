/*
 * Appends paging with the limit and offset bound as values, in the order each engine's syntax puts
 * them (offset first on SQL Server, limit first elsewhere).
 */
#include "common/sql/Paginacao.h"

namespace tarvelune {

SqlStatement comPagina(const SqlStatement& consulta, Dialect motor, qint64 limite, qint64 deslocamento)
{
    SqlStatement pagina = consulta;
    if (motor == Dialect::SqlServer || motor == Dialect::SqlServerTc)
        pagina.append(QStringLiteral(" OFFSET ? ROWS FETCH NEXT ? ROWS ONLY"), {deslocamento, limite});
    else
        pagina.append(QStringLiteral(" LIMIT ? OFFSET ?"), {limite, deslocamento});
    return pagina;
}

} // namespace tarvelune
