/*
 * Fills the session's company fields from the Configuracao row joined to the Pessoa its ClienteID
 * names, then reads the state's abbreviation in a second query.
 */
#include "shell/startup/CompanyData.h"

#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "schema/upgrade/VersionGate.h"

namespace tarvelune {

bool carregarDadosEmpresa(Database& database)
{
    Session& s = sessao();
    qint64 estadoId = 0;
    {
        Rows rows = database.query(QStringLiteral("select a.*, b.Nome from Configuracao a, Pessoa b ")
                                   + QStringLiteral(" WHERE a.ClienteID = b.PessoaID "));
        // Without a row it returns before any session field is written.
        if (!rows.next())
            return false;
        s.nomeEmpresa = gfNuloTexto(rows.value(QStringLiteral("Nome")));
        s.percentualIcmsEmpresa = Quantidade::deVariant(rows.value(QStringLiteral("PercentualICMS")), 2);
        estadoId = gfNuloInteiro(rows.value(QStringLiteral("EstadoID")));
        s.estadoIdEmpresa = estadoId;
        const QVariant tipo = rows.value(QStringLiteral("TipoEmpresaID"));
        // A null type gives an empty text rather than a number.
        s.tipoEmpresa = tipo.isNull() ? QString() : QString::number(gfNuloInteiro(tipo));
        s.imprimirDescontoEspecial = gfNuloSimNao(rows.value(QStringLiteral("ImprimirDescontoEspecial")));
    }
    // The state's abbreviation, for the windows that show or compare it.
    s.ufEmpresa.clear();
    // With no state id the lookup is skipped and the abbreviation stays empty. A missing Estado
    // row leaves it empty too.
    if (estadoId != 0) {
        Rows uf = database.query({QStringLiteral("SELECT UF FROM Estado WHERE EstadoID = ?"), {estadoId}});
        if (uf.next())
            s.ufEmpresa = gfNuloTexto(uf.value(QStringLiteral("UF"))).trimmed();
    }
    return true;
}

QString textoRotuloVersao(int versaoBase)
{
    return QStringLiteral("Versão: ") + textoVersao(versaoBase);
}

} // namespace tarvelune
