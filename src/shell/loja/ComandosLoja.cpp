/*
 * Command-line entry points for the web store. Presence of --exportar-loja or --importar-pedido
 * selects a command. Each command hands its options and a handler to executarComando. The handler
 * checks options, prepares a database and operation context through prepararContextoComando and
 * calls the store module. It prints one line of outcome. A nonzero code from preparation is
 * returned unchanged. Otherwise 2 means options refused, 1 a failed operation, 0 success.
 */
#include "shell/loja/ComandosLoja.h"

#include "common/session/ContextoOperacao.h"
#include "platform/db/Database.h"
#include "shell/cli/ContextoComando.h"
#include "shell/cli/LinhaComando.h"
#include "webstore/exportacao/ExportacaoLoja.h"
#include "webstore/pedidos/EscolhasImportacao.h"
#include "webstore/pedidos/ImportacaoPedido.h"

#include <QDir>
#include <QTextStream>

namespace tarvelune {

bool pedeExportarLoja(const QStringList& arguments)
{
    return temOpcao(arguments, QStringLiteral("exportar-loja"));
}

bool pedeImportarPedido(const QStringList& arguments)
{
    return temOpcao(arguments, QStringLiteral("importar-pedido"));
}

int executarExportarLoja(const QStringList& arguments)
{
    // The command's own option both selects it and carries the folder as its value.
    QList<OpcaoComando> opcoes{{QStringLiteral("exportar-loja"),
                                QStringLiteral("Pasta onde gravar os arquivos de itens e de estoque."),
                                QStringLiteral("pasta")}};
    // The unit and configuration options are shared with the other commands.
    opcoes += opcoesUnidadeEConfiguracao();
    return executarComando(
        arguments, QStringLiteral("Grava os arquivos de itens e de estoque da loja virtual na pasta indicada."),
        opcoes, [](const ComandoLido& lido) {
            // banco and contexto live only inside the handler; a nonzero result from preparation
            // is the exit code as it stands.
            Database banco;
            ContextoOperacao contexto;
            if (const int saida = prepararContextoComando(lido, banco, contexto))
                return saida;
            loja::OpcoesExportacao o;
            o.pasta = lido.valor(QStringLiteral("exportar-loja"));
            QStringList gravados;
            // gravados collects the files written, counted in the success line, while r.id is
            // printed as the number of items.
            const Resultado r = loja::exportarLoja(contexto, o, &gravados);
            if (!r.ok()) {
                // The detail is added in parentheses only when it is not empty, as in "Exportação
                // não efetuada: message (detail)".
                QTextStream(stderr) << "Exportação não efetuada: " << r.mensagem
                                    << (r.detalhe.isEmpty() ? QString() : QStringLiteral(" (") + r.detalhe + u')')
                                    << "\n";
                return 1;
            }
            QTextStream(stdout) << "Exportação efetuada: " << r.id << " itens, " << gravados.size()
                                << " arquivos em " << QDir::toNativeSeparators(o.pasta) << "\n";
            return 0;
        });
}

int executarImportarPedido(const QStringList& arguments)
{
    QList<OpcaoComando> opcoes{
        {QStringLiteral("importar-pedido"), QStringLiteral("Arquivo de pedido da loja virtual a importar."),
         QStringLiteral("arquivo")},
        {QStringLiteral("natureza"), QStringLiteral("Código (CFOP) da natureza de operação da venda."),
         QStringLiteral("codigo")},
        {QStringLiteral("vendedor"), QStringLiteral("C.P.F./C.N.P.J. do vendedor."), QStringLiteral("documento")},
        {QStringLiteral("tipo-pagamento"), QStringLiteral("Tipo de pagamento (TipoLancamentoID)."),
         QStringLiteral("id")},
        {QStringLiteral("centro-custo"), QStringLiteral("Centro de custo (padrão: 1)."), QStringLiteral("id")}};
    opcoes += opcoesUnidadeEConfiguracao();
    return executarComando(
        arguments, QStringLiteral("Importa um arquivo de pedido da loja virtual como venda."), opcoes,
        [](const ComandoLido& lido) {
            QTextStream erro(stderr);
            // The required options are checked in this order before any database work, and only
            // the first missing one is reported. With both --natureza and --vendedor absent, only
            // --natureza is named. Exit code 2.
            for (const char* exigida : {"natureza", "vendedor", "tipo-pagamento"})
                if (!lido.tem(QString::fromLatin1(exigida))) {
                    erro << "Informe a opção --" << exigida << ".\nUse --help para ver as opções.\n";
                    return 2;
                }
            loja::EscolhasPorCodigo escolhas;
            escolhas.natureza = lido.valor(QStringLiteral("natureza"));
            escolhas.vendedor = lido.valor(QStringLiteral("vendedor"));
            // 1 is the default for --centro-custo, as its help text says; --tipo-pagamento was
            // already required above. A value that is not a number refuses the command line with
            // code 2.
            if (!numeroDaOpcao(lido, QStringLiteral("centro-custo"), 1, escolhas.centroCusto)
                || !numeroDaOpcao(lido, QStringLiteral("tipo-pagamento"), 0, escolhas.tipoLancamento)) {
                erro << "Os valores de --centro-custo e --tipo-pagamento devem ser números.\n"
                        "Use --help para ver as opções.\n";
                return 2;
            }
            Database banco;
            ContextoOperacao contexto;
            if (const int saida = prepararContextoComando(lido, banco, contexto))
                return saida;
            // The codes given on the command line are resolved against the database for the
            // context's unit; a code that cannot be resolved is reported as a refused command line
            // (2), not as a failed import.
            const Lido<loja::OpcoesImportacao> escolhidas = loja::opcoesPorCodigo(banco, contexto.unidade, escolhas);
            if (!escolhidas) {
                erro << escolhidas.erro() << "\n";
                return 2;
            }
            // The order file path is the value of --importar-pedido itself.
            const loja::ImportacaoFeita feita =
                loja::importarPedido(contexto, lido.valor(QStringLiteral("importar-pedido")), *escolhidas);
            if (!feita.resultado.ok()) {
                erro << "Pedido não importado: " << feita.resultado.mensagem
                     << (feita.resultado.detalhe.isEmpty() ? QString() : QStringLiteral(" (") + feita.resultado.detalhe + u')')
                     << "\n";
                return 1;
            }
            // On success the only output is the id of the transaction recorded.
            QTextStream(stdout) << "Pedido importado: transação " << feita.transacao << "\n";
            return 0;
        });
}

} // namespace tarvelune
