#include "shell/loja/ComandosLoja.h"

#include "common/session/ContextoOperacao.h"
#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "platform/system/Clock.h"
#include "registers/parties/DadosPessoa.h"
#include "schema/upgrade/VersionGate.h"
#include "shell/cli/LinhaComando.h"
#include "shell/config/ArquivoBase.h"
#include "shell/config/ConfigFile.h"
#include "shell/config/Connection.h"
#include "webstore/exportacao/ExportacaoLoja.h"
#include "webstore/pedidos/EscolhasImportacao.h"
#include "webstore/pedidos/ImportacaoPedido.h"

#include <QDir>
#include <QTextStream>

namespace tarvelune {

namespace {

QList<OpcaoComando> opcoesComuns()
{
    return {{QStringLiteral("unidade"), QStringLiteral("Unidade operacional (padrão: 7, a primeira)."),
             QStringLiteral("id")},
            {QStringLiteral("config"), QStringLiteral("Arquivo de configurações a usar em vez de Zelvarin.ocx."),
             QStringLiteral("arquivo")}};
}

// A whole number of an option, or `padrao` when not given; false when it is not one.
bool numeroDe(const ComandoLido& lido, const QString& nome, qint64 padrao, qint64& valor)
{
    valor = padrao;
    if (!lido.tem(nome))
        return true;
    bool ok = false;
    valor = lido.valor(nome).trimmed().toLongLong(&ok);
    return ok;
}

// The connection of the configuration at the program's schema version and
// the context of an unattended run in the unit: no user, today's date.
// 0 when ready; else the exit code, with the reason on standard error.
int prepararContexto(const ComandoLido& lido, Database& banco, ContextoOperacao& contexto)
{
    QTextStream erro(stderr);
    qint64 unidade = 0;
    if (!numeroDe(lido, QStringLiteral("unidade"), pessoas::kUnidadePrincipal, unidade)
        || !pessoas::ehUnidadeOperacional(unidade)) {
        erro << "O valor de --unidade deve ser o número de uma unidade operacional.\nUse --help para ver as opções.\n";
        return 2;
    }
    const QString arquivo = lido.tem(QStringLiteral("config")) ? lido.valor(QStringLiteral("config")) : configFilePath();
    ConfigValues config;
    if (readConfigFile(arquivo, config) != ConfigReadResult::Read) {
        erro << "Não foi possível ler a configuração " << QDir::toNativeSeparators(arquivo) << ".\n";
        return 1;
    }
    // A file that is no company database, or a damaged one, is told as the
    // program's start tells it, before anything opens it.
    const ConnectionParameters parametros = connectionParameters(config);
    if (parametros.dialect == Dialect::Sqlite) {
        const ExameAbertura exame = examinarAberturaBase(parametros.sqliteFile);
        if (exame.situacao == AberturaArquivo::Recusado || exame.situacao == AberturaArquivo::EmUso) {
            erro << exame.mensagem << "\n";
            return 1;
        }
    }
    if (!abrirConexao(banco, config)) {
        erro << "Não foi possível conectar à base de dados.\n";
        return 1;
    }
    const VerificacaoVersao versao = gfVerificarVersao(banco);
    if (!versao.lida) {
        erro << "A base de dados não é uma base de dados da empresa ou está danificada: a versão da base "
                "(tabela Configuracao) não pôde ser lida. Nada foi alterado.\n";
        return 1;
    }
    if (!versao.legivel) {
        erro << mensagemVersaoIlegivel(versao.textoGuardado) << "\n";
        return 1;
    }
    if (versao.resultado != VersaoCompativel) {
        erro << "A base de dados não está na versão " << textoVersao(Session::versaoPrograma)
             << ": abra o programa para atualizá-la.\n";
        return 1;
    }
    const QVariant existe = banco.scalar(
        SqlStatement(QStringLiteral("SELECT PessoaID FROM Pessoa WHERE PessoaID = ?"), {unidade}));
    if (gfNuloInteiro(existe) != unidade) {
        erro << "A unidade operacional " << unidade << " não existe nesta base de dados.\n";
        return 1;
    }
    contexto.banco = &banco;
    contexto.unidade = unidade;
    contexto.data = clock().today();
    contexto.permissao = PermissaoTela::Gravacao;
    return 0;
}

} // namespace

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
    QList<OpcaoComando> opcoes{{QStringLiteral("exportar-loja"),
                                QStringLiteral("Pasta onde gravar os arquivos de itens e de estoque."),
                                QStringLiteral("pasta")}};
    opcoes += opcoesComuns();
    return executarComando(
        arguments, QStringLiteral("Grava os arquivos de itens e de estoque da loja virtual na pasta indicada."),
        opcoes, [](const ComandoLido& lido) {
            Database banco;
            ContextoOperacao contexto;
            if (const int saida = prepararContexto(lido, banco, contexto))
                return saida;
            loja::OpcoesExportacao o;
            o.pasta = lido.valor(QStringLiteral("exportar-loja"));
            QStringList gravados;
            const Resultado r = loja::exportarLoja(contexto, o, &gravados);
            if (!r.ok()) {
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
    opcoes += opcoesComuns();
    return executarComando(
        arguments, QStringLiteral("Importa um arquivo de pedido da loja virtual como venda."), opcoes,
        [](const ComandoLido& lido) {
            QTextStream erro(stderr);
            for (const char* exigida : {"natureza", "vendedor", "tipo-pagamento"})
                if (!lido.tem(QString::fromLatin1(exigida))) {
                    erro << "Informe a opção --" << exigida << ".\nUse --help para ver as opções.\n";
                    return 2;
                }
            loja::EscolhasPorCodigo escolhas;
            escolhas.natureza = lido.valor(QStringLiteral("natureza"));
            escolhas.vendedor = lido.valor(QStringLiteral("vendedor"));
            if (!numeroDe(lido, QStringLiteral("centro-custo"), 1, escolhas.centroCusto)
                || !numeroDe(lido, QStringLiteral("tipo-pagamento"), 0, escolhas.tipoLancamento)) {
                erro << "Os valores de --centro-custo e --tipo-pagamento devem ser números.\n"
                        "Use --help para ver as opções.\n";
                return 2;
            }
            Database banco;
            ContextoOperacao contexto;
            if (const int saida = prepararContexto(lido, banco, contexto))
                return saida;
            const Lido<loja::OpcoesImportacao> escolhidas = loja::opcoesPorCodigo(banco, contexto.unidade, escolhas);
            if (!escolhidas) {
                erro << escolhidas.erro() << "\n";
                return 2;
            }
            const loja::ImportacaoFeita feita =
                loja::importarPedido(contexto, lido.valor(QStringLiteral("importar-pedido")), *escolhidas);
            if (!feita.resultado.ok()) {
                erro << "Pedido não importado: " << feita.resultado.mensagem
                     << (feita.resultado.detalhe.isEmpty() ? QString() : QStringLiteral(" (") + feita.resultado.detalhe + u')')
                     << "\n";
                return 1;
            }
            QTextStream(stdout) << "Pedido importado: transação " << feita.transacao << "\n";
            return 0;
        });
}

} // namespace tarvelune
