/*
 * Gathers what one detail record needs for a transaction of a unit, with four queries run in
 * order: the transaction with its taker and address, its service lines, its first receipt and its
 * first note. A failed query returns that failure at once. A transaction with no row for the unit
 * returns an empty optional, and the later queries are not run.
 */
#include "rps/arquivo/LeituraDetalhe.h"

#include "common/sql/NullValues.h"
#include "platform/db/SqlStatement.h"
#include "platform/db/Database.h"

namespace tarvelune::rps {

namespace {

// Reads a column by name; a null becomes empty text, and surrounding blanks are removed.
QString texto(const Rows& r, const char* coluna)
{
    return gfNuloTexto(r.value(QLatin1String(coluna))).trimmed();
}

} // namespace

Lido<std::optional<DetalheArquivo>> lerDetalheArquivo(Database& banco, qint64 unidade, qint64 transacao)
{
    using Resposta = Lido<std::optional<DetalheArquivo>>;
    // The address join takes the taker's address in the transaction's district. When several
    // addresses match, the rows come ordered by TipoEnderecoID and only the first is read.
    Rows r = banco.query(SqlStatement(
        "SELECT b.TipoPessoaID, b.CpfCnpj, b.Ccm, b.IeRg, b.Nome, b.Email, c.PessoaEnderecoID, c.Logradouro, "
        "c.Numero, c.Complemento, c.Cep, d.Descricao AS Bairro, e.Descricao AS Cidade, f.UF, a.Data, "
        "a.ValorTotalServicos, a.ValorTotalISSRetido, a.ValorTotalISSDevido, a.OutrasInformacoes "
        "FROM Transacao a INNER JOIN Pessoa b ON a.PessoaID = b.PessoaID "
        "LEFT JOIN PessoaEndereco c ON c.PessoaID = a.PessoaID AND c.BairroID = a.BairroID "
        "LEFT JOIN Bairro d ON c.BairroID = d.BairroID "
        "LEFT JOIN Cidade e ON d.CidadeID = e.CidadeID "
        "LEFT JOIN Estado f ON e.EstadoID = f.EstadoID "
        "WHERE a.TransacaoID = ? AND a.UnidadeOperacionalID = ? ORDER BY c.TipoEnderecoID",
        {transacao, unidade}));
    if (!r.ok())
        return Resposta::falha(r.error());
    if (!r.next())
        return std::optional<DetalheArquivo>();
    DetalheArquivo d;
    d.transacao = transacao;
    TomadorArquivo& t = d.tomador;
    t.tipoPessoa = int(gfNuloInteiro(r.value(QStringLiteral("TipoPessoaID"))));
    t.cpfCnpj = texto(r, "CpfCnpj");
    t.ccm = texto(r, "Ccm");
    t.ieRg = texto(r, "IeRg");
    t.nome = texto(r, "Nome");
    t.email = texto(r, "Email");
    // Presence is decided by the address id, so an address row with blank fields still counts as
    // an address.
    d.temEndereco = !r.value(QStringLiteral("PessoaEnderecoID")).isNull();
    t.logradouro = texto(r, "Logradouro");
    t.numero = texto(r, "Numero");
    t.complemento = texto(r, "Complemento");
    t.cep = texto(r, "Cep");
    t.bairro = texto(r, "Bairro");
    t.cidade = texto(r, "Cidade");
    t.uf = texto(r, "UF");
    d.data = gfNuloDataHora(r.value(QStringLiteral("Data")));
    d.servicos = Dinheiro::deVariant(r.value(QStringLiteral("ValorTotalServicos")));
    d.issRetido = Dinheiro::deVariant(r.value(QStringLiteral("ValorTotalISSRetido")));
    d.issDevido = Dinheiro::deVariant(r.value(QStringLiteral("ValorTotalISSDevido")));
    // This text is not trimmed, unlike the others; its line breaks are kept so discriminacao can
    // turn them into separators.
    d.outrasInformacoes = gfNuloTexto(r.value(QStringLiteral("OutrasInformacoes")));

    Rows linhas = banco.query(SqlStatement(
        "SELECT b.Codigo, b.Descricao, a.ComplementoServico, a.ValorUnitario, a.Quantidade, "
        "d.CodigoPrefeitura, d.AliquotaISS "
        "FROM TransacaoServico a INNER JOIN Servico b ON a.ServicoID = b.ServicoID "
        "LEFT JOIN SubGrupoServico c ON b.SubGrupoServicoID = c.SubGrupoServicoID "
        "LEFT JOIN GrupoServico d ON c.GrupoServicoID = d.GrupoServicoID "
        "WHERE a.TransacaoID = ? ORDER BY a.TransacaoServicoID",
        {transacao}));
    if (!linhas.ok())
        return Resposta::falha(linhas.error());
    // The service code and ISS rate come only from the group of the first line, ordered by
    // TransacaoServicoID. A null rate leaves aliquotaISS unset, and with no lines neither field is
    // filled.
    bool primeira = true;
    while (linhas.next()) {
        if (primeira) {
            d.codigoServico = texto(linhas, "CodigoPrefeitura");
            const QVariant aliquota = linhas.value(QStringLiteral("AliquotaISS"));
            if (!aliquota.isNull())
                d.aliquotaISS = Quantidade::deVariant(aliquota, 2);
            primeira = false;
        }
        ServicoDiscriminado s;
        s.codigo = texto(linhas, "Codigo");
        s.descricao = texto(linhas, "Descricao");
        s.complemento = texto(linhas, "ComplementoServico");
        // A line's total is its quantity, read at 2 decimal places, times its unit price, read at
        // 5.
        s.total = Quantidade::deVariant(linhas.value(QStringLiteral("Quantidade")), 2)
                      .vezes(Quantidade::deVariant(linhas.value(QStringLiteral("ValorUnitario")), 5));
        d.linhas.append(s);
    }

    // Only the first receipt by RPSID is used. With none, tipoRPS and numeroRPS keep the values
    // DetalheArquivo gives them.
    Rows recibo = banco.query(SqlStatement(
        "SELECT TipoRPS, NumeroRPS FROM RPS WHERE TransacaoID = ? ORDER BY RPSID", {transacao}));
    if (!recibo.ok())
        return Resposta::falha(recibo.error());
    if (recibo.next()) {
        d.tipoRPS = int(gfNuloInteiro(recibo.value(0)));
        d.numeroRPS = gfNuloInteiro(recibo.value(1));
    }
    // Only the first note by NotaFiscalID is used; with none, notaExistente stays as constructed.
    Rows nota = banco.query(SqlStatement(
        "SELECT NumeroNota FROM NotaFiscal WHERE TransacaoID = ? ORDER BY NotaFiscalID", {transacao}));
    if (!nota.ok())
        return Resposta::falha(nota.error());
    if (nota.next())
        d.notaExistente = gfNuloTexto(nota.value(0)).trimmed();
    return std::optional<DetalheArquivo>(d);
}

} // namespace tarvelune::rps
