/*
 * Holds the rules and the storage of a ProdutoWeb row, the web-store data kept for an item.
 * lerOferta turns the three typed offer fields into an offer or none, and verificarProdutoWeb
 * checks a whole record. That check includes a supplier look-up and text lengths taken from the
 * schema's column sizes. gravarProdutoWeb checks permission, then the rules, and only then writes
 * inside gravarDocumento, updating or inserting. carregarProdutoWeb reads the row of an item in a
 * unit, and excluirProdutoWeb deletes it. Each refusal names the window field it concerns, such as
 * "txtPrecoOferta", so that the window can point at it.
 */
#include "webstore/produtoweb/RegrasProdutoWeb.h"

#include "common/sql/Comando.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"
#include "schema/model/Schema.h"

namespace tarvelune::loja {

namespace {

// A party counts as a supplier only when it has a Pessoa_ClassePessoa row with this class.
constexpr qint64 kClasseFornecedor = 4;

// Field names are converted as Latin-1, so they must stay plain ASCII.
Resultado recusa(const char* campo, const QString& mensagem)
{
    return Resultado::recusado(QString::fromLatin1(campo), mensagem);
}

// Sets the columns that insert and update share; the caller adds the key and the unit. When there
// is no offer, all three offer columns are written as null together. Texts are trimmed here, which
// is the same trim verificarProdutoWeb uses when it measures them.
Comando comValores(Comando comando, const DadosProdutoWeb& d)
{
    const std::optional<OfertaProdutoWeb>& o = d.oferta;
    comando.valor("FornecedorID", d.fornecedor)
        .valor("CodigoCategoria", d.categoria)
        .valor("TipoApresentacao", d.apresentacao)
        .valor("TipoDestaque", d.destaque)
        .valor("DataInicioOferta", dataOuNula(o ? std::optional<QDate>(o->inicio) : std::nullopt))
        .valor("DataFinalOferta", dataOuNula(o ? std::optional<QDate>(o->fim) : std::nullopt))
        .valor("PrecoOferta", o ? o->preco.paraVariant() : nuloDe(QMetaType::Double))
        .valor("PesoCubico", d.pesoCubico.paraVariant())
        .valor("Modelo", textoOuNulo(d.modelo.trimmed()))
        .valor("CodigoMercadoLivre", textoOuNulo(d.codigoMercadoLivre.trimmed()))
        .valor("Disponibilidade", textoOuNulo(d.disponibilidade.trimmed()))
        .valor("Garantia", textoOuNulo(d.garantia.trimmed()))
        .valor("FreteGratis", textoOuNulo(d.freteGratis.trimmed()))
        .valor("NaoEnviar", textoOuNulo(d.naoEnviar.trimmed()));
    return comando;
}

} // namespace

// The out value is reset first, so after any refusal the caller holds no offer. If none of the
// three fields was typed, there is no offer and the result is success. Once any field was typed,
// all three must be valid. The checks run in the order start, end, start not after end, price
// given, price not negative. For example, a start of 10/03, an end of 01/03 and no price is
// refused on txtInicioOferta, because the price check comes later.
Resultado lerOferta(const OfertaDigitada& t, std::optional<OfertaProdutoWeb>& oferta)
{
    oferta.reset();
    // An entry that could not be parsed counts as typed, so a field holding text that is not a
    // date or number is refused, not quietly dropped.
    const bool algum = t.inicio || t.inicioInvalido || t.fim || t.fimInvalido || t.preco || t.precoInvalido;
    if (!algum)
        return Resultado::sucesso();
    if (!t.inicio || t.inicioInvalido)
        return recusa("txtInicioOferta", QStringLiteral("O campo Início deve ser uma data válida."));
    if (!t.fim || t.fimInvalido)
        return recusa("txtFinalOferta", QStringLiteral("O campo Final deve ser uma data válida."));
    if (*t.inicio > *t.fim)
        return recusa("txtInicioOferta", QStringLiteral("Início deve ser anterior ou igual a Final."));
    if (!t.preco || t.precoInvalido)
        return recusa("txtPrecoOferta", QStringLiteral("O campo Preço de Venda da Oferta deve ser informado."));
    if (t.preco->isNegativo())
        return recusa("txtPrecoOferta", QStringLiteral("O campo Preço de Venda da Oferta não pode ser negativo."));
    oferta = OfertaProdutoWeb{*t.inicio, *t.fim, *t.preco};
    return Resultado::sucesso();
}

// Returns the first rule that fails. A failed supplier query is returned as it is, not as a
// refusal of a field.
Resultado verificarProdutoWeb(Database& banco, const DadosProdutoWeb& d)
{
    if (d.produto <= 0)
        return Resultado::recusado(QString(), QStringLiteral("Nenhum item selecionado."));
    // Id 0 is refused before any query. A nonzero id must also carry the supplier class, so that
    // any party cannot be used.
    if (d.fornecedor == 0)
        return recusa("cmbCliente", QStringLiteral("O campo Fornecedor deve ser escolhido."));
    const Lido<bool> fornecedor = existeLinha(
        banco, SqlStatement(QStringLiteral("SELECT PessoaID FROM Pessoa_ClassePessoa WHERE PessoaID = ? AND "
                                           "ClassePessoaID = ?"),
                            {d.fornecedor, kClasseFornecedor}));
    if (!fornecedor)
        return fornecedor.resultado();
    if (!*fornecedor)
        return recusa("cmbCliente", QStringLiteral("O campo Fornecedor deve ser escolhido."));
    if (d.pesoCubico.isNegativo())
        return recusa("txtPesoCubico", QStringLiteral("O campo Peso Cúbico não pode ser negativo."));
    if (d.categoria <= 0)
        return recusa("txtCategoria", QStringLiteral("O campo Categoria deve ser numérico."));
    // The offer rules of lerOferta are repeated so that a record built without lerOferta is held
    // to them too.
    if (d.oferta) {
        if (d.oferta->inicio > d.oferta->fim)
            return recusa("txtInicioOferta", QStringLiteral("Início deve ser anterior ou igual a Final."));
        if (d.oferta->preco.isNegativo())
            return recusa("txtPrecoOferta", QStringLiteral("O campo Preço de Venda da Oferta não pode ser negativo."));
    }
    // For each text, the column gives the size, the field is named in the refusal and the caption
    // goes into the message.
    const struct {
        const char* coluna;
        const char* campo;
        const char* legenda;
        const QString& valor;
    } textos[] = {{"Modelo", "txtModelo", "Modelo", d.modelo},
                  {"CodigoMercadoLivre", "txtMercadoLivre", "Cód. Mercado Livre", d.codigoMercadoLivre},
                  {"Disponibilidade", "txtDisponibilidade", "Disponibilidade", d.disponibilidade},
                  {"Garantia", "txtGarantia", "Garantia", d.garantia},
                  {"FreteGratis", "txtFreteGratis", "Frete Grátis", d.freteGratis},
                  {"NaoEnviar", "txtNaoEnviar", "Não Enviar", d.naoEnviar}};
    const schema::TableDef* tabela = schema::currentSchema().table(QStringLiteral("ProdutoWeb"));
    for (const auto& t : textos) {
        const schema::ColumnDef* coluna = tabela ? tabela->column(QString::fromLatin1(t.coluna)) : nullptr;
        // The trimmed text is measured against the column size. If Modelo's size were 50, a
        // 51-character model would be refused with "Modelo deve conter no máximo 50 caracteres.".
        // The check is skipped when the table or column is not in the schema or its size is 0.
        if (coluna && coluna->size > 0 && t.valor.trimmed().size() > coluna->size)
            return recusa(t.campo, QStringLiteral("%1 deve conter no máximo %2 caracteres.")
                                       .arg(QString::fromUtf8(t.legenda))
                                       .arg(coluna->size));
    }
    return Resultado::sucesso();
}

// A query error is a failure, while no row gives an empty optional. The join is a LEFT JOIN, so a
// row whose supplier has no Pessoa row still loads, with the supplier's texts empty.
Lido<std::optional<ProdutoWebCarregado>> carregarProdutoWeb(Database& banco, qint64 produto, qint64 unidade)
{
    Rows r = banco.query(SqlStatement(
        QStringLiteral("SELECT a.ProdutoID, a.FornecedorID, a.CodigoCategoria, b.CpfCnpj, b.Nome, b.Codigo, "
                       "a.TipoApresentacao, a.TipoDestaque, a.DataInicioOferta, a.DataFinalOferta, a.PrecoOferta, "
                       "a.PesoCubico, a.Modelo, a.CodigoMercadoLivre, a.Disponibilidade, a.Garantia, a.FreteGratis, "
                       "a.NaoEnviar FROM ProdutoWeb a LEFT JOIN Pessoa b ON a.FornecedorID = b.PessoaID "
                       "WHERE a.ProdutoID = ? AND a.UnidadeOperacionalID = ?"),
        {produto, unidade}));
    if (!r.ok())
        return Lido<std::optional<ProdutoWebCarregado>>::falha(r.error());
    if (!r.next())
        return std::optional<ProdutoWebCarregado>();
    const auto v = [&](const char* coluna) { return r.value(QString::fromLatin1(coluna)); };
    ProdutoWebCarregado c;
    DadosProdutoWeb& d = c.dados;
    d.produto = produto;
    d.fornecedor = gfNuloInteiro(v("FornecedorID"));
    d.categoria = gfNuloInteiro(v("CodigoCategoria"));
    // Any value other than 1, null included, reads as 0, which keeps the two-choice range.
    d.apresentacao = gfNuloInteiro(v("TipoApresentacao")) == 1 ? 1 : 0;
    d.destaque = gfNuloInteiro(v("TipoDestaque")) == 1 ? 1 : 0;
    const QDate inicio = gfNuloData(v("DataInicioOferta"));
    const QDate fim = gfNuloData(v("DataFinalOferta"));
    // An offer is loaded only when the start, end and price are all present. A row with some of
    // them set loads with no offer, in line with the all-or-none rule of DadosProdutoWeb.
    if (inicio.isValid() && fim.isValid() && !v("PrecoOferta").isNull())
        d.oferta = OfertaProdutoWeb{inicio, fim, Dinheiro::deVariant(v("PrecoOferta"))};
    d.pesoCubico = Quantidade::deVariant(v("PesoCubico"), 2);
    d.modelo = gfNuloTexto(v("Modelo"));
    d.codigoMercadoLivre = gfNuloTexto(v("CodigoMercadoLivre"));
    d.disponibilidade = gfNuloTexto(v("Disponibilidade"));
    d.garantia = gfNuloTexto(v("Garantia"));
    d.freteGratis = gfNuloTexto(v("FreteGratis"));
    d.naoEnviar = gfNuloTexto(v("NaoEnviar"));
    c.cpfCnpjFornecedor = gfNuloTexto(v("CpfCnpj"));
    c.nomeFornecedor = gfNuloTexto(v("Nome"));
    c.codigoFornecedor = gfNuloTexto(v("Codigo"));
    return std::optional<ProdutoWebCarregado>(c);
}

Resultado gravarProdutoWeb(const ContextoOperacao& contexto, const DadosProdutoWeb& d)
{
    if (!contexto.podeGravar())
        return Resultado::semPermissao(textoRecusaGravacao(false));
    if (Resultado r = verificarProdutoWeb(contexto.conexao(), d); !r.ok())
        return r;
    return gravarDocumento(contexto, [&](Escrita& e) {
        if (Resultado r = e.reservarChave(QStringLiteral("ProdutoWeb"), {QString::number(d.produto)}); !r.ok())
            return r;
        // The key is the item alone: a row of the item, whatever it holds, is updated.
        bool existe = false;
        if (Resultado r = e.existe(SqlStatement(QStringLiteral("SELECT ProdutoID FROM ProdutoWeb WHERE ProdutoID = ?"),
                                                {d.produto}),
                                   existe);
            !r.ok())
            return r;
        // The unit comes from the write's context, not from the record. When an existing row of
        // the item is updated, its unit is set to this one.
        const qint64 unidade = e.contexto().unidade;
        if (existe)
            return comChave(e.alterar(comValores(Comando::alterar(QStringLiteral("ProdutoWeb")), d)
                                          .valor("UnidadeOperacionalID", unidade)
                                          .onde("ProdutoID", d.produto)
                                          .sql()),
                            d.produto);
        return comChave(e.executar(comValores(Comando::inserir(QStringLiteral("ProdutoWeb")), d)
                                       .valor("ProdutoID", d.produto)
                                       .valor("UnidadeOperacionalID", unidade)
                                       .sql()),
                        d.produto);
    });
}

// Deletes only the row of the item that belongs to the current unit. Permission is checked first,
// with the deletion wording of the refusal text.
Resultado excluirProdutoWeb(const ContextoOperacao& contexto, qint64 produto)
{
    if (!contexto.podeGravar())
        return Resultado::semPermissao(textoRecusaGravacao(true));
    return excluirDocumento(contexto, [&](Escrita& e) {
        return e.alterar(Comando::excluir(QStringLiteral("ProdutoWeb"))
                             .onde("ProdutoID", produto)
                             .onde("UnidadeOperacionalID", e.contexto().unidade)
                             .sql());
    });
}

} // namespace tarvelune::loja
