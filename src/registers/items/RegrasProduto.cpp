/*
 * Keeps the rules of a stock item in one place: it loads an item row, checks an item's values,
 * writes it in one transactional document and deletes it with its dependent rows. carregarProduto
 * turns a joined row into DadosProduto through lido. gravarProduto runs verificarProduto first.
 * Inside the write it reserves the key, checks for duplicates and the serial number, and only then
 * calls escreverProduto. escreverProduto can also be called on its own inside a document that is
 * already open. In that case the caller must have done the checks. excluirProduto refuses items
 * that belong to another unit before it deletes anything.
 */
#include "registers/items/RegrasProduto.h"

#include "common/domain/LimitesValor.h"
#include "common/format/BrNumber.h"
#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "common/sql/UnidadeTrabalho.h"
#include "registers/pattern/GravacaoTransacional.h"

namespace tarvelune::cadastros {

namespace {

// Amounts and quantities as the columns keep them: two decimals (weights five).
QVariant dois(const Quantidade& valor)
{
    // Rounds to the two decimals the amount columns keep, so a quantity entered with more places
    // is stored rounded.
    return valor.comCasas(2).paraVariant();
}

// Money is passed on at the scale it already carries, with no rounding here.
QVariant dois(const Dinheiro& valor)
{
    return valor.paraVariant();
}

// Weights keep five decimals. They go through this helper and not through dois.
QVariant cinco(const Quantidade& valor)
{
    return valor.comCasas(5).paraVariant();
}

// Flag columns store 1 or 0, never a boolean literal.
QVariant simNao(bool valor)
{
    return valor ? 1 : 0;
}

// An absent packing is written as a typed Double Null, so the column stays Null and not zero.
QVariant empacotamento(const std::optional<Quantidade>& valor)
{
    return valor ? dois(*valor) : nuloDe(QMetaType::Double);
}

// Reads the columns by name, so the order of the SELECT list does not matter. Numbers default to
// two decimals unless a count of places is passed.
DadosProduto lido(const Rows& r)
{
    // Each lambda reads one named column of the current row and converts a Null with the matching
    // gfNulo or deVariant helper.
    auto num = [&](const char* c, int casas = 2) { return Quantidade::deVariant(r.value(QString::fromLatin1(c)), casas); };
    auto din = [&](const char* c) { return Dinheiro::deVariant(r.value(QString::fromLatin1(c))); };
    auto id = [&](const char* c) { return gfNuloInteiro(r.value(QString::fromLatin1(c))); };
    auto sim = [&](const char* c) { return gfNuloSimNao(r.value(QString::fromLatin1(c))); };
    auto txt = [&](const char* c) { return gfNuloTexto(r.value(QString::fromLatin1(c))); };
    DadosProduto p;
    p.id = id("ProdutoID");
    p.unidadeOperacional = id("UnidadeOperacionalID");
    p.codigo = txt("Codigo");
    p.codigoBarra = txt("CodigoBarra");
    p.descricao = txt("Descricao");
    p.subGrupo = id("SubGrupoProdutoID");
    p.marca = id("MarcaID");
    p.unidadeMedida = id("UnidadeMedidaID");
    p.classificacaoFiscal = id("ClassificacaoFiscalID");
    p.centroCusto = id("CentroCustoID");
    p.especie = id("EspecieID");
    p.aliquotaIPI = num("AliquotaIPI");
    p.descontoBaseICMS = num("DescontoBaseICMS");
    p.descontoBaseIPI = num("DescontoBaseIPI");
    p.situacaoTributaria = txt("SituacaoTributaria");
    p.localArmazenagem = txt("LocalArmazenagem");
    p.percentualComissao = num("PercentualComissao");
    // Packing and the serial number are optional. A Null column leaves them unset, so a later
    // write puts Null back instead of zero.
    if (!r.value(QStringLiteral("EmpacotamentoMinimo")).isNull())
        p.empacotamentoMinimo = num("EmpacotamentoMinimo");
    p.quantidadeMinima = num("QuantidadeMinima");
    p.quantidadeMaxima = num("QuantidadeMaxima");
    p.valorReais = din("ValorReais");
    p.valorRevenda = din("ValorRevenda");
    p.materiaPrima = sim("MateriaPrima");
    p.adquiridoDeTerceiros = sim("AquiridoDeTerceiros");
    p.nacional = sim("Nacional");
    p.importado = sim("Importado");
    p.exibirSaida = sim("ExibirSaida");
    p.ivaSubstituicao = num("IVASubstituicaoTributaria");
    p.separarICMSSubst = sim("SepararICMSSubst");
    if (!r.value(QStringLiteral("UltimoNumeroSerie")).isNull())
        p.ultimoNumeroSerie = id("UltimoNumeroSerie");
    // Weights are read with five decimals to match how cinco writes them.
    p.pesoBruto = num("PesoBruto", 5);
    p.pesoLiquido = num("PesoLiquido", 5);
    p.quantidadeEmbalagem = num("QuantidadeEmbalagem");
    return p;
}

} // namespace

// The search is an inner join with the unit of measure, the sub-group and the brand. An item
// lacking any of the three is reported as not found, the same as a missing key.
Lido<std::optional<DadosProduto>> carregarProduto(Database& banco, const BuscaProduto& busca)
{
    SqlStatement consulta(
        "SELECT a.CentroCustoID,a.ProdutoID,a.UnidadeOperacionalID,a.Codigo,a.CodigoBarra,a.UltimoNumeroSerie,"
        "a.Descricao,a.AquiridoDeTerceiros,a.MateriaPrima,a.ExibirSaida,a.Importado,a.Nacional,"
        "a.SituacaoTributaria,a.LocalArmazenagem,a.ValorReais,a.ValorRevenda,b.UnidadeMedidaID,"
        "b.Descricao as DescricaoUnidadeMedida,a.AliquotaIPI,a.PercentualComissao,a.DescontoBaseICMS,"
        "a.DescontoBaseIPI,a.IVASubstituicaoTributaria,a.SepararICMSSubst,a.EmpacotamentoMinimo,a.EspecieID,"
        "a.PesoBruto,a.PesoLiquido,a.QuantidadeEmbalagem,a.ClassificacaoFiscalID,c.SubGrupoProdutoID,"
        "c.Descricao as DescricaoGrupoProduto,d.MarcaID,d.Descricao as DescricaoMarca,a.QuantidadeMinima,"
        "a.QuantidadeMaxima FROM Produto a, UnidadeMedida b, SubGrupoProduto c, Marca d "
        "WHERE a.UnidadeMedidaID = b.UnidadeMedidaID AND a.SubGrupoProdutoID = c.SubGrupoProdutoID "
        "AND a.MarcaID = d.MarcaID");
    // Only one criterion is used, in the order key, trimmed reference, trimmed bar code. When all
    // three are empty, no query runs and the result is an empty item, not a failure.
    if (busca.id != 0)
        consulta.append(" AND a.ProdutoID = ?", {busca.id});
    else if (!busca.codigo.trimmed().isEmpty())
        consulta.append(" AND a.Codigo = ?", {busca.codigo.trimmed()});
    else if (!busca.codigoBarra.trimmed().isEmpty())
        consulta.append(" AND a.CodigoBarra = ?", {busca.codigoBarra.trimmed()});
    else
        return std::optional<DadosProduto>();
    // A database error becomes a failed Lido. A query that returns no row is an empty optional.
    Rows rows = banco.query(consulta);
    if (!rows.ok())
        return Lido<std::optional<DadosProduto>>::falha(rows.error());
    if (!rows.next())
        return std::optional<DadosProduto>();
    // Only the first row is read. If several items share a reference or bar code, whichever row
    // comes first wins.
    return std::optional<DadosProduto>(lido(rows));
}

bool gerarReferenciaAutomatica(Database& banco)
{
    return gfNuloSimNao(banco.scalar(
        SqlStatement("SELECT GerarCodigoProduto  FROM Configuracao WHERE ClienteID = 7")));
}

// The key is padded with zeros to a width of four. For example, 7 gives "0007" and 12345 stays
// "12345", because wider keys are never cut.
QString referenciaGerada(qint64 id)
{
    return QStringLiteral("%1").arg(id, 4, 10, QLatin1Char('0'));
}

// Read inside the write by gravarProduto. A missing row yields 0, which lets any typed serial
// number pass.
Lido<qint64> ultimoNumeroSerieGravado(Database& banco, qint64 id)
{
    Rows linha = banco.query(SqlStatement("SELECT UltimoNumeroSerie FROM Produto WHERE ProdutoID = ?", {id}));
    if (!linha.ok())
        return Lido<qint64>::falha(linha.error());
    // A Null column is also read through gfNuloInteiro.
    return linha.next() ? gfNuloInteiro(linha.value(0)) : qint64(0);
}

// A match on either the trimmed description or the trimmed reference counts. For an update, the
// item's own key is excluded, so saving an unchanged item does not find itself.
Lido<bool> produtoDuplicado(Database& banco, const QString& descricao, const QString& codigo, qint64 id)
{
    SqlStatement consulta(" select ProdutoID from Produto where (Descricao = ? OR Codigo = ?)",
                          {descricao.trimmed(), codigo.trimmed()});
    if (id != 0)
        consulta.append(" and ProdutoID <> ?", {id});
    return existeLinha(banco, consulta);
}

// Checks run in a fixed order and the first refusal is returned. A form therefore shows one
// message at a time, starting with the reference.
Resultado verificarProduto(const DadosProduto& p, bool gerarReferencia)
{
    const auto recusa = [](const char* coluna, const char* mensagem) {
        return Resultado::recusado(QString::fromLatin1(coluna), QString::fromUtf8(mensagem));
    };
    // When references are generated, an empty reference is allowed, because escreverProduto fills
    // it from the new key.
    if (!gerarReferencia && p.codigo.trimmed().isEmpty())
        return recusa("Codigo", "Informe o campo Referência.");
    const QString descricao = p.descricao.trimmed();
    if (descricao.isEmpty())
        return recusa("Descricao", "Informe o campo Descrição.");
    if (descricao.size() > 100)
        return recusa("Descricao", "Descrição deve conter no máximo 100 caracteres.");
    if (!p.importado && !p.nacional)
        return recusa("Importado", "Origem do item deve ser selecionada.");
    if (!p.materiaPrima && !p.adquiridoDeTerceiros)
        return recusa("MateriaPrima", "Tipo do item deve ser selecionado.");
    if (p.unidadeMedida <= 0)
        return recusa("UnidadeMedidaID", "Escolha a Unidade.");
    if (p.subGrupo <= 0)
        return recusa("SubGrupoProdutoID", "Escolha o Grupo.");
    if (p.marca <= 0)
        return recusa("MarcaID", "Escolha a Marca.");
    if (p.centroCusto <= 0)
        return recusa("CentroCustoID", "Escolha o Centro de Custo.");
    // The test is "not above zero", so a packing of 0 is refused as well as negatives. An unset
    // packing skips this check.
    if (p.empacotamentoMinimo && !(Quantidade::inteiro(0) < *p.empacotamentoMinimo))
        return recusa("EmpacotamentoMinimo", "Empacotamento não pode ser menor do que zero.");
    if (p.quantidadeMaxima < p.quantidadeMinima)
        return recusa("QuantidadeMinima", "Qtde Mínima não pode ser maior do que Qtde Máxima.");
    // The weight comparison applies only when the gross weight is above zero. Gross 2 with net 3
    // is refused, while gross 0 with net 3 passes.
    if (Quantidade() < p.pesoBruto && p.pesoBruto < p.pesoLiquido)
        return recusa("PesoLiquido", "Peso Líquido não pode ser maior do que o Peso Bruto.");
    // These checks are built eagerly, but the first one that is not ok is returned, in list order.
    for (const Resultado& r :
         {naoNegativo(QStringLiteral("ValorReais"), QStringLiteral("Valor Unitário de Venda"), p.valorReais),
          naoNegativo(QStringLiteral("ValorRevenda"), QStringLiteral("Valor Unitário de Revenda"), p.valorRevenda),
          naoNegativo(QStringLiteral("AliquotaIPI"), QStringLiteral("Alíquota do IPI (%)"), p.aliquotaIPI),
          percentualValido(QStringLiteral("DescontoBaseICMS"), QStringLiteral("Desconto Base ICMS (%)"), p.descontoBaseICMS),
          percentualValido(QStringLiteral("DescontoBaseIPI"), QStringLiteral("Desconto Base IPI (%)"), p.descontoBaseIPI),
          percentualValido(QStringLiteral("PercentualComissao"), QStringLiteral("Comissão s/ Vendas"),
                           p.percentualComissao)})
        if (!r.ok())
            return r;
    // On success, the result carries the current key, which is 0 for a new item.
    return Resultado::sucesso(p.id);
}

// The permission and value checks run before any transaction opens. Only the checks that depend on
// other rows run inside gravarDocumento.
Resultado gravarProduto(DadosProduto& p, bool gerarReferencia, const ContextoOperacao& contexto,
                        const EscritaComplementar& depois)
{
    if (!contexto.podeGravar())
        return Resultado::semPermissao(textoRecusaGravacao(false));
    if (Resultado r = verificarProduto(p, gerarReferencia); !r.ok())
        return r;
    const qint64 unidade = contexto.unidade;
    // The caller's struct is changed only after the whole document succeeds. A failed write leaves
    // its key and reference as they were.
    DadosProduto gravado = p;
    Resultado r = gravarDocumento(contexto, [&](Escrita& escrita) {
        // Each run of the write starts again from the caller's values, so a key or reference set
        // by an earlier run is not carried over.
        gravado = p;
        // Checked inside the write: two workstations never store one
        // description or reference twice.
        if (Resultado reservado = escrita.reservarChave(QStringLiteral("Produto"), {p.descricao, p.codigo});
            !reservado.ok())
            return reservado;
        // A read error is returned as the document's result, and nothing is written.
        const Lido<bool> duplicado = produtoDuplicado(escrita.banco(), p.descricao, p.codigo, p.id);
        if (!duplicado)
            return duplicado.resultado();
        if (*duplicado)
            return Resultado::duplicado(QStringLiteral("Descricao"), kRegistroJaExiste);
        // Serial numbers only go forward: the ones produced stay taken.
        if (p.id != 0 && p.ultimoNumeroSerie) {
            // Only updates that carry a serial number are compared. Stored 50 with typed 40 is
            // refused, while typed 50 or 60 passes.
            const Lido<qint64> produzido = ultimoNumeroSerieGravado(escrita.banco(), p.id);
            if (!produzido)
                return produzido.resultado();
            if (*produzido > *p.ultimoNumeroSerie)
                return Resultado::recusado(QStringLiteral("UltimoNumeroSerie"),
                                           QStringLiteral("Número de série digitado é menor do que o produzido."));
        }
        // escreverProduto fills in gravado's key, and for new items its reference, before depois
        // runs. That is why depois gets gravado.id and not p.id.
        const Resultado escrito = escreverProduto(escrita, gravado, unidade, gerarReferencia);
        // Without depois, or when the item's own write failed, the result of the write is returned
        // as it is.
        if (!escrito.ok() || !depois)
            return escrito;
        // A failure in the further data is returned, so the item's own write goes with the rest of
        // the document. On success, the item's result with its key is kept.
        if (Resultado r = depois(escrita, gravado.id); !r.ok())
            return r;
        return escrito;
    });
    if (r.ok()) {
        p = gravado;
        // An update keeps the unit already loaded. Only a struct that came without one takes the
        // context's unit.
        p.unidadeOperacional = p.unidadeOperacional == 0 ? unidade : p.unidadeOperacional;
    }
    return r;
}

// An id of 0 selects an insert with a fresh key. Any other id updates the row of that key in the
// given unit.
Resultado escreverProduto(Escrita& escrita, DadosProduto& p, qint64 unidade, bool gerarReferencia)
{
    // The update never changes UnidadeOperacionalID. The WHERE clause also limits it to the given
    // unit, so another unit's item matches no row.
    if (p.id != 0) {
        SqlStatement alteracao(
            "UPDATE Produto SET CentroCustoID = ?,Descricao = ?, Codigo = ?,CodigoBarra = ?,UltimoNumeroSerie = ?,"
            "AquiridoDeTerceiros = ?,MateriaPrima = ?,ExibirSaida = ?,Importado = ?,Nacional = ?,ValorReais = ?,"
            "ValorRevenda = ?,UnidadeMedidaID = ?, AliquotaIPI = ?,PercentualComissao = ?,DescontoBaseICMS = ?,"
            "DescontoBaseIPI = ?,EmpacotamentoMinimo = ?,SubGrupoProdutoID = ?, MarcaID = ?, LocalArmazenagem = ?,"
            "SituacaoTributaria = ?,IVASubstituicaoTributaria = ?,SepararICMSSubst = ?,ClassificacaoFiscalID = ?, "
            "QuantidadeMinima = ?,QuantidadeMaxima = ?",
            {p.centroCusto, p.descricao, p.codigo.trimmed(), p.codigoBarra.trimmed(), valorOuNulo(p.ultimoNumeroSerie),
             simNao(p.adquiridoDeTerceiros), simNao(p.materiaPrima), simNao(p.exibirSaida), simNao(p.importado),
             simNao(p.nacional), dois(p.valorReais), dois(p.valorRevenda), p.unidadeMedida, dois(p.aliquotaIPI),
             dois(p.percentualComissao), dois(p.descontoBaseICMS), dois(p.descontoBaseIPI),
             empacotamento(p.empacotamentoMinimo), p.subGrupo, p.marca, p.localArmazenagem, p.situacaoTributaria,
             dois(p.ivaSubstituicao), simNao(p.separarICMSSubst), idOuNulo(p.classificacaoFiscal),
             dois(p.quantidadeMinima), dois(p.quantidadeMaxima)});
        // A species left unchosen keeps the stored one.
        if (p.especie > 0)
            alteracao.append(",EspecieID = ?", {p.especie});
        // The weights, the packaging quantity and the WHERE clause are appended after the optional
        // species. This keeps the bound values in the same order as the placeholders.
        alteracao.append(", PesoBruto = ?,PesoLiquido = ?,QuantidadeEmbalagem = ? WHERE ProdutoID = ? "
                         "AND UnidadeOperacionalID = ?",
                         {cinco(p.pesoBruto), cinco(p.pesoLiquido), dois(p.quantidadeEmbalagem),
                          p.id, unidade});
        // An item another workstation deleted meanwhile is not written again.
        return comChave(escrita.alterar(alteracao), p.id);
    }
    // The key is taken before the INSERT so it can become the reference. When references are
    // generated, the reference typed in is replaced.
    const qint64 id = escrita.novoId(QStringLiteral("Produto"));
    if (gerarReferencia)
        p.codigo = referenciaGerada(id);
    // DescricaoLonga and Observacao are filled with '.' and GrupoProdutoID with NULL. The bound
    // list skips those three columns, so they must stay literals in the VALUES list.
    const Resultado r = comChave(escrita.executar(SqlStatement(
                "INSERT INTO Produto (UnidadeOperacionalID,CentroCustoID,ProdutoID,Descricao,Codigo,CodigoBarra,"
                "UltimoNumeroSerie,Importado,Nacional,AquiridoDeTerceiros,MateriaPrima,ExibirSaida,DescricaoLonga,"
                "Observacao,ValorReais,ValorRevenda,UnidadeMedidaID,AliquotaIPI,PercentualComissao,DescontoBaseICMS,"
                "DescontoBaseIPI,EmpacotamentoMinimo,GrupoProdutoID,SubGrupoProdutoID,MarcaID,LocalArmazenagem,"
                "SituacaoTributaria,ClassificacaoFiscalID,QuantidadeMinima,QuantidadeMaxima,EspecieID,PesoBruto,"
                "PesoLiquido,QuantidadeEmbalagem,IVASubstituicaoTributaria,SepararICMSSubst) VALUES (?, ?, ?, ?, ?, "
                "?, ?, ?, ?, ?, ?, ?, '.', '.', ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ",
                {unidade, p.centroCusto, id, p.descricao.trimmed(), p.codigo.trimmed(), p.codigoBarra.trimmed(),
                 valorOuNulo(p.ultimoNumeroSerie), simNao(p.importado), simNao(p.nacional),
                 simNao(p.adquiridoDeTerceiros), simNao(p.materiaPrima), simNao(p.exibirSaida), dois(p.valorReais),
                 dois(p.valorRevenda), p.unidadeMedida, dois(p.aliquotaIPI), dois(p.percentualComissao),
                 dois(p.descontoBaseICMS), dois(p.descontoBaseIPI), empacotamento(p.empacotamentoMinimo), p.subGrupo,
                 p.marca, p.localArmazenagem, p.situacaoTributaria, idOuNulo(p.classificacaoFiscal),
                 dois(p.quantidadeMinima), dois(p.quantidadeMaxima), idOuNulo(p.especie),
                 cinco(p.pesoBruto), cinco(p.pesoLiquido), dois(p.quantidadeEmbalagem),
                 dois(p.ivaSubstituicao), simNao(p.separarICMSSubst)})), id);
    // The struct gets its key and unit only when the insert succeeded. A failed insert leaves id
    // at 0.
    if (r.ok()) {
        p.id = id;
        p.unidadeOperacional = unidade;
    }
    return r;
}

// The ownership check, the dependent deletes and the item delete all run inside one
// excluirDocumento. A failure at any step returns before the remaining statements.
Resultado excluirProduto(qint64 id, const ContextoOperacao& contexto)
{
    // The worksheet goes only with its item; an item of another unit stays
    // whole and the deletion is refused, never told as done.
    return excluirDocumento(contexto, [&](Escrita& escrita) {
        // The owner is read first. When no row is found, the check is skipped and the deletes run.
        Rows dono = escrita.banco().query(
            SqlStatement("SELECT UnidadeOperacionalID FROM Produto WHERE ProdutoID = ?", {id}));
        if (!dono.ok())
            return Resultado::falhaGravacao(dono.error());
        // An item of another unit is refused with an empty field, so the message applies to the
        // whole item.
        if (dono.next() && gfNuloInteiro(dono.value(0)) != contexto.unidade)
            return Resultado::recusado(QString(), kItemDeOutraUnidade);
        // The worksheet and the item's data of the electronic note (its codes,
        // its own taxation in the natures) go with it: a later item that
        // takes the same key starts without them.
        for (const char* tabela : {"ProdutoFormatacaoPreco", "NFeProduto", "NFeTributacao"})
            if (Resultado r = escrita.executar(SqlStatement(
                    QStringLiteral("DELETE FROM %1 WHERE ProdutoID = ?").arg(QString::fromLatin1(tabela)), {id}));
                !r.ok())
                return comChave(r, id);
        // The item is deleted last and only in the context's unit. Its dependent rows are already
        // gone when this runs.
        return comChave(escrita.executar(SqlStatement(
                            "DELETE FROM Produto WHERE ProdutoID = ? AND UnidadeOperacionalID = ?", {id, contexto.unidade})),
                        id);
    });
}

} // namespace tarvelune::cadastros
