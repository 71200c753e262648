/*
 * Finds a unit's numbered fiscal note, by its typed number or by its transaction, and cancels it.
 * carregarNota turns the typed number into the stored form and runs lerNota, the one query that
 * reads the note, its transaction totals, reason and the two people. cancelarNota first checks the
 * reason, then does all its work inside one gravarDocumento call. That call reserves the
 * transaction, checks the note again, and writes the removal of the movement, the zeroed
 * transaction and the cancellation mark. Both paths treat a note as cancelled when its Cancelado
 * flag is set or it has a positive MotivoID.
 */
#include "notes/cancelamento/CancelamentoNota.h"

#include "common/sql/ChaveTransacao.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/sql/UnidadeTrabalho.h"
#include "notes/numeracao/NumeracaoNota.h"
#include "platform/db/Database.h"
#include "transactions/sales/GravacaoTransacao.h"

namespace tarvelune::notas {

namespace {

using LidoNota = Lido<std::optional<NotaCarregada>>;

// Fills the CPF/CNPJ and name of a person; a zero id or a person without a row leaves both strings
// untouched and still succeeds.
Resultado lerPessoa(Database& banco, qint64 pessoa, QString& cpfCnpj, QString& nome)
{
    if (pessoa == 0)
        return Resultado::sucesso();
    Rows r = banco.query(SqlStatement("SELECT CpfCnpj, Nome FROM Pessoa WHERE PessoaID = ?", {pessoa}));
    // A failed query is turned into a failing Resultado through Lido so its error text travels the
    // same way as other read failures.
    if (!r.ok())
        return Lido<int>::falha(r.error()).resultado();
    if (r.next()) {
        cpfCnpj = gfNuloTexto(r.value("CpfCnpj")).trimmed();
        nome = gfNuloTexto(r.value("Nome")).trimmed();
    }
    return Resultado::sucesso();
}

} // namespace

namespace {

// The first note of the unit that the filter finds, with its transaction.
LidoNota lerNota(const ContextoOperacao& contexto, const QString& filtro, QVariantList valores)
{
    Database& banco = contexto.conexao();
    // The unit goes first because its placeholder (b.UnidadeOperacionalID = ?) comes before the
    // filter's own placeholders in the statement.
    valores.prepend(contexto.unidade);
    Rows r = banco.query(SqlStatement(
        QStringLiteral(
            "SELECT b.NotaFiscalID, b.NumeroNota, a.TransacaoID, a.Data, a.TipoTransacaoID, a.PessoaID, a.VendedorID, "
            "a.ValorTotalTransacao, a.ValorTotalProdutos, a.ValorTotalIPI, a.ValorTotalICMS, a.ValorTotalServicos, "
            "a.ValorTotalISSRetido, a.ValorTotalISSDevido, a.ValorTotalPISRetido, a.ValorTotalIRRFRetido, "
            "a.ValorTotalINSSRetido, b.Cancelado, b.MotivoID, m.Descricao AS Motivo "
            "FROM Transacao a INNER JOIN NotaFiscal b ON a.TransacaoID = b.TransacaoID "
            "LEFT JOIN MotivoAcerto m ON m.MotivoAcertoID = b.MotivoID "
            "WHERE b.UnidadeOperacionalID = ? AND b.NumeroNota IS NOT NULL AND %1 ORDER BY b.NotaFiscalID")
            .arg(filtro),
        valores));
    if (!r.ok())
        return LidoNota::falha(r.error());
    // next() returning false is either the end of rows or a fetch error; ok() tells them apart, so
    // "no note" is an empty optional and only a real error is a failure.
    if (!r.next())
        return r.ok() ? LidoNota(std::optional<NotaCarregada>()) : LidoNota::falha(r.error());
    NotaCarregada n;
    n.notaFiscal = gfNuloInteiro(r.value("NotaFiscalID"));
    n.numero = gfNuloTexto(r.value("NumeroNota")).trimmed();
    n.transacao = gfNuloInteiro(r.value("TransacaoID"));
    n.data = gfNuloData(r.value("Data"));
    n.tipoTransacao = int(gfNuloInteiro(r.value("TipoTransacaoID")));
    const auto d = [&r](const char* c) { return Dinheiro::deVariant(r.value(QLatin1String(c))); };
    n.total = d("ValorTotalTransacao");
    n.produtos = d("ValorTotalProdutos");
    n.ipi = d("ValorTotalIPI");
    n.icms = d("ValorTotalICMS");
    n.servicos = d("ValorTotalServicos");
    n.issRetido = d("ValorTotalISSRetido");
    n.issDevido = d("ValorTotalISSDevido");
    n.pis = d("ValorTotalPISRetido");
    n.irrf = d("ValorTotalIRRFRetido");
    n.inss = d("ValorTotalINSSRetido");
    n.motivo = gfNuloInteiro(r.value("MotivoID"));
    // A note counts as cancelled either by the flag or by a recorded reason, matching the test
    // cancelarNota makes before cancelling.
    n.cancelada = gfNuloSimNao(r.value("Cancelado")) || n.motivo > 0;
    n.motivoDescricao = gfNuloTexto(r.value("Motivo")).trimmed();
    const qint64 cliente = gfNuloInteiro(r.value("PessoaID"));
    const qint64 vendedor = gfNuloInteiro(r.value("VendedorID"));
    // Client and seller are read with separate queries after the main row; a failure of either
    // aborts the load with that read's detail.
    if (Resultado x = lerPessoa(banco, cliente, n.clienteCpfCnpj, n.clienteNome); !x.ok())
        return LidoNota::falha(x.detalhe);
    if (Resultado x = lerPessoa(banco, vendedor, n.vendedorCpfCnpj, n.vendedorNome); !x.ok())
        return LidoNota::falha(x.detalhe);
    return std::optional<NotaCarregada>(n);
}

} // namespace

LidoNota carregarNota(const ContextoOperacao& contexto, const QString& digitado, const QList<int>& tiposTransacao)
{
    // Text that does not parse as a note number simply finds nothing, not a failure.
    const std::optional<qint64> numero = valorNumeroNota(digitado);
    if (!numero)
        return std::optional<NotaCarregada>();
    const Lido<QString> formatacao = formatacaoNumeroNota(contexto.conexao(), contexto.unidade);
    if (!formatacao)
        return LidoNota::falha(formatacao.erro());
    // The number is written with the unit's picture so it compares equal to the stored text: with
    // a five-digit picture, 45 becomes 00045.
    QVariantList valores{formatarNumeroNota(*numero, *formatacao)};
    QStringList marcas;
    // One placeholder per transaction kind, bound in the same order the values are appended after
    // the number.
    for (const int tipo : tiposTransacao) {
        valores << tipo;
        marcas << QStringLiteral("?");
    }
    return lerNota(contexto,
                   QStringLiteral("b.NumeroNota = ? AND a.TipoTransacaoID IN (%1)").arg(marcas.join(QStringLiteral(", "))),
                   valores);
}

LidoNota carregarNotaDaTransacao(const ContextoOperacao& contexto, qint64 transacao)
{
    return lerNota(contexto, QStringLiteral("a.TransacaoID = ?"), {transacao});
}

Resultado cancelarNota(const ContextoOperacao& contexto, qint64 transacao, qint64 motivo)
{
    // Zero means nothing was picked in the reason list; the refusal names cmbMotivo so the window
    // can point at that control.
    if (motivo == 0)
        return Resultado::recusado(QStringLiteral("cmbMotivo"),
                                   QStringLiteral("O campo \"Motivo\" precisa ser escolhido na lista."));
    if (motivo == kMotivoReservado)
        return Resultado::recusado(QStringLiteral("cmbMotivo"),
                                   QStringLiteral("Este motivo é reservado e não pode ser escolhido."));
    return gravarDocumento(contexto, [&](Escrita& e) -> Resultado {
        // No save of the transaction runs between what is read here and the write.
        if (Resultado x = reservarTransacao(e, transacao); !x.ok())
            return x;
        Rows r = e.banco().query(
            SqlStatement("SELECT Cancelado, MotivoID FROM NotaFiscal WHERE TransacaoID = ? AND NumeroNota IS NOT NULL "
                         "AND UnidadeOperacionalID = ?",
                         {transacao, e.contexto().unidade}));
        if (!r.ok())
            return Resultado::falhaGravacao(r.error());
        // The note vanished after it was loaded, so the refusal is reported against the note
        // field.
        if (!r.next())
            return Resultado::recusado(QStringLiteral("txtNota"), kRegistroRemovido);
        if (gfNuloSimNao(r.value("Cancelado")) || gfNuloInteiro(r.value("MotivoID")) > 0)
            return Resultado::recusado(QStringLiteral("txtNota"), QString::fromUtf8(kNotaJaCancelada));
        // Drops the read's result before the write commands run on the same connection.
        r = Rows();
        // The movement removal commands come first, then the transaction totals are zeroed with
        // situation kSituacaoCancelada, and finally the note gets the reason and Cancelado = 1.
        QList<SqlStatement> comandos = transacoes::comandosRemoverMovimento(transacao);
        comandos << SqlStatement("UPDATE Transacao SET SituacaoID = ?, ValorBaseCalculoICMS = 0, ValorTotalProdutos = 0, "
                             "ValorTotalICMS = 0, ValorTotalIPI = 0, ValorFrete = 0, ValorTotalTransacao = 0, "
                             "FretePagoPessoa = 0, ValorTotalServicos = 0, ValorTotalISSRetido = 0, "
                             "ValorTotalISSDevido = 0, ValorTotalPISRetido = 0, ValorTotalIRRFRetido = 0, "
                             "ValorTotalINSSRetido = 0, TotalBaseCalculoICMSSubst = 0, TotalICMSSubst = 0 "
                             "WHERE TransacaoID = ?",
                             {kSituacaoCancelada, transacao})
                 << SqlStatement("UPDATE NotaFiscal SET MotivoID = ?, Cancelado = 1 WHERE TransacaoID = ?",
                                 {motivo, transacao});
        if (Resultado x = e.executar(comandos); !x.ok())
            return x;
        // On success the outcome carries the transaction id as its key.
        return comChave(Resultado::sucesso(), transacao);
    });
}

} // namespace tarvelune::notas
