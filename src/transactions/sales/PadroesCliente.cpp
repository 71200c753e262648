/*
 * Gathers what choosing a client fills into a transaction header, copies it in, and checks the
 * header before a save. lerPadroesCliente reads the commercial address (type 2), builds the
 * billing text from the billing address (type 3) and reads the PessoaCliente preferences into a
 * PadroesCliente. aplicarPadroesCliente writes that into a CabecalhoTransacao and overwrites some
 * fields only when the client has a value. verificarEnderecoEntrega and verificarTransportadora
 * judge the header as it stands. Each refusal names the button of the window where the field is
 * edited.
 */
#include "transactions/sales/PadroesCliente.h"

#include "common/format/Documents.h"
#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "transactions/sales/LeituraLinhas.h"

namespace tarvelune::transacoes {

namespace {

// Every text column is read Null-safe and trimmed, so a value made only of spaces reads as empty.
QString texto(const Rows& r, const char* coluna)
{
    return gfNuloTexto(r.value(QLatin1String(coluna))).trimmed();
}

qint64 inteiro(const Rows& r, const char* coluna)
{
    return gfNuloInteiro(r.value(QLatin1String(coluna)));
}

// Keeps Null apart from 0, which inteiro would merge. The optional preferences in PadroesCliente
// depend on that difference.
std::optional<qint64> inteiroOuNada(const Rows& r, const char* coluna)
{
    const QVariant v = r.value(QLatin1String(coluna));
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return gfNuloInteiro(v);
}

} // namespace

Lido<std::optional<PessoaResumo>> lerPessoaResumo(Database& banco, qint64 pessoa)
{
    return lerPrimeira<PessoaResumo>(
        banco, SqlStatement("SELECT PessoaID, Nome, CpfCnpj, TipoPessoaID, Codigo FROM Pessoa WHERE PessoaID = ?", {pessoa}),
        [](const Rows& r) {
            return PessoaResumo{inteiro(r, "PessoaID"), texto(r, "Nome"), texto(r, "CpfCnpj"),
                                static_cast<int>(inteiro(r, "TipoPessoaID")), texto(r, "Codigo")};
        });
}

Lido<std::optional<LocalBairro>> lerLocalBairro(Database& banco, qint64 bairro)
{
    return lerPrimeira<LocalBairro>(
        banco,
        SqlStatement("SELECT d.BairroID, d.Descricao AS Bairro, e.CidadeID, e.Descricao AS Cidade, e.PrefixoDDD, "
                     "b.EstadoID, b.UF FROM Bairro d LEFT JOIN Cidade e ON e.CidadeID = d.CidadeID "
                     "LEFT JOIN Estado b ON b.EstadoID = e.EstadoID WHERE d.BairroID = ?",
                     {bairro}),
        [](const Rows& r) {
            return LocalBairro{inteiro(r, "BairroID"), texto(r, "Bairro"),  inteiro(r, "CidadeID"),
                               texto(r, "Cidade"),     inteiro(r, "EstadoID"), texto(r, "UF"),
                               texto(r, "PrefixoDDD")};
        });
}

Lido<PadroesCliente> lerPadroesCliente(Database& banco, qint64 cliente)
{
    PadroesCliente p;
    // ORDER BY puts type 2 before type 3. If a client has two rows of one type, the later row
    // overwrites the earlier one.
    Rows r = banco.query(SqlStatement(
        "SELECT a.TipoEnderecoID, a.Logradouro, a.Numero, a.Complemento, a.Cep, a.BairroID, a.Telefone1, "
        "a.PontoDeReferencia, d.Descricao AS Bairro, b.UF FROM PessoaEndereco a LEFT JOIN Bairro d "
        "ON d.BairroID = a.BairroID LEFT JOIN Cidade e ON e.CidadeID = d.CidadeID LEFT JOIN Estado b "
        "ON b.EstadoID = e.EstadoID WHERE a.PessoaID = ? AND a.TipoEnderecoID IN (2, 3) ORDER BY a.TipoEnderecoID",
        {cliente}));
    if (!r.ok())
        return Lido<PadroesCliente>::falha(r.error());
    while (r.next()) {
        if (inteiro(r, "TipoEnderecoID") == 2) {
            p.comEnderecoComercial = true;
            p.logradouro = texto(r, "Logradouro");
            p.numero = texto(r, "Numero");
            p.complemento = texto(r, "Complemento");
            // The postal code is kept as digits only: "01234-567" becomes "01234567".
            p.cep = texto(r, "Cep").remove(QLatin1Char('-'));
            p.bairro = inteiro(r, "BairroID");
            p.telefone1 = texto(r, "Telefone1");
            p.pontoDeReferencia = texto(r, "PontoDeReferencia");
            continue;
        }
        // Because of the IN (2, 3) filter, any row that is not type 2 is the billing address. For
        // example, "Rua A", "10" and complement "fundos" give "Rua A, 10 - fundos", then CR LF,
        // "Cep: " with the formatted code, " - ", the district, "/" and the UF.
        QString cobranca = texto(r, "Logradouro") + QStringLiteral(", ") + texto(r, "Numero");
        if (!texto(r, "Complemento").isEmpty())
            cobranca += QStringLiteral(" - ") + texto(r, "Complemento");
        // gfFormatarCEP receives the raw column value, not the trimmed text.
        cobranca += QStringLiteral("\r\nCep: ") + gfFormatarCEP(r.value(QStringLiteral("Cep"))) + QStringLiteral(" - ")
                    + texto(r, "Bairro") + QLatin1Char('/') + texto(r, "UF");
        p.textoCobranca = cobranca;
    }
    Rows c = banco.query(SqlStatement("SELECT TransportadorID, VendedorID, TipoLancamentoID, GrupoTabelaPrecoID, "
                                      "CondicaoPagamentoID FROM PessoaCliente WHERE PessoaID = ?",
                                      {cliente}));
    if (!c.ok())
        return Lido<PadroesCliente>::falha(c.error());
    // A client without a PessoaCliente row keeps carrier and salesman at 0 and the three optionals
    // empty.
    if (c.next()) {
        p.transportador = inteiro(c, "TransportadorID");
        p.vendedor = inteiro(c, "VendedorID");
        p.tipoLancamento = inteiroOuNada(c, "TipoLancamentoID");
        p.grupoTabelaPreco = inteiroOuNada(c, "GrupoTabelaPrecoID");
        p.condicaoPagamento = inteiroOuNada(c, "CondicaoPagamentoID");
    }
    return p;
}

void aplicarEnderecoEntrega(CabecalhoTransacao& c, const PadroesCliente& p)
{
    c.logradouro = p.logradouro;
    c.numero = p.numero;
    c.complemento = p.complemento;
    c.cep = p.cep;
    c.bairro = p.bairro;
    c.telefone1 = p.telefone1;
    c.pontoDeReferencia = p.pontoDeReferencia;
}

// The address fields and the carrier are always overwritten, 0 and empty included. The other
// information changes only when billing text exists, and the salesman only when it is nonzero. The
// launch type changes only when present and nonzero. The payment condition and price group change
// whenever present, even as 0.
void aplicarPadroesCliente(CabecalhoTransacao& c, qint64 cliente, const PadroesCliente& p)
{
    c.pessoa = cliente;
    aplicarEnderecoEntrega(c, p);
    if (p.textoCobranca)
        c.outrasInformacoes = *p.textoCobranca;
    c.transportador = p.transportador;
    if (p.vendedor != 0)
        c.vendedor = p.vendedor;
    if (p.tipoLancamento && *p.tipoLancamento != 0)
        c.tipoLancamento = *p.tipoLancamento;
    if (p.condicaoPagamento)
        c.condicaoPagamento = *p.condicaoPagamento;
    if (p.grupoTabelaPreco)
        c.grupoTabelaPreco = *p.grupoTabelaPreco;
}

// Checks run in order and stop at the first refusal. With no street and no district, the address
// counts as not registered. Otherwise the first blank field among street, number, Cep, telephone
// and reference point is named by its caption, and the district is checked last.
Resultado verificarEnderecoEntrega(const CabecalhoTransacao& c)
{
    // No address at all: the client has none registered.
    if (c.logradouro.trimmed().isEmpty() && c.bairro == 0)
        return Resultado::recusado(QStringLiteral("btnEndereco"), QString::fromUtf8(kEnderecoIncompleto));
    const std::pair<const QString*, const char*> campos[] = {{&c.logradouro, "Logradouro"}, {&c.numero, "Número"},
                                                             {&c.cep, "Cep"},            {&c.telefone1, "Telefone"},
                                                             {&c.pontoDeReferencia, "Ponto Ref"}};
    for (const auto& [campo, legenda] : campos)
        if (campo->trimmed().isEmpty())
            return Resultado::recusado(QStringLiteral("btnEndereco"),
                                       QString::fromUtf8(kCampoEnderecoVazio).arg(QString::fromUtf8(legenda)));
    if (c.bairro == 0)
        return Resultado::recusado(QStringLiteral("btnEndereco"),
                                   QString::fromUtf8(kCampoEnderecoVazio).arg(QStringLiteral("Bairro")));
    return Resultado::sucesso();
}

Resultado verificarTransportadora(const CabecalhoTransacao& c, bool obrigatoria)
{
    if (obrigatoria && c.transportador == 0)
        return Resultado::recusado(QStringLiteral("btnTransporte"), QString::fromUtf8(kSemTransportadora));
    return Resultado::sucesso();
}

bool ehUnidadeOperacional(qint64 pessoa)
{
    // True for 7 and for any id below -1; 0 and -1 are not units.
    return pessoa == 7 || pessoa < -1;
}

} // namespace tarvelune::transacoes
