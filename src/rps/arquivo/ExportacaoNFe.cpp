/*
 * Turns a batch-file request into the positional NF-e or RPS file and records the numbers it hands
 * out. exportarArquivoNFe first checks the dates, the selection and the folder. Then, inside one
 * gravarDocumento callback, it reserves the unit's NumeroNFe key, checks the requested first
 * number against maiorNumeroNFe, and calls montar to read each transaction and build the header,
 * detail and footer lines into a Montagem. Only when montar leaves no problems does gravarNumeros
 * store the numbers and gravarArquivo write the lines. The callback then returns a refusal unless
 * the caller's aceito callback says yes.
 */
#include "rps/arquivo/ExportacaoNFe.h"

#include "common/format/Windows1252.h"
#include "common/sql/NullValues.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"
#include "rps/arquivo/LeituraDetalhe.h"
#include "rps/arquivo/RegistrosArquivo.h"
#include "rps/numeros/NumeracaoNFe.h"
#include "rps/numeros/NumeroNota.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

namespace tarvelune::rps {

namespace {

// Used both when the folder is missing and when the file cannot be opened or committed; the second
// argument carries the specific reason.
const QString kCaminhoInvalido = QStringLiteral("Caminho para gravação do arquivo invalido.");
const QString kNaoAceito =
    QStringLiteral("A importação não foi confirmada: as alterações do banco de dados foram desfeitas.");

// The callback is optional; calling an empty std::function would throw std::bad_function_call, so
// it is tested first.
void avisar(const AcompanhamentoExportacao& a, const QString& etapa)
{
    if (a.etapa)
        a.etapa(etapa);
}

// The records of the file, in order, with what each detail writes.
struct Montagem {
    // The header is at index 0, one detail follows per transaction that was read, and the footer
    // is last. A transaction that was skipped adds a problem, so a file whose lines do not match
    // the request is never written.
    QStringList linhas;
    struct Gravacao {
        qint64 transacao = 0;
        std::optional<qint64> numero; // the NF-e number it takes (none: keeps its note)
        QDateTime data;
    };
    // One entry per detail line, in the same order. numero is empty when the transaction keeps its
    // existing note, or when that note's number could not be read.
    QList<Gravacao> gravacoes;
    QList<ProblemaArquivo> problemas;
    QList<ProblemaArquivo> avisos;
    Dinheiro servicos, iss;
    // The number after the last one taken. It equals the first number when none was taken, for
    // example when every transaction already has a note.
    qint64 proximo = 0;
};

// Tags each field problem with its transaction and skips an entry equal in all three fields to one
// already listed, so a repeated message shows once per transaction.
void anotar(QList<ProblemaArquivo>& destino, qint64 transacao, const QList<ProblemaCampo>& problemas)
{
    for (const ProblemaCampo& p : problemas)
        if (!destino.contains(ProblemaArquivo{transacao, p.campo, p.mensagem}))
            destino.append({transacao, p.campo, p.mensagem});
}

// A unit with no Pessoa row gives an empty CCM rather than a failure; registroCabecalho then
// refuses the header for the missing CCM.
Lido<QString> ccmDaUnidade(Database& banco, qint64 unidade)
{
    Rows r = banco.query(SqlStatement("SELECT Ccm FROM Pessoa WHERE PessoaID = ?", {unidade}));
    if (!r.ok())
        return Lido<QString>::falha(r.error());
    return r.next() ? gfNuloTexto(r.value(0)).trimmed() : QString();
}

// Reads every transaction and builds every record; numbers from `primeiro`.
Resultado montar(Database& banco, qint64 unidade, const PedidoArquivo& pedido, qint64 primeiro,
                 const AcompanhamentoExportacao& acompanhamento, Montagem& m)
{
    const Lido<QString> ccm = ccmDaUnidade(banco, unidade);
    if (!ccm)
        return ccm.resultado();
    avisar(acompanhamento, QStringLiteral("Gerando Registro 1 - Cabeçalho"));
    const RegistroMontado cabecalho = registroCabecalho(*ccm, pedido.inicial, pedido.final);
    anotar(m.problemas, 0, cabecalho.problemas);
    m.linhas.append(cabecalho.linha);

    const bool lote = pedido.modo == ModoArquivo::LoteRPS;
    qint64 numero = primeiro;
    // Catches two details with one number, including an existing note's number that matches a
    // freshly assigned one. Example: numbering from 100, transaction A has no note and takes 100;
    // transaction B's note reads 100, so B gets a problem naming A.
    QHash<qint64, qint64> numerosNoArquivo; // NF-e number -> transaction
    for (const qint64 transacao : pedido.transacoes) {
        avisar(acompanhamento, lote ? QStringLiteral("Gerando Registro 2 RPS - Detalhe")
                                    : QStringLiteral("Gerando Registro 2 - Detalhe"));
        const Lido<std::optional<DetalheArquivo>> lido = lerDetalheArquivo(banco, unidade, transacao);
        if (!lido)
            return lido.resultado();
        // The transaction is not one of this unit's; it gets no line, and the recorded problem
        // later refuses the whole file.
        if (!lido->has_value()) {
            m.problemas.append({transacao, QStringLiteral("Transação"),
                                QStringLiteral("A transação não pertence à unidade operacional.")});
            continue;
        }
        const DetalheArquivo& d = **lido;
        anotar(m.problemas, transacao, validarDetalhe(d));
        Montagem::Gravacao g{transacao, {}, d.data};
        RegistroMontado detalhe;
        // Starts as the next sequential number. Only the note layout prints it, but in batch mode
        // it is still checked for duplicates and later stored in RPS.NumeroNota.
        qint64 numeroDoRegistro = numero;
        if (lote) {
            // The record is still built after this problem, so its own field problems are listed
            // as well.
            if (d.tipoRPS == 0)
                m.problemas.append({transacao, QStringLiteral("RPS"), QStringLiteral("A transação não tem RPS emitido.")});
            detalhe = registroDetalheRPS(d);
            // The number is consumed even when problems were found; in that case the file is
            // refused and nothing is stored.
            g.numero = numero++;
        } else {
            if (d.tipoRPS != 0)
                m.problemas.append({transacao, QStringLiteral("RPS"),
                                    QStringLiteral("A transação já tem RPS: envie-a no modo \"RPS - Lote\".")});
            if (d.notaExistente.isEmpty()) {
                // A transaction with no note takes the next number, and gravarNumeros inserts a
                // new NotaFiscal row for it.
                g.numero = numero++;
            } else if (const std::optional<qint64> propria = lerNumeroNota(d.notaExistente)) {
                // A transaction that already has a note is sent under that note's number.
                numeroDoRegistro = *propria;
            } else {
                m.problemas.append({transacao, QStringLiteral("Número da NF-e"),
                                    QStringLiteral("A nota fiscal da transação não tem número.")});
            }
            detalhe = registroDetalheNota(d, *ccm, numeroDoRegistro);
        }
        // The message names the transaction that used the number first.
        if (numerosNoArquivo.contains(numeroDoRegistro))
            m.problemas.append({transacao, QStringLiteral("Número da NF-e"),
                                QStringLiteral("O número de NF-e %1 já está na transação %2 deste arquivo.")
                                    .arg(numeroDoRegistro)
                                    .arg(numerosNoArquivo.value(numeroDoRegistro))});
        numerosNoArquivo.insert(numeroDoRegistro, transacao);
        anotar(m.problemas, transacao, detalhe.problemas);
        anotar(m.avisos, transacao, detalhe.avisos);
        m.linhas.append(detalhe.linha);
        m.gravacoes.append(g);
        // The totals add up every transaction that was read; these are the amounts the footer
        // carries.
        m.servicos += d.servicos;
        m.iss += d.iss();
    }
    avisar(acompanhamento, QStringLiteral("Gerando Registro 9 - Rodapé. Aguarde."));
    // The count comes from the request. It matches the detail lines whenever the file can be
    // written, because any skipped transaction refuses the file.
    const RegistroMontado rodape = registroRodape(int(pedido.transacoes.size()), m.servicos, m.iss);
    anotar(m.problemas, 0, rodape.problemas);
    m.linhas.append(rodape.linha);
    m.proximo = numero;
    // The empty step text clears the progress display.
    avisar(acompanhamento, {});

    // Every line must have its record's length in bytes, or the positions would shift.
    for (int i = 0; i < m.linhas.size() && m.problemas.isEmpty(); ++i) {
        // Lengths are measured after the Windows-1252 conversion because the municipal layout
        // counts bytes. The record kind is chosen by position: the first line is the header, the
        // last is the footer, every other line is a detail.
        const int esperado = i == 0 ? kTamanhoCabecalho : i == m.linhas.size() - 1 ? kTamanhoRodape : kTamanhoDetalhe;
        if (paraWindows1252(m.linhas[i]).size() != esperado)
            m.problemas.append({i == 0 || i == m.linhas.size() - 1 ? 0 : pedido.transacoes[i - 1],
                                QStringLiteral("Registro"),
                                QStringLiteral("O registro %1 não tem %2 caracteres.").arg(i + 1).arg(esperado)});
    }
    // Success only means the reads worked; the caller decides from m.problemas whether the file
    // may be written.
    return Resultado::sucesso();
}

// Only entries holding a number are stored. In batch mode the unit's RPS row gets the number in
// the unit's format; otherwise a new electronic NotaFiscal row is inserted with the transaction's
// date. The first failure stops the loop and is returned.
Resultado gravarNumeros(Escrita& escrita, const PedidoArquivo& pedido, const Montagem& m, const QString& formatacao)
{
    const qint64 unidade = escrita.contexto().unidade;
    for (const Montagem::Gravacao& g : m.gravacoes) {
        if (!g.numero)
            continue;
        if (pedido.modo == ModoArquivo::LoteRPS) {
            if (Resultado r = escrita.alterar(SqlStatement(
                    "UPDATE RPS SET NumeroNota = ? WHERE TransacaoID = ? AND UnidadeOperacionalID = ?",
                    {formatarNumeroNota(*g.numero, formatacao), g.transacao, unidade}));
                !r.ok())
                return r;
        } else {
            const qint64 id = escrita.novoId(QStringLiteral("NotaFiscal"));
            if (Resultado r = escrita.executar(SqlStatement(
                    "INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, DataEmissao, NumeroNota, "
                    "NotafiscalEletronica, UnidadeOperacionalID) VALUES (?, ?, ?, ?, 1, ?)",
                    {id, g.transacao, dataOuNula(g.data.date()), QString::number(*g.numero), unidade}));
                !r.ok())
                return r;
        }
    }
    return Resultado::sucesso();
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
// leaves any earlier file untouched. A write error also makes commit fail. Each line is converted
// to Windows-1252 and ended with CRLF.
Resultado gravarArquivo(const QString& caminho, const QStringList& linhas)
{
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        return Resultado::falhou(kCaminhoInvalido, arquivo.errorString());
    for (const QString& linha : linhas)
        arquivo.write(paraWindows1252(linha) + "\r\n");
    if (!arquivo.commit())
        return Resultado::falhou(kCaminhoInvalido, arquivo.errorString());
    return Resultado::sucesso();
}

} // namespace

// Example: Transacao mode from 1 May to 31 May gives NFE0105A3105.txt; every other mode starts
// with RPS.
QString nomeArquivoNFe(ModoArquivo modo, const QDate& inicial, const QDate& final)
{
    return (modo == ModoArquivo::Transacao ? QStringLiteral("NFE") : QStringLiteral("RPS"))
        + inicial.toString(QStringLiteral("ddMM")) + QLatin1Char('A') + final.toString(QStringLiteral("ddMM"))
        + QStringLiteral(".txt");
}

ExportacaoArquivo exportarArquivoNFe(const ContextoOperacao& contexto, const PedidoArquivo& pedido,
                                     const AcompanhamentoExportacao& acompanhamento)
{
    ExportacaoArquivo saida;
    // These checks run before any database work, so a refusal here touches nothing.
    if (!pedido.inicial.isValid() || !pedido.final.isValid() || pedido.inicial > pedido.final) {
        saida.resultado = Resultado::recusado(QStringLiteral("txtDataInicial"),
                                              QStringLiteral("O campo \"Inicial\" deve ser menor ou igual ao campo \"Final\"."));
        return saida;
    }
    if (pedido.transacoes.isEmpty()) {
        saida.resultado = Resultado::recusado(QStringLiteral("lstItens"), QStringLiteral("Nenhuma transação foi selecionada."));
        return saida;
    }
    const QString pasta = pedido.pasta.trimmed();
    // Only the folder must exist; the file name is added below and the file is created on commit.
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir()) {
        saida.resultado = Resultado::falhou(kCaminhoInvalido, QStringLiteral("a pasta %1 não existe").arg(pasta));
        return saida;
    }
    saida.caminho = QDir(pasta).filePath(nomeArquivoNFe(pedido.modo, pedido.inicial, pedido.final));

    saida.resultado = gravarDocumento(contexto, [&](Escrita& escrita) -> Resultado {
        Database& banco = escrita.banco();
        const qint64 unidade = escrita.contexto().unidade;
        // Cleared at the start of the callback so the output holds only what this run produced.
        saida.problemas.clear();
        saida.avisos.clear();
        saida.gravado = false;
        // Numbers are taken under the unit's lock, so two workstations never give one twice.
        if (Resultado r = escrita.reservarChave(QStringLiteral("NumeroNFe"), {QString::number(unidade)}); !r.ok())
            return r;
        // Example: if the unit's highest number is 57, a request starting at 57 is refused with
        // "at least 58", and 58 is accepted.
        const Lido<qint64> maior = maiorNumeroNFe(banco, unidade);
        if (!maior)
            return maior.resultado();
        if (pedido.numeroNota <= *maior)
            return Resultado::recusado(QStringLiteral("panNota"),
                                       QStringLiteral("O número da Nota Fiscal deve ser maior ou igual a %1").arg(*maior + 1));
        Montagem m;
        if (Resultado r = montar(banco, unidade, pedido, pedido.numeroNota, acompanhamento, m); !r.ok())
            return r;
        // Refuses before any number is stored or any file is written, returning the whole problem
        // list to the caller.
        if (!m.problemas.isEmpty()) {
            saida.problemas = m.problemas;
            return Resultado::recusado(QStringLiteral("lstItens"),
                                       QStringLiteral("O arquivo não foi gerado: corrija os problemas listados."));
        }
        // The unit's number format is read only after the build succeeds; only batch mode uses it.
        const Lido<QString> formatacao = notas::formatacaoNumeroNota(banco, unidade);
        if (!formatacao)
            return formatacao.resultado();
        // The numbers are stored before the file is written; if the file fails, that failure is
        // returned from the callback too.
        if (Resultado r = gravarNumeros(escrita, pedido, m, *formatacao); !r.ok())
            return r;
        if (Resultado r = gravarArquivo(saida.caminho, m.linhas); !r.ok())
            return r;
        saida.gravado = true;
        saida.avisos = m.avisos;
        // Warnings reach the caller before the acceptance question, and only when there are some.
        if (!m.avisos.isEmpty() && acompanhamento.avisos)
            acompanhamento.avisos(m.avisos);
        saida.detalhes = int(m.gravacoes.size());
        saida.servicos = m.servicos;
        saida.iss = m.iss;
        saida.proximoNumero = m.proximo;
        // When no aceito callback is set, the file counts as not accepted. The file stays on disk
        // either way.
        saida.aceito = acompanhamento.aceito && acompanhamento.aceito(saida.caminho);
        if (!saida.aceito)
            return Resultado::recusado(QStringLiteral("btnExportar"), kNaoAceito);
        return Resultado::sucesso();
    });
    // Any failure, including one raised by gravarDocumento after the callback succeeded, reports
    // the file as not accepted.
    if (!saida.resultado.ok())
        saida.aceito = false;
    return saida;
}

} // namespace tarvelune::rps
