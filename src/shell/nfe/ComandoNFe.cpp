/*
 * Implements two command-line entry points for the NF-e: one emits the note of a saved sale and
 * writes its signed XML, and the other writes the XML of a period into a folder. Each pairs a
 * pede* check with an executar* function. That function declares its own options, appends the unit
 * and configuration options, and hands a lambda to executarComando. The lambda checks its values,
 * opens the database through prepararContextoComando, then calls the nfe layer. It exits 2 for a
 * refused value and 1 when the operation or the writing fails.
 */
#include "shell/nfe/ComandoNFe.h"

#include "nfe/emissao/EmissaoNFe.h"
#include "nfe/emissao/ExportacaoNFe.h"
#include "platform/db/Database.h"
#include "platform/system/PrivateFiles.h"
#include "shell/cli/ContextoComando.h"
#include "shell/cli/LeituraEntrada.h"
#include "shell/cli/LinhaComando.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace tarvelune {

namespace {
const char* const kOpcao = "emitir-nfe";
const char* const kOpcaoExportar = "exportar-nfe";
// The password never goes on the command line (every user sees it in the
// list of processes): a script hands it over through standard input.
const char* const kOpcaoSenha = "senha-na-entrada";

// Tries day/month/year first, then ISO year-month-day. When neither parses, the result is an
// invalid QDate, which the caller refuses.
QDate dataDaOpcao(const ComandoLido& lido, const QString& nome)
{
    // Trimming keeps stray spaces from making both formats fail.
    const QString texto = lido.valor(nome).trimmed();
    QDate data = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    return data.isValid() ? data : QDate::fromString(texto, Qt::ISODate);
}
} // namespace

// Only looks for the option's presence; its value is checked inside executarEmitirNFe.
bool pedeEmitirNFe(const QStringList& arguments)
{
    return temOpcao(arguments, QString::fromLatin1(kOpcao));
}

int executarEmitirNFe(const QStringList& arguments)
{
    // Unlike the others, the password switch has an empty third field, since it carries no value
    // on the command line.
    QList<OpcaoComando> opcoes{
        {QString::fromLatin1(kOpcao), QStringLiteral("Número (TransacaoID) da venda gravada."), QStringLiteral("transacao")},
        {QStringLiteral("saida"), QStringLiteral("Arquivo onde gravar o XML assinado (padrão: a saída padrão)."),
         QStringLiteral("arquivo")},
        {QString::fromLatin1(kOpcaoSenha),
         QStringLiteral("Lê a senha do certificado digital da primeira linha da entrada padrão (sem ela, a senha vem do "
                        "arquivo <certificado>.senha, legível só pelo seu dono)."),
         QString()}};
    opcoes += opcoesUnidadeEConfiguracao();
    return executarComando(
        arguments, QStringLiteral("Emite a NF-e (modelo 55) de uma venda gravada: numera, assina, valida e guarda."),
        opcoes, [](const ComandoLido& lido) {
            QTextStream erro(stderr);
            qint64 transacao = 0;
            // A value that is not a number, or is zero or negative, is refused with exit 2 before
            // any database is opened.
            if (!numeroDaOpcao(lido, QString::fromLatin1(kOpcao), 0, transacao) || transacao <= 0) {
                erro << "O valor de --emitir-nfe deve ser o número de uma transação.\nUse --help para ver as opções.\n";
                return 2;
            }
            std::optional<QString> senha;
            if (lido.tem(QString::fromLatin1(kOpcaoSenha))) {
                // Typed on a terminal, the password is not shown.
                QString linha = lerLinhaDaEntrada(QStringLiteral("Senha do certificado"), true);
                // Drops trailing carriage returns, so a line ending in CR LF does not add a CR to
                // the password.
                while (linha.endsWith(u'\r'))
                    linha.chop(1);
                // Set even for an empty line: only the switch's absence leaves senha without a
                // value.
                senha = linha;
            }
            Database banco;
            ContextoOperacao contexto;
            // A nonzero code from preparing the connection is the command's exit code as is.
            if (const int saida = prepararContextoComando(lido, banco, contexto))
                return saida;
            nfe::NFeEmitida emitida;
            const Resultado r = nfe::emitirNFe(contexto, transacao, senha, emitida);
            if (!r.ok()) {
                erro << "NF-e não emitida: " << r.mensagem << "\n";
                return 1;
            }
            if (lido.tem(QStringLiteral("saida"))) {
                QFile arquivo(lido.valor(QStringLiteral("saida")));
                // The open, the full byte count and the flush must all succeed. The note is
                // already stored by then, so the message reports both facts.
                if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(emitida.xml) != emitida.xml.size()
                    || !arquivo.flush()) {
                    erro << "A NF-e número " << emitida.numero << " foi emitida e guardada, mas o arquivo "
                         << QDir::toNativeSeparators(arquivo.fileName()) << " não pôde ser gravado.\n";
                    return 1;
                }
                // With a file chosen, standard output gets only the one-line summary instead of
                // the XML.
                QTextStream(stdout) << "NF-e emitida: número " << emitida.numero << ", série " << emitida.serie
                                    << ", chave " << emitida.chave << "\n";
            } else {
                // Wrapping stdout in a QFile writes the XML bytes unchanged, without a text
                // stream's encoding. A failure returns 1 with no message.
                QFile saida;
                if (!saida.open(stdout, QIODevice::WriteOnly) || saida.write(emitida.xml) != emitida.xml.size())
                    return 1;
            }
            return 0;
        });
}

bool pedeExportarNFe(const QStringList& arguments)
{
    return temOpcao(arguments, QString::fromLatin1(kOpcaoExportar));
}

int executarExportarNFe(const QStringList& arguments)
{
    QList<OpcaoComando> opcoes{
        {QString::fromLatin1(kOpcaoExportar), QStringLiteral("Pasta onde gravar os XML das NF-e."), QStringLiteral("pasta")},
        {QStringLiteral("de"), QStringLiteral("Primeiro dia do período (dd/mm/aaaa)."), QStringLiteral("data")},
        {QStringLiteral("ate"), QStringLiteral("Último dia do período (dd/mm/aaaa)."), QStringLiteral("data")}};
    opcoes += opcoesUnidadeEConfiguracao();
    return executarComando(
        arguments, QStringLiteral("Grava na pasta os XML assinados das NF-e de um período."), opcoes,
        [](const ComandoLido& lido) {
            QTextStream erro(stderr);
            const QDate de = dataDaOpcao(lido, QStringLiteral("de"));
            const QDate ate = dataDaOpcao(lido, QStringLiteral("ate"));
            // Both days are required; the same day for both is accepted, and only a reversed
            // period is refused.
            if (!de.isValid() || !ate.isValid() || ate < de) {
                erro << "Informe o período com --de e --ate (dd/mm/aaaa), o primeiro dia antes do último.\n"
                        "Use --help para ver as opções.\n";
                return 2;
            }
            Database banco;
            ContextoOperacao contexto;
            if (const int saida = prepararContextoComando(lido, banco, contexto))
                return saida;
            const QString pasta = lido.valor(QString::fromLatin1(kOpcaoExportar));
            // The unit comes from the context that prepararContextoComando filled from the
            // options.
            const Resultado r = nfe::exportarNFe(banco, contexto.unidade, de, ate, pasta);
            if (!r.ok()) {
                erro << "Exportação não efetuada: " << r.mensagem << "\n";
                return 1;
            }
            // The result's id carries the number of notes written.
            QTextStream(stdout) << "Exportação efetuada: " << r.id << " NF-e em " << QDir::toNativeSeparators(pasta) << "\n";
            return 0;
        });
}

} // namespace tarvelune
