/*
 * Issues the NF-e of a saved sale and reads back a stored one. emitirNFe checks configuration,
 * earlier notes, document data and certificate before writing anything, then, inside one
 * gravarDocumento callback, holds the sale and the unit's series, takes and registers the next
 * number, rebuilds the document, forms the key, builds, signs and validates the XML and stores it.
 * emitida is filled only after every step has succeeded. xmlArmazenado returns the signed XML kept
 * for a note.
 */
#include "nfe/emissao/EmissaoNFe.h"

#include "common/sql/ChaveTransacao.h"
#include "common/sql/NullValues.h"
#include "common/sql/UnidadeTrabalho.h"
#include "nfe/assinatura/AssinaturaNFe.h"
#include "nfe/assinatura/CertificadoA1.h"
#include "nfe/chave/ChaveAcesso.h"
#include "nfe/documento/DadosNFe.h"
#include "nfe/documento/XmlNFe.h"
#include "nfe/validacao/ValidacaoNFe.h"
#include "notes/emissao/RegistroNotas.h"
#include "notes/numeracao/NumeracaoNota.h"
#include "platform/db/Database.h"
#include "platform/system/Clock.h"
#include "transactions/sales/LeituraTransacao.h"


namespace tarvelune::nfe {

namespace {

Resultado recusa(const QString& mensagem) { return Resultado::recusado(QString(), mensagem); }

// Whether the sale already has a note (printed or electronic).
Resultado semNotaAinda(Database& banco, qint64 transacao)
{
    Rows r = banco.query(SqlStatement(
        "SELECT NumeroNota FROM NotaFiscal WHERE TransacaoID = ? AND NumeroNota IS NOT NULL", {transacao}));
    // Any numbered NotaFiscal row for the sale refuses; no row is success unless the query itself
    // failed, which r.ok() tells apart.
    if (r.next())
        return recusa(QStringLiteral("A transação %1 já possui a Nota Fiscal número %2.")
                          .arg(transacao)
                          .arg(gfNuloTexto(r.value(0)).trimmed()));
    return r.ok() ? Resultado::sucesso() : Resultado::falhou(r.error());
}

} // namespace

Resultado emitirNFe(const ContextoOperacao& contexto, qint64 transacao, const std::optional<QString>& senha,
                    NFeEmitida& emitida)
{
    Database& banco = contexto.conexao();
    const Lido<std::optional<ConfiguracaoNFe>> lida = lerConfiguracaoNFe(banco, contexto.unidade);
    if (!lida)
        return Resultado::falhou(lida.erro());
    // A read that worked but found no configuration is a refusal with guidance, not a failure.
    if (!lida->has_value())
        return recusa(QStringLiteral("A unidade operacional não está configurada para emitir NF-e: preencha o "
                                     "regime, a série, o ambiente e o certificado digital em Ferramentas / "
                                     "Configurações / Configuração da NF-e (Unidade Operacional)."));
    const ConfiguracaoNFe& configuracao = **lida;
    if (Resultado r = semNotaAinda(banco, transacao); !r.ok())
        return r;

    // Everything checked before a number is taken: the data, then the certificate.
    Lido<DocumentoNFe> montado = montarDocumentoNFe(banco, configuracao, transacao);
    if (!montado)
        return recusa(montado.erro());
    // This first build only checks the data and gives the CNPJ for the certificate check; the
    // stored note comes from the second reading below.
    DocumentoNFe documento = *montado;
    if (configuracao.caminhoCertificado.isEmpty())
        return recusa(QStringLiteral("A unidade operacional não tem o arquivo do certificado digital (A1): escolha-o em "
                                     "Ferramentas / Configurações / Configuração da NF-e (Unidade Operacional)."));
    // A password passed in wins over the one kept beside the certificate file.
    Lido<QString> senhaLida = senha ? Lido<QString>(*senha) : senhaGuardada(configuracao.caminhoCertificado);
    if (!senhaLida)
        return recusa(senhaLida.erro());
    const Lido<CertificadoA1> certificado = lerCertificadoA1(configuracao.caminhoCertificado, *senhaLida);
    if (!certificado)
        return recusa(certificado.erro());
    const QDateTime agora = clock().now();
    if (Resultado r = conferirCertificado(*certificado, documento.emitente.cnpj, agora); !r.ok())
        return r;
    // The current offset is fixed into the timestamp, so dhEmi, the key's date and the registered
    // date all come from this one instant.
    documento.emissao = agora.toOffsetFromUtc(agora.offsetFromUtc());

    return gravarDocumento(contexto, [&](Escrita& escrita) -> Resultado {
        Database& b = escrita.banco();
        const qint64 unidade = escrita.contexto().unidade;
        // The sale is held, as its save holds it, from this reading on.
        if (Resultado r = reservarTransacao(escrita, transacao); !r.ok())
            return r;
        const Lido<std::optional<transacoes::Transacao>> t = transacoes::lerTransacao(b, transacao);
        // A sale that cannot be read, or no longer exists, fails the write; only a read error
        // carries a message.
        if (!t || !t->has_value())
            return Resultado::falhaGravacao(t ? QString() : t.erro());
        const int tipo = int((*t)->cabecalho.tipo);
        // The series is held until the end: the number read is the one written.
        if (Resultado r = escrita.reservarChave(QStringLiteral("NotaFiscal"),
                                                {QStringLiteral("%1/%2").arg(unidade).arg(notas::serieDoTipo(tipo))});
            !r.ok())
            return r;
        const Lido<qint64> proximo = notas::proximoNumeroNota(b, unidade, tipo);
        if (!proximo)
            return Resultado::falhaGravacao(proximo.erro());
        // A next number of 0 or less becomes 1, so a series starts at 1.
        const qint64 numero = std::max<qint64>(1, *proximo);
        // Nine digits is the ceiling: 999999999 passes, 1000000000 is refused.
        if (numero > 999999999)
            return recusa(QStringLiteral("A série de notas da unidade passou de 999.999.999."));
        // The NotaFiscal row is created with the emission date and time; its id is what the
        // NFeNotaFiscal row points to.
        const Resultado registrada =
            notas::registrarNotas(escrita.contexto(),
                                  {{transacao, numero, (*t)->impressao, (*t)->cabecalho.totais.transacao}},
                                  {documento.emissao.date(), documento.emissao.time()});
        if (!registrada.ok())
            return registrada;
        const qint64 notaFiscal = registrada.id;

        // The sale read again under the series' hold: the note states what is
        // committed with it, even if another workstation saved the sale since
        // the checks above.
        Lido<DocumentoNFe> relido = montarDocumentoNFe(b, configuracao, transacao);
        if (!relido)
            return recusa(relido.erro());
        DocumentoNFe d = *relido;
        // Only emission, number, code and key are set here; every other field comes from the
        // re-read.
        d.emissao = documento.emissao;
        d.numero = numero;
        d.codigoNumerico = codigoNumericoAleatorio(numero);
        PartesChave partes;
        // The state code is derived as in ide's cUF, so key and document agree.
        partes.uf = int(d.emitente.endereco.codigoMunicipio / 100000);
        partes.emissao = d.emissao.date();
        partes.cnpj = d.emitente.cnpj;
        partes.serie = d.serie;
        partes.numero = numero;
        partes.codigoNumerico = d.codigoNumerico;
        d.chave = montarChaveAcesso(partes);
        // An empty key is refused before any XML is built.
        if (d.chave.isEmpty())
            return recusa(QStringLiteral("A chave de acesso não pôde ser formada (série %1, número %2).")
                              .arg(d.serie)
                              .arg(numero));
        const Lido<QByteArray> assinado = assinarNFe(xmlNFe(d), *certificado);
        if (!assinado)
            return Resultado::falhou(assinado.erro());
        // Validation runs on the signed bytes, so what is stored is exactly what passed.
        if (Resultado valido = validarNFe(*assinado); !valido.ok())
            return valido;
        // Both statements run as one step: the note is marked electronic and its signed XML is
        // stored with the state assinada and the signing moment.
        if (Resultado r = escrita.executar(
                {SqlStatement("UPDATE NotaFiscal SET NotafiscalEletronica = 1 WHERE NotaFiscalID = ?", {notaFiscal}),
                 SqlStatement("INSERT INTO NFeNotaFiscal (NotaFiscalID, UnidadeOperacionalID, Chave, Serie, Numero, "
                              "XMLAssinado, Situacao, DataAssinatura) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                              {notaFiscal, unidade, d.chave, d.serie, numero, QString::fromUtf8(*assinado),
                               QString::fromLatin1(kSituacaoAssinada), agora})});
            !r.ok())
            return r;
        emitida = {notaFiscal, numero, d.serie, d.chave, *assinado};
        // The NotaFiscalID travels with the success result.
        return comChave(Resultado::sucesso(), notaFiscal);
    });
}

Lido<QByteArray> xmlArmazenado(Database& banco, qint64 notaFiscal)
{
    Rows r = banco.query(SqlStatement("SELECT XMLAssinado FROM NFeNotaFiscal WHERE NotaFiscalID = ?", {notaFiscal}));
    QByteArray xml;
    // No row leaves xml empty; a query error is checked only after next() has run.
    if (r.next())
        xml = gfNuloTexto(r.value(0)).toUtf8();
    if (!r.ok())
        return Lido<QByteArray>::falha(r.error());
    return xml;
}

} // namespace tarvelune::nfe
