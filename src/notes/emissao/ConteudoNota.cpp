/*
 * Gathers everything a printed note shows for one transaction and copies the lists into the
 * workstation's work tables. lerConfiguracaoEmissao reads the company options, the user's login
 * name and the retention texts once. montarConteudoNota then fills a ConteudoNota in a fixed
 * order: the numbered header fields from the transaction, the product lines, the service lines
 * with retentions, the fiscal classifications and the installments. gravarTrabalhoNota empties the
 * five TempNota tables for the workstation and inserts those lists. limparTrabalhoNota only
 * empties them. Each step returns at its first failed read, and montarConteudoNota turns that
 * outcome into a failure text.
 */
#include "notes/emissao/ConteudoNota.h"

#include "common/format/AmountInWords.h"
#include "common/format/BrDate.h"
#include "common/format/BrNumber.h"
#include "common/format/Documents.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/sql/UnidadeTrabalho.h"
#include "notes/layout/LinhaLayout.h"
#include "platform/db/Database.h"

namespace tarvelune::notas {

namespace {

// The five work tables keyed by NumeroHD; limparTrabalhoNota and gravarTrabalhoNota both empty
// exactly this set.
const QStringList kTabelasTrabalho{QStringLiteral("TempNotaProduto"), QStringLiteral("TempNotaServico"),
                                   QStringLiteral("TempNotaDuplicata"), QStringLiteral("TempNotaClassificacao"),
                                   QStringLiteral("TempNotaRetencao")};

// A read that failed, as the outcome of the pass.
Resultado falhaLeitura(const Rows& r)
{
    return Lido<int>::falha(r.error()).resultado();
}

QString texto(const Rows& r, const char* coluna)
{
    return gfNuloTexto(r.value(QLatin1String(coluna))).trimmed();
}

QString valor(const Rows& r, const char* coluna)
{
    return Dinheiro::deVariant(r.value(QLatin1String(coluna))).formatar();
}

// A rate as a plain number: 18 is "18", 4.5 is "4,5".
QString taxa(const QVariant& v)
{
    // Formatted with four places, then trailing zeros and a bare comma are stripped: "4,5000"
    // becomes "4,5" and "18,0000" becomes "18". Text without a comma is left alone so a whole
    // number such as "180" keeps its zero.
    QString t = Quantidade::deVariant(v, 4).formatar();
    if (t.contains(QLatin1Char(','))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char(',')))
            t.chop(1);
    }
    return t;
}

// Street, ", ", number, blanks, complement.
QString logradouroCompleto(const QString& logradouro, const QString& numero, const QString& complemento,
                           const QString& separador)
{
    // The separator goes between number and complement; trimming removes the trailing blanks when
    // the complement is empty.
    return (logradouro + QStringLiteral(", ") + numero + separador + complemento).trimmed();
}

struct Endereco {
    QString logradouro, numero, complemento, cep, cidade, uf;
};

// Only the first row of the given address type is used; no row is an empty optional, while a
// failed query is a failure.
Lido<std::optional<Endereco>> enderecoDaPessoa(Database& banco, qint64 pessoa, int tipoEndereco)
{
    Rows r = banco.query(SqlStatement(
        "SELECT e.Logradouro, e.Numero, e.Complemento, e.Cep, c.Descricao AS Cidade, u.UF FROM PessoaEndereco e "
        "LEFT JOIN Bairro b ON b.BairroID = e.BairroID LEFT JOIN Cidade c ON c.CidadeID = b.CidadeID "
        "LEFT JOIN Estado u ON u.EstadoID = c.EstadoID WHERE e.PessoaID = ? AND e.TipoEnderecoID = ?",
        {pessoa, tipoEndereco}));
    if (!r.ok())
        return Lido<std::optional<Endereco>>::falha(r.error());
    if (!r.next())
        return std::optional<Endereco>();
    return std::optional<Endereco>(Endereco{texto(r, "Logradouro"), texto(r, "Numero"), texto(r, "Complemento"),
                                            texto(r, "Cep"), texto(r, "Cidade"), texto(r, "UF")});
}

// The client's delivery or billing address in one line, with its postal code.
Lido<QString> enderecoEmUmaLinha(Database& banco, qint64 pessoa, int tipoEndereco)
{
    const auto e = enderecoDaPessoa(banco, pessoa, tipoEndereco);
    if (!e)
        return Lido<QString>::falha(e.erro());
    // A client without an address of that type gives an empty line, not a failure.
    if (!e->has_value())
        return QString();
    const Endereco& d = **e;
    // For example: "Rua A, 10 Sala 2 CEP:" followed by the formatted postal code, trimmed at both
    // ends.
    return (d.logradouro + QStringLiteral(", ") + d.numero + QLatin1Char(' ') + d.complemento + QStringLiteral(" CEP:")
            + gfFormatarCEP(d.cep))
        .trimmed();
}

Resultado lerSimples(Database& banco, const ContextoOperacao& contexto, const ConfiguracaoEmissao& configuracao,
                     ConteudoNota& nota, qint64& pessoa)
{
    // The transaction is looked up within the context's unit, so a transaction of another unit is
    // refused as not found.
    Rows r = banco.query(SqlStatement(
        "SELECT a.SensoID, a.Data, a.Logradouro, a.Numero, a.Complemento, a.Cep, a.Telefone1, a.PessoaID, "
        "a.ValorBaseCalculoICMS, a.ValorTotalICMS, a.TotalBaseCalculoICMSSubst, a.TotalICMSSubst, "
        "a.ValorTotalProdutos, a.ValorTotalISSDevido, a.ValorTotalISSRetido, a.ValorTotalServicos, a.ValorFrete, "
        "a.ValorTotalIPI, a.ValorTotalTransacao, a.TransportadorID, a.FretePagoPessoa, a.Quantidade, a.Especie, "
        "a.Marca, a.NumeroVolume, a.PesoBruto, a.PesoLiquido, a.PlacaVeiculo, a.UFPlacaVeiculo, a.ValorSeguro, "
        "a.ValorOutrasDespesas, a.NumeroPedido, a.OutrasInformacoes, "
        "n.Abreviacao AS NaturezaAbreviacao, n.Codigo AS NaturezaCodigo, "
        "c.Nome AS ClienteNome, c.CpfCnpj AS ClienteCpfCnpj, c.TipoPessoaID AS ClienteTipo, c.IeRg AS ClienteIeRg, "
        "b.Descricao AS Bairro, d.Descricao AS Cidade, d.PrefixoDDD, e.UF, "
        "v.Nome AS VendedorNome, v.Codigo AS VendedorCodigo, p.Descricao AS Condicao "
        "FROM Transacao a LEFT JOIN Natureza n ON n.NaturezaID = a.NaturezaID "
        "LEFT JOIN Pessoa c ON c.PessoaID = a.PessoaID LEFT JOIN Bairro b ON b.BairroID = a.BairroID "
        "LEFT JOIN Cidade d ON d.CidadeID = b.CidadeID LEFT JOIN Estado e ON e.EstadoID = d.EstadoID "
        "LEFT JOIN Pessoa v ON v.PessoaID = a.VendedorID "
        "LEFT JOIN CondicaoPagamento p ON p.CondicaoPagamentoID = a.CondicaoPagamentoID "
        "WHERE a.TransacaoID = ? AND a.UnidadeOperacionalID = ?",
        {nota.transacao, contexto.unidade}));
    if (!r.ok())
        return falhaLeitura(r);
    if (!r.next())
        return Resultado::recusado(QString(), QStringLiteral("Transação %1 não encontrada.").arg(nota.transacao));
    // Every printed value goes into the numbered slot map that the layout lines refer to.
    QMap<int, QString>& f = nota.campos;
    const qint64 senso = gfNuloInteiro(r.value("SensoID"));
    // Direction 2 marks slot 1 and direction 1 marks slot 2; only one of them gets the "X".
    f[1] = senso == 2 ? QStringLiteral("X") : QString();
    f[2] = senso == 1 ? QStringLiteral("X") : QString();
    // The note number is printed in two places, slots 3 and 61.
    f[3] = f[61] = nota.numero;
    f[4] = texto(r, "NaturezaAbreviacao");
    f[5] = texto(r, "NaturezaCodigo");
    f[7] = texto(r, "ClienteNome");
    f[8] = gfFormatarCPFCNPJ(texto(r, "ClienteCpfCnpj"), int(gfNuloInteiro(r.value("ClienteTipo"))));
    const QDate data = gfNuloData(r.value("Data"));
    f[9] = formatDataBr(data);
    // Day, month name and year go to slots 78 to 80; an invalid date leaves all three empty.
    f[78] = data.isValid() ? data.toString(QStringLiteral("dd")) : QString();
    f[79] = data.isValid() ? gfNomeMes(data.month()) : QString();
    f[80] = data.isValid() ? data.toString(QStringLiteral("yyyy")) : QString();
    f[10] = logradouroCompleto(texto(r, "Logradouro"), texto(r, "Numero"), texto(r, "Complemento"),
                               QStringLiteral("   "));
    f[11] = texto(r, "Bairro");
    f[12] = gfFormatarCEP(r.value("Cep"));
    f[14] = texto(r, "Cidade");
    // The area code once: a telephone typed with it keeps its own.
    const QString telefone = texto(r, "Telefone1").trimmed();
    // "(11) 5555-0000" is kept as typed, while "5555-0000" becomes "(DDD) 5555-0000" with the
    // city's prefix.
    f[15] = telefone.startsWith(QLatin1Char('(')) ? telefone
                                                  : QStringLiteral("(%1) %2").arg(texto(r, "PrefixoDDD"), telefone);
    f[16] = texto(r, "UF");
    f[17] = texto(r, "ClienteIeRg");
    f[30] = valor(r, "ValorBaseCalculoICMS");
    // For a company with the simples option the ICMS total is printed as a four-place number
    // instead of a money value.
    f[31] = configuracao.simples ? Quantidade::deVariant(r.value("ValorTotalICMS"), 4).formatar()
                                 : valor(r, "ValorTotalICMS");
    f[32] = valor(r, "TotalBaseCalculoICMSSubst");
    f[33] = valor(r, "TotalICMSSubst");
    f[34] = valor(r, "ValorTotalProdutos");
    // Slot 63 shows the ISS due and the ISS withheld added together.
    f[63] = (Dinheiro::deVariant(r.value("ValorTotalISSDevido")) + Dinheiro::deVariant(r.value("ValorTotalISSRetido")))
                .formatar();
    f[64] = valor(r, "ValorTotalServicos");
    f[35] = valor(r, "ValorFrete");
    f[38] = valor(r, "ValorTotalIPI");
    const Dinheiro total = Dinheiro::deVariant(r.value("ValorTotalTransacao"));
    f[39] = total.formatar();
    // Freight paid by the person prints "2", otherwise "1".
    f[41] = gfNuloSimNao(r.value("FretePagoPessoa")) ? QStringLiteral("2") : QStringLiteral("1");
    f[49] = texto(r, "Quantidade");
    f[50] = texto(r, "Especie");
    f[51] = texto(r, "Marca");
    f[52] = texto(r, "NumeroVolume");
    f[53] = texto(r, "PesoBruto");
    f[54] = texto(r, "PesoLiquido");
    f[42] = texto(r, "PlacaVeiculo");
    f[43] = texto(r, "UFPlacaVeiculo");
    f[36] = valor(r, "ValorSeguro");
    f[37] = valor(r, "ValorOutrasDespesas");
    f[58] = texto(r, "Condicao");
    f[59] = texto(r, "NumeroPedido");
    f[70] = texto(r, "VendedorNome");
    f[71] = texto(r, "VendedorCodigo");
    f[72] = configuracao.nomeAcesso.trimmed();
    // The amount in words is padded with asterisks to fill the line and cut at 200 characters
    // before trimming.
    f[75] = (gfValorExtenso(total).toUpper() + QStringLiteral(" * * * * * * * * * * * * * ")).left(200).trimmed();
    const QString observacoes = gfTextoPonto(r.value("OutrasInformacoes"));
    if (!observacoes.isEmpty()) {
        // Line feeds are dropped and the text is split at carriage returns, so CR LF line breaks
        // become one list entry per line.
        QString semAvanco = observacoes;
        semAvanco.remove(QLatin1Char('\n'));
        nota.observacoes = semAvanco.split(QLatin1Char('\r'));
    }
    pessoa = gfNuloInteiro(r.value("PessoaID"));
    const qint64 transportador = gfNuloInteiro(r.value("TransportadorID"));
    if (transportador != 0) {
        Rows t = banco.query(SqlStatement("SELECT Nome, CpfCnpj, IeRg FROM Pessoa WHERE PessoaID = ?", {transportador}));
        if (!t.ok())
            return falhaLeitura(t);
        // The carrier's address of type 2 is read before checking the person row.
        const auto e = enderecoDaPessoa(banco, transportador, 2);
        if (!e)
            return e.resultado();
        // The carrier slots are filled only when both the person row and that address exist;
        // otherwise all of slots 40 and 44 to 48 stay unset.
        if (t.next() && e->has_value()) {
            const Endereco& d = **e;
            f[40] = texto(t, "Nome");
            // The carrier's document is always formatted with person type 2, whatever the
            // carrier's own type is.
            f[44] = gfFormatarCPFCNPJ(texto(t, "CpfCnpj"), 2);
            f[45] = logradouroCompleto(d.logradouro, d.numero, d.complemento, QStringLiteral("   "));
            f[46] = d.cidade;
            f[47] = d.uf;
            f[48] = texto(t, "IeRg");
        }
    }
    // Slot 73 gets the client's address of type 4 and slot 76 the one of type 3, each as a single
    // line.
    for (const auto& [campo, tipo] : {std::pair{73, 4}, std::pair{76, 3}}) {
        const Lido<QString> e = enderecoEmUmaLinha(banco, pessoa, tipo);
        if (!e)
            return e.resultado();
        f[campo] = *e;
    }
    return Resultado::sucesso();
}

Resultado lerItens(Database& banco, const ConfiguracaoEmissao& configuracao, ConteudoNota& nota)
{
    Rows r = banco.query(SqlStatement(
        "SELECT p.Codigo, p.Descricao, p.ClassificacaoFiscalID, f.Codigo AS Classificacao, p.SituacaoTributaria, "
        "u.Simbologia, a.Quantidade, a.ValorUnitario, a.ValorItemOriginal, a.ValorAliquotaICMS, a.ValorAliquotaIPI, "
        "a.ValorIPI FROM TransacaoProduto a INNER JOIN Produto p ON p.ProdutoID = a.ProdutoID "
        "LEFT JOIN UnidadeMedida u ON u.UnidadeMedidaID = p.UnidadeMedidaID "
        "LEFT JOIN ClassificacaoFiscal f ON f.ClassificacaoFiscalID = p.ClassificacaoFiscalID "
        "WHERE a.TransacaoID = ? ORDER BY a.TransacaoProdutoID",
        {nota.transacao}));
    if (!r.ok())
        return falhaLeitura(r);
    struct Linha {
        ItemNota item;
        Quantidade quantidade, unitario, original;
    };
    QList<Linha> linhas;
    Dinheiro desconto;
    while (r.next()) {
        Linha l;
        // Quantity is kept with 2 places and prices with 5, so the line totals are computed before
        // any rounding for display.
        l.quantidade = Quantidade::deVariant(r.value("Quantidade"), 2);
        l.unitario = Quantidade::deVariant(r.value("ValorUnitario"), 5);
        l.original = Quantidade::deVariant(r.value("ValorItemOriginal"), 5);
        // The discount only grows when the list price is above the sale price: quantity 2, list
        // 10.00, sale 9.00 adds 20.00 - 18.00 = 2.00.
        if (l.original > l.unitario)
            desconto += l.quantidade.vezes(l.original) - l.quantidade.vezes(l.unitario);
        ItemNota& i = l.item;
        i.codigo = texto(r, "Codigo");
        i.descricao = texto(r, "Descricao");
        // cla is set only when the product has a classification, so a product without one is later
        // written as NULL.
        if (!r.value("ClassificacaoFiscalID").isNull())
            i.cla = gfNuloInteiro(r.value("ClassificacaoFiscalID"));
        i.classificacao = texto(r, "Classificacao");
        i.sit = texto(r, "SituacaoTributaria");
        i.unidade = texto(r, "Simbologia");
        i.quantidade = l.quantidade.comCasas(2).formatar();
        i.icms = taxa(r.value("ValorAliquotaICMS"));
        i.ipi = taxa(r.value("ValorAliquotaIPI"));
        i.valorIPI = valor(r, "ValorIPI");
        linhas << l;
    }
    if (!r.ok())
        return falhaLeitura(r);
    nota.descontoEspecial = desconto;
    // With the special discount printed, every line shows its list price (so
    // the lines add up to the products total, which is at list prices then)
    // and the discount goes on a line of its own.
    const bool comDesconto = configuracao.imprimirDescontoEspecial && desconto > Dinheiro();
    // The second pass is needed because the price each line shows depends on the discount total
    // known only after every row was read.
    for (Linha& l : linhas) {
        const Quantidade& unitario = comDesconto ? l.original : l.unitario;
        l.item.valorUnitario = unitario.comCasas(2).formatar();
        // The unit price is shown with two places, but the line total uses the full-precision
        // price.
        l.item.valorTotal = l.quantidade.vezes(unitario).formatar();
        nota.itens << l.item;
    }
    return Resultado::sucesso();
}

Resultado lerServicos(Database& banco, ConteudoNota& nota)
{
    Rows r = banco.query(SqlStatement(
        "SELECT s.Codigo, s.Descricao, a.ComplementoServico, u.Simbologia, a.Quantidade, a.ValorUnitario, "
        "a.PercentualISS, g.Descricao AS SubGrupo FROM TransacaoServico a INNER JOIN Servico s ON s.ServicoID = a.ServicoID "
        "LEFT JOIN UnidadeMedida u ON u.UnidadeMedidaID = s.UnidadeMedidaID "
        "LEFT JOIN SubGrupoServico g ON g.SubGrupoServicoID = s.SubGrupoServicoID "
        "WHERE a.TransacaoID = ? ORDER BY a.TransacaoServicoID",
        {nota.transacao}));
    if (!r.ok())
        return falhaLeitura(r);
    QString subGrupo;
    while (r.next()) {
        ServicoNota s;
        s.codigo = texto(r, "Codigo");
        s.descricao = texto(r, "Descricao");
        s.complemento = texto(r, "ComplementoServico");
        s.unidade = texto(r, "Simbologia");
        s.quantidade = Quantidade::deVariant(r.value("Quantidade"), 2);
        s.valorUnitario = Quantidade::deVariant(r.value("ValorUnitario"), 2);
        s.valorTotal = s.quantidade.vezes(s.valorUnitario);
        s.aliquotaISS = Quantidade::deVariant(r.value("PercentualISS"), 2);
        // The subgroup is taken from the first service row only.
        if (nota.servicos.isEmpty())
            subGrupo = texto(r, "SubGrupo");
        nota.servicos << s;
    }
    if (!r.ok())
        return falhaLeitura(r);
    if (nota.servicos.isEmpty())
        return Resultado::sucesso();
    // On a services note slot 5 shows the subgroup in place of the nature code set by lerSimples,
    // so this must run after lerSimples.
    if (nota.tipoNota == kNotaServicos)
        nota.campos[5] = subGrupo;
    Rows t = banco.query(SqlStatement(
        "SELECT ValorTotalISSDevido, ValorTotalISSRetido, ValorTotalINSSRetido, ValorTotalPISRetido, "
        "ValorTotalIRRFRetido FROM Transacao WHERE TransacaoID = ?",
        {nota.transacao}));
    if (!t.ok())
        return falhaLeitura(t);
    // Retentions are set only when the transaction has services; iss is the ISS due plus the ISS
    // withheld.
    if (t.next())
        nota.retencao = RetencaoNota{Dinheiro::deVariant(t.value("ValorTotalISSDevido"))
                                         + Dinheiro::deVariant(t.value("ValorTotalISSRetido")),
                                     Dinheiro::deVariant(t.value("ValorTotalINSSRetido")),
                                     Dinheiro::deVariant(t.value("ValorTotalPISRetido")),
                                     Dinheiro::deVariant(t.value("ValorTotalIRRFRetido"))};
    return Resultado::sucesso();
}

Resultado lerDuplicatas(Database& banco, ConteudoNota& nota)
{
    Rows r = banco.query(SqlStatement(
        "SELECT DataVencimento, ValorOriginal FROM Lancamento WHERE TransacaoID = ? ORDER BY DataVencimento, LancamentoID",
        {nota.transacao}));
    if (!r.ok())
        return falhaLeitura(r);
    int sequencia = 0;
    // Installments are numbered after the note in due-date order: note 00045 gives 00045-1,
    // 00045-2 and so on.
    while (r.next())
        nota.duplicatas << DuplicataNota{nota.numero + QLatin1Char('-') + QString::number(++sequencia),
                                         formatDataBr(gfNuloData(r.value("DataVencimento"))),
                                         valor(r, "ValorOriginal")};
    return r.ok() ? Resultado::sucesso() : falhaLeitura(r);
}

Resultado lerClassificacoes(Database& banco, ConteudoNota& nota)
{
    Rows r = banco.query(SqlStatement(
        "SELECT DISTINCT f.ClassificacaoFiscalID, f.Codigo FROM TransacaoProduto a "
        "INNER JOIN Produto p ON p.ProdutoID = a.ProdutoID "
        "INNER JOIN ClassificacaoFiscal f ON f.ClassificacaoFiscalID = p.ClassificacaoFiscalID "
        "WHERE a.TransacaoID = ? ORDER BY f.ClassificacaoFiscalID",
        {nota.transacao}));
    if (!r.ok())
        return falhaLeitura(r);
    while (r.next())
        nota.classificacoes << ClassificacaoNota{gfNuloInteiro(r.value(0)), texto(r, "Codigo")};
    return r.ok() ? Resultado::sucesso() : falhaLeitura(r);
}

} // namespace

Lido<ConfiguracaoEmissao> lerConfiguracaoEmissao(Database& banco, const ContextoOperacao& contexto)
{
    ConfiguracaoEmissao c;
    Rows r = banco.query(SqlStatement(
        "SELECT NotaFiscalUnificada, PercentualICMS, ImprimirDescontoEspecial, TipoEmpresaID FROM Configuracao"));
    if (!r.ok())
        return Lido<ConfiguracaoEmissao>::falha(r.error());
    // Without a Configuracao row every option keeps its default.
    if (r.next()) {
        c.notaUnificada = gfNuloSimNao(r.value("NotaFiscalUnificada"));
        // The simples option is on when PercentualICMS is set to anything but -1; NULL leaves it
        // off.
        c.simples = !r.value("PercentualICMS").isNull() && gfNuloNumero(r.value("PercentualICMS")) != -1.0;
        c.imprimirDescontoEspecial = gfNuloSimNao(r.value("ImprimirDescontoEspecial"));
        // Stored as the decimal text of TipoEmpresaID; montarConteudoNota tests it for the digit
        // 1.
        c.tipoEmpresa = QString::number(gfNuloInteiro(r.value("TipoEmpresaID")));
    }
    Rows u = banco.query(SqlStatement("SELECT NomeAcesso FROM PessoaUsuario WHERE PessoaID = ?", {contexto.usuario}));
    if (!u.ok())
        return Lido<ConfiguracaoEmissao>::falha(u.error());
    if (u.next())
        c.nomeAcesso = texto(u, "NomeAcesso");
    // One row of texts; the unit's own when there are several.
    Rows m = banco.query(SqlStatement(
        "SELECT RetencaoIss, RetencaoInss, RetencaoPis, RetencaoIrrf, UnidadeOperacionalID FROM MensagemRetencao"));
    if (!m.ok())
        return Lido<ConfiguracaoEmissao>::falha(m.error());
    bool achada = false;
    // The first row is always taken; a later row replaces it only when it belongs to the context's
    // unit, so the unit's last row wins when present, otherwise the first row of any unit.
    while (m.next()) {
        if (achada && gfNuloInteiro(m.value("UnidadeOperacionalID")) != contexto.unidade)
            continue;
        c.retencaoIss = texto(m, "RetencaoIss");
        c.retencaoInss = texto(m, "RetencaoInss");
        c.retencaoPis = texto(m, "RetencaoPis");
        c.retencaoIrrf = texto(m, "RetencaoIrrf");
        achada = true;
    }
    return c;
}

int tipoNotaDaTransacao(bool notaUnificada, int tipoTransacao)
{
    // The unified option overrides the kind. Otherwise kinds 1, 4, 5 and 6 print as products and
    // every other kind as services, the same split tiposDoTipoNota lists.
    if (notaUnificada)
        return kNotaUnificada;
    switch (tipoTransacao) {
    case 1:
    case 4:
    case 5:
    case 6:
        return kNotaProdutos;
    default:
        return kNotaServicos;
    }
}

Lido<ConteudoNota> montarConteudoNota(Database& banco, const ContextoOperacao& contexto,
                                      const ConfiguracaoEmissao& configuracao, qint64 transacao, int tipoNota,
                                      const QString& numero)
{
    ConteudoNota nota;
    nota.transacao = transacao;
    nota.tipoNota = tipoNota;
    nota.numero = numero;
    qint64 pessoa = 0;
    // The failure text joins the outcome's message and detail with a blank.
    const auto falha = [](const Resultado& r) { return Lido<ConteudoNota>::falha(r.mensagem + QLatin1Char(' ') + r.detalhe); };
    if (Resultado r = lerSimples(banco, contexto, configuracao, nota, pessoa); !r.ok())
        return falha(r);
    // A unified note reads both product and service lines; a products note skips services and a
    // services note skips products.
    if (tipoNota != kNotaServicos)
        if (Resultado r = lerItens(banco, configuracao, nota); !r.ok())
            return falha(r);
    if (tipoNota != kNotaProdutos)
        if (Resultado r = lerServicos(banco, nota); !r.ok())
            return falha(r);
    // Classifications are read for any company type whose number has the digit 1, such as 1, 10 or
    // 21.
    if (configuracao.tipoEmpresa.contains(QLatin1Char('1')))
        if (Resultado r = lerClassificacoes(banco, nota); !r.ok())
            return falha(r);
    if (Resultado r = lerDuplicatas(banco, nota); !r.ok())
        return falha(r);
    return nota;
}

Resultado limparTrabalhoNota(const ContextoOperacao& contexto, const QString& numeroHD)
{
    return gravarDocumento(contexto, [&](Escrita& escrita) {
        QList<SqlStatement> comandos;
        // Deletes only this workstation's rows, one statement per work table, within a single
        // gravarDocumento call.
        for (const QString& tabela : kTabelasTrabalho)
            comandos << SqlStatement(QStringLiteral("DELETE FROM %1 WHERE NumeroHD = ?").arg(tabela), {numeroHD});
        return escrita.executar(comandos);
    });
}

Resultado gravarTrabalhoNota(const ContextoOperacao& contexto, const QString& numeroHD, const ConteudoNota& nota)
{
    return gravarDocumento(contexto, [&](Escrita& escrita) -> Resultado {
        // The old rows are removed before inserting so a second write for the same workstation
        // does not mix two notes.
        QList<SqlStatement> limpeza;
        for (const QString& tabela : kTabelasTrabalho)
            limpeza << SqlStatement(QStringLiteral("DELETE FROM %1 WHERE NumeroHD = ?").arg(tabela), {numeroHD});
        if (Resultado r = escrita.executar(limpeza); !r.ok())
            return r;
        QList<QVariantList> itens;
        // Values follow the column list of the insert; a product without a classification id binds
        // a NULL typed as text.
        for (const ItemNota& i : nota.itens)
            itens << QVariantList{textoOuNulo(i.codigo), i.descricao,
                                  i.cla ? QVariant(QString::number(*i.cla)) : nuloDe(QMetaType::QString),
                                  textoOuNulo(i.classificacao), i.sit, i.unidade, i.quantidade, i.valorUnitario,
                                  i.valorTotal, i.valorIPI, i.icms, i.ipi, numeroHD};
        // Each insert is skipped when its list is empty.
        if (!itens.isEmpty())
            if (Resultado r = escrita.executarLinhas(
                    SqlStatement("INSERT INTO TempNotaProduto (CodigoProduto, DescricaoProduto, CLA, ClassificacaoFiscal, "
                                 "SIT, Unidade, Quantidade, ValorUnitario, ValorTotal, ValorIPI, ICMS, IPI, NumeroHD) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    itens);
                !r.ok())
                return r;
        QList<QVariantList> servicos;
        for (const ServicoNota& s : nota.servicos)
            servicos << QVariantList{textoOuNulo(s.codigo), s.descricao, s.complemento, s.unidade,
                                     s.quantidade.paraVariant(), s.valorUnitario.paraVariant(),
                                     s.valorTotal.paraVariant(), s.aliquotaISS.paraVariant(),
                                     nuloDe(QMetaType::Double), nuloDe(QMetaType::Double), numeroHD};
        if (!servicos.isEmpty())
            if (Resultado r = escrita.executarLinhas(
                    SqlStatement("INSERT INTO TempNotaServico (CodigoServico, DescricaoServico, ComplementoServico, "
                                 "Unidade, Quantidade, ValorUnitario, ValorTotal, AliquotaISS, ValorISSRetido, "
                                 "ValorISSDevido, NumeroHD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    servicos);
                !r.ok())
                return r;
        // The retention row exists only when lerServicos set it, that is when the transaction has
        // services.
        if (nota.retencao)
            if (Resultado r = escrita.executar(SqlStatement(
                    "INSERT INTO TempNotaRetencao (ISS, INSS, Pis, IRRF, NumeroHD) VALUES (?, ?, ?, ?, ?)",
                    {nota.retencao->iss.paraVariant(), nota.retencao->inss.paraVariant(),
                     nota.retencao->pis.paraVariant(), nota.retencao->irrf.paraVariant(), numeroHD}));
                !r.ok())
                return r;
        QList<QVariantList> duplicatas;
        for (const DuplicataNota& d : nota.duplicatas)
            duplicatas << QVariantList{d.numero, d.vencimento, d.valor, numeroHD};
        if (!duplicatas.isEmpty())
            if (Resultado r = escrita.executarLinhas(
                    SqlStatement("INSERT INTO TempNotaDuplicata (Numero, Vencimento, Valor, NumeroHD) VALUES (?, ?, ?, ?)"),
                    duplicatas);
                !r.ok())
                return r;
        QList<QVariantList> classificacoes;
        for (const ClassificacaoNota& c : nota.classificacoes)
            classificacoes << QVariantList{QString::number(c.id), c.codigo, numeroHD};
        if (!classificacoes.isEmpty())
            if (Resultado r = escrita.executarLinhas(
                    SqlStatement("INSERT INTO TempNotaClassificacao (Codigo, Descricao, NumeroHD) VALUES (?, ?, ?)"),
                    classificacoes);
                !r.ok())
                return r;
        return Resultado::sucesso();
    });
}

} // namespace tarvelune::notas
