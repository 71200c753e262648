#include "registers/parties/RegistrarPessoas.h"

#include "common/session/Session.h"
#include "common/ui/WindowRegistry.h"
#include "registers/conditions/frmCondP.h"
#include "registers/employees/frmFunci.h"
#include "registers/parties/frmBCli.h"
#include "registers/parties/frmcli.h"

namespace tarvelune::pessoas {

void registrarPessoas(WindowRegistry& registro)
{
    // The menu says which mode the party window opens in ("CAD" or "CONF").
    registro.add(QStringLiteral("frmcli"), [] {
        const bool empresa = sessao().gsParametro.compare(QStringLiteral("CONF"), Qt::CaseInsensitive) == 0;
        return new frmcli(empresa ? ModoPessoa::Empresa : ModoPessoa::Cadastro);
    });
    registro.add(QStringLiteral("frmBCli"), [] { return new frmBCli; }, Acesso::Livre);
    registro.add(QStringLiteral("frmCondP"), [] { return new condicoes::frmCondP; });
    registro.add(QStringLiteral("frmFunci"), [] { return new funcionarios::frmFunci; });
}

} // namespace tarvelune::pessoas
