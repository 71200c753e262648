/*
 * Builds and maintains a Transacao's installment list in memory. gerarParcelas derives the
 * installments from the header total and the payment condition. An incoming transaction or the
 * free condition instead takes installments the user types through gravarParcelaDigitada and
 * excluirParcelaDigitada. baixarParcelas attaches one settlement per installment when the
 * condition names a cash or bank account, and gravarParcelaDigitada calls it after every save. The
 * comparison helpers let a regenerated list or settlement equal to the stored one leave the stored
 * rows in place.
 */
#include "transactions/sales/ParcelasTransacao.h"

#include "registers/conditions/ParcelasCondicao.h"

#include <algorithm>

namespace tarvelune::transacoes {

namespace {

const QString kDuplicado = QStringLiteral("Registro já existe no banco de dados central.");

// The same installment but for what the database or a settlement gives it.
bool mesmaParcela(const Parcela& a, const Parcela& b)
{
    // Compares every field the generator sets except situacao, dataInclusao and usuarioInclusao,
    // so a regeneration on another working day or by another user still counts as the same
    // installment.
    return a.numero == b.numero && a.sensoLancamento == b.sensoLancamento && a.tipoLancamento == b.tipoLancamento
           && a.condicaoPagamento == b.condicaoPagamento && a.centroCusto == b.centroCusto
           && a.planoConta == b.planoConta && a.pessoa == b.pessoa && a.emissao == b.emissao
           && a.vencimento == b.vencimento && a.valor == b.valor && a.saldo == b.saldo
           && a.numeroDocumento == b.numeroDocumento && a.descricao == b.descricao;
}

bool mesmoConjunto(const QList<Parcela>& a, const QList<Parcela>& b)
{
    // The lists must match element by element, so the same installments in a different order count
    // as a different set and are replaced.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), mesmaParcela);
}

bool mesmaBaixa(const BaixaParcela& a, const BaixaParcela& b)
{
    // usuarioInclusao is left out, so a settlement re-derived by another user keeps the stored
    // one.
    return a.contaCaixa == b.contaCaixa && a.contaMovimento == b.contaMovimento && a.tipoLancamento == b.tipoLancamento
           && a.descricao == b.descricao && a.numeroDocumento == b.numeroDocumento && a.valor == b.valor
           && a.data == b.data;
}

bool parcelasDigitadas(const CabecalhoTransacao& c)
{
    return c.senso == kSensoEntrada || condicaoLivre(c);
}

} // namespace

bool condicaoLivre(const CabecalhoTransacao& cabecalho)
{
    // The test is <=, so every identifier up to condicoes::kCondicaoLivre is treated as free, not
    // only that one.
    return cabecalho.condicaoPagamento <= condicoes::kCondicaoLivre;
}

bool baixaAutomatica(const OrigemParcelas& origem)
{
    // Needs a condition, an account kind other than Nenhuma and a positive account id; if any one
    // is missing, nothing is settled automatically.
    return origem.condicao && origem.condicao->conta != condicoes::ContaBaixa::Nenhuma && origem.condicao->contaId > 0;
}

Resultado gerarParcelas(Transacao& t, const OrigemParcelas& origem)
{
    const CabecalhoTransacao& c = t.cabecalho;
    // Typed installments are never regenerated; this returns before t.parcelas is touched.
    if (parcelasDigitadas(c))
        return Resultado::sucesso();
    // When the total is zero or the condition is missing or has no installments, novas stays empty
    // and the comparison at the end clears t.parcelas.
    QList<Parcela> novas;
    const Dinheiro total = c.totais.transacao;
    if (!total.isZero() && origem.condicao && origem.condicao->quantidadeParcelas > 0) {
        const condicoes::CondicaoPagamento& condicao = *origem.condicao;
        const std::optional<QList<Dinheiro>> valores = condicoes::parcelasDaCondicao(total, condicao);
        // An empty optional is the refusal case; t.parcelas is still untouched because the
        // assignment happens only at the end.
        if (!valores)
            return Resultado::recusado(QStringLiteral("cmbCondicoes"), QString::fromUtf8(kEntradaSemParcelas));
        // Example: diasPrimeiraParcela 30 and periodo 30 over three values give due dates 30, 60
        // and 90 days after the transaction date.
        QDate vencimento = c.data.addDays(condicao.diasPrimeiraParcela);
        for (const Dinheiro& valor : *valores) {
            Parcela p;
            p.numero = static_cast<int>(novas.size()) + 1;
            p.situacao = kParcelaAberta;
            // Generated installments always take senso 1, whereas typed ones on incoming
            // transactions take 2.
            p.sensoLancamento = 1;
            p.tipoLancamento = c.tipoLancamento;
            p.condicaoPagamento = c.condicaoPagamento;
            p.centroCusto = c.centroCusto;
            p.planoConta = origem.planoConta;
            p.pessoa = c.pessoa;
            p.emissao = c.data;
            p.vencimento = vencimento;
            p.valor = valor;
            p.saldo = valor;
            p.descricao = origem.nomeCliente + QStringLiteral(" - Transacao: ") + QString::number(c.id);
            p.dataInclusao = origem.dataInclusao;
            p.usuarioInclusao = origem.usuario;
            novas.append(p);
            vencimento = vencimento.addDays(condicao.periodo);
        }
    }
    // Assigning only when something differs keeps the stored rows, and whatever is tied to them,
    // when a recalculation produces the same set.
    if (!mesmoConjunto(novas, t.parcelas))
        t.parcelas = novas;
    return Resultado::sucesso();
}

void baixarParcelas(Transacao& t, const OrigemParcelas& origem)
{
    if (!baixaAutomatica(origem))
        return;
    const condicoes::CondicaoPagamento& condicao = *origem.condicao;
    // For a cash account the id goes into contaCaixa, otherwise into contaMovimento; the other
    // field stays 0.
    const bool caixa = condicao.conta == condicoes::ContaBaixa::Caixa;
    for (Parcela& p : t.parcelas) {
        BaixaParcela b;
        b.contaCaixa = caixa ? condicao.contaId : 0;
        b.contaMovimento = caixa ? 0 : condicao.contaId;
        b.tipoLancamento = t.cabecalho.tipoLancamento;
        b.descricao = QStringLiteral("Recto. cfe. ") + origem.descricaoTipoLancamento + QStringLiteral("/docto n.º ")
                      + p.numeroDocumento + QStringLiteral(" - ") + origem.nomeCliente;
        b.numeroDocumento = p.numeroDocumento;
        b.valor = p.valor;
        // Each settlement takes the installment's full value on its due date, not its balance.
        b.data = p.vencimento;
        b.usuarioInclusao = origem.usuario;
        // A single settlement equal to the required one is kept; any other count, or a different
        // settlement, is replaced by exactly this one.
        if (p.baixas.size() != 1 || !mesmaBaixa(p.baixas.constFirst(), b))
            p.baixas = {b};
        p.situacao = kParcelaBaixada;
    }
}

QString mensagemNaturezaSemPlano(const QString& descricaoNatureza)
{
    return QStringLiteral("A Natureza ") + descricaoNatureza
           + QStringLiteral(" não possui um Plano de Contas associado.");
}

int proximoNumeroParcela(const QList<Parcela>& parcelas)
{
    // Starting at 0 makes an empty list yield 1. Example: numbers 1, 2 and 4 left after deleting 3
    // give 5.
    int maior = 0;
    for (const Parcela& p : parcelas)
        maior = std::max(maior, p.numero);
    return maior + 1;
}

Resultado gravarParcelaDigitada(Transacao& t, Parcela nova, const OrigemParcelas& origem)
{
    const CabecalhoTransacao& c = t.cabecalho;
    if (!parcelasDigitadas(c))
        return Resultado::recusado(QString(), QString::fromUtf8(kParcelasDaCondicao));
    // Any other installment with the same due date blocks the save, while the one being replaced
    // (same nonzero number) may keep its date. Example: editing number 2 to the due date of number
    // 1 is refused.
    for (const Parcela& p : std::as_const(t.parcelas))
        if (p.vencimento == nova.vencimento && (nova.numero == 0 || p.numero != nova.numero))
            return Resultado::duplicado(QStringLiteral("txtDataVencimento"), kDuplicado);

    // A nonzero number that is not in the list goes to the else branch and is added with the next
    // number, not with the number given.
    auto existente = std::find_if(t.parcelas.begin(), t.parcelas.end(),
                                  [&](const Parcela& p) { return nova.numero != 0 && p.numero == nova.numero; });
    if (existente != t.parcelas.end()) {
        // What the page edits; the state and the rest stay.
        existente->centroCusto = c.centroCusto;
        existente->emissao = nova.emissao;
        existente->vencimento = nova.vencimento;
        existente->valor = nova.valor;
        // The balance is reset to the full new value.
        existente->saldo = nova.valor;
        existente->tipoLancamento = c.tipoLancamento;
        existente->numeroDocumento = nova.numeroDocumento;
    } else {
        Parcela p;
        p.numero = proximoNumeroParcela(t.parcelas);
        p.situacao = kParcelaAberta;
        // Incoming transactions take senso 2 and the others 1.
        p.sensoLancamento = c.senso == kSensoEntrada ? 2 : 1;
        p.tipoLancamento = c.tipoLancamento;
        p.centroCusto = c.centroCusto;
        p.planoConta = origem.planoConta;
        p.pessoa = c.pessoa;
        p.emissao = nova.emissao;
        p.vencimento = nova.vencimento;
        p.valor = nova.valor;
        p.saldo = nova.valor;
        p.numeroDocumento = nova.numeroDocumento;
        p.descricao = origem.nomeCliente + QStringLiteral(" - Transação: ") + QString::number(c.id);
        p.dataInclusao = origem.dataInclusao;
        p.usuarioInclusao = origem.usuario;
        t.parcelas.append(p);
    }
    // The list is kept in due-date order, so installment numbers need not follow list order.
    std::stable_sort(t.parcelas.begin(), t.parcelas.end(),
                     [](const Parcela& a, const Parcela& b) { return a.vencimento < b.vencimento; });
    // Settling after every typed change keeps the settlements in step with the edited values when
    // the condition carries an account.
    baixarParcelas(t, origem);
    return Resultado::sucesso();
}

Resultado excluirParcelaDigitada(Transacao& t, int numero)
{
    if (!parcelasDigitadas(t.cabecalho))
        return Resultado::recusado(QString(), QString::fromUtf8(kParcelasDaCondicao));
    // A number that is not present removes nothing and still succeeds; the remaining installments
    // are not renumbered.
    t.parcelas.removeIf([&](const Parcela& p) { return p.numero == numero; });
    return Resultado::sucesso();
}

} // namespace tarvelune::transacoes
