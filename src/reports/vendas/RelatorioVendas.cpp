#include "reports/vendas/RelatorioVendas.h"

#include "common/format/Documents.h"
#include "common/sql/NullValues.h"
#include "common/sql/Paginacao.h"
#include "common/sql/SomaExata.h"
#include "platform/db/Database.h"
#include "platform/printing/report/QueryReportSource.h"

#include <limits>

namespace tarvelune::relatorios {

namespace {

// The selected transactions with what the document needs, read by position
// (in this order; %1: the note number the report shows).
enum Coluna {
    cTransacao, cData, cPedido, cNota, cNome, cCpfCnpj, cIeRg, cTipoPessoa, cCondicao, cProdutos, cICMS, cIPI,
    cTotal, cST, cServicos, cISS, cINSS, cPIS, cIRRF, cFrete, cSeguro, cOutras
};
const char* const kColunasLidas =
    "SELECT b.TransacaoID, b.Data, b.NumeroPedido, %1 AS NumeroNota, a.Nome, a.CpfCnpj, a.IeRg, a.TipoPessoaID, "
    "c.Descricao AS Condicao, b.ValorTotalProdutos, b.ValorTotalICMS, b.ValorTotalIPI, b.ValorTotalTransacao, "
    "b.TotalICMSSubst, b.ValorTotalServicos, b.ValorTotalISSRetido, b.ValorTotalINSSRetido, b.ValorTotalPISRetido, "
    "b.ValorTotalIRRFRetido, b.ValorFrete, b.ValorSeguro, b.ValorOutrasDespesas ";

// The transactions with their condition and their first note. The first
// notes of the period's transactions are found once for the whole reading (a
// join, not a query for every row read).
SqlStatement origem(const FiltroVendas& f)
{
    SqlStatement s(QStringLiteral("FROM Pessoa a, Transacao b "
                                  "LEFT JOIN CondicaoPagamento c ON c.CondicaoPagamentoID = b.CondicaoPagamentoID "
                                  "LEFT JOIN (SELECT x.TransacaoID, MIN(x.NotaFiscalID) AS NotaFiscalID "
                                  "FROM NotaFiscal x, Transacao y WHERE y.TransacaoID = x.TransacaoID"));
    if (f.inicial.isValid())
        s.append(QStringLiteral(" AND y.Data >= ?"), {f.inicial});
    if (f.final.isValid())
        s.append(QStringLiteral(" AND y.Data < ?"), {f.final.addDays(1)});
    s.append(QStringLiteral(" GROUP BY x.TransacaoID) p ON p.TransacaoID = b.TransacaoID "
                            "LEFT JOIN NotaFiscal n ON n.NotaFiscalID = p.NotaFiscalID "));
    return s;
}


// What the document shows, column by column.
enum class Campo {
    Transacao, Data, Pedido, Nota, Nome, CpfCnpj, IeRg, Condicao, SemIPI, IPI, ICMS, TotalNota, ST, Desconto,
    Servicos, ISS, INSS, PIS, IRRF
};
struct ColunaDocumento {
    const char* nome;
    Campo campo;
};

// rptSaida's, rptServ's and rptVeSer's columns, in their order.
const QList<ColunaDocumento> kDocumentoVendas{
    {"TransacaoID", Campo::Transacao}, {"Data", Campo::Data},           {"NumeroPedido", Campo::Pedido},
    {"NumeroNota", Campo::Nota},       {"NomePessoa", Campo::Nome},     {"CpfCnpj", Campo::CpfCnpj},
    {"IeRg", Campo::IeRg},             {"CondicaoPagamento", Campo::Condicao}, {"ValorSemIPI", Campo::SemIPI},
    {"ValorDoIPI", Campo::IPI},        {"ValorDoICMS", Campo::ICMS},    {"ValorTotalDaNota", Campo::TotalNota},
    {"DescontoVenda", Campo::Desconto}, {"ValorDoICMSSubst", Campo::ST}};
const QList<ColunaDocumento> kDocumentoServicos{
    {"TransacaoID", Campo::Transacao}, {"Data", Campo::Data},          {"NumeroNota", Campo::Nota},
    {"NomePessoa", Campo::Nome},       {"CondicaoPagamento", Campo::Condicao}, {"ValorTotalServico", Campo::Servicos},
    {"ValorDoISS", Campo::ISS},        {"ValorDoINSS", Campo::INSS},   {"ValorDoPis", Campo::PIS},
    {"ValorDoIRRF", Campo::IRRF},      {"ValorTotalDaNota", Campo::TotalNota}};
const QList<ColunaDocumento> kDocumentoVendasServicos{
    {"TransacaoID", Campo::Transacao}, {"Data", Campo::Data},           {"NumeroNota", Campo::Nota},
    {"NomePessoa", Campo::Nome},       {"CpfCnpj", Campo::CpfCnpj},     {"IeRg", Campo::IeRg},
    {"CondicaoPagamento", Campo::Condicao}, {"ValorSemIPI", Campo::SemIPI}, {"ValorDoIPI", Campo::IPI},
    {"ValorDoICMS", Campo::ICMS},      {"DescontoVenda", Campo::Desconto}, {"ValorTotalServico", Campo::Servicos},
    {"ValorDoISS", Campo::ISS},        {"ValorDoINSS", Campo::INSS},    {"ValorDoPis", Campo::PIS},
    {"ValorDoIRRF", Campo::IRRF},      {"ValorTotalDaNota", Campo::TotalNota}};

const QList<ColunaDocumento>& colunasDocumento(TipoRelatorioVendas tipo)
{
    switch (tipo) {
    case TipoRelatorioVendas::Prestacoes: return kDocumentoServicos;
    case TipoRelatorioVendas::VendasPrestacoes: return kDocumentoVendasServicos;
    case TipoRelatorioVendas::Vendas:
    case TipoRelatorioVendas::OutrasSaidas: break;
    }
    return kDocumentoVendas;
}

// The sales and other exits show the order number and the number typed by
// hand; the services and the combined report do not.
bool completa(TipoRelatorioVendas tipo)
{
    return tipo == TipoRelatorioVendas::Vendas || tipo == TipoRelatorioVendas::OutrasSaidas;
}

// The number the report shows: a third party's note, else (sales and other
// exits) the number typed by hand, else the number of the transaction's first
// note; Null when there is none. The statements read, order and filter on it.
QString numeroNota(TipoRelatorioVendas tipo)
{
    return QStringLiteral("CASE WHEN COALESCE(b.NotaFiscalTerceiro, 0) <> 0 THEN NULLIF(TRIM(b.NumeroNotaFiscalTerceiro), '') %1"
                          "ELSE NULLIF(TRIM(n.NumeroNota), '') END")
        .arg(completa(tipo) ? QStringLiteral("WHEN NULLIF(TRIM(b.NumeroNotaManual), '') IS NOT NULL "
                                             "THEN TRIM(b.NumeroNotaManual) ")
                            : QString());
}

// WHERE of the selection, common to the three reports (each transaction
// once); with "Imprimir Somente Notas Fiscais", only those with a number.
// The direction, kind and unit hold for most transactions: the unary plus
// keeps an engine from reading by their indexes, so that it reads by the
// date's (the period, in the report's order), both when it counts and when it
// reads the rows, and the first rows come at once instead of after a sort of
// them all.
SqlStatement condicoes(const ContextoOperacao& contexto, const FiltroVendas& f)
{
    SqlStatement s(QStringLiteral("WHERE a.PessoaID = b.PessoaID AND +b.SensoID = 2 AND +b.TipoTransacaoID = ? "
                                  "AND +b.UnidadeOperacionalID = ?"),
                   {int(f.tipo), contexto.unidade});
    if (f.cliente > 0)
        s.append(QStringLiteral(" AND b.PessoaID = ?"), {f.cliente});
    if (f.vendedor > 0)
        s.append(QStringLiteral(" AND b.VendedorID = ?"), {f.vendedor});
    if (f.inicial.isValid())
        s.append(QStringLiteral(" AND b.Data >= ?"), {f.inicial});
    if (f.final.isValid())
        s.append(QStringLiteral(" AND b.Data < ?"), {f.final.addDays(1)});
    if (f.valorInicial && !f.valorInicial->isZero())
        s.append(QStringLiteral(" AND b.ValorTotalTransacao >= ?"), {f.valorInicial->paraVariant()});
    if (f.valorFinal && !f.valorFinal->isZero())
        s.append(QStringLiteral(" AND b.ValorTotalTransacao <= ?"), {f.valorFinal->paraVariant()});
    if (f.centroCusto > 0)
        s.append(QStringLiteral(" AND b.CentroCustoID = ?"), {f.centroCusto});
    if (f.bairro > 0)
        s.append(QStringLiteral(" AND b.BairroID = ?"), {f.bairro});
    else if (f.cidade > 0)
        s.append(QStringLiteral(" AND b.BairroID IN (SELECT x.BairroID FROM Bairro x WHERE x.CidadeID = ?)"), {f.cidade});
    else if (f.estado > 0)
        s.append(QStringLiteral(" AND b.BairroID IN (SELECT x.BairroID FROM Bairro x, Cidade y "
                                "WHERE x.CidadeID = y.CidadeID AND y.EstadoID = ?)"),
                 {f.estado});
    if (f.somenteNotas)
        s.append(QStringLiteral(" AND %1 <> ''").arg(numeroNota(f.tipo)));
    return s;
}

QString ordem(const FiltroVendas& f)
{
    switch (f.ordem) {
    case OrdemVendas::Data: return QStringLiteral(" ORDER BY b.Data, b.TransacaoID");
    case OrdemVendas::NotaFiscal:
        // Transactions without a note first, on every engine.
        return QStringLiteral(" ORDER BY COALESCE(%1, ''), b.TransacaoID").arg(numeroNota(f.tipo));
    case OrdemVendas::Transacao: break;
    }
    return QStringLiteral(" ORDER BY b.TransacaoID");
}

QVariant texto(const QVariant& valor)
{
    return textoOuNulo(gfNuloTexto(valor).trimmed());
}

QVariant valor(const QVariant& coluna)
{
    return Dinheiro::deVariant(coluna).paraVariant();
}

// What the transaction's items lost against their list prices: everything
// its total adds up, less the total.
Dinheiro desconto(const Rows& r)
{
    Dinheiro soma;
    for (const Coluna c : {cProdutos, cIPI, cST, cFrete, cSeguro, cOutras, cServicos})
        soma += Dinheiro::deVariant(r.value(c));
    return soma - Dinheiro::deVariant(r.value(cTotal));
}

QVariant valorDoCampo(const Rows& r, Campo campo)
{
    switch (campo) {
    case Campo::Transacao: return r.value(cTransacao);
    case Campo::Data: {
        const QDate dia = gfNuloData(r.value(cData));
        return dia.isValid() ? QVariant(dia) : nuloDe(QMetaType::QDate);
    }
    case Campo::Pedido: return texto(r.value(cPedido));
    case Campo::Nota: return texto(r.value(cNota));
    case Campo::Nome: return texto(r.value(cNome));
    case Campo::CpfCnpj:
        return textoOuNulo(
            gfFormatarCPFCNPJ(gfNuloTexto(r.value(cCpfCnpj)).trimmed(), int(gfNuloInteiro(r.value(cTipoPessoa)))));
    case Campo::IeRg: return texto(r.value(cIeRg));
    case Campo::Condicao: return texto(r.value(cCondicao));
    case Campo::SemIPI: return valor(r.value(cProdutos));
    case Campo::IPI: return valor(r.value(cIPI));
    case Campo::ICMS: return valor(r.value(cICMS));
    case Campo::TotalNota: return valor(r.value(cTotal));
    case Campo::ST: return valor(r.value(cST));
    case Campo::Desconto: return desconto(r).paraVariant();
    case Campo::Servicos: return valor(r.value(cServicos));
    case Campo::ISS: return valor(r.value(cISS));
    case Campo::INSS: return valor(r.value(cINSS));
    case Campo::PIS: return valor(r.value(cPIS));
    case Campo::IRRF: return valor(r.value(cIRRF));
    }
    return {};
}

// The stored columns an amount of the document is made of, each with its
// sign: the discount is what its parts add up to less the total.
QList<std::pair<const char*, int>> partesDoValor(Campo campo)
{
    switch (campo) {
    case Campo::SemIPI: return {{"b.ValorTotalProdutos", 1}};
    case Campo::IPI: return {{"b.ValorTotalIPI", 1}};
    case Campo::ICMS: return {{"b.ValorTotalICMS", 1}};
    case Campo::TotalNota: return {{"b.ValorTotalTransacao", 1}};
    case Campo::ST: return {{"b.TotalICMSSubst", 1}};
    case Campo::Servicos: return {{"b.ValorTotalServicos", 1}};
    case Campo::ISS: return {{"b.ValorTotalISSRetido", 1}};
    case Campo::INSS: return {{"b.ValorTotalINSSRetido", 1}};
    case Campo::PIS: return {{"b.ValorTotalPISRetido", 1}};
    case Campo::IRRF: return {{"b.ValorTotalIRRFRetido", 1}};
    case Campo::Desconto:
        return {{"b.ValorTotalProdutos", 1}, {"b.ValorTotalIPI", 1}, {"b.TotalICMSSubst", 1}, {"b.ValorFrete", 1},
                {"b.ValorSeguro", 1}, {"b.ValorOutrasDespesas", 1}, {"b.ValorTotalServicos", 1},
                {"b.ValorTotalTransacao", -1}};
    default: return {};
    }
}

// A stored amount the engine rounds to the centavo as the program reads it:
// Null, or a number well inside the amounts a save writes whose hundredfold
// lies well away from a half (what the program stores, the double nearest to
// its centavos / 100, always does). A value written otherwise (a third
// decimal, a text, beyond the limits) leaves the sums to the rows.
QString valorRegular(const QString& coluna)
{
    return QStringLiteral("(ABS(%1) < 1000000000000 AND ABS(%1 * 100 - ROUND(%1 * 100)) < 0.25)").arg(coluna);
}

// The sum of a column in centavos, and a sign of any row not regular: on
// SQLite a half added for it turns the sum of whole numbers into a real (one
// expression per column); elsewhere a count of them beside the sum.
QString somaRegular(const QString& coluna, Dialect motor)
{
    if (motor == Dialect::Sqlite)
        return QStringLiteral("SUM(CASE WHEN typeof(%1) IN ('integer', 'real') AND %2 THEN CAST(ROUND(%1 * 100) AS "
                              "INTEGER) WHEN %1 IS NULL THEN 0 ELSE 0.5 END)")
            .arg(coluna, valorRegular(coluna));
    return somaDinheiroSQL(coluna, motor) + QStringLiteral(", SUM(CASE WHEN %1 IS NULL OR %2 THEN 0 ELSE 1 END)")
                                                .arg(coluna, valorRegular(coluna));
}

// The document's sums of every selected row, added up by the engine in one
// statement over the same selection (`selecao`: its FROM and WHERE), in
// centavos: exactly the sums of the amounts the rows show, or no value when
// a row holds a value the engine would round otherwise, the selection no
// longer has the rows counted (`linhas`), or the engine is not one whose
// rounding is known.
std::optional<std::vector<qint64>> somasNoMotor(Database& banco, const SqlStatement& selecao, qint64 linhas,
                                                const QList<Campo>& campos,
                                                const std::vector<ReportSource::ColumnSum>& somas)
{
    const Dialect motor = banco.engine();
    if (motor != Dialect::Sqlite && motor != Dialect::PostgreSql)
        return std::nullopt;
    QStringList colunas;
    for (const ReportSource::ColumnSum& soma : somas) {
        if (soma.decimals != 2 || soma.column < 0 || soma.column >= campos.size())
            return std::nullopt;
        const auto partes = partesDoValor(campos[soma.column]);
        if (partes.isEmpty())
            return std::nullopt;
        for (const auto& [coluna, sinal] : partes) {
            if (!colunas.contains(QLatin1String(coluna)))
                colunas << QString::fromLatin1(coluna);
        }
    }
    QStringList somasSql;
    for (const QString& coluna : colunas)
        somasSql << somaRegular(coluna, motor);
    SqlStatement consulta(QStringLiteral("SELECT COUNT(*), %1 ").arg(somasSql.join(QStringLiteral(", "))));
    consulta.append(selecao.text, selecao.values);
    Rows lidas = banco.query(consulta);
    if (!lidas.ok() || !lidas.next() || gfNuloInteiro(lidas.value(0)) != linhas)
        return std::nullopt;
    const int porSoma = motor == Dialect::Sqlite ? 1 : 2;
    QList<qint64> porColuna;
    for (int i = 0; i < colunas.size(); ++i) {
        const QVariant valor = lidas.value(1 + i * porSoma);
        const bool irregular = motor == Dialect::Sqlite ? !valor.isNull() && valor.typeId() != QMetaType::LongLong
                                                        : gfNuloInteiro(lidas.value(2 + i * porSoma)) != 0;
        if (irregular)
            return std::nullopt;
        const Lido<Dinheiro> soma = somaDinheiroLida(valor);
        if (!soma)
            return std::nullopt;
        porColuna << soma->centavos();
    }
    std::vector<qint64> resultado;
    for (const ReportSource::ColumnSum& soma : somas) {
        Dinheiro total;
        for (const auto& [coluna, sinal] : partesDoValor(campos[soma.column])) {
            const Dinheiro parte = Dinheiro::deCentavos(porColuna[colunas.indexOf(QLatin1String(coluna))]);
            total = sinal > 0 ? total + parte : total - parte;
        }
        resultado.push_back(total.centavos());
    }
    return resultado;
}

QString textoFiltro(const QString& nomeCliente, bool umCliente, const FiltroVendas& f, const TextosFaixa& faixa)
{
    const QString formato = QStringLiteral("dd/MM/yyyy");
    return QStringLiteral("Filtro: ")
           + (umCliente ? QStringLiteral(" Cliente: ") + nomeCliente : QStringLiteral(" Todos os Clientes, "))
           + QStringLiteral(" datas entre: ") + f.inicial.toString(formato) + QStringLiteral(" e ")
           + f.final.toString(formato) + QStringLiteral(",") + QStringLiteral(" valores entre: ")
           + QStringLiteral("R$ ") + faixa.inicial + QStringLiteral(" e R$ ") + faixa.final + QStringLiteral(".");
}

} // namespace

QString nomeDocumentoVendas(TipoRelatorioVendas tipo)
{
    switch (tipo) {
    case TipoRelatorioVendas::Prestacoes: return QStringLiteral("rptServ");
    case TipoRelatorioVendas::VendasPrestacoes: return QStringLiteral("rptVeSer");
    case TipoRelatorioVendas::Vendas:
    case TipoRelatorioVendas::OutrasSaidas: break;
    }
    return QStringLiteral("rptSaida");
}

SqlStatement consultaVendas(const ContextoOperacao& contexto, const FiltroVendas& filtro)
{
    SqlStatement s(QString::fromLatin1(kColunasLidas).arg(numeroNota(filtro.tipo)));
    const SqlStatement de = origem(filtro);
    s.append(de.text, de.values);
    const SqlStatement onde = condicoes(contexto, filtro);
    s.append(onde.text, onde.values);
    s.append(ordem(filtro));
    return s;
}

Geracao gerarRelatorioVendas(const ContextoOperacao& contexto, const FiltroVendas& filtro, const TextosFaixa& faixa)
{
    Geracao g;
    Database& banco = contexto.conexao();
    // The count goes without the joins of the note and the condition (at
    // most one row each) unless the note's number selects, and reads the
    // selection as the ordered query does.
    SqlStatement selecao = filtro.somenteNotas ? origem(filtro) : SqlStatement(QStringLiteral("FROM Pessoa a, Transacao b "));
    const SqlStatement onde = condicoes(contexto, filtro);
    selecao.append(onde.text, onde.values);
    SqlStatement contagem(QStringLiteral("SELECT COUNT(*) "));
    contagem.append(selecao.text, selecao.values);
    Rows contadas = banco.query(contagem);
    if (!contadas.ok() || !contadas.next()) {
        g.resultado = falhaLeitura(contadas.error());
        return g;
    }
    g.quantidade = int(gfNuloInteiro(contadas.value(0)));
    contadas = Rows();

    g.filtro = QStringLiteral("Filtro: ");
    if (g.quantidade > 0) {
        QString cliente;
        if (filtro.cliente > 0) {
            Rows nome = banco.query(SqlStatement(QStringLiteral("SELECT Nome FROM Pessoa WHERE PessoaID = ?"),
                                                 {filtro.cliente}));
            if (!nome.ok()) {
                g.resultado = falhaLeitura(nome.error());
                return g;
            }
            if (nome.next())
                cliente = gfNuloTexto(nome.value(0)).trimmed();
        }
        g.filtro = textoFiltro(cliente, filtro.cliente > 0, filtro, faixa);
    }

    QStringList nomes;
    QList<Campo> campos;
    for (const ColunaDocumento& c : colunasDocumento(filtro.tipo)) {
        nomes << QString::fromLatin1(c.nome);
        campos << c.campo;
    }
    const SqlStatement leitura = consultaVendas(contexto, filtro);
    auto fonte = std::make_shared<QueryReportSource>(banco, leitura, nomes, [campos](const Rows& r) {
        QVariantList linha;
        linha.reserve(campos.size());
        for (const Campo campo : campos)
            linha << valorDoCampo(r, campo);
        return linha;
    });
    fonte->setKnownRowCount(g.quantidade);
    // Every row read is shown: the engine may add up the sums of them all,
    // and pass over the rows before a page asked for out of turn.
    const qint64 linhas = g.quantidade;
    fonte->setSums([&banco, selecao, linhas, campos](const std::vector<ReportSource::ColumnSum>& somas) {
        return somasNoMotor(banco, selecao, linhas, campos, somas);
    });
    fonte->setFromRow([&banco, leitura](qint64 primeira) {
        return comPagina(leitura, banco.engine(), std::numeric_limits<qint64>::max(), primeira);
    });
    g.fonte = std::move(fonte);
    return g;
}

QString textoVendedor(const QString& cpfCnpj, const QString& nome)
{
    if (nome.trimmed().isEmpty())
        return QStringLiteral("Vendedor: Todos os Vendedores");
    return QStringLiteral("Vendedor: CNPJ/CPF ") + cpfCnpj.trimmed() + QStringLiteral(" - ") + nome.trimmed();
}

QString textoCentroCusto(const QString& codigo)
{
    return codigo.trimmed().isEmpty() ? QStringLiteral("Centro de Custo: Todos")
                                      : QStringLiteral("Centro de Custo: ") + codigo.trimmed();
}

QString textoLocalidade(const QString& estado, const QString& cidade, const QString& bairro)
{
    QString texto = QStringLiteral("Filtro: ");
    if (!estado.trimmed().isEmpty())
        texto += QStringLiteral("Estado: ") + estado.trimmed();
    if (!cidade.trimmed().isEmpty())
        texto += QStringLiteral(", Cidade: ") + cidade.trimmed();
    if (!bairro.trimmed().isEmpty())
        texto += QStringLiteral(", Bairro: ") + bairro.trimmed();
    return texto;
}

} // namespace tarvelune::relatorios
