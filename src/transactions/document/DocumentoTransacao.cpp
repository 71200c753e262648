/*
 * Builds the printable document of one transaction: a work table of item and service rows, plus a
 * map of label texts for the company and transaction heading. gerarDocumentoTransacao runs inside
 * gravarDocumento's write callback. It reads the transaction and its product and service codes,
 * builds the rows with linhasDoDocumento and replaces the transaction's rows in
 * RelatorioMovimento. It then fills the labels from lookup reads. Each step returns a Resultado,
 * and the first one that is not ok stops the rest. The caller's document is replaced only when the
 * whole callback succeeds.
 */
#include "transactions/document/DocumentoTransacao.h"

#include "common/format/Documents.h"
#include "common/format/MascaraNumero.h"
#include "common/sql/NullValues.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"
#include "transactions/sales/LeituraTransacao.h"
#include "transactions/sales/TotaisTransacao.h"

namespace tarvelune::transacoes {

namespace {

// A telephone with its area code in brackets, unless it was typed with one.
QString telefoneComDDD(const QString& ddd, const QString& telefone)
{
    const QString numero = telefone.trimmed();
    // A number typed starting with "(" already carries its code, and an empty area code leaves the
    // number bare; ddd "11" with " 5555-1234 " gives "(11) 5555-1234".
    if (numero.startsWith(QLatin1Char('(')) || ddd.trimmed().isEmpty())
        return numero;
    return QLatin1Char('(') + ddd.trimmed() + QStringLiteral(") ") + numero;
}

} // namespace

namespace {

// Column order of the work table, shared by LinhaTrabalho, DocumentoTransacao::valor and
// gravarLinhas. ValorTotal must stay last, because gravarLinhas writes every column but the last,
// so the total reaches only the in-memory document.
const QStringList kColunas{"Grupo",       "Referencia",   "Descricao",   "Quantidade",  "ValorVenda", "ValorDesconto",
                           "ValorVendaLiquida", "AliquotaICMS", "AliquotaIPI", "AliquotaISS", "ValorTotal"};

// A value as the work table keeps it: "." before two decimals, no thousands.
QString textoTrabalho(const Quantidade& valor)
{
    // The division by 100 reads unidades() as hundredths, and the absolute value puts the sign in
    // front once: -1234 gives "-12.34", and 5 gives "0.05".
    const qint64 u = valor.comCasas(2).unidades();
    const qint64 absoluto = u < 0 ? -u : u;
    return (u < 0 ? QStringLiteral("-") : QString()) + QString::number(absoluto / 100) + QLatin1Char('.')
           + QStringLiteral("%1").arg(absoluto % 100, 2, 10, QLatin1Char('0'));
}

QString textoTrabalho(const Dinheiro& valor)
{
    // Money goes through its cents as a two-place Quantidade, so 1999 cents becomes "19.99".
    return textoTrabalho(Quantidade::de(valor.centavos(), 2));
}

Quantidade emQuantidade(const Dinheiro& valor)
{
    return Quantidade::de(valor.centavos(), 2);
}

// The values of one row of the work table, by column (Null where not given).
class LinhaTrabalho {
public:
    LinhaTrabalho& com(const QString& coluna, const QVariant& valor)
    {
        // Returns the row itself so one row can be built as a chain of calls.
        m_valores[kColunas.indexOf(coluna)] = valor;
        return *this;
    }
    QVariantList valores() const { return m_valores; }

private:
    // Every column starts as a null QVariant of string type, so any column a row does not set is
    // written as Null.
    QVariantList m_valores = QVariantList(kColunas.size(), QVariant(QMetaType::fromType<QString>()));
};

// The first row of a read, by column name; empty when there is none.
struct Registro {
    QHash<QString, QVariant> valores;
    // Names are lower-cased both when stored and when looked up, so the case a driver reports for
    // a column does not matter; texts come back trimmed.
    QString texto(const char* coluna) const { return gfNuloTexto(valores.value(QString::fromLatin1(coluna).toLower())).trimmed(); }
    qint64 inteiro(const char* coluna) const { return gfNuloInteiro(valores.value(QString::fromLatin1(coluna).toLower())); }
};

Resultado ler(Database& banco, const SqlStatement& consulta, Registro& registro)
{
    Rows r = banco.query(consulta);
    if (!r.ok())
        return Resultado::falhou(QStringLiteral("Erro na leitura dos dados."), r.error());
    // Reset before reading, so a query with no row leaves the record empty instead of keeping an
    // earlier read; only the first row is kept.
    registro = Registro{};
    if (r.next())
        for (int i = 0; i < r.columnCount(); ++i)
            registro.valores.insert(r.columnName(i).toLower(), r.value(i));
    return Resultado::sucesso();
}

// Code and description of each item (or service) of the transaction's lines.
Resultado lerCodigos(Database& banco, const QString& consulta, qint64 transacao,
                     QHash<qint64, std::pair<QString, QString>>& codigos)
{
    Rows r = banco.query(SqlStatement(consulta, {transacao}));
    if (!r.ok())
        return Resultado::falhou(QStringLiteral("Erro na leitura dos dados."), r.error());
    // Keyed by the id in column 0; a product on several lines is inserted again under the same key
    // with the same code and description.
    while (r.next())
        codigos.insert(gfNuloInteiro(r.value(0)), {gfNuloTexto(r.value(1)).trimmed(), gfNuloTexto(r.value(2)).trimmed()});
    return Resultado::sucesso();
}

QString dinheiro(const Dinheiro& valor)
{
    return valor.formatar();
}

// The rows of the item and service blocks, in display order.
QList<LinhaTrabalho> linhasDoDocumento(const Transacao& t, const QHash<qint64, std::pair<QString, QString>>& itens,
                                       const QHash<qint64, std::pair<QString, QString>>& servicos)
{
    QList<LinhaTrabalho> linhas;
    // Each block is a heading row holding only Grupo, then one row per line, then a summary row.
    if (!t.itens.isEmpty()) {
        linhas.append(LinhaTrabalho().com("Grupo", QString::fromUtf8(kGrupoItens)));
        Quantidade lista = Quantidade::de(0, 5);
        Quantidade unitarios = Quantidade::de(0, 5);
        for (const LinhaItem& l : t.itens) {
            // The list price is the item's original value and the discount is list minus unit
            // price, shown as zero when negative: list 10.00 and unit 8.50 show "1.50", while unit
            // 11.00 shows "0.00".
            const Quantidade precoLista = emQuantidade(l.valorItemOriginal);
            const Quantidade desconto = precoLista - l.valorUnitario;
            lista = lista + precoLista;
            unitarios = unitarios + l.valorUnitario;
            // An item whose code was not read gets a default pair, leaving Referencia and
            // Descricao empty.
            const auto codigo = itens.value(l.produto);
            linhas.append(LinhaTrabalho()
                              .com("Referencia", codigo.first)
                              .com("Descricao", codigo.second)
                              .com("Quantidade", textoTrabalho(l.quantidade))
                              .com("ValorVenda", textoTrabalho(precoLista))
                              .com("ValorDesconto", textoTrabalho(desconto.isNegativo() ? Quantidade() : desconto))
                              .com("ValorVendaLiquida", textoTrabalho(l.valorUnitario))
                              .com("AliquotaICMS", textoTrabalho(l.tributacao.aliquotaICMS))
                              .com("AliquotaIPI", textoTrabalho(l.tributacao.aliquotaIPI))
                              .com("ValorTotal", textoTrabalho(l.subtotal())));
        }
        // The summary adds unit prices, not line totals.
        const Quantidade desconto = lista - unitarios;
        // Summing list 10.00 + 20.00 = 30.00 and unit 9.00 + 18.00 = 27.00 shows a discount of
        // 3.00, whatever the quantities are.
        linhas.append(LinhaTrabalho()
                          .com("Descricao", QString::fromUtf8(kResumoItens))
                          .com("ValorVenda", textoTrabalho(lista))
                          .com("ValorDesconto", textoTrabalho(desconto.isNegativo() ? Quantidade() : desconto))
                          .com("ValorVendaLiquida", textoTrabalho(unitarios)));
    }
    if (!t.servicos.isEmpty()) {
        linhas.append(LinhaTrabalho().com("Grupo", QString::fromUtf8(kGrupoServicos)));
        Quantidade unitarios = Quantidade::de(0, 2);
        for (const LinhaServico& l : t.servicos) {
            unitarios = unitarios + l.valorUnitario;
            const auto codigo = servicos.value(l.servico);
            // Services carry no discount: ValorVenda and ValorVendaLiquida both hold the unit
            // price, and trimming keeps an empty complement from leaving a trailing space.
            linhas.append(LinhaTrabalho()
                              .com("Referencia", codigo.first)
                              .com("Descricao", (codigo.second + QLatin1Char(' ') + l.complemento).trimmed())
                              .com("Quantidade", textoTrabalho(l.quantidade))
                              .com("ValorVenda", textoTrabalho(l.valorUnitario))
                              .com("ValorVendaLiquida", textoTrabalho(l.valorUnitario))
                              .com("AliquotaISS", textoTrabalho(l.tributacao.iss))
                              .com("ValorTotal", textoTrabalho(l.subtotal())));
        }
        linhas.append(LinhaTrabalho()
                          .com("Descricao", QString::fromUtf8(kTotalServicos))
                          .com("ValorVenda", textoTrabalho(unitarios))
                          .com("ValorVendaLiquida", textoTrabalho(unitarios)));
    }
    return linhas;
}

// The work rows of this transaction replace its earlier ones; the rows of
// other transactions (another workstation printing) are left alone.
Resultado gravarLinhas(Escrita& e, qint64 transacao, const QList<LinhaTrabalho>& linhas)
{
    // Deleting first means generating the document again does not add rows beside the old ones.
    if (Resultado r = e.executar(SqlStatement("DELETE FROM RelatorioMovimento WHERE TransacaoID = ?", {transacao}));
        !r.ok())
        return r;
    for (const LinhaTrabalho& linha : linhas) {
        // Each row takes a new id from e.novoId, then the transaction id, then the first ten
        // columns, which match the ten names in the INSERT.
        QVariantList valores{e.novoId(QStringLiteral("RelatorioMovimento")), transacao};
        valores += linha.valores().mid(0, kColunas.size() - 1);
        if (Resultado r = e.executar(SqlStatement(
                "INSERT INTO RelatorioMovimento (RelatorioMovimentoID, TransacaoID, Grupo, Referencia, Descricao, "
                "Quantidade, ValorVenda, ValorDesconto, ValorVendaLiquida, AliquotaICMS, AliquotaIPI, AliquotaISS) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                valores));
            !r.ok())
            return r;
    }
    return Resultado::sucesso();
}

// The company heading: the operational unit's party and commercial address.
Resultado legendasEmpresa(Database& banco, qint64 unidade, DocumentoTransacao& d)
{
    Registro empresa;
    // Three reads run in turn; any failure returns before a label is set, but an empty result only
    // leaves its labels blank.
    if (Resultado r = ler(banco,
                          SqlStatement("SELECT a.Nome, a.CpfCnpj, a.Email, a.HomePage, a.IeRg, a.NomeFantasia "
                                       "FROM Pessoa a WHERE a.PessoaID = ?",
                                       {unidade}),
                          empresa);
        !r.ok())
        return r;
    Registro endereco;
    if (Resultado r = ler(
            banco,
            SqlStatement("SELECT a.Logradouro, a.Numero, a.Complemento, a.Cep, a.BairroID, a.Telefone1, "
                         "b.Descricao AS DescricaoBairro, c.Descricao AS DescricaoCidade, c.PrefixoDDD, d.UF, "
                         "e.Descricao AS DescricaoPais FROM PessoaEndereco a, Bairro b, Cidade c, Estado d, Pais e "
                         "WHERE a.BairroID = b.BairroID AND b.CidadeID = c.CidadeID AND c.EstadoID = d.EstadoID "
                         "AND d.PaisID = e.PaisID AND a.PessoaID = ? AND a.TipoEnderecoID = 2",
                         {unidade}),
            endereco);
        !r.ok())
        return r;
    Registro configuracao;
    if (Resultado r = ler(banco, SqlStatement("SELECT CaminhoLogotipo FROM Configuracao WHERE ClienteID = ?", {unidade}),
                          configuracao);
        !r.ok())
        return r;
    // Kept as configured: file names on this system tell upper from lower case.
    d.caminhoLogotipo = configuracao.texto("CaminhoLogotipo");

    QHash<QString, QString>& l = d.legendas;
    l["lblRazao"] = empresa.texto("Nome");
    // The trade name is shown only when no logo path is configured.
    l["lblFantasia"] = d.caminhoLogotipo.isEmpty() ? empresa.texto("NomeFantasia") : QString();
    QString rua = endereco.texto("Logradouro");
    // Without an address row of TipoEnderecoID 2, lblBairro and lblFones are not set and
    // lblEndereco holds only an empty Logradouro; with one, "Rua A", "10" and "sala 2" give "Rua
    // A, 10 - sala 2".
    if (!endereco.valores.isEmpty()) {
        rua += QStringLiteral(", ") + endereco.texto("Numero");
        if (!endereco.texto("Complemento").isEmpty())
            rua += QStringLiteral(" - ") + endereco.texto("Complemento");
        l["lblBairro"] = endereco.texto("DescricaoBairro") + QStringLiteral(" - ") + endereco.texto("DescricaoCidade")
                         + QStringLiteral(" - ") + endereco.texto("UF") + QStringLiteral(" - ")
                         + endereco.texto("DescricaoPais") + QStringLiteral(" - CEP: ")
                         + gfFormatarCEP(endereco.texto("Cep"));
        l["lblFones"] = QStringLiteral("Fones: ") + telefoneComDDD(endereco.texto("PrefixoDDD"), endereco.texto("Telefone1"));
    }
    l["lblEndereco"] = rua;
    l["lblCnpj"] = QStringLiteral("CNPJ: ") + gfFormatarCPFCNPJ(empresa.texto("CpfCnpj"), 2);
    l["lblIe"] = QStringLiteral("I.E.: ") + empresa.texto("IeRg");
    l["lblEmail"] = empresa.texto("Email");
    l["lblSite"] = empresa.texto("HomePage");
    return Resultado::sucesso();
}

// The client, the delivery address and the transaction's own data.
Resultado legendasTransacao(Database& banco, const Transacao& t, const QString& legendaJanela, DocumentoTransacao& d)
{
    const CabecalhoTransacao& c = t.cabecalho;
    Registro cliente, natureza, condicao, vendedor, custo, bairro, formato;
    // Each lookup reads by one id from the header; a missing row leaves its Registro empty and its
    // labels blank rather than failing.
    const QList<std::pair<SqlStatement, Registro*>> leituras{
        {SqlStatement("SELECT Codigo, Nome, CpfCnpj, TipoPessoaID FROM Pessoa WHERE PessoaID = ?", {c.pessoa}), &cliente},
        {SqlStatement("SELECT Codigo, Descricao FROM Natureza WHERE NaturezaID = ?", {c.natureza}), &natureza},
        {SqlStatement("SELECT Descricao FROM CondicaoPagamento WHERE CondicaoPagamentoID = ?", {c.condicaoPagamento}),
         &condicao},
        {SqlStatement("SELECT Nome FROM Pessoa WHERE PessoaID = ?", {c.vendedor}), &vendedor},
        {SqlStatement("SELECT Descricao FROM CentroCusto WHERE CentroCustoID = ?", {c.centroCusto}), &custo},
        {SqlStatement("SELECT b.Descricao, c.PrefixoDDD, d.UF FROM Bairro b, Cidade c, Estado d "
                      "WHERE b.CidadeID = c.CidadeID AND c.EstadoID = d.EstadoID AND b.BairroID = ?",
                      {c.bairro}),
         &bairro},
        {SqlStatement("SELECT FormatacaoNumeroNota FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = ?",
                      {c.unidade}),
         &formato},
    };
    for (const auto& [consulta, registro] : leituras)
        if (Resultado r = ler(banco, consulta, *registro); !r.ok())
            return r;

    QHash<QString, QString>& l = d.legendas;
    // The transaction id is padded to six digits, so 42 shows as "000042".
    l["lblNumeroOrcamento"] = QStringLiteral("Relatório de ") + legendaJanela + QStringLiteral(" - ")
                              + QStringLiteral("%1").arg(c.id, 6, 10, QLatin1Char('0'));
    const QString codigo = cliente.texto("Codigo");
    // A client with a code shows it through the mask "0###" before the name; without a code only
    // the name is shown.
    l["lblCliente"] = codigo.isEmpty() ? cliente.texto("Nome")
                                       : formatarNumeroMascara(codigo, QStringLiteral("0###")) + QStringLiteral(" - ")
                                             + cliente.texto("Nome");
    l["lblEnderecoCliente"] = c.logradouro.trimmed() + QStringLiteral(", ") + c.numero.trimmed() + QLatin1Char(' ')
                              + c.complemento.trimmed() + QLatin1Char(' ') + gfFormatarCEP(c.cep);
    l["lblCidadeCliente"] = bairro.texto("Descricao") + QLatin1Char('/') + bairro.texto("UF");
    l["lblFoneCliente"] = telefoneComDDD(bairro.texto("PrefixoDDD"), c.telefone1);
    l["lblEmailCliente"] = QStringLiteral("CNPJ/CPF: ")
                           + gfFormatarCPFCNPJ(cliente.texto("CpfCnpj"), int(cliente.inteiro("TipoPessoaID")));
    l["lblPedido"] = QStringLiteral("Pedido N.º ") + c.numeroPedido.trimmed();
    // The transaction's own note number comes before the manual one; with neither, five spaces
    // keep the field's place.
    const QString nota = !t.numeroNota.trimmed().isEmpty() ? t.numeroNota.trimmed() : c.numeroNotaManual.trimmed();
    l["lblNota"] = QStringLiteral("Nota Fiscal N.º ")
                   + (nota.isEmpty() ? QStringLiteral("     ")
                                     : formatarNumeroMascara(nota, formato.texto("FormatacaoNumeroNota")));
    l["lblNatureza"] = QStringLiteral("Natureza de Operação: ") + natureza.texto("Codigo") + QStringLiteral(" - ")
                       + natureza.texto("Descricao");
    l["lblCondPagto"] = QStringLiteral("Cond.Pagto.: ") + condicao.texto("Descricao");
    QStringList vencimentos;
    // One "dd/MM/yyyy - value" entry per instalment, joined by " | ".
    for (const Parcela& p : t.parcelas)
        vencimentos << p.vencimento.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") + dinheiro(p.valor);
    l["lblVencimento"] = QStringLiteral(" Vencimento: ") + vencimentos.join(QStringLiteral(" | "));
    l["lblVendedor"] = QStringLiteral("Vendedor: ") + vendedor.texto("Nome");
    l["lblDataPrevia"] = QStringLiteral("Data: ") + c.data.toString(QStringLiteral("dd/MM/yyyy"));
    l["lblCentroCusto"] = custo.texto("Descricao");
    // An observation that is only "." is shown as blank.
    l["lblObservacao"] = c.outrasInformacoes.trimmed() == QStringLiteral(".") ? QString() : c.outrasInformacoes;

    const TotaisCabecalho& totais = c.totais;
    l["lblTotalTransacao"] = QStringLiteral("Total Transação: ") + dinheiro(totais.transacao);
    l["lblIPI"] = QStringLiteral("IPI: ") + dinheiro(totais.ipi);
    // ICMS is a Quantidade, so it is brought to two places before formatting, unlike the money
    // totals around it.
    l["lblICMS"] = QStringLiteral("ICMS: ") + totais.icms.comCasas(2).formatar();
    l["lblIRRF"] = QStringLiteral("IRRF: ") + dinheiro(totais.irrfRetido);
    l["lblISSRetido"] = QStringLiteral("ISS Retido: ") + dinheiro(totais.issRetido);
    l["lblPis"] = QStringLiteral("Pis, Cofins e CSSL: ") + dinheiro(totais.pisRetido);
    l["lblInss"] = QStringLiteral("INSS Retido: ") + dinheiro(totais.inssRetido);
    l["lblTotalVenda"] = dinheiro(totais.produtos + totais.servicos);
    // The label named lblTotalServico carries the item discount from descontoDoDocumento.
    l["lblTotalServico"] = dinheiro(descontoDoDocumento(t.itens));
    l["lblIPIResumo"] = dinheiro(totais.ipi);
    l["lblFrete"] = dinheiro(c.valorFrete);
    l["lblICMSST"] = dinheiro(totais.substituicao);
    l["lblValorTransacao"] = dinheiro(totais.transacao);
    return Resultado::sucesso();
}

} // namespace

QVariant DocumentoTransacao::valor(int linha, const QString& coluna) const
{
    // An unknown column, or a row below zero or past the end, gives an invalid QVariant.
    const int i = colunas.indexOf(coluna);
    return i < 0 || linha < 0 || linha >= linhas.size() ? QVariant() : linhas.at(linha).value(i);
}

Resultado gerarDocumentoTransacao(const ContextoOperacao& contexto, qint64 transacao, const QString& legendaJanela,
                                  DocumentoTransacao& documento)
{
    // Built in a local copy so a failed write leaves the caller's document untouched.
    DocumentoTransacao feito;
    const Resultado r = gravarDocumento(contexto, [&](Escrita& e) {
        // Cleared at each run of the callback so nothing from an earlier run stays.
        feito = DocumentoTransacao{};
        Database& banco = e.banco();
        const Lido<std::optional<Transacao>> lida = lerTransacao(banco, transacao);
        if (!lida)
            return lida.resultado();
        // A missing transaction is refused with its own message rather than reported as a read
        // failure.
        if (!lida->has_value())
            return Resultado::recusado(QString(), mensagemTransacaoInexistente(transacao));
        const Transacao& t = **lida;
        QHash<qint64, std::pair<QString, QString>> itens, servicos;
        if (Resultado r = lerCodigos(banco,
                                     QStringLiteral("SELECT b.ProdutoID, b.Codigo, b.Descricao FROM TransacaoProduto a, "
                                                    "Produto b WHERE a.ProdutoID = b.ProdutoID AND a.TransacaoID = ?"),
                                     transacao, itens);
            !r.ok())
            return r;
        if (Resultado r = lerCodigos(banco,
                                     QStringLiteral("SELECT b.ServicoID, b.Codigo, b.Descricao FROM TransacaoServico a, "
                                                    "Servico b WHERE a.ServicoID = b.ServicoID AND a.TransacaoID = ?"),
                                     transacao, servicos);
            !r.ok())
            return r;
        const QList<LinhaTrabalho> linhas = linhasDoDocumento(t, itens, servicos);
        // The rows are written before the labels are read, and the table kept in memory is the
        // same list that was written.
        if (Resultado r = gravarLinhas(e, transacao, linhas); !r.ok())
            return r;
        feito.colunas = kColunas;
        for (const LinhaTrabalho& linha : linhas)
            feito.linhas.append(linha.valores());
        if (Resultado r = legendasEmpresa(banco, t.cabecalho.unidade, feito); !r.ok())
            return r;
        return legendasTransacao(banco, t, legendaJanela, feito);
    });
    // Only a fully successful result copies the built document to the caller.
    if (r.ok())
        documento = feito;
    return r;
}

} // namespace tarvelune::transacoes
