/*
 * Serves the reads the transaction window and its companions need. Most reads bind their values as
 * parameters and return a Lido that carries the database error when a query fails. The client
 * history runs in two steps: the newest transaction ids first, then their item rows. The transport
 * volumes combine the in-memory item lines with the products' package and weight data, and the
 * withheld-ICMS text is built from memory alone. The other functions are single lookups: nature
 * lists, small-table texts, the newest record of a register, and one value of a nature or
 * condition.
 */
#include "transactions/sales/ConsultasVenda.h"

#include "common/money/Exato.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "transactions/sales/LeituraLinhas.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace tarvelune::transacoes {

namespace {

// "##0,00" right-aligned in ten places, as the withheld ICMS lines show values.
QString alinhado(const Dinheiro& valor)
{
    // rightJustified pads on the left and never cuts, so "280,00" becomes four spaces and
    // "280,00", and a value longer than ten characters is kept whole.
    return valor.formatar().rightJustified(10);
}

} // namespace

Lido<QList<TransacaoListada>> pesquisarTransacoes(const ContextoOperacao& contexto, const FiltroTransacoes& f)
{
    SqlStatement consulta(
        "SELECT a.TransacaoID, a.Data, a.NumeroNotaManual, a.ValorTotalTransacao, Cli.Nome AS Cliente, "
        "Ven.Nome AS Vendedor, d.Descricao AS Condicao FROM Transacao a "
        "LEFT JOIN Pessoa Cli ON Cli.PessoaID = a.PessoaID LEFT JOIN Pessoa Ven ON Ven.PessoaID = a.VendedorID "
        "LEFT JOIN CondicaoPagamento d ON d.CondicaoPagamentoID = a.CondicaoPagamentoID "
        "WHERE a.SensoID = ? AND a.TipoTransacaoID = ? AND a.UnidadeOperacionalID = ?",
        {kSensoSaida, static_cast<int>(f.tipo), contexto.unidade});
    // Both ends are inclusive. A period from 1 to 31 March asks for Data after the last day of
    // February and before 1 April, so rows with a time of day on 31 March still match.
    if (f.inicio.isValid())
        consulta.append(QStringLiteral(" AND a.Data > ?"), {f.inicio.addDays(-1)});
    if (f.fim.isValid())
        consulta.append(QStringLiteral(" AND a.Data < ?"), {f.fim.addDays(1)});
    // The party filter applies only when a party is given. Role 2 filters on the salesman and 6 on
    // the carrier; any other role, 1 included, filters on the client.
    if (f.pessoa != 0) {
        const char* coluna = f.classe == 2 ? " AND a.VendedorID = ?" : (f.classe == 6 ? " AND a.TransportadorID = ?"
                                                                                      : " AND a.PessoaID = ?");
        consulta.append(QString::fromLatin1(coluna), {f.pessoa});
    }
    // Newest date first, then by client name, and the newest id first among equals.
    consulta.append(QStringLiteral(" ORDER BY a.Data DESC, Cli.Nome, a.TransacaoID DESC"), {});
    return lerLinhas<TransacaoListada>(contexto.conexao(), consulta, [](const Rows& r) {
        TransacaoListada t;
        t.id = gfNuloInteiro(r.value(QStringLiteral("TransacaoID")));
        t.data = gfNuloData(r.value(QStringLiteral("Data")));
        t.numeroNota = gfNuloTexto(r.value(QStringLiteral("NumeroNotaManual"))).trimmed();
        t.total = Dinheiro::deVariant(r.value(QStringLiteral("ValorTotalTransacao")));
        t.cliente = gfNuloTexto(r.value(QStringLiteral("Cliente"))).trimmed();
        t.vendedor = gfNuloTexto(r.value(QStringLiteral("Vendedor"))).trimmed();
        t.condicao = gfNuloTexto(r.value(QStringLiteral("Condicao"))).trimmed();
        return t;
    });
}

Lido<QList<ItemHistorico>> historicoDoCliente(Database& banco, qint64 cliente, qint64 exceto, int quantas)
{
    using R = QList<ItemHistorico>;
    // This reads every other transaction of the client, newest id first. The loop below keeps only
    // the first `quantas`, so a `quantas` of 0 or less keeps none.
    Rows ultimas = banco.query(SqlStatement(
        "SELECT TransacaoID FROM Transacao WHERE PessoaID = ? AND TransacaoID <> ? ORDER BY TransacaoID DESC",
        {cliente, exceto}));
    if (!ultimas.ok())
        return Lido<R>::falha(ultimas.error());
    QVariantList ids;
    while (ids.size() < quantas && ultimas.next())
        ids << gfNuloInteiro(ultimas.value(0));
    // With no ids, the result is an empty list before any IN list is built, since an IN with no
    // placeholders would not be valid SQL.
    if (ids.isEmpty())
        return R();
    // marcadores gives one placeholder per id. The inner joins drop transactions that have no
    // product lines, so fewer than `quantas` transactions may appear.
    return lerLinhas<ItemHistorico>(
        banco,
        SqlStatement(QStringLiteral("SELECT a.TransacaoID, a.ValorTotalTransacao, a.Data, b.Quantidade, b.ValorUnitario, "
                                    "c.Descricao FROM Transacao a, TransacaoProduto b, Produto c "
                                    "WHERE a.TransacaoID = b.TransacaoID AND b.ProdutoID = c.ProdutoID "
                                    "AND a.TransacaoID IN (%1) ORDER BY a.TransacaoID DESC, b.TransacaoProdutoID")
                         .arg(marcadores(ids.size())),
                     ids),
        [](const Rows& r) {
            ItemHistorico h;
            h.transacao = gfNuloInteiro(r.value(QStringLiteral("TransacaoID")));
            h.total = Dinheiro::deVariant(r.value(QStringLiteral("ValorTotalTransacao")));
            h.data = gfNuloData(r.value(QStringLiteral("Data")));
            // Quantity and unit price are read with two decimals, matching the struct's defaults.
            h.quantidade = Quantidade::deVariant(r.value(QStringLiteral("Quantidade")), 2);
            h.valorUnitario = Quantidade::deVariant(r.value(QStringLiteral("ValorUnitario")), 2);
            h.descricao = gfNuloTexto(r.value(QStringLiteral("Descricao"))).trimmed();
            return h;
        });
}

// The item quantities are first summed per product in memory, then each product is read once to
// turn its total into packages and weights.
Lido<VolumesTransporte> volumesDaTransacao(Database& banco, const Transacao& t)
{
    using R = VolumesTransporte;
    constexpr int casas = Quantidade::maxCasas;
    // The quantity of each item over all its lines.
    QHash<qint64, Quantidade> porItem;
    QList<qint64> ordem;
    for (const LinhaItem& l : t.itens) {
        // `ordem` keeps products in the order they first appear, and the IN list is built from it.
        // Each product starts at zero at the common precision before its lines are added.
        if (!porItem.contains(l.produto)) {
            ordem << l.produto;
            porItem.insert(l.produto, Quantidade::de(0, casas));
        }
        porItem[l.produto] = porItem.value(l.produto) + l.quantidade.comCasas(casas);
    }
    R r;
    // A transaction without items gives empty texts and makes no query.
    if (ordem.isEmpty())
        return r;
    struct Dados {
        qint64 id;
        Quantidade embalagem, bruto, liquido;
        qint64 especie, marca;
        QString descricaoEspecie, descricaoMarca;
    };
    QVariantList ids;
    for (qint64 id : ordem)
        ids << id;
    const Lido<QList<Dados>> dados = lerLinhas<Dados>(
        banco,
        SqlStatement(QStringLiteral("SELECT a.ProdutoID, a.QuantidadeEmbalagem, a.PesoBruto, a.PesoLiquido, a.EspecieID, "
                                    "a.MarcaID, e.Descricao AS Especie, m.Descricao AS Marca FROM Produto a "
                                    "LEFT JOIN Especie e ON e.EspecieID = a.EspecieID LEFT JOIN Marca m "
                                    "ON m.MarcaID = a.MarcaID WHERE a.ProdutoID IN (%1)")
                         .arg(marcadores(ids.size())),
                     ids),
        [](const Rows& l) {
            // Columns are read by position, in the SELECT's order.
            return Dados{gfNuloInteiro(l.value(0)),
                         Quantidade::deVariant(l.value(1), casas),
                         Quantidade::deVariant(l.value(2), casas),
                         Quantidade::deVariant(l.value(3), casas),
                         gfNuloInteiro(l.value(4)),
                         gfNuloInteiro(l.value(5)),
                         gfNuloTexto(l.value(6)).trimmed(),
                         gfNuloTexto(l.value(7)).trimmed()};
        });
    if (!dados)
        return Lido<R>::falha(dados.erro());

    Quantidade volumes = Quantidade::de(0, casas);
    Quantidade bruto = Quantidade::de(0, casas);
    Quantidade liquido = Quantidade::de(0, casas);
    QSet<qint64> especies;
    QSet<qint64> marcas;
    QString especie;
    QString marca;
    // um is one whole unit in the fixed-point units of `casas` decimals. It is both the divisor
    // that undoes a product of two scaled values and the fallback package size.
    const qint64 um = exato::potencia10(casas);
    for (const Dados& d : *dados) {
        const Quantidade quantidade = porItem.value(d.id);
        // An item without a package quantity goes as it is counted.
        const qint64 embalagem = d.embalagem.comCasas(casas).unidades() > 0 ? d.embalagem.comCasas(casas).unidades() : um;
        // The quantity divided by the package size: 24 units in packages of 12 give
        // 24·um·um/(12·um) = 2·um, that is 2 volumes.
        const Quantidade emVolumes =
            Quantidade::de(exato::multiplicarDividirLimitado(quantidade.unidades(), um, embalagem), casas);
        volumes = volumes + emVolumes;
        // The weight is taken per package and multiplied by the volumes: a gross weight of 3.5
        // over 2 volumes adds 7. The net weight below works the same way.
        bruto = bruto + Quantidade::de(exato::multiplicarDividirLimitado(d.bruto.comCasas(casas).unidades(),
                                                                         emVolumes.unidades(), um),
                                       casas);
        liquido = liquido + Quantidade::de(exato::multiplicarDividirLimitado(d.liquido.comCasas(casas).unidades(),
                                                                             emVolumes.unidades(), um),
                                           casas);
        // Only the sets of ids decide whether one species or brand is shared. The kept description
        // comes from the last row, which is the shared one whenever a set has a single id.
        especies.insert(d.especie);
        marcas.insert(d.marca);
        especie = d.descricaoEspecie;
        marca = d.descricaoMarca;
    }
    const QString diversos = QStringLiteral("Diversos");
    // The volume count is shown with no decimals; the weights keep their `casas` decimals.
    r.quantidade = volumes.comCasas(0).formatar();
    r.pesoBruto = bruto.formatar();
    r.pesoLiquido = liquido.formatar();
    // A single shared id of 0 counts as no species, so the text is "Diversos". The brand below
    // follows the same rule.
    r.especie = especies.size() == 1 && !especies.contains(0) ? especie : diversos;
    r.marca = marcas.size() == 1 && !marcas.contains(0) ? marca : diversos;
    return r;
}

QString textoSubstituicao(const Transacao& t)
{
    // Only lines with a positive withheld value count. The pointers point into the transaction's
    // own list, so it must not change while the text is built.
    QList<const LinhaItem*> linhas;
    for (const LinhaItem& l : t.itens)
        if (l.valorSubstituicao > Dinheiro())
            linhas << &l;
    // A stable sort keeps line order within one margin and puts equal margins side by side, so
    // each run below becomes one line of text.
    std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaItem* a, const LinhaItem* b) {
        return a->tributacao.margemSubstituicao < b->tributacao.margemSubstituicao;
    });
    QString texto;
    // The inner loop advances i through one run of equal margins, summing the lines' subtotals as
    // the base and their withheld values. For example, lines of 200,00 and 80,00 at 40% give one
    // line with a base of 280,00.
    for (qsizetype i = 0; i < linhas.size();) {
        const Quantidade margem = linhas.at(i)->tributacao.margemSubstituicao;
        Dinheiro base;
        Dinheiro retido;
        for (; i < linhas.size() && linhas.at(i)->tributacao.margemSubstituicao == margem; ++i) {
            base += linhas.at(i)->subtotal();
            retido += linhas.at(i)->valorSubstituicao;
        }
        texto += QStringLiteral("BC ICMS RETIDO - IVA ") + margem.comCasas(2).formatar() + QStringLiteral("% R$ ")
                 + alinhado(base) + QStringLiteral(" ICMS RETIDO R$ ") + alinhado(retido) + QStringLiteral("\r\n");
    }
    return texto;
}

Lido<EntradasLista> naturezasDoTipo(Database& banco, int tipoNatureza, const QString& prefixo)
{
    // The prefix condition, when there is one, ends in "AND ", so the WHERE clause is complete
    // with or without it. The prefix is trimmed before it is used or tested.
    SqlStatement consulta("SELECT NaturezaID, Codigo, Descricao FROM Natureza WHERE ", {});
    if (!prefixo.trimmed().isEmpty())
        consulta.append(QStringLiteral("Descricao") + kFiltroPrefixo + QStringLiteral("AND "),
                        {padraoPrefixo(prefixo.trimmed())});
    consulta.append(QStringLiteral("TipoNatureza = ? ORDER BY Codigo"), {tipoNatureza});
    return lerLinhas<EntradaLista>(banco, consulta, [](const Rows& r) {
        // Each entry shows "code - description" and carries the nature's id.
        return EntradaLista{gfNuloTexto(r.value(1)).trimmed() + QStringLiteral(" - ") + gfNuloTexto(r.value(2)).trimmed(),
                            gfNuloInteiro(r.value(0))};
    });
}

Lido<QHash<qint64, QString>> descricoesDaTabela(Database& banco, const QString& tabela, const QString& coluna)
{
    // Table and column names cannot be bound as parameters, so they pass through nomeTabelaSeguro
    // before going into the text. The key column is the table name plus "ID", so "Situacao" reads
    // SituacaoID.
    const QString nome = nomeTabelaSeguro(tabela);
    Rows r = banco.query(SqlStatement(
        QStringLiteral("SELECT %1ID, %2 FROM %1").arg(nome, nomeTabelaSeguro(coluna))));
    if (!r.ok())
        return Lido<QHash<qint64, QString>>::falha(r.error());
    QHash<qint64, QString> textos;
    // A repeated key keeps the last row's text.
    while (r.next())
        textos.insert(gfNuloInteiro(r.value(0)), gfNuloTexto(r.value(1)).trimmed());
    return textos;
}

// The largest id stands for the newest record. tipoNatureza is used only for natures; clients and
// salesmen are the people of role 1 and 2.
qint64 ultimoCadastro(Database& banco, CadastroCabecalho cadastro, int tipoNatureza)
{
    SqlStatement consulta;
    switch (cadastro) {
    case CadastroCabecalho::Natureza:
        consulta = SqlStatement("SELECT MAX(NaturezaID) FROM Natureza WHERE TipoNatureza = ?", {tipoNatureza});
        break;
    case CadastroCabecalho::Cliente:
        consulta = SqlStatement("SELECT MAX(PessoaID) FROM Pessoa_ClassePessoa WHERE ClassePessoaID = 1");
        break;
    case CadastroCabecalho::Vendedor:
        consulta = SqlStatement("SELECT MAX(PessoaID) FROM Pessoa_ClassePessoa WHERE ClassePessoaID = 2");
        break;
    case CadastroCabecalho::Condicao:
        consulta = SqlStatement("SELECT MAX(CondicaoPagamentoID) FROM CondicaoPagamento");
        break;
    case CadastroCabecalho::TabelaPreco:
        consulta = SqlStatement("SELECT MAX(GrupoTabelaPrecoID) FROM GrupoTabelaPreco");
        break;
    }
    return gfNuloInteiro(banco.scalar(consulta));
}

QString codigoNatureza(Database& banco, qint64 natureza)
{
    // The code is returned as stored, without trimming.
    return gfNuloTexto(banco.scalar(SqlStatement("SELECT Codigo FROM Natureza WHERE NaturezaID = ?", {natureza})));
}

qint64 tipoDaCondicao(Database& banco, qint64 condicao)
{
    return gfNuloInteiro(banco.scalar(
        SqlStatement("SELECT TipoLancamentoID FROM CondicaoPagamento WHERE CondicaoPagamentoID = ?", {condicao})));
}

} // namespace tarvelune::transacoes
