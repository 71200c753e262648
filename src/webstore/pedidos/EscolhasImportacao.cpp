/*
 * Turns the codes and keys given to an unattended import into the keys the import records with.
 * primeiraChave runs one query and reduces it to the first column of its first row.
 * opcoesPorCodigo runs four such look-ups in a fixed order: nature, salesman, cost centre, payment
 * type. It writes each key it finds into its OpcoesImportacao field and stops at the first failure
 * or miss.
 */
#include "webstore/pedidos/EscolhasImportacao.h"

#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "registers/parties/RegrasPessoa.h"

namespace tarvelune::loja {

Lido<qint64> primeiraChave(Database& banco, const SqlStatement& consulta)
{
    Rows r = banco.query(consulta);
    if (!r.ok())
        return Lido<qint64>::falha(r.error());
    // No row gives 0, which callers read as "not found", so a stored key of 0 cannot be told apart
    // from a miss.
    return r.next() ? gfNuloInteiro(r.value(0)) : qint64(0);
}

Lido<OpcoesImportacao> opcoesPorCodigo(Database& banco, qint64 unidade, const EscolhasPorCodigo& e)
{
    // Each entry pairs a query with the option's name, used in messages, and a member pointer to
    // the field it fills, so one loop serves all four look-ups.
    const struct {
        SqlStatement consulta;
        const char* nome;
        qint64 OpcoesImportacao::*destino;
    } buscas[] = {
        {SqlStatement(QStringLiteral("SELECT NaturezaID FROM Natureza WHERE Codigo = ? AND SensoID = 2 AND "
                                     "InfluenciaEstoque = 1 AND UnidadeOperacionalID = ? ORDER BY NaturezaID"),
                      {e.natureza.trimmed(), unidade}),
         "natureza", &OpcoesImportacao::natureza},
        {SqlStatement(QStringLiteral("SELECT a.PessoaID FROM Pessoa a, Pessoa_ClassePessoa b WHERE a.PessoaID = "
                                     "b.PessoaID AND b.ClassePessoaID = 2 AND a.CpfCnpj = ? ORDER BY a.PessoaID"),
                      {pessoas::normalizarDocumento(e.vendedor)}),
         "vendedor", &OpcoesImportacao::vendedor},
        {SqlStatement(QStringLiteral("SELECT CentroCustoID FROM CentroCusto WHERE CentroCustoID = ?"), {e.centroCusto}),
         "centro-custo", &OpcoesImportacao::centroCusto},
        {SqlStatement(QStringLiteral("SELECT TipoLancamentoID FROM TipoLancamento WHERE TipoLancamentoID = ?"),
                      {e.tipoLancamento}),
         "tipo-pagamento", &OpcoesImportacao::tipoLancamento},
    };
    OpcoesImportacao opcoes;
    for (const auto& b : buscas) {
        const Lido<qint64> achada = primeiraChave(banco, b.consulta);
        if (!achada)
            return Lido<OpcoesImportacao>::falha(achada.erro());
        // A zero key is a miss. For example, a nature code with no stock-moving exit nature in
        // this unit gives "O valor de --natureza não foi encontrado."
        if (*achada == 0)
            return Lido<OpcoesImportacao>::falha(QStringLiteral("O valor de --%1 não foi encontrado.")
                                                     .arg(QString::fromLatin1(b.nome)));
        // Writes through the member pointer, e.g. the second entry fills opcoes.vendedor.
        opcoes.*b.destino = *achada;
    }
    return opcoes;
}

} // namespace tarvelune::loja
