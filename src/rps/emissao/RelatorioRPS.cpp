/*
 * Builds the data for printing receipts: the header block of the issuing unit, and one flat map of
 * named columns per receipt, which is also written to the RelatorioRPS work table.
 * montarRelatorioRPS runs inside gravarDocumento. It reads the unit's number format, builds each
 * transaction's map with linhaDoRecibo, and sorts the maps by formatted number. It then empties
 * the work table and inserts every map, with cortado cutting texts to their column widths. The
 * returned maps keep their full texts and are cleared on failure, so callers never get a partial
 * set. lerEmpresaRPS reads on its own, outside any unit of work.
 */
#include "rps/emissao/RelatorioRPS.h"

#include "common/format/Documents.h"
#include "common/money/Dinheiro.h"
#include "common/sql/NullValues.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"
#include "platform/db/SqlStatement.h"
#include "platform/db/TextWidths.h"
#include "rps/emissao/TiposRPS.h"
#include "rps/numeros/NumeroNota.h"

#include <algorithm>

namespace tarvelune::rps {

namespace {

// Only the first ten service lines get their own columns. Later lines are skipped, but the first
// line still sets the code and the rate.
constexpr int kLinhasDiscriminacao = 10;

// Reads a column by name through gfNuloTexto and drops surrounding blanks.
QString texto(const Rows& r, const char* coluna)
{
    return gfNuloTexto(r.value(QLatin1String(coluna))).trimmed();
}

QString valor(const Rows& r, const char* coluna)
{
    return Dinheiro::deVariant(r.value(QLatin1String(coluna))).formatar();
}

// The service code as five digits when it is a number ("101" -> "00101"), as stored otherwise.
QString codigoServico(const QString& codigo)
{
    // An empty code counts as not numeric and is returned unchanged. So is "12a". rightJustified
    // does not truncate, so a code longer than five digits stays whole.
    bool numerico = !codigo.isEmpty();
    for (const QChar c : codigo)
        numerico = numerico && c.isDigit();
    return numerico ? codigo.rightJustified(5, QLatin1Char('0')) : codigo;
}

// The street, number and complement of an address ("Rua X, 10 - Sala 2").
QString logradouroCompleto(const QString& logradouro, const QString& numero, const QString& complemento)
{
    // The comma is added even when the number is empty, giving "Rua X, ".
    QString s = logradouro + QStringLiteral(", ") + numero;
    if (!complemento.isEmpty())
        s += QStringLiteral(" - ") + complemento;
    return s;
}

// The receipt row of one transaction; no value when it has no receipt.
Lido<std::optional<QVariantMap>> linhaDoRecibo(Database& banco, qint64 transacao, const QString& formatacao)
{
    using Resposta = Lido<std::optional<QVariantMap>>;
    // The INNER JOIN on RPS yields no row for a transaction without a receipt; if it has several,
    // only the one with the lowest RPSID is used. The LEFT JOINs keep the row when the district,
    // city or state is missing.
    Rows r = banco.query(SqlStatement(
        "SELECT b.Nome, b.CpfCnpj, b.Ccm, b.Email, b.TipoPessoaID, a.Data, a.Logradouro, a.Numero, a.Complemento, "
        "a.Cep, a.ValorTotalServicos, a.ValorTotalISSRetido, a.ValorTotalISSDevido, a.ValorTotalPISRetido, "
        "a.ValorTotalINSSRetido, a.ValorTotalIRRFRetido, a.OutrasInformacoes, d.Descricao AS Bairro, "
        "e.Descricao AS Cidade, f.UF, r.TipoRPS, r.NumeroRPS "
        "FROM Transacao a INNER JOIN Pessoa b ON a.PessoaID = b.PessoaID "
        "INNER JOIN RPS r ON r.TransacaoID = a.TransacaoID "
        "LEFT JOIN Bairro d ON a.BairroID = d.BairroID LEFT JOIN Cidade e ON d.CidadeID = e.CidadeID "
        "LEFT JOIN Estado f ON e.EstadoID = f.EstadoID WHERE a.TransacaoID = ? ORDER BY r.RPSID",
        {transacao}));
    if (!r.ok())
        return Resposta::falha(r.error());
    // No receipt: an empty optional, which the caller skips instead of treating as an error.
    if (!r.next())
        return std::optional<QVariantMap>();
    QVariantMap m;
    m[QStringLiteral("Numero")] = formatarNumeroNota(gfNuloInteiro(r.value(QStringLiteral("NumeroRPS"))), formatacao);
    m[QStringLiteral("DataEmissao")] = gfNuloData(r.value(QStringLiteral("Data"))).toString(QStringLiteral("dd/MM/yyyy"));
    m[QStringLiteral("Titulo")] = tituloTipoRPS(TipoRPS(gfNuloInteiro(r.value(QStringLiteral("TipoRPS")))));
    m[QStringLiteral("NomeTomador")] = texto(r, "Nome");
    // The CPF/CNPJ is formatted according to the taker's TipoPessoaID.
    m[QStringLiteral("CNPJTomador")] = gfFormatarCPFCNPJ(texto(r, "CpfCnpj"), int(gfNuloInteiro(r.value(QStringLiteral("TipoPessoaID")))));
    m[QStringLiteral("IMunicipalTomador")] = texto(r, "Ccm");
    QString endereco = logradouroCompleto(texto(r, "Logradouro"), texto(r, "Numero"), texto(r, "Complemento"));
    // Appends the postal code and district, as in "Rua X, 10 - Sala 2 - CEP: … - Centro".
    endereco += QStringLiteral(" - CEP: ") + gfFormatarCEP(r.value(QStringLiteral("Cep"))) + QStringLiteral(" - ") + texto(r, "Bairro");
    m[QStringLiteral("EnderecoTomador")] = endereco;
    m[QStringLiteral("MunicipioTomador")] = texto(r, "Cidade");
    m[QStringLiteral("UFTomador")] = texto(r, "UF");
    m[QStringLiteral("emailTomador")] = texto(r, "Email");
    m[QStringLiteral("ValorTotalServico")] =
        QStringLiteral("VALOR TOTAL DA PRESTAÇÃO DE SERVIÇOS    R$ ") + valor(r, "ValorTotalServicos");
    // Deductions are always printed as zero.
    m[QStringLiteral("TotalDeducao")] = QStringLiteral("0,00");
    // The ISS amount is retained plus due ISS, for example 10 and 5 give 15.
    m[QStringLiteral("ValorDevidoISS")] = (Dinheiro::deVariant(r.value(QStringLiteral("ValorTotalISSRetido")))
                                           + Dinheiro::deVariant(r.value(QStringLiteral("ValorTotalISSDevido"))))
                                              .formatar();
    m[QStringLiteral("ValorRetidoISS")] = valor(r, "ValorTotalISSRetido");
    m[QStringLiteral("ValorRetidoPisCofinsCSLL")] = valor(r, "ValorTotalPISRetido");
    m[QStringLiteral("ValorRetidoINSS")] = valor(r, "ValorTotalINSSRetido");
    m[QStringLiteral("ValorRetidoIRRF")] = valor(r, "ValorTotalIRRFRetido");
    m[QStringLiteral("OutrasInformacoes")] = gfNuloTexto(r.value(QStringLiteral("OutrasInformacoes"))).trimmed();
    m[QStringLiteral("BaseCalculoISS")] = valor(r, "ValorTotalServicos");
    // Every column is there for the document; what a receipt lacks stays Null.
    const QVariant nulo(QMetaType::fromType<QString>());
    m[QStringLiteral("CodigoDescricaoServico")] = nulo;
    m[QStringLiteral("AliquotaISS")] = nulo;
    for (int n = 1; n <= kLinhasDiscriminacao; ++n)
        for (const char* coluna : {"DiscriminacaoLinha%1", "Qtde%1", "ValorServicoLinha%1"})
            m[QString::fromLatin1(coluna).arg(n)] = nulo;

    Rows linhas = banco.query(SqlStatement(
        "SELECT s.Codigo, s.Descricao, t.ComplementoServico, t.Quantidade, t.ValorUnitario, g.CodigoPrefeitura, "
        "g.Descricao AS DescricaoGrupo, g.AliquotaISS "
        "FROM TransacaoServico t INNER JOIN Servico s ON t.ServicoID = s.ServicoID "
        "LEFT JOIN SubGrupoServico sg ON s.SubGrupoServicoID = sg.SubGrupoServicoID "
        "LEFT JOIN GrupoServico g ON sg.GrupoServicoID = g.GrupoServicoID "
        "WHERE t.TransacaoID = ? ORDER BY t.TransacaoServicoID",
        {transacao}));
    if (!linhas.ok())
        return Resposta::falha(linhas.error());
    // n counts service lines from 1, in TransacaoServicoID order.
    for (int n = 1; linhas.next(); ++n) {
        if (n == 1) {
            m[QStringLiteral("CodigoDescricaoServico")] =
                texto(linhas, "CodigoPrefeitura") + QStringLiteral(" - ") + texto(linhas, "DescricaoGrupo");
            // The rate is read with 2 decimal places.
            m[QStringLiteral("AliquotaISS")] = Quantidade::deVariant(linhas.value(QStringLiteral("AliquotaISS")), 2).formatar();
        }
        if (n > kLinhasDiscriminacao)
            continue;
        // For example, code "101", description "Consulta" and complement "extra" give "00101 -
        // Consulta extra". With an empty complement the trailing blank stays.
        QString discriminacao =
            codigoServico(texto(linhas, "Codigo")) + QStringLiteral(" - ") + texto(linhas, "Descricao") + QLatin1Char(' ');
        discriminacao += texto(linhas, "ComplementoServico");
        const Quantidade quantidade = Quantidade::deVariant(linhas.value(QStringLiteral("Quantidade")), 2);
        m[QStringLiteral("DiscriminacaoLinha%1").arg(n)] = discriminacao;
        m[QStringLiteral("Qtde%1").arg(n)] = quantidade.formatar();
        // The line value is the quantity (2 decimals) times the unit value (5 decimals), for
        // example 2 × 12.5 gives 25.
        m[QStringLiteral("ValorServicoLinha%1").arg(n)] =
            quantidade.vezes(Quantidade::deVariant(linhas.value(QStringLiteral("ValorUnitario")), 5)).formatar();
    }
    return std::optional<QVariantMap>(m);
}

// A text cut to its column's width in the work table.
QVariant cortado(const QString& coluna, const QVariant& valor)
{
    // A width of zero or less leaves the value as it is. A Null value turns into an empty text of
    // length 0, so it is also returned unchanged and stays Null.
    const int largura = textWidth(QStringLiteral("RelatorioRPS"), coluna);
    const QString texto = valor.toString();
    if (largura <= 0 || textLength(texto) <= largura)
        return valor;
    // Cuts by code points, so a character outside the Basic Multilingual Plane is never split in
    // half.
    const QList<uint> pontos = texto.toUcs4();
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(pontos.constData()), largura);
}

} // namespace

Lido<EmpresaRPS> lerEmpresaRPS(Database& banco, qint64 unidade)
{
    EmpresaRPS e;
    Rows p = banco.query(SqlStatement(
        "SELECT Nome, CpfCnpj, Email, HomePage, NomeFantasia, Ccm FROM Pessoa WHERE PessoaID = ?", {unidade}));
    if (!p.ok())
        return Lido<EmpresaRPS>::falha(p.error());
    // A missing party or address row leaves its fields empty; only query errors fail. The "CNPJ: "
    // and "Insc.Municipal: " labels are added only when the row exists.
    if (p.next()) {
        e.razao = texto(p, "Nome");
        e.cnpj = QStringLiteral("CNPJ: ") + gfFormatarCPFCNPJ(texto(p, "CpfCnpj"), 2);
        e.email = texto(p, "Email");
        e.site = texto(p, "HomePage");
        e.fantasia = texto(p, "NomeFantasia");
        e.inscricaoMunicipal = QStringLiteral("Insc.Municipal: ") + texto(p, "Ccm");
    }
    Rows a = banco.query(SqlStatement(
        "SELECT a.Logradouro, a.Numero, a.Complemento, a.Cep, a.Telefone1, b.Descricao AS Bairro, "
        "c.Descricao AS Cidade, c.PrefixoDDD, d.UF, e.Descricao AS Pais "
        "FROM PessoaEndereco a LEFT JOIN Bairro b ON a.BairroID = b.BairroID "
        "LEFT JOIN Cidade c ON b.CidadeID = c.CidadeID LEFT JOIN Estado d ON c.EstadoID = d.EstadoID "
        "LEFT JOIN Pais e ON d.PaisID = e.PaisID WHERE a.PessoaID = ? AND a.TipoEnderecoID = 2",
        {unidade}));
    if (!a.ok())
        return Lido<EmpresaRPS>::falha(a.error());
    if (a.next()) {
        e.endereco = logradouroCompleto(texto(a, "Logradouro"), texto(a, "Numero"), texto(a, "Complemento"));
        e.bairro = texto(a, "Bairro") + QStringLiteral(" - ") + texto(a, "Cidade") + QStringLiteral(" - ") + texto(a, "UF")
            + QStringLiteral(" - ") + texto(a, "Pais") + QStringLiteral(" - CEP: ") + gfFormatarCEP(a.value(QStringLiteral("Cep")));
        e.fones = QStringLiteral("Fones: (") + texto(a, "PrefixoDDD") + QStringLiteral(") ") + texto(a, "Telefone1");
    }
    // The logo path is looked up with the unit as ClienteID. If there is no configuration row, the
    // path stays empty.
    Rows c = banco.query(SqlStatement("SELECT CaminhoLogotipo FROM Configuracao WHERE ClienteID = ?", {unidade}));
    if (!c.ok())
        return Lido<EmpresaRPS>::falha(c.error());
    if (c.next())
        e.caminhoLogotipo = texto(c, "CaminhoLogotipo");
    return e;
}

ImpressaoRPS montarRelatorioRPS(const ContextoOperacao& contexto, const QList<qint64>& transacoes)
{
    ImpressaoRPS saida;
    saida.resultado = gravarDocumento(contexto, [&](Escrita& escrita) -> Resultado {
        // Cleared on entry, so a second run of the lambda does not add rows on top of earlier
        // ones.
        saida.linhas.clear();
        Database& banco = escrita.banco();
        const Lido<QString> formatacao = notas::formatacaoNumeroNota(banco, escrita.contexto().unidade);
        // Without the number format no row can be built, so its failure ends the unit of work.
        if (!formatacao)
            return formatacao.resultado();
        for (const qint64 transacao : transacoes) {
            const Lido<std::optional<QVariantMap>> linha = linhaDoRecibo(banco, transacao, *formatacao);
            if (!linha)
                return linha.resultado();
            if (linha->has_value())
                saida.linhas.append(**linha);
        }
        // Compares the formatted numbers as text. Being stable, it keeps equal numbers in
        // selection order.
        std::stable_sort(saida.linhas.begin(), saida.linhas.end(), [](const QVariantMap& a, const QVariantMap& b) {
            return a.value(QStringLiteral("Numero")).toString() < b.value(QStringLiteral("Numero")).toString();
        });
        // Empties the whole work table, not just this unit's rows, before inserting this set.
        if (Resultado r = escrita.executar(SqlStatement("DELETE FROM RelatorioRPS")); !r.ok())
            return r;
        for (const QVariantMap& linha : saida.linhas) {
            QStringList colunas{QStringLiteral("RelatorioRPSID")};
            QVariantList valores{escrita.novoId(QStringLiteral("RelatorioRPS"))};
            // Columns and values are taken from the same map walk, so each value stays paired with
            // its column.
            for (auto it = linha.cbegin(); it != linha.cend(); ++it) {
                colunas << it.key();
                // Only the inserted value is cut; saida.linhas keeps the full text.
                valores << cortado(it.key(), it.value());
            }
            // One "?" per column, for example three columns give "(?, ?, ?)".
            if (Resultado r = escrita.executar(SqlStatement(
                    QStringLiteral("INSERT INTO RelatorioRPS (%1) VALUES (%2)")
                        .arg(colunas.join(QStringLiteral(", ")), QStringList(colunas.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                    valores));
                !r.ok())
                return r;
        }
        return Resultado::sucesso();
    });
    // A failed unit of work returns no rows, even if some were built before the failure.
    if (!saida.resultado.ok())
        saida.linhas.clear();
    return saida;
}

} // namespace tarvelune::rps
