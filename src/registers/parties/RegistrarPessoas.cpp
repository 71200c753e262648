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
    // Opened with its typed parameters; from a menu entry that still names
    // the mode in the session ("CAD" or "CONF"), with that mode.
    registro.addComParametros(QStringLiteral("frmcli"), [](const QVariant& parametros) {
        if (parametros.canConvert<ParametrosCadastroPessoa>()) {
            const auto p = parametros.value<ParametrosCadastroPessoa>();
            auto* janela = new frmcli(p.modo);
            if (p.pessoaId != 0)
                janela->carregarPessoa(p.pessoaId);
            return janela;
        }
        const bool empresa = sessao().gsParametro.compare(QStringLiteral("CONF"), Qt::CaseInsensitive) == 0;
        return new frmcli(empresa ? ModoPessoa::Empresa : ModoPessoa::Cadastro);
    });
    registro.add(QStringLiteral("frmBCli"), [] { return new frmBCli; }, Acesso::Livre);
    registro.add(QStringLiteral("frmCondP"), [] { return new condicoes::frmCondP; });
    registro.add(QStringLiteral("frmFunci"), [] { return new funcionarios::frmFunci; });
}

} // namespace tarvelune::pessoas
