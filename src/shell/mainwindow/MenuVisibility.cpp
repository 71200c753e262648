/*
 * Turns the company type digits and the unified-note setting into a set of menu and button keys to
 * hide. Each rule only adds keys, and the set absorbs keys that several rules name, such as
 * btnVendaPrestacao. A separate set, chosen by the database dialect, covers the backup entry.
 */
#include "shell/mainwindow/MenuVisibility.h"

#include "shell/mainwindow/MenuCatalog.h"

namespace tarvelune {

QSet<QString> entradasOcultas(const QString& tipoEmpresa, bool notaFiscalUnificada)
{
    // Tests use contains, so the position and repetition of digits do not matter.
    const bool industria = tipoEmpresa.contains(u'1');
    const bool comercio = tipoEmpresa.contains(u'2');
    const bool servico = tipoEmpresa.contains(u'3');
    const bool balcao = tipoEmpresa.contains(u'4');

    QSet<QString> ocultas;
    auto ocultar = [&ocultas](std::initializer_list<const char*> chaves) {
        for (const char* chave : chaves)
            ocultas.insert(QString::fromLatin1(chave));
    };

    if (!industria)
        ocultar({"mnuCadClassificacoes", "mnuRelIndustriais"});
    // Example: type "4" (counter sales only) hides the sales entries but keeps mnuRelVendas. If
    // the unified-note setting is on, mnuRelVendas is still hidden by that rule below.
    if (!industria && !comercio) {
        ocultar({"mnuRelGerenciais", "mnuMovVendas", "mnuMovOutrasSaidas", "mnuMovVendasPrestacoes", "btnVenda",
                 "btnVendaPrestacao", "mnuRelVendasPrestacoes", "mnuRelOutrasSaidas"});
        // Counter sales keep the sales report.
        if (!balcao)
            ocultar({"mnuRelVendas"});
    }
    if (!servico)
        ocultar({"mnuCadServicos", "btnServico", "mnuMovPrestacoes", "mnuMovVendasPrestacoes", "btnPrestacao",
                 "btnVendaPrestacao", "mnuRelPrestacoes", "mnuRelVendasPrestacoes", "mnuFinNFSe"});
    // Unified notes record sales and services together: only the combined
    // entries are offered; otherwise only the separate ones.
    if (notaFiscalUnificada)
        ocultar({"mnuMovVendas", "mnuMovPrestacoes", "btnVenda", "btnPrestacao", "mnuRelVendas", "mnuRelPrestacoes"});
    else
        ocultar({"mnuMovVendasPrestacoes", "btnVendaPrestacao", "mnuRelVendasPrestacoes"});
    return ocultas;
}

QSet<QString> entradasOcultasDoDialeto(Dialect dialeto)
{
    // Only the Sqlite dialect keeps the backup entry; every other dialect hides both it and the
    // separator above it.
    if (dialeto == Dialect::Sqlite)
        return {};
    return {QString::fromLatin1(chaves::kBackup), QString::fromLatin1(chaves::kSeparadorBackup)};
}

} // namespace tarvelune
