#include "reports/vendas/RelatorioVendas.h"

#include "common/format/Documents.h"
#include "common/sql/NullValues.h"
#include "common/sql/Paginacao.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"
#include "platform/printing/report/QueryReportSource.h"

#include <limits>

namespace tarvelune::relatorios {

namespace {

// Transactions read per statement while the rows are written: the reading
// never stays open across the writes, which some engines do not allow on one
// connection, and never holds more than this many. Each reading finds the
// first note of every transaction anew (NotaFiscal has no index on its
// transaction), so a block is large.
constexpr int kTransacoesPorLeitura = 10000;

const QStringList kColunasVenda{QStringLiteral("TransacaoID"),      QStringLiteral("Data"),
                                QStringLiteral("NumeroPedido"),     QStringLiteral("NumeroNota"),
                                QStringLiteral("NomePessoa"),       QStringLiteral("CpfCnpj"),
                                QStringLiteral("IeRg"),             QStringLiteral("CondicaoPagamento"),
                                QStringLiteral("ValorSemIPI"),      QStringLiteral("ValorDoIPI"),
                                QStringLiteral("ValorDoICMS"),      QStringLiteral("ValorTotalDaNota"),
                                QStringLiteral("ValorDoICMSSubst")};
const QStringList kColunasServico{QStringLiteral("TransacaoID"),       QStringLiteral("Data"),
                                  QStringLiteral("NumeroNota"),        QStringLiteral("NomePessoa"),
                                  QStringLiteral("CondicaoPagamento"), QStringLiteral("ValorTotalServico"),
                                  QStringLiteral("ValorDoISS"),        QStringLiteral("ValorDoINSS"),
                                  QStringLiteral("ValorDoPis"),        QStringLiteral("ValorDoIRRF"),
                                  QStringLiteral("ValorTotalDaNota")};

// The selected transactions with what the rows need, read by position (in
// this order); the note of the transaction is its first NotaFiscal row.
enum Coluna {
    cTransacao, cData, cPedido, cTerceiro, cNumeroTerceiro, cManual, cNota, cNome, cCpfCnpj, cIeRg, cTipoPessoa,
    cCondicao, cProdutos, cICMS, cIPI, cTotal, cST, cServicos, cISS, cINSS, cPIS, cIRRF
};
const char* const kSelecao =
    "SELECT b.TransacaoID, b.Data, b.NumeroPedido, b.NotaFiscalTerceiro, b.NumeroNotaFiscalTerceiro, "
    "b.NumeroNotaManual, n.NumeroNota, a.Nome, a.CpfCnpj, a.IeRg, a.TipoPessoaID, c.Descricao AS Condicao, "
    "b.ValorTotalProdutos, b.ValorTotalICMS, b.ValorTotalIPI, b.ValorTotalTransacao, b.TotalICMSSubst, "
    "b.ValorTotalServicos, b.ValorTotalISSRetido, b.ValorTotalINSSRetido, b.ValorTotalPISRetido, "
    "b.ValorTotalIRRFRetido "
    "FROM Pessoa a, Transacao b "
    "LEFT JOIN CondicaoPagamento c ON c.CondicaoPagamentoID = b.CondicaoPagamentoID "
    "LEFT JOIN (SELECT TransacaoID, MIN(NotaFiscalID) AS PrimeiraNota FROM NotaFiscal GROUP BY TransacaoID) p "
    "ON p.TransacaoID = b.TransacaoID "
    "LEFT JOIN NotaFiscal n ON n.NotaFiscalID = p.PrimeiraNota ";

// WHERE of the selection, common to the three reports (each transaction once).
SqlStatement condicoes(const ContextoOperacao& contexto, const FiltroVendas& f)
{
    SqlStatement s(QStringLiteral("WHERE a.PessoaID = b.PessoaID AND b.SensoID = 2 AND b.TipoTransacaoID = ? "
                                  "AND b.UnidadeOperacionalID = ?"),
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
    return s;
}

QVariant texto(const QVariant& valor)
{
    return textoOuNulo(gfNuloTexto(valor).trimmed());
}

QVariant data(const QVariant& coluna)
{
    const QDate dia = gfNuloData(coluna);
    return dia.isValid() ? QVariant(dia) : nuloDe(QMetaType::QDate);
}

QVariant valor(const QVariant& coluna)
{
    return Dinheiro::deVariant(coluna).paraVariant();
}

// The number the report shows: a third party's note, else (sales) the
// number typed by hand, else the number of the transaction's note.
QVariant numeroNota(const Rows& r, bool manual)
{
    if (gfNuloInteiro(r.value(cTerceiro)) != 0)
        return texto(r.value(cNumeroTerceiro));
    if (manual) {
        const QVariant digitado = texto(r.value(cManual));
        if (!digitado.isNull())
            return digitado;
    }
    return texto(r.value(cNota));
}

QVariantList linhaVenda(const Rows& r, bool completa)
{
    const QVariant nula = nuloDe(QMetaType::QString);
    return {r.value(cTransacao),
            data(r.value(cData)),
            completa ? texto(r.value(cPedido)) : nula,
            numeroNota(r, completa),
            texto(r.value(cNome)),
            textoOuNulo(gfFormatarCPFCNPJ(gfNuloTexto(r.value(cCpfCnpj)).trimmed(),
                                          int(gfNuloInteiro(r.value(cTipoPessoa))))),
            texto(r.value(cIeRg)),
            texto(r.value(cCondicao)),
            valor(r.value(cProdutos)),
            valor(r.value(cIPI)),
            valor(r.value(cICMS)),
            valor(r.value(cTotal)),
            completa ? valor(r.value(cST)) : nuloDe(QMetaType::Double)};
}

QVariantList linhaServico(const Rows& r)
{
    return {r.value(cTransacao),
            data(r.value(cData)),
            numeroNota(r, false),
            texto(r.value(cNome)),
            texto(r.value(cCondicao)),
            valor(r.value(cServicos)),
            valor(r.value(cISS)),
            valor(r.value(cINSS)),
            valor(r.value(cPIS)),
            valor(r.value(cIRRF)),
            valor(r.value(cTotal))};
}

// What the transaction's items lost against their list prices: everything
// its total adds up, less the total.
const char* const kDesconto =
    "(COALESCE(t.ValorTotalProdutos, 0) + COALESCE(t.ValorTotalIPI, 0) + COALESCE(t.TotalICMSSubst, 0) "
    "+ COALESCE(t.ValorFrete, 0) + COALESCE(t.ValorSeguro, 0) + COALESCE(t.ValorOutrasDespesas, 0) "
    "+ COALESCE(t.ValorTotalServicos, 0) - COALESCE(t.ValorTotalTransacao, 0)) AS DescontoVenda";

QString ordem(OrdemVendas o, const QString& tabela)
{
    switch (o) {
    case OrdemVendas::Data: return QStringLiteral(" ORDER BY %1.Data, %1.TransacaoID").arg(tabela);
    case OrdemVendas::NotaFiscal:
        // Transactions without a note first, on every engine.
        return QStringLiteral(" ORDER BY COALESCE(%1.NumeroNota, ''), %1.TransacaoID").arg(tabela);
    case OrdemVendas::Transacao: break;
    }
    return QStringLiteral(" ORDER BY %1.TransacaoID").arg(tabela);
}

bool vendas(TipoRelatorioVendas t)
{
    return t != TipoRelatorioVendas::Prestacoes;
}

bool servicos(TipoRelatorioVendas t)
{
    return t == TipoRelatorioVendas::Prestacoes || t == TipoRelatorioVendas::VendasPrestacoes;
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

Geracao gerarRelatorioVendas(const ContextoOperacao& contexto, const FiltroVendas& filtro, const TextosFaixa& faixa,
                             const Progresso& progresso)
{
    const QString estacao = estacaoOuAtual(filtro.estacao);
    Geracao g = gerarNaUnidade(contexto, [&](Escrita& escrita, Geracao& gerada) {
        Database& banco = escrita.banco();
        const bool comVendas = vendas(filtro.tipo);
        const bool comServicos = servicos(filtro.tipo);
        const bool completa = filtro.tipo != TipoRelatorioVendas::VendasPrestacoes;
        GravacaoTrabalho linhasVenda(escrita, QStringLiteral("RelatorioTransacao"), kColunasVenda, estacao);
        GravacaoTrabalho linhasServico(escrita, QStringLiteral("RelatorioTransacaoServico"), kColunasServico, estacao);
        // Each print starts from none of this workstation's rows, in both tables.
        if (Resultado r = linhasVenda.limpar(); !r.ok())
            return r;
        if (Resultado r = linhasServico.limpar(); !r.ok())
            return r;

        const SqlStatement onde = condicoes(contexto, filtro);
        SqlStatement contagem(QStringLiteral("SELECT COUNT(*) FROM Pessoa a, Transacao b "));
        contagem.append(onde.text, onde.values);
        Rows contadas = banco.query(contagem);
        if (!contadas.ok() || !contadas.next())
            return falhaLeitura(contadas.error());
        const int total = int(gfNuloInteiro(contadas.value(0)));
        contadas = Rows();

        gerada.quantidade = 0;
        gerada.filtro = QStringLiteral("Filtro: ");
        // Below every key (a 32-bit column on some engines).
        qint64 ultima = std::numeric_limits<qint32>::min();
        for (;;) {
            SqlStatement leitura(QString::fromLatin1(kSelecao));
            leitura.append(onde.text, onde.values);
            leitura.append(QStringLiteral(" AND b.TransacaoID > ? ORDER BY b.TransacaoID"), {ultima});
            Rows r = banco.query(comPagina(leitura, banco.engine(), kTransacoesPorLeitura, 0));
            if (!r.ok())
                return falhaLeitura(r.error());
            // The block is read whole before anything of it is written.
            QList<QVariantList> blocoVendas;
            QList<QVariantList> blocoServicos;
            int lidas = 0;
            while (r.next()) {
                ++lidas;
                ultima = gfNuloInteiro(r.value(cTransacao));
                if (gerada.quantidade == 0 && lidas == 1)
                    gerada.filtro = textoFiltro(gfNuloTexto(r.value(cNome)).trimmed(),
                                                filtro.cliente > 0, filtro, faixa);
                if (comVendas)
                    blocoVendas << linhaVenda(r, completa);
                if (comServicos)
                    blocoServicos << linhaServico(r);
            }
            if (!r.ok())
                return falhaLeitura(r.error());
            r = Rows();
            for (int i = 0; i < lidas; ++i) {
                if (comVendas)
                    if (Resultado e = linhasVenda.adicionar(blocoVendas[i]); !e.ok())
                        return e;
                if (comServicos)
                    if (Resultado e = linhasServico.adicionar(blocoServicos[i]); !e.ok())
                        return e;
                ++gerada.quantidade;
                if (!seguir(progresso, gerada.quantidade, std::max(total, gerada.quantidade))) {
                    gerada.cancelado = true;
                    return Resultado::sucesso();
                }
            }
            if (lidas < kTransacoesPorLeitura)
                break;
        }
        if (Resultado r = linhasVenda.concluir(); !r.ok())
            return r;
        return linhasServico.concluir();
    });
    if (g.ok()) {
        FiltroVendas leitura = filtro;
        leitura.estacao = estacao;
        g.fonte = std::make_shared<QueryReportSource>(contexto.conexao(), consultaDocumentoVendas(leitura));
    } else {
        g.quantidade = 0;
    }
    return g;
}

SqlStatement consultaDocumentoVendas(const FiltroVendas& f)
{
    const QString estacao = estacaoOuAtual(f.estacao);
    const QString somenteNotas = QStringLiteral(" AND %1.NumeroNota <> ''");
    SqlStatement s;
    switch (f.tipo) {
    case TipoRelatorioVendas::Prestacoes:
        s = SqlStatement(QStringLiteral("SELECT s.TransacaoID, s.Data, s.NumeroNota, s.NomePessoa, s.CondicaoPagamento, "
                                        "s.ValorTotalServico, s.ValorDoISS, s.ValorDoINSS, s.ValorDoPis, s.ValorDoIRRF, "
                                        "s.ValorTotalDaNota FROM RelatorioTransacaoServico s WHERE s.NumeroHD = ?"),
                         {estacao});
        if (f.somenteNotas)
            s.append(somenteNotas.arg(QStringLiteral("s")));
        s.append(ordem(f.ordem, QStringLiteral("s")));
        return s;
    case TipoRelatorioVendas::VendasPrestacoes:
        s = SqlStatement(QStringLiteral("SELECT a.TransacaoID, a.Data, a.NumeroNota, a.NomePessoa, a.CpfCnpj, a.IeRg, "
                                        "a.CondicaoPagamento, a.ValorSemIPI, a.ValorDoIPI, a.ValorDoICMS, %1, "
                                        "s.ValorTotalServico, s.ValorDoISS, s.ValorDoINSS, s.ValorDoPis, s.ValorDoIRRF, "
                                        "s.ValorTotalDaNota FROM RelatorioTransacao a "
                                        "INNER JOIN RelatorioTransacaoServico s ON s.TransacaoID = a.TransacaoID "
                                        "AND s.NumeroHD = ? "
                                        "LEFT JOIN Transacao t ON t.TransacaoID = a.TransacaoID WHERE a.NumeroHD = ?")
                             .arg(QString::fromLatin1(kDesconto)),
                         {estacao, estacao});
        break;
    case TipoRelatorioVendas::Vendas:
    case TipoRelatorioVendas::OutrasSaidas:
        s = SqlStatement(QStringLiteral("SELECT a.TransacaoID, a.Data, a.NumeroPedido, a.NumeroNota, a.NomePessoa, "
                                        "a.CpfCnpj, a.IeRg, a.CondicaoPagamento, a.ValorSemIPI, a.ValorDoIPI, "
                                        "a.ValorDoICMS, a.ValorTotalDaNota, %1, a.ValorDoICMSSubst "
                                        "FROM RelatorioTransacao a "
                                        "LEFT JOIN Transacao t ON t.TransacaoID = a.TransacaoID WHERE a.NumeroHD = ?")
                             .arg(QString::fromLatin1(kDesconto)),
                         {estacao});
        break;
    }
    if (f.somenteNotas)
        s.append(somenteNotas.arg(QStringLiteral("a")));
    s.append(ordem(f.ordem, QStringLiteral("a")));
    return s;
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
