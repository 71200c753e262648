/*
 * Reads a unit's issuer data from Pessoa, lists the units, and checks and stores a unit's NF-e
 * settings in NFeUnidade. It also tries an A1 certificate against the unit and describes a
 * certificate. gravarConfiguracaoNFe runs verificarConfiguracaoNFe before any writing, then
 * rereads the unit inside the write. experimentarCertificado needs the unit's CNPJ from
 * lerEmitenteDaUnidade before it can check the certificate against it.
 */
#include "nfe/configuracao/RegrasConfiguracaoNFe.h"

#include "common/format/Documents.h"
#include "common/sql/NullValues.h"
#include "common/sql/UnidadeTrabalho.h"
#include "nfe/documento/TextoNFe.h"
#include "platform/db/Database.h"
#include "platform/system/PrivateFiles.h"
#include "registers/parties/DadosPessoa.h"

#include <QFileInfo>

namespace tarvelune::nfe {

namespace {

QString dataHora(const QDateTime& momento)
{
    // Converted to local time first, so an instant kept in another zone is shown on the machine's
    // clock.
    return momento.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

} // namespace

QString nomeRegime(int crt)
{
    // Any value other than the four CRT constants yields an empty string. verificarConfiguracaoNFe
    // takes that emptiness as "no regime".
    switch (crt) {
    case kCrtSimples: return QStringLiteral("1 - Simples Nacional");
    case kCrtSimplesExcesso: return QStringLiteral("2 - Simples Nacional, excesso de sublimite de receita bruta");
    case kCrtNormal: return QStringLiteral("3 - Regime Normal");
    case kCrtMei: return QStringLiteral("4 - Simples Nacional - Microempreendedor Individual (MEI)");
    default: return {};
    }
}

Lido<std::optional<EmitenteDaUnidade>> lerEmitenteDaUnidade(Database& banco, qint64 unidade)
{
    using L = Lido<std::optional<EmitenteDaUnidade>>;
    // A party that is not a unit gets an empty optional, not a failure, and no query is run. A
    // unit with no Pessoa row also ends with an empty optional.
    if (!pessoas::ehUnidadeOperacional(unidade))
        return std::optional<EmitenteDaUnidade>();
    Rows r = banco.query(SqlStatement("SELECT Nome, CpfCnpj, IeRg FROM Pessoa WHERE PessoaID = ?", {unidade}));
    std::optional<EmitenteDaUnidade> e;
    if (r.next()) {
        e = EmitenteDaUnidade{};
        e->unidade = unidade;
        e->nome = gfNuloTexto(r.value("Nome")).trimmed();
        e->cnpj = digitos(gfNuloTexto(r.value("CpfCnpj")));
        e->ie = gfNuloTexto(r.value("IeRg")).trimmed();
    }
    // The error is checked after next(), so a failed query comes back as a failure rather than as
    // an absent unit.
    if (!r.ok())
        return L::falha(r.error());
    return e;
}

Lido<QList<EmitenteDaUnidade>> lerUnidades(Database& banco)
{
    Rows r = banco.query(SqlStatement(
        "SELECT PessoaID, Nome, CpfCnpj, IeRg FROM Pessoa WHERE PessoaID = 7 OR PessoaID < -1 ORDER BY Nome, PessoaID", {}));
    QList<EmitenteDaUnidade> unidades;
    while (r.next())
        unidades.append({gfNuloInteiro(r.value("PessoaID")), gfNuloTexto(r.value("Nome")).trimmed(),
                         digitos(gfNuloTexto(r.value("CpfCnpj"))), gfNuloTexto(r.value("IeRg")).trimmed()});
    // Any error after reading discards the rows already collected and returns only the failure.
    if (!r.ok())
        return Lido<QList<EmitenteDaUnidade>>::falha(r.error());
    return unidades;
}

Resultado verificarConfiguracaoNFe(const ConfiguracaoNFe& c)
{
    // The checks run in this order and the first one that fails is returned, with the column it
    // concerns.
    if (nomeRegime(c.crt).isEmpty())
        return Resultado::recusado(QStringLiteral("CRT"), QStringLiteral("Informe o regime tributário (CRT) da unidade."));
    if (c.serie < 0 || c.serie > 999)
        return Resultado::recusado(QStringLiteral("SerieNFe"), QStringLiteral("A série da NF-e deve ser um número de 0 a 999."));
    if (c.ambiente != Ambiente::Homologacao && c.ambiente != Ambiente::Producao)
        return Resultado::recusado(QStringLiteral("Ambiente"),
                                   QStringLiteral("Informe o ambiente da NF-e: homologação ou produção."));
    // The trimmed path is used for every check below. A blank path is accepted at once, meaning no
    // certificate is set.
    const QString caminho = c.caminhoCertificado.trimmed();
    if (caminho.isEmpty())
        return Resultado::sucesso();
    if (caminho.size() > 255)
        return Resultado::recusado(QStringLiteral("CaminhoCertificado"),
                                   QStringLiteral("O caminho do certificado digital deve ter no máximo 255 caracteres."));
    // The suffix is lowercased, so ".PFX" and ".P12" also pass.
    const QString sufixo = QFileInfo(caminho).suffix().toLower();
    if (sufixo != u"pfx" && sufixo != u"p12")
        return Resultado::recusado(QStringLiteral("CaminhoCertificado"),
                                   QStringLiteral("O certificado digital A1 é um arquivo .pfx ou .p12."));
    // Only a regular file passes; a directory or anything else with a .pfx name is refused.
    if (pathKind(caminho) != PathKind::RegularFile)
        return Resultado::recusado(QStringLiteral("CaminhoCertificado"),
                                   QStringLiteral("O arquivo do certificado digital %1 não existe.").arg(caminho));
    return Resultado::sucesso();
}

Resultado gravarConfiguracaoNFe(const ContextoOperacao& contexto, const ConfiguracaoNFe& c)
{
    // This refusal has no column name, since the unit is not a field of the settings.
    if (!pessoas::ehUnidadeOperacional(c.unidade))
        return Resultado::recusado(QString(), QStringLiteral("Escolha a unidade operacional."));
    if (Resultado r = verificarConfiguracaoNFe(c); !r.ok())
        return r;
    return gravarDocumento(contexto, [&](Escrita& escrita) -> Resultado {
        // The unit is reread inside the write, so a unit removed since the form was opened is
        // refused instead of getting settings.
        const Lido<std::optional<EmitenteDaUnidade>> unidade = lerEmitenteDaUnidade(escrita.banco(), c.unidade);
        if (!unidade)
            return Resultado::falhaGravacao(unidade.erro());
        if (!unidade->has_value())
            return Resultado::recusado(QString(), QStringLiteral("A unidade operacional não existe mais."));
        // Whether a row already exists decides between UPDATE and INSERT.
        bool existe = false;
        if (Resultado r = escrita.existe(
                SqlStatement("SELECT UnidadeOperacionalID FROM NFeUnidade WHERE UnidadeOperacionalID = ?", {c.unidade}),
                existe);
            !r.ok())
            return r;
        // The order matches the placeholders of both statements, with the unit last, so one list
        // serves both. The environment is stored as its enum's integer and GerarIBSCBS as 1 or 0.
        const QVariantList valores{c.crt, c.serie, int(c.ambiente), textoOuNulo(c.caminhoCertificado.trimmed()),
                                   c.gerarIBSCBS ? 1 : 0, c.unidade};
        const SqlStatement comando =
            existe ? SqlStatement("UPDATE NFeUnidade SET CRT = ?, SerieNFe = ?, Ambiente = ?, CaminhoCertificado = ?, "
                                  "GerarIBSCBS = ? WHERE UnidadeOperacionalID = ?",
                                  valores)
                   : SqlStatement("INSERT INTO NFeUnidade (CRT, SerieNFe, Ambiente, CaminhoCertificado, GerarIBSCBS, "
                                  "UnidadeOperacionalID) VALUES (?, ?, ?, ?, ?, ?)",
                                  valores);
        // An update goes through alterar and an insert through executar. Either way comChave ties
        // the result to the unit's id.
        return comChave(existe ? escrita.alterar(comando) : escrita.executar(comando), c.unidade);
    });
}

Resultado experimentarCertificado(Database& banco, qint64 unidade, const QString& caminho, const QString& senha,
                                  const QDateTime& momento, CertificadoA1* lido)
{
    if (caminho.trimmed().isEmpty())
        return Resultado::recusado(QStringLiteral("CaminhoCertificado"),
                                   QStringLiteral("Escolha o arquivo do certificado digital (A1)."));
    const Lido<std::optional<EmitenteDaUnidade>> emitente = lerEmitenteDaUnidade(banco, unidade);
    // A failure to read the unit is passed on as it is. A missing unit becomes a refusal.
    if (!emitente)
        return emitente.resultado();
    if (!emitente->has_value())
        return Resultado::recusado(QString(), QStringLiteral("A unidade operacional não existe."));
    const Lido<CertificadoA1> certificado = lerCertificadoA1(caminho.trimmed(), senha);
    // Every failure to open the certificate is reported on the password field, with the reader's
    // own message.
    if (!certificado)
        return Resultado::recusado(QStringLiteral("Senha"), certificado.erro());
    // lido is optional, and it is filled before the validity and CNPJ check. So a caller gets the
    // certificate even when conferirCertificado then refuses it.
    if (lido)
        *lido = *certificado;
    if (Resultado r = conferirCertificado(*certificado, (*emitente)->cnpj, momento); !r.ok())
        return r;
    return Resultado::sucesso();
}

QString descricaoCertificado(const CertificadoA1& c)
{
    // A certificate with no CNPJ shows "(nenhum)". Both validity bounds are shown in local time
    // through dataHora.
    return QStringLiteral("Titular: %1\nC.N.P.J.: %2\nValidade: de %3 até %4")
        .arg(c.titular, c.cnpj.isEmpty() ? QStringLiteral("(nenhum)") : gfFormatarCPFCNPJ(c.cnpj, 2),
             dataHora(c.validoDesde), dataHora(c.validoAte));
}

} // namespace tarvelune::nfe
