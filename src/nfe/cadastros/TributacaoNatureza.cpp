/*
 * Checks, reads and writes a nature's taxation rows in NFeTributacao: a general row with no item
 * for every item of the nature, and one row per exception item. verificarTributacaoItem builds its
 * messages with the item as a prefix for exceptions. verificarTributacaoNatureza runs it on the
 * general row, only when a code is chosen there, and on each exception, refusing missing or
 * repeated items. The writer checks first, deletes all of the nature's rows, then inserts the
 * general row ahead of the exceptions, each with a new id from the Escrita.
 */
#include "nfe/cadastros/TributacaoNatureza.h"

#include "common/sql/NullValues.h"
#include "common/sql/UnidadeTrabalho.h"
#include "nfe/cadastros/CodigosTributarios.h"
#include "platform/db/Database.h"

namespace tarvelune::nfe {

namespace {

// The message is already built by the caller, with its prefix and arguments; only the field name
// is converted here.
Resultado recusa(const char* campo, const QString& mensagem)
{
    return Resultado::recusado(QString::fromLatin1(campo), mensagem);
}

QString quem(const TributacaoItemNFe& t)
{
    // Exceptions get the prefix "Item X: ", where X is the item's description, or its reference
    // when the description is empty. The general row gets no prefix.
    return t.produto == 0 ? QString()
                          : QStringLiteral("Item %1: ").arg(t.descricaoProduto.isEmpty() ? t.referencia
                                                                                        : t.descricaoProduto);
}

// Declared ahead so that verificarTributacaoItem can call it; it is defined below.
Resultado verificarCodigos(const TributacaoItemNFe& t, const QString& q);

} // namespace

bool TributacaoItemNFe::vazia() const
{
    // The codes are trimmed, so spaces alone count as empty. The rates are not considered, so
    // rates set with no code still make the row empty, and the writer then drops a general row
    // like that.
    return cstICMS.trimmed().isEmpty() && csosn.trimmed().isEmpty() && cstPIS.trimmed().isEmpty()
        && cstCOFINS.trimmed().isEmpty();
}

Resultado verificarTributacaoItem(const TributacaoItemNFe& t)
{
    // "Item X: informe ..." for an exception; "Informe ..." for every item.
    Resultado r = verificarCodigos(t, quem(t));
    // Without a prefix the message would start in lower case, so its first letter is raised:
    // "informe o CST do PIS." becomes "Informe o CST do PIS.".
    if (!r.ok() && t.produto == 0 && !r.mensagem.isEmpty())
        r.mensagem[0] = r.mensagem.at(0).toUpper();
    return r;
}

namespace {

Resultado verificarCodigos(const TributacaoItemNFe& t, const QString& q)
{
    // Either ICMS code is enough. When both are given, each is checked against its own list.
    if (t.cstICMS.isEmpty() && t.csosn.isEmpty())
        return recusa("CSTICMS", q + QStringLiteral("informe o CST do ICMS (regime normal) ou o CSOSN (Simples Nacional)."));
    if (!t.cstICMS.isEmpty() && !codigoNaLista(cstsICMS(), t.cstICMS))
        return recusa("CSTICMS", q + QStringLiteral("o CST do ICMS \"%1\" não vale: escolha um da lista.").arg(t.cstICMS));
    if (!t.csosn.isEmpty() && !codigoNaLista(csosnsSimples(), t.csosn))
        return recusa("CSOSN", q + QStringLiteral("o CSOSN \"%1\" não vale: escolha um da lista.").arg(t.csosn));
    if (t.cstPIS.isEmpty())
        return recusa("CSTPIS", q + QStringLiteral("informe o CST do PIS."));
    if (!codigoNaLista(cstsPISCOFINS(), t.cstPIS))
        return recusa("CSTPIS", q + QStringLiteral("o CST do PIS \"%1\" não vale: escolha um da lista.").arg(t.cstPIS));
    if (t.cstCOFINS.isEmpty())
        return recusa("CSTCOFINS", q + QStringLiteral("informe o CST da COFINS."));
    if (!codigoNaLista(cstsPISCOFINS(), t.cstCOFINS))
        return recusa("CSTCOFINS",
                      q + QStringLiteral("o CST da COFINS \"%1\" não vale: escolha um da lista.").arg(t.cstCOFINS));
    // The limits are inclusive: 0 and 100 pass, and 100.01 is refused.
    const Quantidade zero = Quantidade::inteiro(0);
    const Quantidade cem = Quantidade::inteiro(100);
    if (t.aliquotaPIS < zero || cem < t.aliquotaPIS)
        return recusa("AliquotaPIS", q + QStringLiteral("a alíquota do PIS deve ser de 0 a 100%."));
    if (t.aliquotaCOFINS < zero || cem < t.aliquotaCOFINS)
        return recusa("AliquotaCOFINS", q + QStringLiteral("a alíquota da COFINS deve ser de 0 a 100%."));
    return Resultado::sucesso();
}

} // namespace

Resultado verificarTributacaoNatureza(const TributacaoNatureza& t)
{
    // An empty general row is accepted, so a nature can carry only exceptions, or nothing at all.
    if (!t.todos.vazia())
        if (Resultado r = verificarTributacaoItem(t.todos); !r.ok())
            return r;
    QList<qint64> vistos;
    for (const TributacaoItemNFe& excecao : t.excecoes) {
        if (excecao.produto <= 0)
            return recusa("ProdutoID", QStringLiteral("Escolha o item da exceção."));
        // Repeats are found by item id. The message names the description of the later duplicate.
        if (vistos.contains(excecao.produto))
            return recusa("ProdutoID", QStringLiteral("O item %1 já tem uma exceção nesta natureza.")
                                           .arg(excecao.descricaoProduto));
        vistos.append(excecao.produto);
        if (Resultado r = verificarTributacaoItem(excecao); !r.ok())
            return r;
    }
    return Resultado::sucesso();
}

Resultado identificarItemExcecao(Database& banco, TributacaoItemNFe& excecao)
{
    // An exception with no item chosen is left untouched and succeeds with no key and no query.
    if (excecao.produto <= 0)
        return Resultado::sucesso();
    Rows item = banco.query(
        SqlStatement(QStringLiteral("SELECT Codigo, Descricao FROM Produto WHERE ProdutoID = ?"), {excecao.produto}));
    // An unknown item returns no row, so the exception keeps the reference and description it
    // already had.
    if (item.next()) {
        excecao.referencia = gfNuloTexto(item.value(0)).trimmed();
        excecao.descricaoProduto = gfNuloTexto(item.value(1)).trimmed();
    }
    // On success the item's id is the key.
    return item.ok() ? Resultado::sucesso(excecao.produto)
                     : Resultado::falhou(QStringLiteral("O item não pôde ser lido."), item.error());
}

Lido<TributacaoNatureza> lerTributacaoNatureza(Database& banco, qint64 natureza)
{
    // The LEFT JOIN keeps the general row, whose ProdutoID has no item, with an empty reference.
    // Rows come sorted by the item's description, then by row id.
    Rows r = banco.query(SqlStatement(
        "SELECT t.ProdutoID, p.Codigo, p.Descricao, t.CSTICMS, t.CSOSN, t.CSTPIS, t.CSTCOFINS, t.AliquotaPIS, "
        "t.AliquotaCOFINS FROM NFeTributacao t LEFT JOIN Produto p ON p.ProdutoID = t.ProdutoID "
        "WHERE t.NaturezaID = ? ORDER BY p.Descricao, t.NFeTributacaoID",
        {natureza}));
    TributacaoNatureza lida;
    while (r.next()) {
        TributacaoItemNFe t;
        t.produto = gfNuloInteiro(r.value(0));
        t.referencia = gfNuloTexto(r.value(1)).trimmed();
        t.descricaoProduto = gfNuloTexto(r.value(2)).trimmed();
        t.cstICMS = gfNuloTexto(r.value(3)).trimmed();
        t.csosn = gfNuloTexto(r.value(4)).trimmed();
        t.cstPIS = gfNuloTexto(r.value(5)).trimmed();
        t.cstCOFINS = gfNuloTexto(r.value(6)).trimmed();
        // The rates are read with two decimal places.
        t.aliquotaPIS = Quantidade::deVariant(r.value(7), 2);
        t.aliquotaCOFINS = Quantidade::deVariant(r.value(8), 2);
        // A row whose ProdutoID reads as 0 becomes the general row; if there are several, the last
        // one read wins.
        if (t.produto == 0)
            lida.todos = t;
        else
            lida.excecoes.append(t);
    }
    // Checked after the loop because next() also stops on an error; in that case the rows read so
    // far are discarded.
    if (!r.ok())
        return Lido<TributacaoNatureza>::falha(r.error());
    return lida;
}

Resultado escreverTributacaoNatureza(Escrita& escrita, qint64 natureza, const TributacaoNatureza& t)
{
    if (Resultado r = verificarTributacaoNatureza(t); !r.ok())
        return r;
    // Deleting first means that exceptions removed in the grid disappear; every remaining row is
    // inserted again.
    if (Resultado r = escrita.executar(SqlStatement("DELETE FROM NFeTributacao WHERE NaturezaID = ?", {natureza}));
        !r.ok())
        return r;
    QList<TributacaoItemNFe> linhas = t.excecoes;
    if (!t.todos.vazia()) {
        TributacaoItemNFe todos = t.todos;
        todos.produto = 0;
        // The general row goes first, with its item forced to 0 so that it is stored with a null
        // ProdutoID.
        linhas.prepend(todos);
    }
    QList<SqlStatement> insercoes;
    for (const TributacaoItemNFe& l : std::as_const(linhas))
        insercoes.append(SqlStatement(
            "INSERT INTO NFeTributacao (NFeTributacaoID, NaturezaID, ProdutoID, CSTICMS, CSOSN, CSTPIS, CSTCOFINS, "
            "AliquotaPIS, AliquotaCOFINS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {escrita.novoId(QStringLiteral("NFeTributacao")), natureza,
             l.produto == 0 ? nuloDe(QMetaType::LongLong) : QVariant(l.produto), textoOuNulo(l.cstICMS),
             textoOuNulo(l.csosn), l.cstPIS, l.cstCOFINS, l.aliquotaPIS.comCasas(2).paraVariant(),
             l.aliquotaCOFINS.comCasas(2).paraVariant()}));
    // When nothing is left to insert, the delete alone clears the nature, and the nature's id is
    // still returned as the key.
    if (insercoes.isEmpty())
        return Resultado::sucesso(natureza);
    // The inserts run together through executarInsercoes, and the nature's id is the key.
    return comChave(escrita.executarInsercoes(insercoes), natureza);
}

} // namespace tarvelune::nfe
