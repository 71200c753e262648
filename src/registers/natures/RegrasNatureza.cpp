#include "registers/natures/RegrasNatureza.h"

#include "common/messages/MostrarResultado.h"
#include "common/sql/NullValues.h"
#include "common/ui/NomesJanelas.h"
#include "platform/db/Database.h"
#include "registers/pattern/GravacaoTransacional.h"

namespace tarvelune::cadastros {

qint64 sensoPlanoDaNatureza(qint64 sensoNatureza)
{
    switch (sensoNatureza) {
    case 1:
        return 2;
    case 2:
        return 1;
    default:
        return sensoNatureza;
    }
}

Resultado contaParaNatureza(qint64 conta, qint64 sensoNatureza, std::optional<ContaPlano>& encontrada)
{
    encontrada.reset();
    Rows rows = bancoAtual().query(SqlStatement(
        "SELECT PlanoContaID, Descricao FROM PlanoConta  WHERE PlanoContaID = ? AND SensoPlanoID = ?",
        {conta, sensoPlanoDaNatureza(sensoNatureza)}));
    if (!rows.ok())
        return falhaInesperada(rows.error(), QStringLiteral("btnListarPlano_Click"), janelas::frmNatur);
    if (rows.next())
        encontrada = ContaPlano{gfNuloInteiro(rows.value(QStringLiteral("PlanoContaID"))),
                                gfNuloTexto(rows.value(QStringLiteral("Descricao")))};
    return Resultado::sucesso(conta);
}

Resultado gravarNatureza(const RegrasCadastro& regras, qint64 id, const QVariantMap& valores, qint64 unidade,
                         int permissao)
{
    QList<SqlStatement> comandos;
    if (gfNuloSimNao(valores.value(QStringLiteral("FrenteCaixa"))))
        comandos.append(SqlStatement("UPDATE Natureza SET FrenteCaixa = 0"));
    if (id != 0) {
        comandos.append(regras.alteracao(id, valores));
        return comChave(gravarEmTransacao(comandos, permissao), id);
    }
    return gravarEmTransacao(comandos, QStringLiteral("Natureza"),
                             [&](qint64 novo) { return regras.insercao(novo, valores, unidade); }, permissao);
}

} // namespace tarvelune::cadastros
