/*
 * Saves and removes sales transactions as documents of the unit of work. gravarTransacao runs
 * gravar on a copy inside gravarDocumento. gravar reserves and re-reads the stored transaction and
 * sets the header fields that stay as stored or come from the context. It then recalculates totals
 * and installments, runs the checks, and writes the header, item lines, serial numbers, service
 * lines, stock held by others, and installments with their settlements. Inserts wait in one list
 * and are flushed before steps that depend on the rows written, and again at the end. The copy
 * reaches the caller only on success, sorted as a read gives it and with a fresh fingerprint.
 */
#include "transactions/sales/GravacaoTransacao.h"

#include "common/sql/ChaveTransacao.h"
#include "common/sql/Comando.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"
#include "registers/conditions/RegrasCondicao.h"
#include "registers/items/SaldoEstoque.h"
#include "transactions/sales/ComandosTransacao.h"
#include "transactions/sales/EstoqueTerceiros.h"
#include "transactions/sales/ImpressaoTransacao.h"
#include "transactions/sales/LeituraTransacao.h"
#include "transactions/sales/LimiteCredito.h"
#include "transactions/sales/LimitesTransacao.h"
#include "transactions/sales/NaturezasTransacao.h"
#include "transactions/sales/RecalculoTransacao.h"
#include "transactions/sales/SeriesTransacao.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace tarvelune::transacoes {

namespace {

// A failed read inside a save is reported as a write failure, so the whole document fails.
Resultado falhaLeitura(const QString& erro)
{
    return Resultado::falhaGravacao(erro);
}

// The transaction as stored, for a save or a deletion of what was read:
// held until the write ends, and refused when it is gone or changed.
Resultado guardadaIntacta(Escrita& e, const Transacao& lida, std::optional<Transacao>& guardada)
{
    // The reservation is taken before the read, so the copy read next is the one held for the rest
    // of the write. Its fingerprint (impressao) is then compared with the one the caller read.
    const qint64 id = lida.cabecalho.id;
    if (Resultado r = reservarTransacao(e, id); !r.ok())
        return r;
    const Lido<std::optional<Transacao>> atual = lerTransacao(e.banco(), id);
    if (!atual)
        return falhaLeitura(atual.erro());
    // A transaction that is gone is refused rather than failed, so the caller can tell it apart
    // from a database error.
    if (!atual->has_value())
        return Resultado::recusado(QString(), kRegistroRemovido);
    if ((*atual)->impressao != lida.impressao)
        return Resultado::recusado(QString(), QString::fromUtf8(kTransacaoAlterada));
    guardada = **atual;
    return Resultado::sucesso();
}

// A one-value read of the save; Null or no row is empty.
Lido<QVariant> valorDe(Database& banco, const SqlStatement& consulta)
{
    // Only the first column of the first row is used. A failed query stays a failure and is never
    // turned into an empty value.
    Rows r = banco.query(consulta);
    if (!r.ok())
        return Lido<QVariant>::falha(r.error());
    return r.next() ? r.value(0) : QVariant();
}

// What the installments are made from, the transaction's nature already read.
Lido<OrigemParcelas> lerOrigemComNatureza(Database& banco, const ContextoOperacao& contexto,
                                          const CabecalhoTransacao& c,
                                          const std::optional<NaturezaTransacao>& natureza)
{
    OrigemParcelas o;
    const Lido<std::optional<condicoes::CondicaoPagamento>> condicao =
        condicoes::RegrasCondicao::ler(banco, c.condicaoPagamento);
    if (!condicao)
        return Lido<OrigemParcelas>::falha(condicao.erro());
    o.condicao = *condicao;
    const Lido<QVariant> nome = valorDe(banco, SqlStatement("SELECT Nome FROM Pessoa WHERE PessoaID = ?", {c.pessoa}));
    const Lido<QVariant> tipo = valorDe(
        banco, SqlStatement("SELECT Descricao FROM TipoLancamento WHERE TipoLancamentoID = ?", {c.tipoLancamento}));
    // Both queries run before either error is looked at. The first non-empty error is returned,
    // the name's before the type's.
    for (const QString& erro : {nome.erro(), tipo.erro()})
        if (!erro.isEmpty())
            return Lido<OrigemParcelas>::falha(erro);
    o.nomeCliente = gfNuloTexto(*nome).trimmed();
    o.descricaoTipoLancamento = gfNuloTexto(*tipo).trimmed();
    // A missing nature gives account plan 0 and an empty nature description.
    o.planoConta = natureza ? natureza->planoConta : 0;
    o.descricaoNatureza = natureza ? natureza->descricao.trimmed() : QString();
    o.dataInclusao = contexto.data;
    o.usuario = contexto.usuario;
    return o;
}

// What the installments are made from, read inside the save (the nature
// already read by it).
Resultado lerOrigem(Escrita& e, const CabecalhoTransacao& c, OrigemParcelas& o,
                    const std::optional<NaturezaTransacao>& natureza)
{
    const Lido<OrigemParcelas> lida = lerOrigemComNatureza(e.banco(), e.contexto(), c, natureza);
    if (!lida)
        return falhaLeitura(lida.erro());
    o = *lida;
    return Resultado::sucesso();
}

template <class Linha>
const Linha* porId(const QList<Linha>& linhas, qint64 id)
{
    // Linear search that returns the first line with this id, or null. gravarLinhas and
    // gravarParcelas only search for non-zero ids.
    for (const Linha& l : linhas)
        if (l.id == id)
            return &l;
    return nullptr;
}

// An item (or service) typed on a new or edited line that another line
// already holds, unless the company allows it.
template <class Linha, class Chave>
bool repetida(const QList<Linha>& linhas, Chave chave)
{
    // Only lines not yet stored are tested, but each is compared with every other line, stored or
    // not. Example: a stored line and a new line with product A give true; two stored lines with
    // product A give false.
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (linhas.at(i).guardada)
            continue;
        for (qsizetype j = 0; j < linhas.size(); ++j)
            if (j != i && chave(linhas.at(j)) == chave(linhas.at(i)))
                return true;
    }
    return false;
}

// A sale may not take an item whose stock is already below zero, when the
// company says so. Only lines new or of another item are looked at; a stock
// that could not be read is a failure, never a zero.
Resultado verificarEstoque(Escrita& e, const Transacao& t, const std::optional<Transacao>& guardada)
{
    for (const LinhaItem& l : t.itens) {
        if (l.guardada)
            continue;
        // A line whose id is stored with the same product is skipped even when its quantity
        // changed. Only a new line, or a line moved to another product, reads the stock.
        const LinhaItem* antes = guardada ? porId(guardada->itens, l.id) : nullptr;
        if (antes && antes->produto == l.produto)
            continue;
        const Lido<cadastros::SaldoEstoque> saldo = cadastros::gfSaldoEstoque(e.banco(), l.produto, t.cabecalho.unidade);
        if (!saldo)
            return falhaLeitura(saldo.erro());
        // The balance is tested as it is read, below zero, without the line's quantity taken off
        // first.
        if (saldo->saldo.isNegativo())
            return Resultado::recusado(QStringLiteral("txtProduto"), QString::fromUtf8(kProdutoSemSaldo));
    }
    return Resultado::sucesso();
}

// The most lines of one kind a transaction's note takes: the unit's note
// model for items and services in the kind that has both, else for the
// lines' own kind; 100 without one.
Lido<int> limiteDeLinhas(Database& banco, const CabecalhoTransacao& c, int tipoNota)
{
    // For a VendaPrestacao transaction, note kind 3 is looked up for both items and services in
    // place of tipoNota. The first model row by identifier wins.
    Rows r = banco.query(SqlStatement("SELECT NumeroMaximoItens FROM ModeloNotaUnidadeOperacional WHERE "
                                      "UnidadeOperacionalID = ? AND TipoNotaID = ? ORDER BY ModeloNotaUnidadeOperacionalID",
                                      {c.unidade, c.tipo == TipoTransacao::VendaPrestacao ? 3 : tipoNota}));
    if (!r.ok())
        return Lido<int>::falha(r.error());
    // When the unit has no model row, the limit is 100.
    return r.next() ? static_cast<int>(gfNuloInteiro(r.value(0))) : 100;
}

// A line added beyond the limit is refused; lines already stored stand.
template <class Linha>
Resultado verificarLimite(Escrita& e, const CabecalhoTransacao& c, const QList<Linha>& linhas,
                          const QList<Linha>& antes, int tipoNota, const char* mensagem)
{
    // Only a list that grows is checked, so an edit that keeps or lowers the count passes even
    // above the limit. Example: with a limit of 100, 120 stored lines trimmed to 119 pass, while
    // 121 are refused with the message ending in 100.
    if (linhas.size() <= antes.size())
        return Resultado::sucesso();
    const Lido<int> limite = limiteDeLinhas(e.banco(), c, tipoNota);
    if (!limite)
        return falhaLeitura(limite.erro());
    if (linhas.size() > *limite)
        return Resultado::recusado(QString(), QString::fromUtf8(mensagem) + QString::number(*limite));
    return Resultado::sucesso();
}

Resultado verificar(Escrita& e, const Transacao& t, const std::optional<Transacao>& guardada,
                    const ParametrosFiscais& parametros, bool credito)
{
    // A new transaction counts as having no stored lines, so any non-empty list is checked against
    // the limit.
    const QList<LinhaItem> itensAntes = guardada ? guardada->itens : QList<LinhaItem>{};
    const QList<LinhaServico> servicosAntes = guardada ? guardada->servicos : QList<LinhaServico>{};
    // Item lines are checked against note kind 1 and service lines against kind 2, both through
    // limiteDeLinhas.
    if (Resultado r = verificarLimite(e, t.cabecalho, t.itens, itensAntes, 1, kLimiteItens); !r.ok())
        return r;
    if (Resultado r = verificarLimite(e, t.cabecalho, t.servicos, servicosAntes, 2, kLimiteServicos); !r.ok())
        return r;
    // When duplicates are not allowed, items are checked before services, and the first repeat
    // found decides the field named in the refusal.
    if (!parametros.permiteDuplicidadeItem) {
        if (repetida(t.itens, [](const LinhaItem& l) { return l.produto; }))
            return Resultado::duplicado(QStringLiteral("txtProduto"), kRegistroJaExiste);
        if (repetida(t.servicos, [](const LinhaServico& l) { return l.servico; }))
            return Resultado::duplicado(QStringLiteral("txtServico"), kRegistroJaExiste);
    }
    if (parametros.bloqueioVendaNegativa)
        if (Resultado r = verificarEstoque(e, t, guardada); !r.ok())
            return r;
    // `credito` is true only for Alteracao::Linhas. The checks above run for every save that is
    // not an import.
    if (!credito)
        return Resultado::sucesso();
    const CabecalhoTransacao& c = t.cabecalho;
    const Lido<CreditoCliente> doCliente = lerCreditoCliente(e.banco(), c.pessoa, c.unidade, c.id);
    if (!doCliente)
        return falhaLeitura(doCliente.erro());
    // The amount to receive comes from the transaction gravar has already recalculated. It is
    // weighed against what lerCreditoCliente read for this client, unit and transaction id.
    return verificarLimiteCredito(*doCliente, aReceberNaAlteracao(t));
}

// Writes each line of `linhas`: changed ones updated, the stored ones no
// longer there removed, new ones given fresh identifiers and their inserts
// added to `insercoes` (written by the caller).
template <class Linha, class Inserir, class Alterar>
Resultado gravarLinhas(Escrita& e, QList<Linha>& linhas, const QList<Linha>& antes, const QString& tabela,
                       Inserir inserir, Alterar alterar, QList<SqlStatement>& insercoes)
{
    // The ids held in memory decide removal. A stored line whose id is not among them is deleted
    // at once, before any update or insert.
    QSet<qint64> mantidas;
    for (const Linha& l : std::as_const(linhas))
        mantidas.insert(l.id);
    for (const Linha& velha : antes)
        if (!mantidas.contains(velha.id))
            if (Resultado r = e.executar(Comando::excluir(tabela).onde(tabela + QStringLiteral("ID"), velha.id).sql());
                !r.ok())
                return r;
    for (Linha& l : linhas) {
        // A line with id 0, or with an id not among the stored lines, is new. It gets a fresh id
        // from the unit of work, and its insert waits in `insercoes`.
        const Linha* velha = l.id != 0 ? porId(antes, l.id) : nullptr;
        if (!velha) {
            l.id = e.novoId(tabela);
            insercoes.append(inserir(l));
        } else if (!(*velha == l)) {
            if (Resultado r = e.alterar(alterar(l)); !r.ok())
                return r;
        }
        // Every line is marked stored after this pass, so repetida and verificarEstoque skip it on
        // later saves of the same object.
        l.guardada = true;
    }
    return Resultado::sucesso();
}

// The installments and their settlements, as gravarLinhas writes lines.
Resultado gravarParcelas(Escrita& e, Transacao& t, const QList<Parcela>& antes, QList<SqlStatement>& insercoes)
{
    const CabecalhoTransacao& c = t.cabecalho;
    QSet<qint64> mantidas;
    for (const Parcela& p : std::as_const(t.parcelas))
        mantidas.insert(p.id);
    // A removed installment takes its settlements with it: the LancamentoBaixas rows go first,
    // then the Lancamento row.
    for (const Parcela& velha : antes) {
        if (mantidas.contains(velha.id))
            continue;
        if (Resultado r = e.executar(SqlStatement("DELETE FROM LancamentoBaixas WHERE LancamentoID = ?", {velha.id}));
            !r.ok())
            return r;
        if (Resultado r = e.executar(SqlStatement("DELETE FROM Lancamento WHERE LancamentoID = ?", {velha.id}));
            !r.ok())
            return r;
    }
    // The installments first, then their settlements.
    QList<const Parcela*> velhas;
    // `velhas` keeps, by position, each installment's stored match for the settlement pass below.
    // This is needed because a new installment's id is replaced here.
    for (Parcela& p : t.parcelas) {
        const Parcela* velha = p.id != 0 ? porId(antes, p.id) : nullptr;
        velhas.append(velha);
        if (!velha) {
            p.id = e.novoId(QStringLiteral("Lancamento"));
            insercoes.append(inserirParcela(c, p));
        } else {
            // The installment is compared carrying the stored settlements. A change only in its
            // settlements therefore leaves the Lancamento row alone; the settlements are written
            // in the next loop.
            Parcela semBaixas = p;
            semBaixas.baixas = velha->baixas;
            if (!(semBaixas == *velha))
                if (Resultado r = e.alterar(alterarParcela(p)); !r.ok())
                    return r;
        }
    }
    // This pass runs after every installment has its final id, because a new settlement is
    // inserted with its installment's id.
    for (qsizetype n = 0; n < t.parcelas.size(); ++n) {
        Parcela& p = t.parcelas[n];
        const Parcela* velha = velhas.at(n);
        // A new installment has no stored settlements, so every one of its settlements is
        // inserted.
        const QList<BaixaParcela> baixasAntes = velha ? velha->baixas : QList<BaixaParcela>{};
        QSet<qint64> baixasMantidas;
        for (const BaixaParcela& b : std::as_const(p.baixas))
            baixasMantidas.insert(b.id);
        for (const BaixaParcela& b : baixasAntes)
            if (!baixasMantidas.contains(b.id))
                if (Resultado r = e.executar(
                        SqlStatement("DELETE FROM LancamentoBaixas WHERE LancamentoBaixasID = ?", {b.id}));
                    !r.ok())
                    return r;
        for (BaixaParcela& b : p.baixas) {
            const BaixaParcela* velhaBaixa = b.id != 0 ? porId(baixasAntes, b.id) : nullptr;
            if (!velhaBaixa) {
                b.id = e.novoId(QStringLiteral("LancamentoBaixas"));
                insercoes.append(inserirBaixa(p.id, b));
            } else if (!(*velhaBaixa == b)) {
                if (Resultado r = e.alterar(alterarBaixa(b)); !r.ok())
                    return r;
            }
        }
    }
    return Resultado::sucesso();
}

// Whether serial numbers are tied to the transaction or were (gravarSeries has work).
bool comSeries(const Transacao& t, const std::optional<Transacao>& guardada)
{
    // True when any current or any stored item line has serial numbers. Lines that lost all their
    // serials therefore still reach gravarSeries.
    const auto algumaSerie = [](const QList<LinhaItem>& itens) {
        return std::any_of(itens.begin(), itens.end(), [](const LinhaItem& l) { return !l.series.isEmpty(); });
    };
    return algumaSerie(t.itens) || (guardada && algumaSerie(guardada->itens));
}

// The tables a new transaction takes identifiers of, in the order its save takes them.
QStringList tabelasComIdsNovos(const Transacao& t, bool estoqueTerceiros)
{
    // Transacao always comes first. Each other table is added only when the save will take an id
    // from it, in gravar's order: items, services, EstoqueTerceiro, Lancamento, LancamentoBaixas.
    // Example: items plus unsettled installments, without third-party control, give Transacao,
    // TransacaoProduto, Lancamento.
    QStringList tabelas{QStringLiteral("Transacao")};
    if (!t.itens.isEmpty())
        tabelas << QStringLiteral("TransacaoProduto");
    if (!t.servicos.isEmpty())
        tabelas << QStringLiteral("TransacaoServico");
    if (estoqueTerceiros && !t.itens.isEmpty())
        tabelas << QStringLiteral("EstoqueTerceiro");
    if (!t.parcelas.isEmpty())
        tabelas << QStringLiteral("Lancamento");
    if (std::any_of(t.parcelas.begin(), t.parcelas.end(), [](const Parcela& p) { return !p.baixas.isEmpty(); }))
        tabelas << QStringLiteral("LancamentoBaixas");
    return tabelas;
}

// In the order a read gives them.
void ordenarComoLidas(Transacao& t)
{
    // Items, services and settlements are sorted by id. Installments are sorted by due date, with
    // ties broken by id.
    const auto porChave = [](const auto& a, const auto& b) { return a.id < b.id; };
    std::sort(t.itens.begin(), t.itens.end(), porChave);
    std::sort(t.servicos.begin(), t.servicos.end(), porChave);
    std::sort(t.parcelas.begin(), t.parcelas.end(), [](const Parcela& a, const Parcela& b) {
        return a.vencimento != b.vencimento ? a.vencimento < b.vencimento : a.id < b.id;
    });
    for (Parcela& p : t.parcelas)
        std::sort(p.baixas.begin(), p.baixas.end(), porChave);
}

Resultado gravar(Escrita& e, Transacao& t, Alteracao alteracao)
{
    Database& banco = e.banco();
    const ContextoOperacao& contexto = e.contexto();
    CabecalhoTransacao& c = t.cabecalho;

    // The header is checked before anything is read or reserved.
    if (Resultado r = verificarCabecalho(c); !r.ok())
        return r;
    std::optional<Transacao> guardada;
    if (c.id != 0) {
        if (Resultado r = guardadaIntacta(e, t, guardada); !r.ok())
            return r;
        // The note number always comes from the stored transaction, whatever the edit holds.
        t.numeroNota = guardada->numeroNota;
    }
    const bool travada = guardada && guardada->travadaPorNota();
    // For a transaction locked by its note, any difference in items, services or installments
    // refuses the whole save.
    if (travada
        && (t.itens != guardada->itens || t.servicos != guardada->servicos || t.parcelas != guardada->parcelas))
        return Resultado::recusado(QString(), QString::fromUtf8(kTransacaoComNota));

    const Lido<ParametrosFiscais> parametros = lerParametrosFiscais(banco);
    if (!parametros)
        return falhaLeitura(parametros.erro());
    const Lido<std::optional<NaturezaTransacao>> natureza = lerNatureza(banco, c.natureza);
    if (!natureza)
        return falhaLeitura(natureza.erro());
    // A missing nature stands as a default-built NaturezaTransacao. Its controleEstoqueTerceiro
    // decides the third-party stock writes below.
    const NaturezaTransacao daNatureza = natureza->value_or(NaturezaTransacao{});

    if (guardada) {
        // Unit, kind, situation, inclusion and what other parts write stay as stored.
        const CabecalhoTransacao& g = guardada->cabecalho;
        c.unidade = g.unidade;
        c.tipo = g.tipo;
        c.situacao = g.situacao;
        c.senso = g.senso;
        c.dataInclusao = g.dataInclusao;
        c.usuarioInclusao = g.usuarioInclusao;
        c.producao = g.producao;
        c.unificadora = g.unificadora;
        c.unificada = g.unificada;
        c.dataAlteracao = contexto.data;
        c.usuarioAlteracao = contexto.usuario;
    } else {
        // A new transaction takes the context's unit, situation 1 and kSensoSaida, with no
        // alteration date or user. Its tipo stays as the caller set it.
        c.unidade = contexto.unidade;
        c.situacao = 1;
        c.senso = kSensoSaida;
        c.dataInclusao = contexto.data;
        c.usuarioInclusao = contexto.usuario;
        c.dataAlteracao = QDate();
        c.usuarioAlteracao = 0;
        // A new transaction may come from a production run (its item lines).
        c.unificadora = false;
        c.unificada = 0;
    }
    normalizarTextos(t);

    if (Resultado r = verificarLimitesLinhas(t); !r.ok())
        return r;
    // A header save does not settle the installments (the next change of
    // the lines does).
    const bool baixar = alteracao != Alteracao::Cabecalho;
    OrigemParcelas origem;
    // A locked transaction goes through recalcularValores only. Its origin is not read, so
    // `origem` stays default-built.
    if (travada) {
        recalcularValores(t, *parametros);
    } else {
        if (Resultado r = lerOrigem(e, c, origem, *natureza); !r.ok())
            return r;
        if (Resultado r = recalcular(t, *parametros, origem, baixar); !r.ok())
            return r;
    }
    if (Resultado r = verificarLimitesTotais(t); !r.ok())
        return r;
    // The tie to the note is the note's record's, never the edit's: each
    // installment has the tie its transaction's stored installments have.
    if (guardada) {
        // The tie comes from the first stored installment with a non-zero note id; with none,
        // every installment gets 0. Example: stored ties 0, 7 and 9 give 7 to all.
        qint64 nota = 0;
        for (const Parcela& p : guardada->parcelas)
            nota = nota != 0 ? nota : p.notaFiscal;
        for (Parcela& p : t.parcelas)
            p.notaFiscal = nota;
    }
    // An import skips verificar entirely, and only Linhas asks for the credit check.
    if (alteracao != Alteracao::Importacao)
        if (Resultado r = verificar(e, t, guardada, *parametros, alteracao == Alteracao::Linhas); !r.ok())
            return r;
    if (!guardada) {
        // The new key is taken once everything is read and checked, so that
        // the table's identifier stays held only while the rows are written;
        // the installments' descriptions carry it.
        e.anteciparIds(tabelasComIdsNovos(t, daNatureza.controleEstoqueTerceiro));
        c.id = e.novoId(QStringLiteral("Transacao"));
        // Only a new transaction has its installments generated here, and settled unless this is a
        // header save.
        if (Resultado r = gerarParcelas(t, origem); !r.ok())
            return r;
        if (baixar)
            baixarParcelas(t, origem);
    }

    // The inserts go to the database together, at the end or before a step
    // that reads or ties rows to the ones written.
    QList<SqlStatement> insercoes;
    // The list is cleared even on failure; every caller returns at once when the result is not ok.
    const auto escreverInsercoes = [&] {
        const Resultado r = e.executarInsercoes(insercoes);
        insercoes.clear();
        return r;
    };
    if (guardada) {
        // An existing header is updated at once. A new one waits in `insercoes`, so it goes out
        // with the first flush, ahead of the rows queued after it.
        if (Resultado r = e.alterar(alterarCabecalho(c)); !r.ok())
            return r;
    } else {
        insercoes.append(inserirCabecalho(c));
    }
    const QList<LinhaItem> itensAntes = guardada ? guardada->itens : QList<LinhaItem>{};
    const QList<LinhaServico> servicosAntes = guardada ? guardada->servicos : QList<LinhaServico>{};
    if (Resultado r = gravarLinhas(
            e, t.itens, itensAntes, QStringLiteral("TransacaoProduto"),
            [&](const LinhaItem& l) { return inserirItem(c, l); }, [&](const LinhaItem& l) { return alterarItem(c, l); },
            insercoes);
        !r.ok())
        return r;
    // Serials are tied only when the transaction is not locked. The pending header and item
    // inserts are flushed first, so those rows exist when gravarSeries runs.
    if (!travada && comSeries(t, guardada)) {
        if (Resultado r = escreverInsercoes(); !r.ok())
            return r;
        if (Resultado r = gravarSeries(e, t, guardada); !r.ok())
            return r;
    }
    if (Resultado r = gravarLinhas(
            e, t.servicos, servicosAntes, QStringLiteral("TransacaoServico"),
            [&](const LinhaServico& l) { return inserirServico(c, l); },
            [&](const LinhaServico& l) { return alterarServico(c, l); }, insercoes);
        !r.ok())
        return r;
    // A new transaction outside the control of third-party stock has no such rows to keep or write.
    if (guardada || daNatureza.controleEstoqueTerceiro) {
        if (Resultado r = escreverInsercoes(); !r.ok())
            return r;
        if (Resultado r = atualizarEstoqueTerceiros(e, t, daNatureza.controleEstoqueTerceiro); !r.ok())
            return r;
    }
    // A new transaction has no stored installments, so every installment and settlement is queued
    // as an insert.
    if (Resultado r = gravarParcelas(e, t, guardada ? guardada->parcelas : QList<Parcela>{}, insercoes); !r.ok())
        return r;
    if (Resultado r = escreverInsercoes(); !r.ok())
        return r;

    // The result carries the transaction's id, new or existing.
    return Resultado::sucesso(c.id);
}

} // namespace

Lido<OrigemParcelas> lerOrigemParcelas(Database& banco, const ContextoOperacao& contexto, const CabecalhoTransacao& c)
{
    // The same reading gravar makes inside a save, here on the caller's connection, with the
    // nature read first.
    const Lido<std::optional<NaturezaTransacao>> natureza = lerNatureza(banco, c.natureza);
    if (!natureza)
        return Lido<OrigemParcelas>::falha(natureza.erro());
    return lerOrigemComNatureza(banco, contexto, c, *natureza);
}

Resultado recalcularGravada(const ContextoOperacao& contexto, qint64 id, Transacao& transacao)
{
    // The stored copy keeps its own fingerprint, so the save is refused only when another station
    // changed the rows in between. `transacao` is written only on success.
    const Lido<std::optional<Transacao>> lida = lerTransacao(contexto.conexao(), id);
    if (!lida)
        return falhaLeitura(lida.erro());
    if (!lida->has_value())
        return Resultado::recusado(QString(), kRegistroRemovido);
    Transacao t = **lida;
    if (Resultado r = gravarTransacao(contexto, t, Alteracao::Cabecalho); !r.ok())
        return r;
    transacao = t;
    return Resultado::sucesso(t.cabecalho.id);
}

Resultado gravarTransacao(const ContextoOperacao& contexto, Transacao& transacao, Alteracao alteracao)
{
    Transacao gravada;
    const Resultado r = gravarDocumento(contexto, [&](Escrita& e) {
        // Every run (and every retry) starts again from what the user had.
        gravada = transacao;
        return gravar(e, gravada, alteracao);
    });
    // On failure `transacao` keeps what the caller had, since only the copy was changed.
    if (r.ok()) {
        // As a read gives it; worked out once the document is written, not while it holds its locks.
        ordenarComoLidas(gravada);
        // The fingerprint is computed after sorting, so it is taken over the order a read
        // produces.
        gravada.impressao = impressaoDigital(gravada);
        transacao = gravada;
    }
    return r;
}

Resultado completarOutrasInformacoes(const ContextoOperacao& contexto)
{
    // Only rows where the column is NULL are touched, so running this again changes nothing.
    return executarGravacao(
        SqlStatement("UPDATE Transacao SET OutrasInformacoes = '.' WHERE OutrasInformacoes IS NULL"), contexto);
}

QList<SqlStatement> comandosRemoverMovimento(qint64 transacao)
{
    // Settlements are reached through a subquery on the transaction's Lancamento rows and are
    // deleted before those rows.
    const QVariantList chave{transacao};
    return {
        SqlStatement("DELETE FROM LancamentoBaixas WHERE LancamentoID IN "
                     "(SELECT LancamentoID FROM Lancamento WHERE TransacaoID = ?)",
                     chave),
        SqlStatement("DELETE FROM Lancamento WHERE TransacaoID = ?", chave),
        SqlStatement("DELETE FROM TransacaoProduto WHERE TransacaoID = ?", chave),
        SqlStatement("DELETE FROM TransacaoServico WHERE TransacaoID = ?", chave),
        SqlStatement("DELETE FROM EstoqueTerceiro WHERE TransacaoID = ?", chave),
        SqlStatement("UPDATE ProdutoSerie SET DataVenda = NULL, PessoaID = NULL, TransacaoID = NULL "
                     "WHERE TransacaoID = ?",
                     chave),
    };
}

Resultado excluirTransacao(const ContextoOperacao& contexto, const Transacao& transacao)
{
    const qint64 id = transacao.cabecalho.id;
    // A transaction never saved (id 0) is refused as removed, without opening a document.
    if (id == 0)
        return Resultado::recusado(QString(), kRegistroRemovido);
    return excluirDocumento(contexto, [&](Escrita& e) {
        std::optional<Transacao> guardada;
        if (Resultado r = guardadaIntacta(e, transacao, guardada); !r.ok())
            return r;
        bool comNota = false;
        // Any NotaFiscal row for the transaction refuses the deletion. This is checked only after
        // the transaction is reserved and found unchanged.
        if (Resultado r = e.existe(SqlStatement("SELECT NotaFiscalID FROM NotaFiscal WHERE TransacaoID = ?", {id}),
                                   comNota);
            !r.ok())
            return r;
        if (comNota)
            return Resultado::recusado(QString(), QString::fromUtf8(kExclusaoComNota));
        const QVariantList chave{id};
        if (Resultado r = e.executar(comandosRemoverMovimento(id)); !r.ok())
            return r;
        // The movement goes first, then the Transacao row. Transactions unified into this one then
        // get Unificada and NotaFiscalManual reset to 0, and the result carries the removed id.
        if (Resultado r = e.alterar(SqlStatement("DELETE FROM Transacao WHERE TransacaoID = ?", chave)); !r.ok())
            return r;
        return comChave(
            e.executar(SqlStatement("UPDATE Transacao SET Unificada = 0, NotaFiscalManual = 0 WHERE Unificada = ?",
                                    chave)),
            id);
    });
}

} // namespace tarvelune::transacoes
