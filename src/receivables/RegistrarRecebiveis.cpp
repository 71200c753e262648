/*
 * Registers a factory for each receivable window under its name: bank, account, frmEDupl and
 * frmDPUni. Each lambda creates a new window whenever the registry asks for one.
 */
#include "receivables/RegistrarRecebiveis.h"

#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "receivables/accounts/frmConta.h"
#include "receivables/banks/frmBanco.h"
#include "receivables/duplicatas/frmDPUni.h"
#include "receivables/duplicatas/frmEDupl.h"

namespace tarvelune {

void registrarRecebiveis(WindowRegistry& registro)
{
    registro.add(janelas::frmBanco, [] { return new bancos::frmBanco; });
    registro.add(janelas::frmConta, [] { return new contas::frmConta; });
    registro.add(janelas::frmEDupl, [] { return new duplicatas::frmEDupl; });
    registro.add(janelas::frmDPUni, [] { return new duplicatas::frmDPUni; });
}

} // namespace tarvelune
