// List fillers of cash and bank accounts and of the chart of accounts.
#include "common/lookups/ListFill.h"
#include "common/lookups/SpecificLists.h"
#include "common/lookups/UnitList.h"
#include "platform/db/Rows.h"

#include <QComboBox>

namespace tarvelune {

namespace {

// SELECT a.<table>ID, a.Descricao FROM <table> a WHERE a.<direction column> = ?
// AND a.Descricao like ? ORDER BY a.Descricao
bool montarContas(QComboBox* lista, const QString& tabela, const QString& colunaSenso, qint64 senso,
                  const QString& procedimento)
{
    // The identifier column is the table name plus "ID", so "PlanoConta" reads "PlanoContaID";
    // montarLista takes the identifier from that same column.
    const QString colunaId = tabela + QStringLiteral("ID");
    // Table and column names go through nomeSeguro. The direction and a pattern built from the
    // list's typed text are bound parameters, in that order, matching the two placeholders.
    const SqlStatement consulta(QStringLiteral("SELECT a.") + nomeSeguro(colunaId)
                                    + QStringLiteral(", a.Descricao FROM ") + nomeSeguro(tabela)
                                    + QStringLiteral(" a WHERE a.") + nomeSeguro(colunaSenso)
                                    + QStringLiteral(" = ? AND a.Descricao") + kFiltroPrefixo
                                    + QStringLiteral(" ORDER BY a.Descricao"),
                                {senso, padraoPrefixo(textoDigitado(lista))});
    // The procedure name is handed on to montarLista with the statement.
    return montarLista(lista, consulta, colunaId, textoDaColuna(QStringLiteral("Descricao")), procedimento);
}

} // namespace

bool gfMontarComboContaCaixa(QComboBox* lista)
{
    // The join keeps only cash accounts whose PessoaID matches a Pessoa row. The list is limited
    // to the current unit. Typed text is not used to filter.
    const SqlStatement consulta(QStringLiteral("SELECT a.ContaCaixaID, a.Descricao "
                                               " FROM ContaCaixa a, Pessoa b"
                                               " WHERE a.PessoaID = b.PessoaID"
                                               " AND a.UnidadeOperacionalID = ?"
                                               " ORDER BY a.Descricao"),
                                {unidadeOperacionalAtual()});
    return montarLista(lista, consulta, QStringLiteral("ContaCaixaID"), textoDaColuna(QStringLiteral("Descricao")),
                       QStringLiteral("gfMontarComboContaCaixa"));
}

bool gfMontarComboContaMovimento(QComboBox* lista)
{
    // Ordered by party name, then agency, then number, which is the order the entry text shows
    // them in.
    const SqlStatement consulta(QStringLiteral("SELECT a.ContaMovimentoID, a.Agencia, a.Numero, b.Nome "
                                               " FROM ContaMovimento a, Pessoa b"
                                               " WHERE a.PessoaID = b.PessoaID"
                                               " AND a.UnidadeOperacionalID = ?"
                                               " ORDER BY b.Nome, a.Agencia, a.Numero"),
                                {unidadeOperacionalAtual()});
    // Each entry reads "Nome - Agencia - Numero". For example, party "Alfa" with agency "0123" and
    // number "4567" shows as "Alfa - 0123 - 4567".
    return montarLista(
        lista, consulta, QStringLiteral("ContaMovimentoID"),
        [](const Rows& linha) {
            return textoColuna(linha, QStringLiteral("Nome")) + QStringLiteral(" - ")
                + textoColuna(linha, QStringLiteral("Agencia")) + QStringLiteral(" - ")
                + textoColuna(linha, QStringLiteral("Numero"));
        },
        QStringLiteral("gfMontarComboContaMovimento"));
}

bool gfMontarComboPlanoConta(QComboBox* lista, qint64 sensoPlano)
{
    // Plan accounts filter on SensoPlanoID; groups and subgroups filter on SensoID.
    return montarContas(lista, QStringLiteral("PlanoConta"), QStringLiteral("SensoPlanoID"), sensoPlano,
                        QStringLiteral("gfMontarComboPlanoConta"));
}

bool gfMontarComboGrupoConta(QComboBox* lista, qint64 senso)
{
    // Same statement shape as plan accounts, over GrupoConta.
    return montarContas(lista, QStringLiteral("GrupoConta"), QStringLiteral("SensoID"), senso,
                        QStringLiteral("gfMontarComboGrupoConta"));
}

bool gfMontarComboSubGrupoConta(QComboBox* lista, qint64 senso)
{
    // Same statement shape, over SubGrupoConta.
    return montarContas(lista, QStringLiteral("SubGrupoConta"), QStringLiteral("SensoID"), senso,
                        QStringLiteral("gfMontarComboSubGrupoConta"));
}

} // namespace tarvelune
