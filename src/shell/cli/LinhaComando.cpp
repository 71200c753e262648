/*
 * Parses the command lines of the commands that run without a window. lerComando builds a
 * QCommandLineParser from the command's OpcaoComando list, answers --help before parsing, and
 * turns parser failures and doubtful values into Portuguese refusals. executarComando prints that
 * help or refusal, or runs the command with the values read. comandoPedido and temOpcao look only
 * at the option names in argv, without the parser, to choose what runs. argumentoForaDeUtf8 finds
 * an argument that is not UTF-8, and textoVersaoPrograma builds the version line.
 */
#include "shell/cli/LinhaComando.h"

#include "common/session/Session.h"
#include "schema/model/TableDef.h"

#include <QCommandLineParser>
#include <QStringDecoder>
#include <QTextStream>

#include <cstdio>

namespace tarvelune {

namespace {

// A refusal leaves situacao at its default Erro; only the text is set, with the pointer to --help
// added.
ComandoLido recusa(const QString& motivo)
{
    ComandoLido lido;
    lido.texto = motivo + QStringLiteral("\nUse --help para ver as opções.");
    return lido;
}

// Qt writes the help's two headings in English and names the program by the
// path it was started with.
QString ajudaEmPortugues(QString texto)
{
    const qsizetype fimDaPrimeira = texto.indexOf(u'\n');
    // Only a first line that is Qt's usage line is replaced, e.g. "Usage: /some/path/tarvelune
    // [options]" becomes "Uso: tarvelune [opções]"; a text with no line end, or one whose first
    // character is the line end, is left as it is.
    if (texto.startsWith(QStringLiteral("Usage:")) && fimDaPrimeira > 0)
        texto.replace(0, fimDaPrimeira, QStringLiteral("Uso: tarvelune [opções]"));
    texto.replace(QStringLiteral("\nOptions:\n"), QStringLiteral("\nOpções:\n"));
    texto.replace(QStringLiteral("\nArguments:\n"), QStringLiteral("\nArgumentos:\n"));
    return texto;
}

bool pedeAjuda(const QStringList& argumentos)
{
    // mid(1) skips argv[0], the program itself.
    for (const QString& argumento : argumentos.mid(1))
        if (argumento == u"--help" || argumento == u"-h")
            return true;
    return false;
}

bool nomeDeOpcao(const QString& argumento, const QString& nome)
{
    const QString opcao = QStringLiteral("--") + nome;
    // Matches "--nome" and "--nome=valor" but not a longer option that merely starts with the same
    // letters, such as "--criar-base2" for "criar-base".
    return argumento == opcao || argumento.startsWith(opcao + u'=');
}

} // namespace

ComandoLido lerComando(const QStringList& argumentos, const QString& descricao, const QList<OpcaoComando>& opcoes)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(descricao);
    // A single dash followed by a word is read as that long option, so "-config" means "--config"
    // and not a bundle of one-letter switches.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption ajuda(QStringList{QStringLiteral("help"), QStringLiteral("h")},
                                   QStringLiteral("Mostra esta ajuda."));
    parser.addOption(ajuda);
    for (const OpcaoComando& opcao : opcoes)
        parser.addOption(opcao.valor.isEmpty() ? QCommandLineOption(opcao.nome, opcao.descricao)
                                               : QCommandLineOption(opcao.nome, opcao.descricao, opcao.valor));
    // "--criar-base --help" asks for the help of the command, not for a
    // folder named "--help".
    if (pedeAjuda(argumentos)) {
        ComandoLido lido;
        lido.situacao = ComandoLido::Situacao::Ajuda;
        lido.texto = ajudaEmPortugues(parser.helpText());
        return lido;
    }
    if (!parser.parse(argumentos)) {
        // Unknown options are reported first, by the first one named.
        const QStringList desconhecidas = parser.unknownOptionNames();
        if (!desconhecidas.isEmpty())
            return recusa(QStringLiteral("Opção desconhecida: ") + desconhecidas.first() + QStringLiteral("."));
        // The parser's own words are English: say which option lacks its value.
        for (const OpcaoComando& opcao : opcoes)
            if (!opcao.valor.isEmpty() && !argumentos.isEmpty()
                && argumentos.last() == QStringLiteral("--") + opcao.nome)
                return recusa(QStringLiteral("Falta o valor da opção --") + opcao.nome + QStringLiteral(" (")
                              + opcao.valor + QStringLiteral(")."));
        // Any other failure of the parser gets this general refusal.
        return recusa(QStringLiteral("Linha de comando inválida."));
    }
    ComandoLido lido;
    for (const OpcaoComando& opcao : opcoes) {
        // Options not given stay out of valores, so tem() is false for them.
        if (!parser.isSet(opcao.nome))
            continue;
        if (opcao.valor.isEmpty()) {
            // A switch is stored with an empty value so that tem() still finds it.
            lido.valores.insert(opcao.nome, QString());
            continue;
        }
        const QStringList valores = parser.values(opcao.nome);
        // "--config a --config b" yields two values and is refused rather than settled by picking
        // one.
        if (valores.size() > 1)
            return recusa(QStringLiteral("A opção --") + opcao.nome + QStringLiteral(" foi informada mais de uma vez."));
        const QString valor = valores.first();
        // Both "--config=" and "--config '  '" are refused here.
        if (valor.trimmed().isEmpty())
            return recusa(QStringLiteral("Informe o valor da opção --") + opcao.nome + QStringLiteral(" (")
                          + opcao.valor + QStringLiteral(")."));
        // "--criar-base --config F": the next option was taken as the value.
        if (valor.startsWith(QStringLiteral("--")))
            return recusa(QStringLiteral("Falta o valor da opção --") + opcao.nome + QStringLiteral(" (") + opcao.valor
                          + QStringLiteral("): veio \"") + valor + QStringLiteral("\" em seu lugar."));
        lido.valores.insert(opcao.nome, valor);
    }
    // Stray arguments are checked after the options, so an option's error is the one reported when
    // both occur.
    if (!parser.positionalArguments().isEmpty())
        return recusa(QStringLiteral("Argumento inesperado: \"") + parser.positionalArguments().first()
                      + QStringLiteral("\"."));
    lido.situacao = ComandoLido::Situacao::Ok;
    return lido;
}

bool temOpcao(const QStringList& argumentos, const QString& nome)
{
    for (const QString& argumento : argumentos.mid(1))
        if (nomeDeOpcao(argumento, nome))
            return true;
    return false;
}

ComandoPrograma comandoPedido(const QStringList& argumentos)
{
    for (const QString& argumento : argumentos.mid(1)) {
        if (nomeDeOpcao(argumento, QStringLiteral("criar-base")))
            return ComandoPrograma::CriarBase;
        if (nomeDeOpcao(argumento, QStringLiteral("criar-demo")))
            return ComandoPrograma::CriarDemo;
        if (argumento == u"--version" || argumento == u"-v")
            return ComandoPrograma::Versao;
    }
    return ComandoPrograma::Janelas;
}

int argumentoForaDeUtf8(int argc, const char* const argv[])
{
    for (int i = 1; i < argc; ++i) {
        // A fresh stateless decoder for each argument, so its error flag speaks of that argument
        // alone.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        [[maybe_unused]] const QString texto = utf8.decode(QByteArrayView(argv[i]));
        if (utf8.hasError())
            return i;
    }
    // Positions start at 1, so 0 can only mean every argument decoded.
    return 0;
}

QString mensagemArgumentoForaDeUtf8(int posicao)
{
    // %1 is the 1-based position, e.g. 2 gives "O 2º argumento…".
    return QStringLiteral("O %1º argumento da linha de comando não é texto UTF-8: nomes de arquivos e pastas devem "
                          "estar em UTF-8.\nUse --help para ver as opções.")
        .arg(posicao);
}

QString textoVersaoPrograma()
{
    // The two-string arg fills %1 and %2, and the later arg fills %3, the lowest marker left.
    // versaoPrograma is padded with zeros to three digits, e.g. 68 gives "1.068".
    return QStringLiteral("tarvelune %1 (versão %2; grava bases de dados na versão %3 do esquema)")
        .arg(QStringLiteral(TARVELUNE_VERSAO), QStringLiteral("1.%1").arg(Session::versaoPrograma, 3, 10, QChar(u'0')))
        .arg(schema::kSchemaVersion);
}

int executarComando(const QStringList& argumentos, const QString& descricao, const QList<OpcaoComando>& opcoes,
                    const std::function<int(const ComandoLido&)>& comando)
{
    const ComandoLido lido = lerComando(argumentos, descricao, opcoes);
    // Help goes to standard output with exit code 0, and a refusal to standard error with code 2.
    // Otherwise the command's own return value is the exit code.
    if (lido.situacao == ComandoLido::Situacao::Ajuda) {
        QTextStream(stdout) << lido.texto;
        return 0;
    }
    if (!lido.ok()) {
        QTextStream(stderr) << lido.texto << "\n";
        return 2;
    }
    return comando(lido);
}

} // namespace tarvelune
