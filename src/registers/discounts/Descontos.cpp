/*
 * Keeps the per-party item discounts, which live in three tables of one layout named from
 * TabelaDesconto, and reprices the item lines of a transaction by a general percentage. Reads go
 * straight to the Database. Writes go through gravarDocumento, gravarLinhaDeLista or
 * executarGravacao with a ContextoOperacao. aplicarPercentualGeral reads a transaction's lines
 * inside its write. For each line it looks up both base reductions with descontoBase and
 * recomputes unit value and taxes with descontarLinha. It then runs all the UPDATEs together.
 * Every statement builds its key column as the table name followed by "ID".
 */
#include "registers/discounts/Descontos.h"

#include "common/sql/UnidadeTrabalho.h"

#include "common/format/BrNumber.h"
#include "common/messages/StatusMessage.h"
#include "common/money/Exato.h"
#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "registers/pattern/GravacaoTransacional.h"
#include "registers/pricing/Razao.h"

#include <algorithm>
#include <limits>

namespace tarvelune::cadastros {

namespace {

// For example, "DescontoClienteProdutoBaseICMS" gives "DescontoClienteProdutoBaseICMSID". Every
// query, insert and delete here names its key this way, so a table whose key does not follow this
// rule cannot be added to the enum.
QString chave(TabelaDesconto tabela)
{
    return nomeTabela(tabela) + QStringLiteral("ID");
}

} // namespace

QString nomeTabela(TabelaDesconto tabela)
{
    // Produto breaks out of the switch, so it and any value outside the enum both reach the plain
    // item table below.
    switch (tabela) {
    case TabelaDesconto::BaseICMS:
        return QStringLiteral("DescontoClienteProdutoBaseICMS");
    case TabelaDesconto::BaseIPI:
        return QStringLiteral("DescontoClienteProdutoBaseIPI");
    case TabelaDesconto::Produto:
        break;
    }
    return QStringLiteral("DescontoClienteProduto");
}

QString tituloTabela(TabelaDesconto tabela)
{
    switch (tabela) {
    case TabelaDesconto::BaseICMS:
        return QStringLiteral("Descontos na Base do ICMS por Produto");
    case TabelaDesconto::BaseIPI:
        return QStringLiteral("Descontos na Base do IPI por Produto");
    case TabelaDesconto::Produto:
        break;
    }
    return QStringLiteral("Descontos por Produto");
}

std::optional<TabelaDesconto> tabelaPorNome(const QString& nome)
{
    // The input is trimmed and compared case-insensitively with each of the three names. For
    // example, " descontoclienteprodutobaseipi " gives BaseIPI, while any other text falls through
    // to no table.
    for (const TabelaDesconto t : {TabelaDesconto::Produto, TabelaDesconto::BaseICMS, TabelaDesconto::BaseIPI})
        if (nomeTabela(t).compare(nome.trimmed(), Qt::CaseInsensitive) == 0)
            return t;
    return std::nullopt;
}

namespace {

Quantidade percentualLido(Database& banco, const SqlStatement& consulta)
{
    // Kept at 5 decimals. A value that reads as zero makes descontoBase move on to its next
    // source.
    return Quantidade::deVariant(banco.scalar(consulta), 5);
}

SqlStatement consultaDuplicidade(TabelaDesconto tabela, qint64 cliente, qint64 produto, qint64 id)
{
    SqlStatement consulta(
        QStringLiteral("SELECT %2 FROM %1 WHERE ProdutoID = ? AND ClienteID = ?").arg(nomeTabela(tabela), chave(tabela)),
        {produto, cliente});
    // When a row is being edited (id not 0), that row is excluded, so saving it unchanged does not
    // match itself. The parameters bind in order: product, client, then that id.
    if (id != 0)
        consulta.append(QStringLiteral(" AND %1 <> ?").arg(chave(tabela)), {id});
    return consulta;
}

} // namespace

Quantidade descontoBase(Database& banco, TabelaDesconto base, qint64 cliente, qint64 produto)
{
    // Only BaseICMS picks the ICMS columns. Every other value, Produto included, reads the IPI
    // ones.
    const bool icms = base == TabelaDesconto::BaseICMS;
    const Quantidade padrao = percentualLido(banco, SqlStatement(
        icms ? "SELECT DescontoPadraoBaseICMS FROM PessoaCliente WHERE PessoaID = ?"
             : "SELECT DescontoPadraoBaseIPI FROM PessoaCliente WHERE PessoaID = ?",
        {cliente}));
    // For example, a client default of 0 and a client row of 15 for the item return 15, and the
    // item's own column is never read.
    if (!padrao.isZero())
        return padrao;
    const Quantidade doCliente = percentualLido(banco, SqlStatement(
        QStringLiteral("SELECT PercentualDesconto FROM %1 WHERE ClienteID = ? AND ProdutoID = ?")
            .arg(nomeTabela(icms ? TabelaDesconto::BaseICMS : TabelaDesconto::BaseIPI)),
        {cliente, produto}));
    if (!doCliente.isZero())
        return doCliente;
    return percentualLido(banco, SqlStatement(
        icms ? "SELECT DescontoBaseICMS FROM Produto WHERE ProdutoID = ?"
             : "SELECT DescontoBaseIPI FROM Produto WHERE ProdutoID = ?",
        {produto}));
}

std::optional<PercentualGeral> lerPercentualGeral(const QString& texto)
{
    QString limpo = texto.trimmed();
    PercentualGeral p;
    // A '+' anywhere in the text marks a surcharge, and every '+' is removed before parsing. "+10"
    // gives a surcharge of 10, and text that Quantidade::ler cannot read gives no percentage.
    if (limpo.contains(QLatin1Char('+'))) {
        p.acrescimo = true;
        limpo.remove(QLatin1Char('+'));
    }
    const std::optional<Quantidade> valor = Quantidade::ler(limpo, 5);
    if (!valor)
        return std::nullopt;
    p.percentual = *valor;
    return p;
}

Dinheiro valorComPercentualGeral(const PercentualGeral& p, const Quantidade& valorUnitario)
{
    if (p.acrescimo) {
        // valor x (100 + p) / 100 in one rounding: the value and the
        // percentage in 10^-5, so 100 % is 10^7 and the centavos come from
        // dividing by 10^5 * 10^7 / 10^2.
        constexpr qint64 kCem = 10000000;
        // For 100,00 at +10 %, valor is 10 000 000 and fator is 11 000 000. Their product,
        // 1,1·10^14, divided by 10^10 gives 11 000 centavos, that is 110,00.
        const qint64 valor = valorUnitario.comCasas(5).unidades();
        // An overflowing sum becomes the largest qint64 instead of wrapping to a negative factor.
        const qint64 fator = exato::somar(kCem, p.percentual.comCasas(5).unidades())
                                 .value_or(std::numeric_limits<qint64>::max());
        return Dinheiro::deCentavos(exato::multiplicarDividirLimitado(valor, fator, kCem * 1000));
    }
    // The discount path rounds the remaining factor before multiplying, so 12,5 % off 100,00 gives
    // 88,00 and not 87,50.
    return valorUnitario.vezes(fatorRestante(p.percentual));
}

namespace {

using Grande = __int128;

// 10 raised to expoente in 128 bits; zero or a negative exponent gives 1. The scales built from it
// reach about 10^(cq + 2 + 2 + rate decimals), which would overflow 64 bits.
Grande potencia(int expoente)
{
    Grande r = 1;
    while (expoente-- > 0)
        r *= 10;
    return r;
}

// n / d rounded half away from zero (d > 0), held within 64 bits.
qint64 arredondado(Grande n, Grande d)
{
    Grande q = n / d;
    const Grande resto = n % d;
    // The remainder takes the sign of n, so its absolute value is compared. For n = -7 and d = 2:
    // q = -3, remainder -1, 2 ≥ 2, so q becomes -4 (−3,5 rounds to −4).
    if (2 * (resto < 0 ? -resto : resto) >= d)
        q += n < 0 ? -1 : 1;
    // Clamped to ±max, so the smallest qint64 is never produced.
    constexpr Grande kMaximo = std::numeric_limits<qint64>::max();
    return static_cast<qint64>(q > kMaximo ? kMaximo : (q < -kMaximo ? -kMaximo : q));
}

} // namespace

LinhaDescontada descontarLinha(const LinhaParaDesconto& l, const PercentualGeral& p, bool consumidorFinal,
                               const RegimeICMS& regime)
{
    LinhaDescontada d;
    d.valorUnitario = valorComPercentualGeral(p, l.valorUnitario);
    // A surcharge records no discount granted; a discount records its percentage at 5 decimals.
    d.percentualConcedido = p.acrescimo ? Quantidade::de(0, 5) : p.percentual.comCasas(5);
    TributacaoItem t = l.tributacao;
    // Reductions are clamped to 0–100, so the factor a base keeps stays between 0 and 1.
    for (Quantidade* reducao : {&t.reducaoBaseIPI, &t.reducaoBaseICMS})
        *reducao = std::clamp(*reducao, Quantidade::inteiro(0), Quantidade::inteiro(100));
    // The line total T = quantity x new unit value, exactly, in 10^-(cq + 2);
    // the bases are in 10^-(cq + 4), where one centavo is 10^(cq + 2).
    const int cq = l.quantidade.casas();
    // Example: quantity 2,00000 (cq 5, units 200 000) times 88,00 (8 800 centavos) gives 1 760 000
    // 000 in 10^-7, that is 176,00. Here one centavo is 10^7.
    const Grande total = Grande(l.quantidade.unidades()) * d.valorUnitario.centavos();
    const Grande centavo = potencia(cq + 2);
    // Each base is T times what its reduction leaves, that factor rounded to
    // two decimals; each tax is its base times the line's rate as stored.
    const Grande baseIPI = Grande(fatorRestante(t.reducaoBaseIPI).comCasas(2).unidades()) * total;
    ImpostosItem& i = d.impostos;
    if (t.aliquotaIPI > Quantidade()) {
        // With no reduction the factor is 1,00 (100 units), so the base is 1,76·10^11 in 10^-9,
        // divided by 10^7, giving 17 600 centavos. At 10 % stored with 5 decimals (1 000 000), the
        // IPI is 1,76·10^17 / 10^14, giving 1 760 centavos, that is 17,60.
        i.baseIPI = Dinheiro::deCentavos(arredondado(baseIPI, centavo));
        i.valorIPI = Dinheiro::deCentavos(
            arredondado(baseIPI * t.aliquotaIPI.unidades(), centavo * 100 * potencia(t.aliquotaIPI.casas())));
    }
    Grande baseICMS = Grande(fatorRestante(t.reducaoBaseICMS).comCasas(2).unidades()) * total;
    if (consumidorFinal)
        baseICMS += Grande(i.valorIPI.centavos()) * centavo;
    // The regime decides how many decimals the ICMS value keeps.
    const int casas = casasICMS(regime);
    i.valorICMS = Quantidade::de(0, casas);
    if (t.aliquotaICMS > Quantidade() && !regime.optanteSimplesFederal) {
        // Example: base 176,00 (1,76·10^11), rate 18 at 5 decimals (1 800 000), 2 decimals kept.
        // The divisor is 10^7·100·10^5·100/100 = 10^14, giving 3 168, that is 31,68.
        i.baseICMS = Dinheiro::deCentavos(arredondado(baseICMS, centavo));
        // base (10^-(cq + 4)) x rate (10^-c) / 100, in 10^-casas.
        i.valorICMS = Quantidade::de(arredondado(baseICMS * t.aliquotaICMS.unidades(),
                                                 centavo * 100 * potencia(t.aliquotaICMS.casas()) * 100
                                                     / potencia(casas)),
                                     casas);
    }
    return d;
}

Resultado aplicarPercentualGeral(qint64 transacao, const PercentualGeral& p, bool consumidorFinal,
                                 const ContextoOperacao& contexto)
{
    return gravarDocumento(contexto, [&](Escrita& escrita) {
        Database& banco = escrita.banco();
        // The regime is read inside the write; a failed read aborts before any line is read.
        const Lido<RegimeICMS> regime = lerRegimeICMS(banco);
        if (!regime)
            return Resultado::falhaGravacao(regime.erro());
        // The transaction's PessoaID is the party used for every line's reductions.
        Rows r = banco.query(SqlStatement(
            "SELECT  a.DescontoBaseICMS,  a.DescontoBaseIPI,  a.IVASubstituicaoTributaria, a.SepararICMSSubst, "
            "b.TransacaoProdutoID,  b.ProdutoId, b.ValorUnitario, "
            "b.Quantidade, b.ValorAliquotaICMS, b.ValorAliquotaIPI, c.TransacaoID, c.PessoaID FROM  Produto a, "
            "TransacaoProduto b, Transacao c  WHERE  b.TransacaoID = ? AND a.ProdutoID = b.ProdutoID "
            "AND b.TransacaoID = c.TransacaoID",
            {transacao}));
        if (!r.ok())
            return Resultado::falhaGravacao(r.error());
        struct Lida {
            qint64 linha;
            qint64 produto;
            qint64 cliente;
            LinhaParaDesconto dados;
        };
        QList<Lida> linhas;
        // Every row is collected before descontoBase runs its own queries on the same connection.
        while (r.next()) {
            Lida l;
            l.linha = gfNuloInteiro(r.value(QStringLiteral("TransacaoProdutoID")));
            l.produto = gfNuloInteiro(r.value(QStringLiteral("ProdutoId")));
            l.cliente = gfNuloInteiro(r.value(QStringLiteral("PessoaID")));
            l.dados.valorUnitario = Quantidade::deVariant(r.value(QStringLiteral("ValorUnitario")), 5);
            l.dados.quantidade = Quantidade::deVariant(r.value(QStringLiteral("Quantidade")), 5);
            l.dados.tributacao.aliquotaICMS = Quantidade::deVariant(r.value(QStringLiteral("ValorAliquotaICMS")), 5);
            l.dados.tributacao.aliquotaIPI = Quantidade::deVariant(r.value(QStringLiteral("ValorAliquotaIPI")), 5);
            l.dados.tributacao.margemSubstituicao =
                Quantidade::deVariant(r.value(QStringLiteral("IVASubstituicaoTributaria")), 2);
            l.dados.tributacao.separarSubstituicao = gfNuloSimNao(r.value(QStringLiteral("SepararICMSSubst")));
            linhas.append(l);
        }
        QList<SqlStatement> comandos;
        for (Lida& l : linhas) {
            // Both reductions come from descontoBase's fallback chain for each line's party and
            // item.
            l.dados.tributacao.reducaoBaseIPI = descontoBase(banco, TabelaDesconto::BaseIPI, l.cliente, l.produto);
            l.dados.tributacao.reducaoBaseICMS = descontoBase(banco, TabelaDesconto::BaseICMS, l.cliente, l.produto);
            const LinhaDescontada d = descontarLinha(l.dados, p, consumidorFinal, *regime);
            const ImpostosItem& i = d.impostos;
            // The substitution ICMS of the line stays as it was.
            comandos.append(SqlStatement(
                "UPDATE TransacaoProduto SET ValorUnitario = ?,PercentualDescontoConcedido = ?,ValorICMS = ?,"
                "ValorIPI = ?,ValorBaseCalculoICMS = ?,ValorBaseCalculoIPI = ? WHERE TransacaoProdutoID = ?",
                {d.valorUnitario.paraVariant(), d.percentualConcedido.paraVariant(), i.valorICMS.paraVariant(),
                 i.valorIPI.paraVariant(), i.baseICMS.paraVariant(), i.baseIPI.paraVariant(), l.linha}));
        }
        // A transaction with no item lines succeeds without executing anything.
        if (comandos.isEmpty())
            return Resultado::sucesso();
        return escrita.executar(comandos);
    });
}

QList<DescontoItem> descontosDoCliente(Database& banco, TabelaDesconto tabela, qint64 cliente)
{
    QList<DescontoItem> linhas;
    // Ordered by item code, with percentages kept at 2 decimals.
    Rows r = banco.query(SqlStatement(
        QStringLiteral("SELECT a.%2 AS ChaveDesconto, a.PercentualDesconto, b.ProdutoID, b.Codigo, b.Descricao  "
                       "FROM %1 a, Produto b WHERE a.ProdutoID = b.ProdutoID AND a.ClienteID = ? ORDER BY b.Codigo ")
            .arg(nomeTabela(tabela), chave(tabela)),
        {cliente}));
    while (r.next())
        linhas.append({gfNuloInteiro(r.value(QStringLiteral("ChaveDesconto"))),
                       gfNuloInteiro(r.value(QStringLiteral("ProdutoID"))), gfNuloTexto(r.value(QStringLiteral("Codigo"))),
                       gfNuloTexto(r.value(QStringLiteral("Descricao"))),
                       Quantidade::deVariant(r.value(QStringLiteral("PercentualDesconto")), 2)});
    return linhas;
}

Lido<std::optional<DescontoItem>> lerDesconto(Database& banco, TabelaDesconto tabela, qint64 id)
{
    Rows r = banco.query(SqlStatement(
        QStringLiteral("SELECT  a.%2 AS ChaveDesconto,  a.PercentualDesconto,  b.ProdutoID,  b.Descricao,  b.Codigo  "
                       "FROM %1 a, Produto b WHERE a.ProdutoID = b.ProdutoID AND a.%2 = ?")
            .arg(nomeTabela(tabela), chave(tabela)),
        {id}));
    if (!r.ok())
        return Lido<std::optional<DescontoItem>>::falha(r.error());
    // No row for the key is a success with no item, distinct from a failed read.
    if (!r.next())
        return std::optional<DescontoItem>();
    return std::optional<DescontoItem>(DescontoItem{gfNuloInteiro(r.value(QStringLiteral("ChaveDesconto"))),
                        gfNuloInteiro(r.value(QStringLiteral("ProdutoID"))), gfNuloTexto(r.value(QStringLiteral("Codigo"))),
                        gfNuloTexto(r.value(QStringLiteral("Descricao"))),
                        Quantidade::deVariant(r.value(QStringLiteral("PercentualDesconto")), 2)});
}

std::optional<bool> descontoDuplicado(Database& banco, TabelaDesconto tabela, qint64 cliente, qint64 produto, qint64 id)
{
    Rows r = banco.query(consultaDuplicidade(tabela, cliente, produto, id));
    // A failed read gives no answer rather than false, so callers can tell the two apart.
    if (!r.ok())
        return std::nullopt;
    return r.next();
}

Resultado gravarDesconto(TabelaDesconto tabela, qint64 id, qint64 cliente, qint64 produto, const Quantidade& percentual,
                         const ContextoOperacao& contexto)
{
    // The percentage is stored at 2 decimals whatever precision it came with.
    const QVariant valor = percentual.comCasas(2).paraVariant();
    // Built once here and run by the duplicate check inside the write, so it also excludes the row
    // being edited.
    const SqlStatement repetido = consultaDuplicidade(tabela, cliente, produto, id);
    return gravarLinhaDeLista(
        contexto, nomeTabela(tabela), cliente, id,
        [&](Database& banco) { return duplicadoSeExiste(banco, repetido, QStringLiteral("ProdutoID"), kRegistroJaExiste); },
        [&](qint64 novo) {
            return SqlStatement(QStringLiteral("INSERT INTO %1 (%2, ClienteID, ProdutoID, PercentualDesconto ) "
                                               "VALUES (?, ?, ?, ?) ")
                                    .arg(nomeTabela(tabela), chave(tabela)),
                                {novo, cliente, produto, valor});
        },
        SqlStatement(QStringLiteral("UPDATE %1 SET PercentualDesconto = ? WHERE %2 = ?").arg(nomeTabela(tabela), chave(tabela)),
                     {valor, id}));
}

Resultado excluirDesconto(TabelaDesconto tabela, qint64 id, const ContextoOperacao& contexto)
{
    return executarGravacao(
        SqlStatement(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(nomeTabela(tabela), chave(tabela)), {id}),
        contexto);
}

QList<ItemFiltrado> itensFiltrados(Database& banco, const FiltroItens& f)
{
    // Reference bounds apply only when both ends are filled; one end alone filters nothing. Codes
    // compare as text. Flags add a filter only when true, and ids only when above 0.
    SqlStatement consulta("SELECT  ProdutoID, Codigo, Descricao FROM Produto  WHERE ProdutoID > 0");
    if (!f.referenciaInicial.trimmed().isEmpty() && !f.referenciaFinal.trimmed().isEmpty())
        consulta.append(" AND Codigo >= ? AND Codigo <= ?", {f.referenciaInicial.trimmed(), f.referenciaFinal.trimmed()});
    if (f.materiaPrima)
        consulta.append(" AND MateriaPrima = 1");
    if (f.revenda)
        consulta.append(" AND AquiridoDeTerceiros = 1");
    if (f.importado)
        consulta.append(" AND Importado = 1");
    if (f.nacional)
        consulta.append(" AND Nacional = 1");
    if (f.subGrupo > 0)
        consulta.append(" AND SubGrupoProdutoID = ?", {f.subGrupo});
    if (f.unidadeMedida > 0)
        consulta.append(" AND UnidadeMedidaID = ?", {f.unidadeMedida});
    if (f.marca > 0)
        consulta.append(" AND MarcaID = ?", {f.marca});
    if (f.classificacaoFiscal > 0)
        consulta.append(" AND ClassificacaoFiscalID = ?", {f.classificacaoFiscal});
    if (f.centroCusto > 0)
        consulta.append(" AND CentroCustoID = ?", {f.centroCusto});
    consulta.append(" ORDER BY Codigo ASC");
    QList<ItemFiltrado> itens;
    Rows r = banco.query(consulta);
    while (r.next())
        itens.append({gfNuloInteiro(r.value(0)), gfNuloTexto(r.value(1)), gfNuloTexto(r.value(2))});
    return itens;
}

ResultadoLote gravarDescontosEmLote(qint64 cliente, const QList<qint64>& itens, const Quantidade& percentual,
                                    const ContextoOperacao& contexto, const std::function<void(int)>& progresso)
{
    ResultadoLote lote;
    QList<qint64> novos;
    // All rows or none, as one document; an item that already has the
    // client's discount is skipped, checked inside the write so that two
    // workstations marking the same items never list one twice.
    const QVariant valor = percentual.comCasas(2).paraVariant();
    lote.resultado = gravarDocumento(contexto, [&](Escrita& escrita) {
        // Both lists are reset on entry, so nothing held before this body ran reaches the result.
        lote.ignorados.clear();
        novos.clear();
        QStringList chaves;
        // One reservation key per item, as "client/item", for example "5/120".
        for (const qint64 item : itens)
            chaves.append(QStringLiteral("%1/%2").arg(cliente).arg(item));
        if (Resultado r = escrita.reservarChave(QStringLiteral("DescontoClienteProduto"), chaves); !r.ok())
            return r;
        for (const qint64 item : itens) {
            const std::optional<bool> existe =
                descontoDuplicado(escrita.banco(), TabelaDesconto::Produto, cliente, item, 0);
            // A failed check aborts the whole batch; nothing is inserted.
            if (!existe)
                return Resultado::falhaGravacao();
            if (*existe)
                lote.ignorados.append(item);
            else
                novos.append(item);
        }
        for (int i = 0; i < novos.size(); ++i) {
            const qint64 id = escrita.novoId(QStringLiteral("DescontoClienteProduto"));
            if (Resultado r = escrita.executar(SqlStatement("INSERT INTO DescontoClienteProduto (DescontoClienteProdutoID, "
                                                            "ClienteID, ProdutoID, PercentualDesconto ) VALUES (?, ?, ?, ?) ",
                                                            {id, cliente, novos.at(i), valor}));
                !r.ok())
                return r;
            // The count passed is of rows inserted so far, from 1 to the number of new items;
            // skipped items are never counted.
            if (progresso)
                progresso(i + 1);
        }
        return Resultado::sucesso();
    });
    // gravados stays 0 unless the whole document succeeded.
    if (lote.resultado.ok())
        lote.gravados = static_cast<int>(novos.size());
    return lote;
}

} // namespace tarvelune::cadastros
