#include "rps/arquivo/ExportacaoNFe.h"

#include "common/format/Windows1252.h"
#include "common/sql/NullValues.h"
#include "common/sql/ChaveTransacao.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"
#include "platform/system/PrivateFiles.h"
#include "rps/arquivo/LeituraDetalhe.h"
#include "rps/arquivo/RegistrosArquivo.h"
#include "rps/numeros/NumeracaoNFe.h"
#include "rps/numeros/NumeroNota.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSet>

namespace tarvelune::rps {

namespace {

const QString kCaminhoInvalido = QStringLiteral("Caminho para gravação do arquivo invalido.");
const QString kNaoAceito =
    QStringLiteral("A importação não foi confirmada: as alterações do banco de dados foram desfeitas.");

void avisar(const AcompanhamentoExportacao& a, const QString& etapa)
{
    if (a.etapa)
        a.etapa(etapa);
}

// The records of the file, in order, with what each detail writes.
struct Montagem {
    QStringList linhas;
    struct Gravacao {
        qint64 transacao = 0;
        std::optional<qint64> numero; // the NF-e number it takes (none: keeps its note)
        QDateTime data;
    };
    QList<Gravacao> gravacoes;
    QList<ProblemaArquivo> problemas;
    QList<ProblemaArquivo> avisos;
    Dinheiro servicos, iss;
    qint64 proximo = 0;
};

void anotar(QList<ProblemaArquivo>& destino, qint64 transacao, const QList<ProblemaCampo>& problemas)
{
    for (const ProblemaCampo& p : problemas)
        if (!destino.contains(ProblemaArquivo{transacao, p.campo, p.mensagem}))
            destino.append({transacao, p.campo, p.mensagem});
}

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
    QHash<qint64, qint64> numerosNoArquivo; // NF-e number -> transaction
    for (const qint64 transacao : pedido.transacoes) {
        avisar(acompanhamento, lote ? QStringLiteral("Gerando Registro 2 RPS - Detalhe")
                                    : QStringLiteral("Gerando Registro 2 - Detalhe"));
        const Lido<std::optional<DetalheArquivo>> lido = lerDetalheArquivo(banco, unidade, transacao);
        if (!lido)
            return lido.resultado();
        if (!lido->has_value()) {
            m.problemas.append({transacao, QStringLiteral("Transação"),
                                QStringLiteral("A transação não pertence à unidade operacional.")});
            continue;
        }
        const DetalheArquivo& d = **lido;
        anotar(m.problemas, transacao, validarDetalhe(d));
        Montagem::Gravacao g{transacao, {}, d.data};
        RegistroMontado detalhe;
        qint64 numeroDoRegistro = numero;
        if (lote) {
            if (d.tipoRPS == 0)
                m.problemas.append({transacao, QStringLiteral("RPS"), QStringLiteral("A transação não tem RPS emitido.")});
            detalhe = registroDetalheRPS(d);
            g.numero = numero++;
        } else {
            if (d.tipoRPS != 0)
                m.problemas.append({transacao, QStringLiteral("RPS"),
                                    QStringLiteral("A transação já tem RPS: envie-a no modo \"RPS - Lote\".")});
            if (d.notaExistente.isEmpty()) {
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
        m.servicos += d.servicos;
        m.iss += d.iss();
    }
    avisar(acompanhamento, QStringLiteral("Gerando Registro 9 - Rodapé. Aguarde."));
    const RegistroMontado rodape = registroRodape(int(pedido.transacoes.size()), m.servicos, m.iss);
    anotar(m.problemas, 0, rodape.problemas);
    m.linhas.append(rodape.linha);
    m.proximo = numero;
    avisar(acompanhamento, {});

    // Every line must have its record's length in bytes, or the positions would shift.
    for (int i = 0; i < m.linhas.size() && m.problemas.isEmpty(); ++i) {
        const int esperado = i == 0 ? kTamanhoCabecalho : i == m.linhas.size() - 1 ? kTamanhoRodape : kTamanhoDetalhe;
        if (paraWindows1252(m.linhas[i]).size() != esperado)
            m.problemas.append({i == 0 || i == m.linhas.size() - 1 ? 0 : pedido.transacoes[i - 1],
                                QStringLiteral("Registro"),
                                QStringLiteral("O registro %1 não tem %2 caracteres.").arg(i + 1).arg(esperado)});
    }
    return Resultado::sucesso();
}

// What the numbering wrote, to be undone when the municipality did not take
// the file: the receipts' numbers before and after, the notes inserted.
struct NumerosGravados {
    struct Recibo {
        qint64 transacao = 0;
        QVariant antes;
        QString depois;
    };
    QList<Recibo> recibos;
    QList<qint64> notas;
};

Resultado gravarNumeros(Escrita& escrita, const PedidoArquivo& pedido, const Montagem& m, const QString& formatacao,
                        NumerosGravados& gravados)
{
    const qint64 unidade = escrita.contexto().unidade;
    gravados = {};
    for (const Montagem::Gravacao& g : m.gravacoes) {
        if (!g.numero)
            continue;
        if (pedido.modo == ModoArquivo::LoteRPS) {
            Rows antes = escrita.banco().query(SqlStatement(
                "SELECT NumeroNota FROM RPS WHERE TransacaoID = ? AND UnidadeOperacionalID = ?", {g.transacao, unidade}));
            if (!antes.ok())
                return Resultado::falhaGravacao(antes.error());
            gravados.recibos.append({g.transacao, antes.next() ? antes.value(0) : QVariant(),
                                     formatarNumeroNota(*g.numero, formatacao)});
            antes = Rows();
            if (Resultado r = escrita.alterar(SqlStatement(
                    "UPDATE RPS SET NumeroNota = ? WHERE TransacaoID = ? AND UnidadeOperacionalID = ?",
                    {formatarNumeroNota(*g.numero, formatacao), g.transacao, unidade}));
                !r.ok())
                return r;
        } else {
            const qint64 id = escrita.novoId(QStringLiteral("NotaFiscal"));
            gravados.notas.append(id);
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

// The file's content, written whole for its owner only under a hidden
// partial name beside the final one (the final name comes later).
QString nomeParcial(const QString& caminho)
{
    const QFileInfo info(caminho);
    return info.dir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".parcial"));
}

Resultado gravarParcial(const QString& caminho, const QStringList& linhas)
{
    QByteArray conteudo;
    for (const QString& linha : linhas)
        conteudo += paraWindows1252(linha) + "\r\n";
    QString erro;
    if (!writePrivateFile(nomeParcial(caminho), conteudo, &erro))
        return Resultado::falhou(kCaminhoInvalido, erro);
    return Resultado::sucesso();
}

// The numbers of a file the municipality did not take given back, as they
// were before the export, where no other export changed them since.
Resultado desfazerNumeros(const ContextoOperacao& contexto, const PedidoArquivo& pedido, const NumerosGravados& gravados)
{
    return gravarDocumento(contexto, [&](Escrita& escrita) -> Resultado {
        const qint64 unidade = escrita.contexto().unidade;
        if (Resultado r = escrita.reservarChave(QStringLiteral("NumeroNFe"), {QString::number(unidade)}); !r.ok())
            return r;
        if (Resultado r = reservarTransacoes(escrita, pedido.transacoes); !r.ok())
            return r;
        for (const NumerosGravados::Recibo& recibo : gravados.recibos)
            if (Resultado r = escrita.executar(SqlStatement(
                    "UPDATE RPS SET NumeroNota = ? WHERE TransacaoID = ? AND UnidadeOperacionalID = ? AND NumeroNota = ?",
                    {recibo.antes.isNull() ? nuloDe(QMetaType::QString) : recibo.antes, recibo.transacao, unidade,
                     recibo.depois}));
                !r.ok())
                return r;
        for (const qint64 nota : gravados.notas)
            if (Resultado r = escrita.executar(SqlStatement("DELETE FROM NotaFiscal WHERE NotaFiscalID = ?", {nota}));
                !r.ok())
                return r;
        return Resultado::sucesso();
    });
}

} // namespace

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
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir()) {
        saida.resultado = Resultado::falhou(kCaminhoInvalido, QStringLiteral("a pasta %1 não existe").arg(pasta));
        return saida;
    }
    saida.caminho = QDir(pasta).filePath(nomeArquivoNFe(pedido.modo, pedido.inicial, pedido.final));

    // The numbers are kept in the database first, with the file under a
    // partial name; the file takes its final name only once they are, and
    // the acceptance question comes after, outside the write: a file under
    // its final name always has its numbers kept.
    NumerosGravados gravados;
    saida.resultado = gravarDocumento(contexto, [&](Escrita& escrita) -> Resultado {
        Database& banco = escrita.banco();
        const qint64 unidade = escrita.contexto().unidade;
        saida.problemas.clear();
        saida.avisos.clear();
        saida.gravado = false;
        // Numbers are taken under the unit's lock, so two workstations never give one twice.
        if (Resultado r = escrita.reservarChave(QStringLiteral("NumeroNFe"), {QString::number(unidade)}); !r.ok())
            return r;
        if (Resultado r = reservarTransacoes(escrita, pedido.transacoes); !r.ok())
            return r;
        const Lido<qint64> maior = maiorNumeroNFe(banco, unidade);
        if (!maior)
            return maior.resultado();
        if (pedido.numeroNota <= *maior)
            return Resultado::recusado(QStringLiteral("panNota"),
                                       QStringLiteral("O número da Nota Fiscal deve ser maior ou igual a %1").arg(*maior + 1));
        Montagem m;
        if (Resultado r = montar(banco, unidade, pedido, pedido.numeroNota, acompanhamento, m); !r.ok())
            return r;
        if (!m.problemas.isEmpty()) {
            saida.problemas = m.problemas;
            return Resultado::recusado(QStringLiteral("lstItens"),
                                       QStringLiteral("O arquivo não foi gerado: corrija os problemas listados."));
        }
        const Lido<QString> formatacao = notas::formatacaoNumeroNota(banco, unidade);
        if (!formatacao)
            return formatacao.resultado();
        if (Resultado r = gravarNumeros(escrita, pedido, m, *formatacao, gravados); !r.ok())
            return r;
        if (Resultado r = gravarParcial(saida.caminho, m.linhas); !r.ok())
            return r;
        saida.avisos = m.avisos;
        saida.detalhes = int(m.gravacoes.size());
        saida.servicos = m.servicos;
        saida.iss = m.iss;
        saida.proximoNumero = m.proximo;
        return Resultado::sucesso();
    });
    if (!saida.resultado.ok()) {
        QFile::remove(nomeParcial(saida.caminho));
        return saida;
    }
    QString erro;
    if (!replaceFile(nomeParcial(saida.caminho), saida.caminho, &erro)) {
        QFile::remove(nomeParcial(saida.caminho));
        saida.resultado = Resultado::falhou(kCaminhoInvalido, erro);
        if (Resultado r = desfazerNumeros(contexto, pedido, gravados); !r.ok())
            saida.resultado = r;
        return saida;
    }
    saida.gravado = true;
    // What was changed to fit the file is told outside the write too.
    if (!saida.avisos.isEmpty() && acompanhamento.avisos)
        acompanhamento.avisos(saida.avisos);
    saida.aceito = acompanhamento.aceito && acompanhamento.aceito(saida.caminho);
    if (!saida.aceito) {
        // Declined: the database as before the export; the file stays on disk.
        const Resultado desfeito = desfazerNumeros(contexto, pedido, gravados);
        saida.resultado = desfeito.ok() ? Resultado::recusado(QStringLiteral("btnExportar"), kNaoAceito) : desfeito;
    }
    return saida;
}

} // namespace tarvelune::rps
