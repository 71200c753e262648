/*
 * Checks, normalises, reads and writes the codes an item keeps in NFeProduto. Checking and writing
 * both go through fiscalNormalizado, so dots and spaces in NCM and CEST, and a typed "SEM GTIN",
 * are dropped before the checks and before storing. vazio also judges the normalised form. Writing
 * deletes the item's row and then inserts a fresh one through the caller's Escrita, so this code
 * leaves at most one row per item.
 */
#include "nfe/cadastros/FiscalProduto.h"

#include "common/sql/NullValues.h"
#include "common/sql/UnidadeTrabalho.h"
#include "nfe/chave/DigitosVerificadores.h"
#include "platform/db/Database.h"

namespace tarvelune::nfe {

namespace {

// Trims, then removes every dot and space: " 8471.30.12 " gives "84713012". Other characters, such
// as dashes, stay and later fail the digit check.
QString semPontos(const QString& texto)
{
    QString limpo = texto.trimmed();
    limpo.remove(u'.');
    limpo.remove(u' ');
    return limpo;
}

Resultado recusa(const char* campo, const char* mensagem)
{
    return Resultado::recusado(QString::fromLatin1(campo), QString::fromUtf8(mensagem));
}

} // namespace

bool FiscalProduto::vazio() const
{
    // Judged after normalising, so dots alone or "SEM GTIN" alone count as nothing typed.
    const FiscalProduto n = fiscalNormalizado(*this);
    return n.ncm.isEmpty() && n.cest.isEmpty() && n.gtin.isEmpty() && n.origem == 0;
}

FiscalProduto fiscalNormalizado(const FiscalProduto& fiscal)
{
    FiscalProduto n = fiscal;
    n.ncm = semPontos(fiscal.ncm);
    n.cest = semPontos(fiscal.cest);
    n.gtin = fiscal.gtin.trimmed();
    // The comparison ignores case, so "sem gtin" is also cleared. Only the whole phrase after
    // trimming counts; "SEMGTIN" stays and fails the length check.
    if (n.gtin.compare(QStringLiteral("SEM GTIN"), Qt::CaseInsensitive) == 0)
        n.gtin.clear();
    return n;
}

Resultado verificarFiscalProduto(const FiscalProduto& fiscal)
{
    if (fiscal.vazio())
        return Resultado::sucesso();
    const FiscalProduto n = fiscalNormalizado(fiscal);
    if (n.ncm.isEmpty())
        return recusa("NCM", "Informe o NCM do item (8 dígitos).");
    if (!somenteDigitos(n.ncm, 8))
        return recusa("NCM", "O NCM deve ter 8 dígitos.");
    if (!n.cest.isEmpty() && !somenteDigitos(n.cest, 7))
        return recusa("CEST", "O CEST deve ter 7 dígitos.");
    if (!n.gtin.isEmpty()) {
        const qsizetype tamanho = n.gtin.size();
        // The length is checked first, so somenteDigitos is asked for exactly the length found.
        // For example, 13 characters that include a letter pass the size test and fail the digit
        // test.
        if ((tamanho != 8 && tamanho != 12 && tamanho != 13 && tamanho != 14) || !somenteDigitos(n.gtin, int(tamanho)))
            return recusa("GTIN", "O GTIN deve ter 8, 12, 13 ou 14 dígitos, ou ficar vazio (SEM GTIN).");
        if (!gtinValido(n.gtin))
            return recusa("GTIN", "O dígito verificador do GTIN não confere.");
    }
    // A bad origin with no codes, such as 9, is not empty, so the NCM refusal comes before this
    // one.
    if (n.origem < 0 || n.origem > 8)
        return recusa("Origem", "A origem da mercadoria deve ser de 0 a 8.");
    return Resultado::sucesso();
}

Lido<std::optional<FiscalProduto>> lerFiscalProduto(Database& banco, qint64 produto)
{
    Rows r = banco.query(
        SqlStatement("SELECT NCM, CEST, GTIN, Origem FROM NFeProduto WHERE ProdutoID = ?", {produto}));
    if (!r.ok())
        return Lido<std::optional<FiscalProduto>>::falha(r.error());
    // No row means the item has no codes. next() can also return false on an error, so ok() is
    // checked again.
    if (!r.next())
        return r.ok() ? std::optional<FiscalProduto>() : Lido<std::optional<FiscalProduto>>::falha(r.error());
    FiscalProduto f;
    f.ncm = gfNuloTexto(r.value(0)).trimmed();
    f.cest = gfNuloTexto(r.value(1)).trimmed();
    f.gtin = gfNuloTexto(r.value(2)).trimmed();
    f.origem = int(gfNuloInteiro(r.value(3)));
    return std::optional<FiscalProduto>(f);
}

Resultado escreverFiscalProduto(Escrita& escrita, qint64 produto, const FiscalProduto& fiscal)
{
    if (Resultado r = verificarFiscalProduto(fiscal); !r.ok())
        return r;
    // The delete runs even when nothing is typed, so clearing the codes removes the stored row.
    if (Resultado r = escrita.executar(SqlStatement("DELETE FROM NFeProduto WHERE ProdutoID = ?", {produto})); !r.ok())
        return r;
    // Returns the item's id as the key, the same key the insert path returns.
    if (fiscal.vazio())
        return Resultado::sucesso(produto);
    const FiscalProduto n = fiscalNormalizado(fiscal);
    // The NCM, checked as non-empty, is bound as it is; CEST and GTIN go through textoOuNulo.
    return comChave(escrita.executar(SqlStatement(
                        "INSERT INTO NFeProduto (ProdutoID, NCM, CEST, GTIN, Origem) VALUES (?, ?, ?, ?, ?)",
                        {produto, n.ncm, textoOuNulo(n.cest), textoOuNulo(n.gtin), n.origem})),
                    produto);
}

Lido<QString> ncmDaClassificacao(Database& banco, qint64 produto)
{
    // An id of zero or less is answered with an empty code and no query.
    if (produto <= 0)
        return QString();
    Rows r = banco.query(SqlStatement(
        "SELECT c.Codigo FROM Produto p, ClassificacaoFiscal c WHERE c.ClassificacaoFiscalID = p.ClassificacaoFiscalID "
        "AND p.ProdutoID = ?",
        {produto}));
    if (!r.ok())
        return Lido<QString>::falha(r.error());
    if (!r.next())
        return r.ok() ? QString() : Lido<QString>::falha(r.error());
    const QString codigo = semPontos(gfNuloTexto(r.value(0)));
    // Only eight digits once the dots are removed count: "8471.30.12" gives "84713012", while
    // "8471.30" gives empty. An item with no joined classification has no row and also gives
    // empty.
    return somenteDigitos(codigo, 8) ? codigo : QString();
}

} // namespace tarvelune::nfe
