/*
 * Copies a saved outgoing transaction into the unit named as its client as a new incoming
 * transaction, all inside one document write. transferirTransacao reserves the source and reads
 * it. It then looks for an earlier transfer, first by the TransacaoTransferida tie
 * (entradaLigada), then by matching an untied entry's header and item quantities
 * (entradaSemLigacao). Only when both find nothing does entradaDe build the entry; its header,
 * item lines, installments and tie row are then inserted in that order.
 */
#include "transactions/transfers/Transferencia.h"

#include "common/sql/ChaveTransacao.h"
#include "common/sql/NullValues.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"
#include "transactions/sales/ComandosTransacao.h"
#include "transactions/sales/LeituraTransacao.h"
#include "transactions/sales/PadroesCliente.h"

#include <QMap>

#include <algorithm>

namespace tarvelune::transacoes {

namespace {

// Transacao.TipoTransacaoID of the entries.
constexpr int kEntrada = 5;
constexpr int kOutraEntrada = 6;

// The items and quantities of a transaction's lines, in a form two copies share.
QMap<qint64, qint64> quantidades(const QList<LinhaItem>& itens)
{
    // Lines of the same item add into one entry, so how the lines were split or ordered does not
    // matter. Each quantity is taken at Quantidade::maxCasas, so 1.5 and 1.50 give the same units.
    QMap<qint64, qint64> r;
    for (const LinhaItem& l : itens)
        r[l.produto] += l.quantidade.comCasas(Quantidade::maxCasas).unidades();
    return r;
}

// The entry a transfer made from the source, by the link the transfer
// wrote (an entry removed since no longer counts). 0 when there is none.
Resultado entradaLigada(Escrita& e, qint64 origem, qint64& encontrada)
{
    // The join drops ties whose entry row no longer exists; with several ties the lowest entry
    // number is taken.
    Rows r = e.banco().query(SqlStatement("SELECT l.TransacaoEntradaID FROM TransacaoTransferida l "
                                          "INNER JOIN Transacao t ON t.TransacaoID = l.TransacaoEntradaID "
                                          "WHERE l.TransacaoOrigemID = ? ORDER BY l.TransacaoEntradaID",
                                          {origem}));
    if (!r.ok())
        return Resultado::falhaGravacao(r.error());
    encontrada = r.next() ? gfNuloInteiro(r.value(0)) : 0;
    // The state is checked again after next(), since fetching the row can itself fail.
    return r.ok() ? Resultado::sucesso() : Resultado::falhaGravacao(r.error());
}

// An entry copied from the source before transfers kept their link: in the
// destination unit, naming it as its party, a third party's note, with no
// link of its own, and with the source's inclusion, note number, order
// number, total and item lines. 0 when there is none.
Resultado entradaSemLigacao(Escrita& e, const Transacao& origem, qint64& encontrada)
{
    const CabecalhoTransacao& o = origem.cabecalho;
    // The destination unit is the source's party, so that value is bound twice: as the entry's
    // unit and as its party. Entries tied to any transfer are excluded, so an entry tied to
    // another source is never taken for this one.
    SqlStatement consulta("SELECT TransacaoID FROM Transacao WHERE UnidadeOperacionalID = ? AND PessoaID = ? "
                          "AND SensoID = ? AND NotaFiscalTerceiro = 1 AND TipoTransacaoID IN (?, ?) "
                          "AND NOT EXISTS (SELECT 1 FROM TransacaoTransferida l "
                          "WHERE l.TransacaoEntradaID = Transacao.TransacaoID)",
                          {o.pessoa, o.pessoa, kSensoEntrada, kEntrada, kOutraEntrada});
    // Without a valid inclusion date this filter is dropped. The comparison below still requires
    // equal dates, so only candidates without one can match.
    if (o.dataInclusao.isValid())
        consulta.append(QStringLiteral(" AND DataInclusao = ?"), {o.dataInclusao});
    consulta.append(QStringLiteral(" ORDER BY TransacaoID"));
    Rows r = e.banco().query(consulta);
    if (!r.ok())
        return Resultado::falhaGravacao(r.error());
    QList<qint64> candidatas;
    while (r.next())
        candidatas << gfNuloInteiro(r.value(0));
    const QMap<qint64, qint64> daOrigem = quantidades(origem.itens);
    for (qint64 id : std::as_const(candidatas)) {
        // Each candidate is read whole so its lines can be compared; the first match, lowest
        // number first, is reported.
        const Lido<std::optional<Transacao>> lida = lerTransacao(e.banco(), id);
        if (!lida)
            return Resultado::falhaGravacao(lida.erro());
        // A candidate gone between the query and this read is skipped.
        if (!lida->has_value())
            continue;
        const CabecalhoTransacao& c = (*lida)->cabecalho;
        // Note and order numbers are compared trimmed, the same trim entradaDe applies to the note
        // number it writes.
        if (c.dataInclusao == o.dataInclusao && c.usuarioInclusao == o.usuarioInclusao
            && c.numeroNotaFiscalTerceiro.trimmed() == origem.numeroNota.trimmed()
            && c.numeroPedido.trimmed() == o.numeroPedido.trimmed() && c.totais.transacao == o.totais.transacao
            && quantidades((*lida)->itens) == daOrigem) {
            encontrada = id;
            return Resultado::sucesso();
        }
    }
    encontrada = 0;
    return Resultado::sucesso();
}

// The entry the source becomes in the destination unit.
Transacao entradaDe(Escrita& e, const Transacao& origem, const TransferenciaUnidades& t)
{
    Transacao entrada;
    // The header starts as the source's. Whatever is not overwritten below is kept, such as the
    // inclusion date and user, the order number and the totals, and entradaSemLigacao later
    // compares these.
    CabecalhoTransacao c = origem.cabecalho;
    const qint64 destino = origem.cabecalho.pessoa;
    c.id = e.novoId(QStringLiteral("Transacao"));
    c.unidade = destino;
    c.centroCusto = t.centroCusto;
    c.tipo = static_cast<TipoTransacao>(origem.cabecalho.tipo == TipoTransacao::Venda ? kEntrada : kOutraEntrada);
    c.notaFiscalTerceiro = true;
    c.numeroNotaFiscalTerceiro = origem.numeroNota.trimmed();
    c.senso = kSensoEntrada;
    c.data = t.dataEntrada;
    c.natureza = t.natureza;
    // Payment condition, alteration stamp, production and unification are reset rather than
    // carried over.
    c.condicaoPagamento = 0;
    c.pessoa = destino;
    c.vendedor = t.comprador;
    c.dataAlteracao = QDate();
    c.usuarioAlteracao = 0;
    c.producao = 0;
    c.unificadora = false;
    c.unificada = 0;
    entrada.cabecalho = c;
    // Only item lines and installments are copied, each under a fresh id drawn in this document.
    for (LinhaItem l : origem.itens) {
        l.id = e.novoId(QStringLiteral("TransacaoProduto"));
        l.centroCusto = t.centroCusto;
        // A currency whose id is not positive is removed, leaving the line without one.
        if (l.moeda && l.moeda->moeda <= 0)
            l.moeda.reset();
        entrada.itens << l;
    }
    for (Parcela p : origem.parcelas) {
        // Installments take the destination as party and lose their settlements.
        p.id = e.novoId(QStringLiteral("Lancamento"));
        p.centroCusto = t.centroCusto;
        p.pessoa = destino;
        p.baixas.clear();
        entrada.parcelas << p;
    }
    return entrada;
}

} // namespace

QString mensagemJaTransferida(qint64 entrada)
{
    return QStringLiteral("Esta transação já foi transferida: Transação de entrada número %1.").arg(entrada);
}

Resultado transferirTransacao(const ContextoOperacao& contexto, const TransferenciaUnidades& t, qint64& entrada)
{
    // A source numbered 0 or less is refused before anything is written, with no field named.
    if (t.origem <= 0)
        return Resultado::recusado(QString(), QString::fromUtf8(kTransacaoNaoGravada));
    qint64 nova = 0;
    const Resultado r = gravarDocumento(contexto, [&](Escrita& e) {
        // Held until the transfer ends: a second transfer of the source waits
        // here, then finds the first one's entry.
        if (Resultado r = e.reservarChave(QStringLiteral("TransferenciaTransacao"), {QString::number(t.origem)});
            !r.ok())
            return r;
        // The source stays as read until the entry is written.
        if (Resultado r = reservarTransacao(e, t.origem); !r.ok())
            return r;
        const Lido<std::optional<Transacao>> lida = lerTransacao(e.banco(), t.origem);
        if (!lida)
            return Resultado::falhaGravacao(lida.erro());
        if (!lida->has_value())
            return Resultado::recusado(QString(), mensagemTransacaoInexistente(t.origem));
        const Transacao& origem = **lida;
        // Only outgoing transactions whose client is an operational unit can be transferred.
        if (origem.cabecalho.senso != kSensoSaida || !ehUnidadeOperacional(origem.cabecalho.pessoa))
            return Resultado::recusado(QString(), QString::fromUtf8(kClienteNaoUnidade));
        qint64 anterior = 0;
        if (Resultado r = entradaLigada(e, t.origem, anterior); !r.ok())
            return r;
        // The untied search runs only when no tie exists; a find by either search makes the
        // transfer a duplicate naming that entry.
        if (anterior == 0)
            if (Resultado r = entradaSemLigacao(e, origem, anterior); !r.ok())
                return r;
        if (anterior != 0)
            return Resultado::duplicado(QString(), mensagemJaTransferida(anterior));

        // The tie row is written last, after the header, lines and installments; the next attempt
        // for this source then finds it through entradaLigada.
        const Transacao nova_ = entradaDe(e, origem, t);
        const CabecalhoTransacao& c = nova_.cabecalho;
        if (Resultado r = e.executar(inserirCabecalho(c)); !r.ok())
            return r;
        for (const LinhaItem& l : nova_.itens)
            if (Resultado r = e.executar(inserirItem(c, l)); !r.ok())
                return r;
        for (const Parcela& p : nova_.parcelas)
            if (Resultado r = e.executar(inserirParcela(c, p)); !r.ok())
                return r;
        if (Resultado r = e.executar(SqlStatement(
                "INSERT INTO TransacaoTransferida (TransacaoEntradaID, TransacaoOrigemID, UnidadeOperacionalID, "
                "DataInclusao, UsuarioInclusao) VALUES (?, ?, ?, ?, ?)",
                {c.id, t.origem, c.unidade, dataOuNula(e.contexto().data), idOuNulo(e.contexto().usuario)}));
            !r.ok())
            return r;
        nova = c.id;
        return Resultado::sucesso(nova);
    });
    // entrada changes only on success; after a refusal or failure the caller's value stays as it
    // was.
    if (r.ok())
        entrada = nova;
    return r;
}

} // namespace tarvelune::transacoes
