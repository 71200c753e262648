/*
 * Fills the NF-e tables of a demo database that already holds its registers, and creates the
 * demo's test certificate files. preencherNFeDemo finds its rows by city name, product code,
 * nature code or CPF/CNPJ. It writes through a small local writer that stops at the first failed
 * statement; that failure is what gets returned, and nothing after it is written. The units'
 * settings point to the certificate path the caller passes in. criarCertificadoDemo writes the
 * certificate to a fixed file name in a folder, together with a PEM copy under a second fixed
 * name.
 */
#include "shell/demo/NFeDemo.h"

#include "common/sql/NullValues.h"
#include "nfe/assinatura/CertificadoA1.h"
#include "platform/db/Database.h"
#include "platform/system/Clock.h"
#include "registers/parties/DadosPessoa.h"

#include <QDir>
#include <QRandomGenerator>

namespace tarvelune {

namespace {

using schema::ApplyResult;

constexpr const char* kCnpjDemo = "11222333000181";

// Runs statements until one fails. From then on executar does nothing, ler returns an empty
// QVariant, and resultado keeps that first failure.
class Escrita {
public:
    explicit Escrita(Database& db) : m_db(db) {}
    void executar(const QString& texto, const QVariantList& valores)
    {
        if (!m_resultado)
            return;
        const DbResult feito = m_db.exec(SqlStatement(texto, valores));
        if (!feito.ok)
            m_resultado = ApplyResult::failure(texto, feito.description);
    }
    QVariant ler(const QString& texto, const QVariantList& valores)
    {
        return m_resultado ? m_db.scalar(SqlStatement(texto, valores)) : QVariant();
    }
    const ApplyResult& resultado() const { return m_resultado; }

private:
    Database& m_db;
    ApplyResult m_resultado;
};

} // namespace

ApplyResult preencherNFeDemo(Database& database, const QString& caminhoCertificado)
{
    Escrita e(database);
    const QDate hoje = clock().today();

    // The municipalities' IBGE codes.
    const struct { const char* cidade; qint64 codigo; } cidades[] = {
        {"São Paulo", 3550308}, {"Campinas", 3509502}, {"Rio de Janeiro", 3304557}, {"Belo Horizonte", 3106200}};
    // The NOT IN guard skips a city that already has its code, so a second run adds no duplicate.
    // A city not found in Cidade inserts nothing.
    for (const auto& c : cidades)
        e.executar(QStringLiteral("INSERT INTO NFeCidade (CidadeID, CodigoIBGE) SELECT CidadeID, ? FROM Cidade "
                                  "WHERE Descricao = ? AND CidadeID NOT IN (SELECT CidadeID FROM NFeCidade)"),
                   {c.codigo, QString::fromUtf8(c.cidade)});

    // The units: address, State registration and settings.
    const qint64 filial = gfNuloInteiro(e.ler(QStringLiteral("SELECT MIN(PessoaID) FROM Pessoa WHERE PessoaID < -1"), {}));
    // Each unit's address, State registration and tax regime. CRT 3 belongs to the head office and
    // CRT 1 to the branch.
    const struct { qint64 unidade; const char* cidade; const char* logradouro; const char* numero; const char* cep;
                   const char* ie; int crt; } unidades[] = {
        {pessoas::kUnidadePrincipal, "São Paulo", "Avenida Paulista", "1000", "01310100", "110042490114", 3},
        {filial, "Campinas", "Avenida Francisco Glicério", "500", "13012000", "244113997113", 1}};
    for (const auto& u : unidades) {
        // A unit whose id came back as 0 is skipped, so it gets no address, registration or NF-e
        // settings.
        if (u.unidade == 0)
            continue;
        // The unit's address uses the lowest-numbered neighbourhood of its city.
        const qint64 bairro = gfNuloInteiro(e.ler(
            QStringLiteral("SELECT MIN(b.BairroID) FROM Bairro b, Cidade c WHERE c.CidadeID = b.CidadeID AND c.Descricao = ?"),
            {QString::fromUtf8(u.cidade)}));
        // The unit's commercial address, where the registers gave it none: a
        // second one would replace the first (with its reference) in a sale
        // to the unit.
        const bool temEndereco = gfNuloInteiro(e.ler(QStringLiteral("SELECT COUNT(*) FROM PessoaEndereco "
                                                                    "WHERE PessoaID = ? AND TipoEnderecoID = 2"),
                                                     {u.unidade}))
                                 > 0;
        // The next address key is read on each pass, even when no address is inserted, so it is
        // always one above the table's current maximum.
        const qint64 endereco =
            gfNuloInteiro(e.ler(QStringLiteral("SELECT MAX(PessoaEnderecoID) FROM PessoaEndereco"), {})) + 1;
        if (!temEndereco)
            e.executar(QStringLiteral("INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, "
                                      "Numero, Cep, BairroID, Telefone1, DataInclusao, UsuarioInclusao, "
                                      "UnidadeOperacionalID) VALUES (?, ?, 2, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {endereco, u.unidade, QString::fromUtf8(u.logradouro), QString::fromLatin1(u.numero),
                        QString::fromLatin1(u.cep), bairro, QStringLiteral("(11) 5555-0100"), hoje, 2,
                        pessoas::kUnidadePrincipal});
        // The State registration is written whether or not the unit already had an address.
        e.executar(QStringLiteral("UPDATE Pessoa SET IeRg = ? WHERE PessoaID = ?"), {QString::fromLatin1(u.ie), u.unidade});
        // Both units get NF-e series 1, Ambiente 2 and GerarIBSCBS 0, with the certificate path
        // passed by the caller.
        e.executar(QStringLiteral("INSERT INTO NFeUnidade (UnidadeOperacionalID, CRT, SerieNFe, Ambiente, "
                                  "CaminhoCertificado, GerarIBSCBS) VALUES (?, ?, 1, 2, ?, 0)"),
                   {u.unidade, u.crt, caminhoCertificado});
    }

    // The items' fiscal codes.
    const struct { const char* codigo; const char* ncm; const char* cest; const char* gtin; int origem; } itens[] = {
        {"CAD-01", "94013100", "", "7890000000017", 0},
        {"MES-01", "94033000", "", "", 0},
        {"LUM-01", "94052100", "0900500", "7890000000024", 2},
        {"CONJ-01", "94033000", "", "", 0}};
    // Products are matched by code, so an item whose code isn't registered inserts nothing. An
    // empty CEST or GTIN goes through textoOuNulo.
    for (const auto& i : itens)
        e.executar(QStringLiteral("INSERT INTO NFeProduto (ProdutoID, NCM, CEST, GTIN, Origem) "
                                  "SELECT ProdutoID, ?, ?, ?, ? FROM Produto WHERE Codigo = ?"),
                   {QString::fromLatin1(i.ncm), textoOuNulo(QString::fromLatin1(i.cest)),
                    textoOuNulo(QString::fromLatin1(i.gtin)), i.origem, QString::fromLatin1(i.codigo)});

    // The natures' taxation: the sale taxed in full, the lamp under substitution
    // already paid; the demonstration remittance not taxed.
    const struct { const char* natureza; const char* item; const char* cst; const char* csosn; const char* pis;
                   double aliquotaPIS; double aliquotaCOFINS; } tributacoes[] = {
        {"5102", nullptr, "00", "102", "01", 1.65, 7.6},
        {"5102", "LUM-01", "60", "500", "01", 1.65, 7.6},
        {"5912", nullptr, "41", "400", "08", 0, 0}};
    for (const auto& t : tributacoes) {
        // MAX is read again after each insert, so the three taxation rows take consecutive keys.
        const qint64 id = gfNuloInteiro(e.ler(QStringLiteral("SELECT MAX(NFeTributacaoID) FROM NFeTributacao"), {})) + 1;
        // ProdutoID comes from a subquery. It is null for the two general rows, because their item
        // is bound as a null string, which matches no code. For the lamp row it is the lamp's
        // product. The same CST value is written to both CSTPIS and CSTCOFINS.
        e.executar(QStringLiteral("INSERT INTO NFeTributacao (NFeTributacaoID, NaturezaID, ProdutoID, CSTICMS, CSOSN, "
                                  "CSTPIS, CSTCOFINS, AliquotaPIS, AliquotaCOFINS) "
                                  "SELECT ?, n.NaturezaID, (SELECT MIN(ProdutoID) FROM Produto WHERE Codigo = ?), "
                                  "?, ?, ?, ?, ?, ? FROM Natureza n WHERE n.Codigo = ?"),
                   {id, t.item ? QVariant(QString::fromLatin1(t.item)) : nuloDe(QMetaType::QString),
                    QString::fromLatin1(t.cst), QString::fromLatin1(t.csosn), QString::fromLatin1(t.pis),
                    QString::fromLatin1(t.pis), t.aliquotaPIS, t.aliquotaCOFINS, QString::fromLatin1(t.natureza)});
    }

    // The clients: a taxpayer, an exempt one and people who pay no ICMS.
    const struct { const char* documento; int indicador; const char* ie; const char* email; } clientes[] = {
        {"45278123000127", 1, "116946308117", "nfe@bompreco.example"},
        {"60345712000174", 2, "", "compras@paoquente.example"},
        {"12345678909", 9, "", ""},
        {"52998224725", 9, "", "maria@example.com"}};
    for (const auto& c : clientes) {
        // Only the first client has an IE, so only that one is updated. NFePessoa gets a row for
        // each client whose CPF or CNPJ is found.
        if (*c.ie)
            e.executar(QStringLiteral("UPDATE Pessoa SET IeRg = ? WHERE CpfCnpj = ?"),
                       {QString::fromLatin1(c.ie), QString::fromLatin1(c.documento)});
        e.executar(QStringLiteral("INSERT INTO NFePessoa (PessoaID, IndicadorIE, EmailNFe) "
                                  "SELECT PessoaID, ?, ? FROM Pessoa WHERE CpfCnpj = ?"),
                   {c.indicador, textoOuNulo(QString::fromLatin1(c.email)), QString::fromLatin1(c.documento)});
    }
    return e.resultado();
}

QString caminhoCertificadoDemo(const QString& pasta)
{
    return QDir(pasta).absoluteFilePath(QStringLiteral("certificado-demo-homologacao.pfx"));
}

QString caminhoCertificadoDemoPem(const QString& pasta)
{
    return QDir(pasta).absoluteFilePath(QStringLiteral("certificado-demo-homologacao.pem"));
}

Resultado criarCertificadoDemo(const QString& pasta)
{
    // A password of the demo's own, kept beside the file for its owner alone.
    const QString senha = QStringLiteral("demo-%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    // The certificate is valid from one day before now, for 3650 days, and the PEM copy goes to
    // its companion path in the same folder.
    return nfe::criarCertificadoTeste(caminhoCertificadoDemo(pasta), senha, QString::fromLatin1(kCnpjDemo),
                                      QStringLiteral("DISTRIBUIDORA EXEMPLO LTDA (TESTE)"),
                                      clock().now().addDays(-1), 3650, caminhoCertificadoDemoPem(pasta));
}

} // namespace tarvelune
