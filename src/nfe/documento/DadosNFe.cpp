/*
 * Builds a DocumentoNFe from a saved sale and the registers. montarDocumentoNFe reads the
 * transaction, then fills the issuer, the recipient, the nature and its CFOP, each goods line,
 * transport, installments and texts, querying the database along the way. Helpers in the anonymous
 * namespace do the checks: endereco (over localidadeDoBairro) checks a party's address, and item
 * checks a goods line's product and taxation. A database error comes back as a failure and a
 * missing or invalid register value as a refusal, and the first one found stops the build.
 * lerConfiguracaoNFe reads the unit's settings, which montarDocumentoNFe takes as input.
 */
#include "nfe/documento/DadosNFe.h"

#include "common/sql/NullValues.h"
#include "nfe/cadastros/CodigosTributarios.h"
#include "nfe/chave/DigitosVerificadores.h"
#include "nfe/documento/TextoNFe.h"
#include "platform/db/Database.h"
#include "registers/parties/DadosPessoa.h"
#include "transactions/sales/LeituraTransacao.h"

#include <QRegularExpression>

namespace tarvelune::nfe {

namespace {

using transacoes::LinhaItem;
using transacoes::Transacao;

// A refusal carries the register field with its message, which sets it apart from
// Resultado::falhou; the code uses falhou for database errors.
Resultado recusa(const QString& campo, const QString& mensagem) { return Resultado::recusado(campo, mensagem); }

// The address of a neighbourhood's city: its name, UF and IBGE code.
struct Localidade {
    QString bairro;
    QString cidade;
    QString uf;
    qint64 codigoIBGE = 0;
    // True only when the query returned a row. The joins are LEFT, so a found neighbourhood may
    // still have an empty city, an empty UF or a zero IBGE code.
    bool achada = false;
};

// Reads the first row for the neighbourhood id. No row leaves a default Localidade with achada
// false.
Lido<Localidade> localidadeDoBairro(Database& banco, qint64 bairro)
{
    Rows r = banco.query(SqlStatement(
        "SELECT b.Descricao AS Bairro, c.Descricao AS Cidade, s.UF, n.CodigoIBGE FROM Bairro b "
        "LEFT JOIN Cidade c ON c.CidadeID = b.CidadeID LEFT JOIN Estado s ON s.EstadoID = c.EstadoID "
        "LEFT JOIN NFeCidade n ON n.CidadeID = c.CidadeID WHERE b.BairroID = ?",
        {bairro}));
    Localidade l;
    if (r.next()) {
        l.achada = true;
        l.bairro = gfNuloTexto(r.value("Bairro")).trimmed();
        l.cidade = gfNuloTexto(r.value("Cidade")).trimmed();
        l.uf = gfNuloTexto(r.value("UF")).trimmed().toUpper();
        l.codigoIBGE = gfNuloInteiro(r.value("CodigoIBGE"));
    }
    // Checked after next(), so an empty result and a failed query are told apart: only a failed
    // query becomes a failure.
    if (!r.ok())
        return Lido<Localidade>::falha(r.error());
    return l;
}

// The address checked for the note: a city with its IBGE code, a state.
Resultado endereco(Database& banco, const QString& quem, qint64 bairro, EnderecoNFe& e)
{
    const Lido<Localidade> l = localidadeDoBairro(banco, bairro);
    if (!l)
        return Resultado::falhou(l.erro());
    if (!l->achada || l->cidade.isEmpty())
        return recusa(QStringLiteral("BairroID"),
                      QStringLiteral("%1: o endereço não tem bairro e cidade: preencha-os no cadastro.").arg(quem));
    if (!codigoIBGEValido(l->codigoIBGE))
        return recusa(QStringLiteral("CodigoIBGE"),
                      QStringLiteral("%1: a cidade %2 não tem um código IBGE válido: preencha-o no cadastro de cidades.")
                          .arg(quem, l->cidade));
    if (l->uf.size() != 2)
        return recusa(QStringLiteral("UF"), QStringLiteral("%1: a cidade %2 não tem a UF do estado.").arg(quem, l->cidade));
    // A neighbourhood row with an empty description is still accepted, and the note gets "Centro"
    // instead.
    e.bairro = l->bairro.isEmpty() ? QStringLiteral("Centro") : l->bairro;
    e.municipio = l->cidade;
    e.uf = l->uf;
    e.codigoMunicipio = l->codigoIBGE;
    // A trimmed length below 2 is refused, so a one-character street such as "A" fails too.
    if (e.logradouro.trimmed().size() < 2)
        return recusa(QStringLiteral("Logradouro"), QStringLiteral("%1: o endereço não tem logradouro.").arg(quem));
    return Resultado::sucesso();
}

// Any launch type not listed, including 0, gives "99".
QString tipoPagamento(qint64 tipoLancamento)
{
    switch (tipoLancamento) {
    case 1: return QStringLiteral("14"); // duplicata mercantil
    case 2: return QStringLiteral("03"); // cartão de crédito
    case 3: return QStringLiteral("15"); // boleto bancário
    case 4: return QStringLiteral("16"); // depósito bancário
    case 5: return QStringLiteral("01"); // dinheiro
    case 6: return QStringLiteral("02"); // cheque
    default: return QStringLiteral("99");
    }
}

// Checks against the CSOSN list under the Simples and against the ICMS CST list otherwise.
bool cstValido(const QString& cst, bool simples)
{
    return codigoNaLista(simples ? csosnsSimples() : cstsICMS(), cst);
}

// Every CRT other than kCrtNormal counts as the Simples: 1, 2, 4 and any unknown value.
bool regimeSimples(int crt) { return crt != kCrtNormal; }

// Fills one goods line i from its product, the product's fiscal row and the nature's taxation,
// checking each code. numero is the 1-based line number used in messages. The first failed check
// returns and leaves i partly filled.
Resultado item(Database& banco, const ConfiguracaoNFe& c, qint64 natureza, const QString& cfop, int numero,
               const LinhaItem& linha, ItemNFe& i)
{
    Rows r = banco.query(SqlStatement(
        "SELECT p.Codigo, p.Descricao, u.Simbologia, n.NCM, n.CEST, n.GTIN, n.Origem, n.ProdutoID AS Fiscal "
        "FROM Produto p LEFT JOIN UnidadeMedida u ON u.UnidadeMedidaID = p.UnidadeMedidaID "
        "LEFT JOIN NFeProduto n ON n.ProdutoID = p.ProdutoID WHERE p.ProdutoID = ?",
        {linha.produto}));
    // No row is a refusal (the product is gone), unless the query itself failed.
    if (!r.next())
        return r.ok() ? recusa(QStringLiteral("ProdutoID"), QStringLiteral("Item %1: o item não existe mais.").arg(numero))
                      : Resultado::falhou(r.error());
    i.codigo = gfNuloTexto(r.value("Codigo")).trimmed();
    i.descricao = gfNuloTexto(r.value("Descricao")).trimmed();
    i.unidade = gfNuloTexto(r.value("Simbologia")).trimmed();
    // NFeProduto is joined LEFT, so a null ProdutoID there means the product has no fiscal row at
    // all.
    const bool temFiscal = !r.value("Fiscal").isNull();
    i.ncm = digitos(gfNuloTexto(r.value("NCM")));
    i.cest = digitos(gfNuloTexto(r.value("CEST")));
    i.gtin = gfNuloTexto(r.value("GTIN")).trimmed();
    i.origem = int(gfNuloInteiro(r.value("Origem")));
    const QString quem = QStringLiteral("Item %1 (%2)").arg(numero).arg(i.descricao);
    // A missing code or unit is not refused: the product id and "UN" are written in their place.
    if (i.codigo.isEmpty())
        i.codigo = QString::number(linha.produto);
    if (i.unidade.isEmpty())
        i.unidade = QStringLiteral("UN");
    if (!temFiscal || i.ncm.isEmpty())
        return recusa(QStringLiteral("NCM"),
                      QStringLiteral("%1: o item não tem NCM: preencha-o nos dados fiscais do item.").arg(quem));
    if (i.ncm.size() != 8)
        return recusa(QStringLiteral("NCM"), QStringLiteral("%1: o NCM deve ter 8 dígitos.").arg(quem));
    if (!i.cest.isEmpty() && i.cest.size() != 7)
        return recusa(QStringLiteral("CEST"), QStringLiteral("%1: o CEST deve ter 7 dígitos.").arg(quem));
    if (!i.gtin.isEmpty() && !gtinValido(i.gtin))
        return recusa(QStringLiteral("GTIN"),
                      QStringLiteral("%1: o GTIN %2 não é válido (dígito verificador ou tamanho).").arg(quem, i.gtin));
    if (i.origem < 0 || i.origem > 8)
        return recusa(QStringLiteral("Origem"), QStringLiteral("%1: a origem da mercadoria deve ser de 0 a 8.").arg(quem));

    // Prefers this product's row under the nature and falls back to the nature's general row
    // (ProdutoID null). The ORDER BY puts the specific row first, and only the first row is read.
    Rows t = banco.query(SqlStatement(
        "SELECT CSTICMS, CSOSN, CSTPIS, CSTCOFINS, AliquotaPIS, AliquotaCOFINS FROM NFeTributacao "
        "WHERE NaturezaID = ? AND (ProdutoID = ? OR ProdutoID IS NULL) "
        "ORDER BY CASE WHEN ProdutoID IS NULL THEN 1 ELSE 0 END",
        {natureza, linha.produto}));
    if (!t.next())
        return t.ok() ? recusa(QStringLiteral("CSTICMS"),
                               QStringLiteral("%1: a natureza de operação não diz a tributação (CST/CSOSN, PIS e "
                                              "COFINS) deste item: preencha-a nos dados fiscais da natureza.")
                                   .arg(quem))
                      : Resultado::falhou(t.error());
    // The ICMS code comes from CSOSN under the Simples and from CSTICMS otherwise, so one taxation
    // row serves both regimes.
    i.cstICMS = gfNuloTexto(t.value(regimeSimples(c.crt) ? "CSOSN" : "CSTICMS")).trimmed();
    i.cstPIS = gfNuloTexto(t.value("CSTPIS")).trimmed();
    i.cstCOFINS = gfNuloTexto(t.value("CSTCOFINS")).trimmed();
    i.aliquotaPIS = Quantidade::deVariant(t.value("AliquotaPIS"), 2);
    i.aliquotaCOFINS = Quantidade::deVariant(t.value("AliquotaCOFINS"), 2);
    if (!cstValido(i.cstICMS, regimeSimples(c.crt)))
        return recusa(QStringLiteral("CSTICMS"),
                      regimeSimples(c.crt)
                          ? QStringLiteral("%1: o CSOSN \"%2\" não vale para o Simples Nacional (101, 102, 103, 300, "
                                           "400, 500 ou 900).").arg(quem, i.cstICMS)
                          : QStringLiteral("%1: o CST do ICMS \"%2\" não vale (00, 20, 40, 41, 50, 60 ou 90).")
                                .arg(quem, i.cstICMS));
    // Both CSTs must be two digits from 01 to 99. A failure of either gives the same refusal,
    // under the CSTPIS field.
    for (const QString& cst : {i.cstPIS, i.cstCOFINS})
        if (!somenteDigitos(cst, 2) || cst.toInt() < 1 || cst.toInt() > 99)
            return recusa(QStringLiteral("CSTPIS"),
                          QStringLiteral("%1: o CST do PIS e o da COFINS devem ter 2 dígitos.").arg(quem));

    i.cfop = cfop;
    // Quantity is taken to 4 decimals. The product value is the line's own subtotal and is not
    // recomputed here.
    i.quantidade = linha.quantidade.comCasas(4);
    i.valorUnitario = linha.valorUnitario;
    i.valorProduto = linha.subtotal();
    // ICMS as the sale computed it, for the groups that state it.
    const bool comICMS = regimeSimples(c.crt) ? i.cstICMS == u"900" : (i.cstICMS == u"00" || i.cstICMS == u"20" || i.cstICMS == u"90");
    // Only these codes take the ICMS base, rate and value. Lines with other codes keep zeros, so
    // the note's baseICMS and icms totals sum only these lines.
    if (comICMS) {
        i.baseICMS = linha.baseICMS;
        i.aliquotaICMS = linha.tributacao.aliquotaICMS.comCasas(2);
        i.reducaoBaseICMS = linha.tributacao.reducaoBaseICMS;
        // The sale's ICMS is taken to 2 decimals and its units read as cents.
        i.valorICMS = Dinheiro::deCentavos(linha.valorICMS.comCasas(2).unidades());
    }
    // For CSOSN 101 the credit is the product value times the rate, with the rate read as a
    // 4-decimal fraction. For example, 100.00 at 1.25 gives units 125 read as 0.0125, so
    // valorCredito is 1.25.
    if (i.cstICMS == u"101") {
        i.aliquotaCredito = linha.tributacao.aliquotaICMS.comCasas(2);
        i.valorCredito = Quantidade::de(i.valorProduto.centavos(), 2).vezes(Quantidade::de(i.aliquotaCredito.unidades(), 4));
    }
    // The IPI base is left empty when the line has no IPI value, whatever base the sale holds.
    i.baseIPI = linha.valorIPI.isZero() ? Dinheiro() : linha.baseIPI;
    i.aliquotaIPI = linha.tributacao.aliquotaIPI;
    i.valorIPI = linha.valorIPI;
    i.baseSubstituicao = linha.baseSubstituicao;
    i.valorSubstituicao = linha.valorSubstituicao;
    // PIS and COFINS on the goods' value.
    const Quantidade base = Quantidade::de(i.valorProduto.centavos(), 2);
    // Each rate, taken to 2 decimals, is read as a fraction with 4 decimals. For example, 1.65
    // becomes 0.0165, so a product value of 100.00 gives 1.65.
    const auto porcento = [&](const Quantidade& aliquota) {
        return base.vezes(Quantidade::de(aliquota.comCasas(2).unidades(), 4));
    };
    const int pis = i.cstPIS.toInt();
    // Only CST 01, 02 and 49 upwards get a computed value; 03 to 48 keep zero.
    if (pis == 1 || pis == 2 || pis >= 49)
        i.valorPIS = porcento(i.aliquotaPIS);
    const int cofins = i.cstCOFINS.toInt();
    if (cofins == 1 || cofins == 2 || cofins >= 49)
        i.valorCOFINS = porcento(i.aliquotaCOFINS);
    return Resultado::sucesso();
}

} // namespace

// No NFeUnidade row gives an empty optional rather than an error, and a query error is reported
// after the read. Ambiente 1 is production and any other value gives homologação. GerarIBSCBS is
// true for any non-zero value.
Lido<std::optional<ConfiguracaoNFe>> lerConfiguracaoNFe(Database& banco, qint64 unidade)
{
    Rows r = banco.query(SqlStatement(
        "SELECT CRT, SerieNFe, Ambiente, CaminhoCertificado, GerarIBSCBS FROM NFeUnidade WHERE UnidadeOperacionalID = ?", {unidade}));
    std::optional<ConfiguracaoNFe> c;
    if (r.next()) {
        c = ConfiguracaoNFe{};
        c->unidade = unidade;
        c->crt = int(gfNuloInteiro(r.value("CRT")));
        c->serie = int(gfNuloInteiro(r.value("SerieNFe")));
        c->ambiente = gfNuloInteiro(r.value("Ambiente")) == 1 ? Ambiente::Producao : Ambiente::Homologacao;
        c->caminhoCertificado = gfNuloTexto(r.value("CaminhoCertificado")).trimmed();
        c->gerarIBSCBS = gfNuloInteiro(r.value("GerarIBSCBS")) != 0;
    }
    if (!r.ok())
        return Lido<std::optional<ConfiguracaoNFe>>::falha(r.error());
    return c;
}

// Only CRT 1, 2 and 4 get the Simples text; the normal regime and unknown values get an empty
// string.
QString textoDoRegime(int crt)
{
    if (crt == kCrtSimples || crt == kCrtSimplesExcesso || crt == kCrtMei)
        return QStringLiteral("DOCUMENTO EMITIDO POR ME OU EPP OPTANTE PELO SIMPLES NACIONAL. NAO GERA DIREITO A "
                              "CREDITO FISCAL DE IPI.");
    return {};
}

// Works in a fixed order: transaction checks, issuer, recipient, nature and CFOP, goods lines,
// spread of freight, transport, installments, texts, then the total check. It returns on the first
// refusal or failure. recusado turns a refusal into a failure with only its message, so the
// returned Lido keeps no field name.
Lido<DocumentoNFe> montarDocumentoNFe(Database& banco, const ConfiguracaoNFe& c, qint64 id)
{
    using R = Lido<DocumentoNFe>;
    const auto recusado = [](const Resultado& r) { return R::falha(r.mensagem); };
    const Lido<std::optional<Transacao>> lida = transacoes::lerTransacao(banco, id);
    if (!lida)
        return R::falha(lida.erro());
    // A transaction of another unit is reported as nonexistent, the same as a missing one.
    if (!lida->has_value() || (*lida)->cabecalho.unidade != c.unidade)
        return R::falha(transacoes::mensagemTransacaoInexistente(id));
    const Transacao& t = **lida;
    const transacoes::CabecalhoTransacao& h = t.cabecalho;
    if (h.tipo == transacoes::TipoTransacao::Prestacao || !t.servicos.isEmpty())
        return R::falha(QStringLiteral("A transação %1 tem serviços: a NF-e desta versão leva só mercadorias; "
                                       "os serviços vão no RPS.").arg(id));
    if (h.senso != transacoes::kSensoSaida)
        return R::falha(QStringLiteral("A transação %1 não é uma saída.").arg(id));
    if (t.itens.isEmpty())
        return R::falha(QStringLiteral("A transação %1 não tem itens.").arg(id));
    // The 990-line limit is checked before any product is queried.
    if (t.itens.size() > 990)
        return R::falha(QStringLiteral("A NF-e leva no máximo 990 itens; a transação %1 tem %2.").arg(id).arg(t.itens.size()));

    DocumentoNFe d;
    d.ambiente = c.ambiente;
    d.serie = c.serie;
    d.gerarIBSCBS = c.gerarIBSCBS;
    d.consumidorFinal = h.consumidorFinal;
    d.presenca = h.frenteCaixa ? 1 : 9;
    d.totalVenda = h.totais.transacao;
    d.versaoProcesso = QStringLiteral("Tarvelune " TARVELUNE_VERSAO);

    // The issuer: the unit's party and its first address (the commercial one first).
    {
        // The ORDER BY puts address type 2 first, then the lowest address id, and only the first
        // row is read. The LEFT JOIN still yields a row for a party with no address, whose empty
        // fields then meet the address checks.
        Rows r = banco.query(SqlStatement(
            "SELECT p.Nome, p.NomeFantasia, p.CpfCnpj, p.IeRg, e.Logradouro, e.Numero, e.Complemento, e.Cep, "
            "e.Telefone1, e.BairroID FROM Pessoa p LEFT JOIN PessoaEndereco e ON e.PessoaID = p.PessoaID "
            "WHERE p.PessoaID = ? ORDER BY CASE WHEN e.TipoEnderecoID = 2 THEN 0 ELSE 1 END, e.PessoaEnderecoID",
            {c.unidade}));
        // c.unidade is queried as a PessoaID: the unit's party has the unit's id.
        if (!r.next())
            return R::falha(r.ok() ? QStringLiteral("A unidade operacional não existe.") : r.error());
        EmitenteNFe& e = d.emitente;
        e.nome = gfNuloTexto(r.value("Nome")).trimmed();
        e.fantasia = gfNuloTexto(r.value("NomeFantasia")).trimmed();
        e.cnpj = digitos(gfNuloTexto(r.value("CpfCnpj")));
        e.ie = digitos(gfNuloTexto(r.value("IeRg")));
        e.crt = c.crt;
        e.endereco.logradouro = gfNuloTexto(r.value("Logradouro"));
        e.endereco.numero = gfNuloTexto(r.value("Numero")).trimmed();
        e.endereco.complemento = gfNuloTexto(r.value("Complemento"));
        e.endereco.cep = digitos(gfNuloTexto(r.value("Cep")));
        e.endereco.telefone = digitos(gfNuloTexto(r.value("Telefone1")));
        const qint64 bairro = gfNuloInteiro(r.value("BairroID"));
        if (e.cnpj.size() != 14)
            return recusado(recusa(QStringLiteral("CpfCnpj"),
                                   QStringLiteral("Emitente: a unidade operacional não tem um C.N.P.J. de 14 dígitos.")));
        if (e.ie.size() < 2)
            return recusado(recusa(QStringLiteral("IeRg"),
                                   QStringLiteral("Emitente: a unidade operacional não tem Inscrição Estadual.")));
        if (Resultado ok = endereco(banco, QStringLiteral("Emitente"), bairro, e.endereco); !ok.ok())
            return recusado(ok);
        // Only the issuer's CEP is required to have 8 digits; the recipient's CEP is not checked.
        if (e.endereco.cep.size() != 8)
            return recusado(recusa(QStringLiteral("Cep"), QStringLiteral("Emitente: o C.E.P. deve ter 8 dígitos.")));
    }

    // The recipient: the sale's party at the sale's address.
    {
        Rows r = banco.query(SqlStatement(
            "SELECT p.Nome, p.CpfCnpj, p.IeRg, p.Email, n.IndicadorIE, n.EmailNFe, n.PessoaID AS Fiscal FROM Pessoa p "
            "LEFT JOIN NFePessoa n ON n.PessoaID = p.PessoaID WHERE p.PessoaID = ?",
            {h.pessoa}));
        if (!r.next())
            return R::falha(r.ok() ? QStringLiteral("Destinatário: o cliente da transação não existe.") : r.error());
        DestinatarioNFe& p = d.destinatario;
        p.nome = gfNuloTexto(r.value("Nome")).trimmed();
        p.cpfCnpj = digitos(gfNuloTexto(r.value("CpfCnpj")));
        p.ie = digitos(gfNuloTexto(r.value("IeRg")));
        const QString email = gfNuloTexto(r.value("EmailNFe")).trimmed();
        // EmailNFe from the fiscal row wins, and the general Email is used only when EmailNFe is
        // empty.
        p.email = email.isEmpty() ? gfNuloTexto(r.value("Email")).trimmed() : email;
        // The note takes at most 60 characters: a longer address is left out
        // rather than cut into another one.
        if (!p.email.contains(QLatin1Char('@')) || p.email.size() > 60)
            p.email.clear();
        if (p.cpfCnpj.size() != 11 && p.cpfCnpj.size() != 14)
            return recusado(recusa(QStringLiteral("CpfCnpj"),
                                   QStringLiteral("Destinatário (%1): o C.P.F. ou C.N.P.J. não está preenchido.").arg(p.nome)));
        // With a fiscal row, its IndicadorIE is taken as it is. Without one, indicadorIEPadrao
        // derives it from the document length (14 digits meaning a legal entity) and the IeRg
        // text.
        if (!r.value("Fiscal").isNull())
            p.indicadorIE = int(gfNuloInteiro(r.value("IndicadorIE")));
        else
            p.indicadorIE = pessoas::indicadorIEPadrao(p.cpfCnpj.size() == 14 ? pessoas::kPessoaJuridica
                                                                               : pessoas::kPessoaFisica,
                                                       gfNuloTexto(r.value("IeRg")));
        if (p.indicadorIE == 1 && p.ie.size() < 2)
            return recusado(recusa(QStringLiteral("IeRg"),
                                   QStringLiteral("Destinatário (%1): o cliente é contribuinte do ICMS e não tem "
                                                  "Inscrição Estadual.").arg(p.nome)));
        if (d.consumidorFinal == false && p.indicadorIE == 9)
            d.consumidorFinal = true; // a non-taxpayer buys as a final consumer
        // The recipient's address comes from the sale header, not from the party's register.
        p.endereco.logradouro = h.logradouro;
        p.endereco.numero = h.numero.trimmed();
        p.endereco.complemento = h.complemento;
        p.endereco.cep = digitos(h.cep);
        p.endereco.telefone = digitos(h.telefone1);
        if (Resultado ok = endereco(banco, QStringLiteral("Destinatário (%1)").arg(p.nome), h.bairro, p.endereco); !ok.ok())
            return recusado(ok);
    }
    // Same UF gives 1 and anything else gives 2; this function never sets 3.
    d.destinoOperacao = d.destinatario.endereco.uf == d.emitente.endereco.uf ? 1 : 2;

    // The nature and its CFOP: an interstate sale takes the 6 (or 2) series.
    QString cfop;
    {
        Rows r = banco.query(SqlStatement("SELECT Descricao, Codigo FROM Natureza WHERE NaturezaID = ?", {h.natureza}));
        if (!r.next())
            return R::falha(r.ok() ? QStringLiteral("A transação não tem natureza de operação.") : r.error());
        d.naturezaOperacao = gfNuloTexto(r.value("Descricao")).trimmed();
        cfop = digitos(gfNuloTexto(r.value("Codigo")));
        if (cfop.size() != 4)
            return recusado(recusa(QStringLiteral("Codigo"),
                                   QStringLiteral("A natureza de operação %1 não tem um CFOP de 4 dígitos.")
                                       .arg(d.naturezaOperacao)));
        // For example, CFOP 5102 becomes 6102 and 1102 becomes 2102 when the UFs differ; other
        // first digits are kept.
        if (d.destinoOperacao == 2 && (cfop.startsWith(u'5') || cfop.startsWith(u'1')))
            cfop[0] = cfop.startsWith(u'5') ? u'6' : u'2';
    }

    // The goods lines, with freight, insurance and other expenses spread over them.
    QList<Dinheiro> valores;
    // A failing line keeps its kind: a database failure passes its message directly, a refusal
    // passes through recusado. Either way the build stops at the first bad line.
    for (int n = 0; n < t.itens.size(); ++n) {
        ItemNFe i;
        if (Resultado ok = item(banco, c, h.natureza, cfop, n + 1, t.itens.at(n), i); !ok.ok())
            return ok.situacao == Situacao::Falhou ? R::falha(ok.mensagem) : recusado(ok);
        valores.append(i.valorProduto);
        d.itens.append(i);
    }
    // Each amount is spread by product value. valores matches d.itens one to one, and ratear
    // returns one part per weight, so the .at(n) lookups below stay in range.
    const QList<Dinheiro> fretes = ratear(h.valorFrete, valores);
    const QList<Dinheiro> seguros = ratear(h.valorSeguro, valores);
    const QList<Dinheiro> outras = ratear(h.valorOutrasDespesas, valores);
    for (qsizetype n = 0; n < d.itens.size(); ++n) {
        d.itens[n].frete = fretes.at(n);
        d.itens[n].seguro = seguros.at(n);
        d.itens[n].outras = outras.at(n);
    }

    // Transport: who pays the freight, the carrier, the volumes.
    if (h.transportador != 0) {
        Rows r = banco.query(SqlStatement("SELECT Nome, CpfCnpj, IeRg FROM Pessoa WHERE PessoaID = ?", {h.transportador}));
        if (r.next()) {
            TransportadorNFe tr;
            tr.nome = gfNuloTexto(r.value("Nome")).trimmed();
            tr.cpfCnpj = digitos(gfNuloTexto(r.value("CpfCnpj")));
            tr.ie = digitos(gfNuloTexto(r.value("IeRg")));
            d.transportador = tr;
        } else if (!r.ok()) {
            return R::falha(r.error());
        }
    }
    // A carrier with no freight value still gives 0, and with neither freight nor a carrier the
    // mode is 9.
    d.modalidadeFrete = h.fretePagoPessoa ? 1 : (!h.valorFrete.isZero() || d.transportador ? 0 : 9);
    // A volume group is made only if quantity, species or gross weight has text. Net weight, brand
    // or numbering alone do not create one.
    if (!h.quantidade.trimmed().isEmpty() || !h.especie.trimmed().isEmpty() || !h.pesoBruto.trimmed().isEmpty()) {
        VolumeNFe v;
        // At most 15 digits are converted, which stays within qint64.
        v.quantidade = digitos(h.quantidade).left(15).toLongLong();
        v.especie = h.especie;
        v.marca = h.marca;
        v.numeracao = h.numeroVolume;
        // A weight that does not read with 3 decimals, or is zero or negative, gives an empty
        // string rather than a refusal.
        const auto peso = [](const QString& texto) -> QString {
            const std::optional<Quantidade> q = Quantidade::ler(texto.trimmed(), 3);
            return q && !q->isNegativo() && !q->isZero() ? decimalNFe(*q, 3) : QString();
        };
        v.pesoLiquido = peso(h.pesoLiquido);
        v.pesoBruto = peso(h.pesoBruto);
        d.volume = v;
    }

    // Installments and payment.
    int numero = 0;
    // Installments are numbered 001, 002 and so on, in the order of t.parcelas.
    for (const transacoes::Parcela& p : t.parcelas)
        d.duplicatas.append({QStringLiteral("%1").arg(++numero, 3, 10, QLatin1Char('0')), p.vencimento, p.valor});
    // Payment is deferred when there is more than one installment, or when the single one falls
    // due after the sale date.
    d.pagamentoAPrazo = t.parcelas.size() > 1 || (t.parcelas.size() == 1 && t.parcelas.first().vencimento > h.data);
    d.tipoPagamento = tipoPagamento(h.tipoLancamento);
    if (!d.pagamentoAPrazo && t.parcelas.isEmpty())
        d.duplicatas.clear();

    // A lone "." in the sale's notes counts as no notes.
    QString outras_ = h.outrasInformacoes.trimmed();
    if (outras_ == u".")
        outras_.clear();
    // Joins the notes and the regime text with a space, dropping any part with no non-blank
    // character. Either part may be absent without leaving a stray space.
    d.informacoesComplementares = QStringList{outras_, textoDoRegime(c.crt)}.filter(QRegularExpression(QStringLiteral("\\S"))).join(QStringLiteral(" "));

    // The note's total is the sale's: a difference is refused, not papered over.
    const TotaisNFe totais = totaisDe(d);
    if (totais.nota != d.totalVenda)
        return R::falha(QStringLiteral("O total da NF-e (%1) não é o total da transação %2 (%3): recalcule a venda.")
                            .arg(totais.nota.formatar()).arg(id).arg(d.totalVenda.formatar()));
    return d;
}

} // namespace tarvelune::nfe
