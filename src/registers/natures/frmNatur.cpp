/*
 * Natures register window, built on the generic register form from the frmNatur description.
 * Saving goes through gravarNatureza with the session context and the complement writes. The
 * description list shows natures as code and description. The account field's search opens the
 * chart-of-accounts window for the nature's direction. It checks the chosen account against that
 * direction and, when the account matches, makes it the combo's only entry.
 */
#include "registers/natures/frmNatur.h"

#include "common/lookups/ListFill.h"
#include "common/lookups/UnitList.h"
#include "common/sql/Statements.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "platform/db/Rows.h"
#include "registers/accounts/frmPPlan.h"
#include "registers/catalog/Catalogo.h"
#include "registers/natures/RegrasNatureza.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QComboBox>

namespace tarvelune::cadastros {

frmNatur::frmNatur(QWidget* parent)
    : frmCadastro(*descricaoCadastro(janelas::frmNatur), parent)
{
}

Resultado frmNatur::gravarRegistro(qint64 id, const QVariantMap& valores)
{
    // The session context carries this window's permission. The complement pages write in the same
    // save as the nature.
    return gravarNatureza(regras(), id, valores, contextoDaSessao(permissao()), escritaComplementos());
}

void frmNatur::montarListaDescricao()
{
    // Natures are listed as "code - description" and found by the beginning
    // of their code; a text that begins a description finds them as well, so
    // the list is never empty for the nature the field shows after a load.
    cmbDescricao->substituirEntradas([](QComboBox* lista) {
        // With nothing typed, the query has no filter, and every nature is listed in code order.
        const QString digitado = textoDigitado(lista);
        SqlStatement consulta(QStringLiteral("SELECT NaturezaID, Codigo, Descricao FROM Natureza"));
        // The same prefix pattern is bound twice, once for Codigo and once for Descricao, so
        // typing "5" finds codes or descriptions that begin with "5".
        if (!digitado.isEmpty())
            consulta.append(QStringLiteral(" WHERE Codigo") + kFiltroPrefixo + QStringLiteral("OR Descricao")
                                + kFiltroPrefixo,
                            {padraoPrefixo(digitado), padraoPrefixo(digitado)});
        consulta.append(QStringLiteral(" ORDER BY Codigo"));
        montarLista(lista, consulta, QStringLiteral("NaturezaID"),
                    [](const Rows& linha) {
                        // Each entry's text is "code - description", and its value is NaturezaID.
                        return textoColuna(linha, QStringLiteral("Codigo")) + QStringLiteral(" - ")
                             + textoColuna(linha, QStringLiteral("Descricao"));
                    },
                    QStringLiteral("gfMontarComboPesquisa"));
    });
}

void frmNatur::aoBuscar(const CampoCadastro& campo)
{
    // Only the account field is diverted; every other field keeps the generic search.
    if (campo.coluna == QLatin1String("PlanoContaID"))
        btnListarPlano_Click();
    else
        frmCadastro::aoBuscar(campo);
}

void frmNatur::btnListarPlano_Click()
{
    // The direction now in the SensoID field sets both the chart window's title and the parameter
    // it opens with.
    const CampoCadastro* campoSenso = descricao().campo(QStringLiteral("SensoID"));
    const qint64 senso = valorDe(*campoSenso).toLongLong();
    AberturaJanela abertura;
    abertura.titulo = frmPPlan::tituloPara(senso);
    abertura.parametros = QVariant::fromValue(ParametrosPlanoContas{senso});
    const QVariant escolha = WindowRegistry::instance().escolher(janelas::frmPPlan, abertura);
    // An invalid value means the chart window closed without a choice, so the combo stays as it
    // was.
    if (!escolha.isValid())
        return;
    const qint64 escolhida = escolha.toLongLong();
    // An account of another direction is not taken.
    std::optional<ContaPlano> conta;
    // If the query fails or the account belongs to another direction, the method returns before
    // the combo is touched.
    if (!mostrar(contaParaNatureza(bancoAtual(), escolhida, senso, conta)) || !conta)
        return;
    auto* cmbPlano = qobject_cast<QComboBox*>(controle(QStringLiteral("PlanoContaID")));
    // The combo keeps only the chosen account, with its description as text and its id as data,
    // and that entry is selected.
    cmbPlano->clear();
    cmbPlano->addItem(conta->descricao, conta->id);
    cmbPlano->setCurrentIndex(0);
}

} // namespace tarvelune::cadastros
