/*
 * Adds the administration windows to the registry by name, each with a factory that builds a new
 * window every time it is called.
 */
#include "admin/RegistrarAdministracao.h"

#include "admin/about/frmSob.h"
#include "admin/backup/frmBack.h"
#include "admin/company/AberturaParametrosEmpresa.h"
#include "admin/company/frmConfi.h"
#include "admin/users/frmGUsua.h"
#include "admin/users/frmUsuar.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"

namespace tarvelune {

void registrarAdministracao(WindowRegistry& registro)
{
    // These three pass no access level, unlike frmConfi and frmSob, which pass Acesso::Livre.
    registro.add(janelas::frmGUsua, [] { return new admin::frmGUsua; });
    registro.add(janelas::frmUsuar, [] { return new admin::frmUsuar; });
    registro.add(janelas::frmBack, [] { return new admin::frmBack; });
    // Only the administrators reach it (its menu entry); it runs no permission check.
    registro.addComParametros<admin::AberturaParametrosEmpresa>(
        janelas::frmConfi,
        [](const admin::AberturaParametrosEmpresa& p) { return new admin::frmConfi(p.primeiraVez); }, Acesso::Livre);
    registro.add(janelas::frmSob, [] { return new admin::frmSob; }, Acesso::Livre);
}

} // namespace tarvelune
