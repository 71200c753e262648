#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

namespace tarvelune {

// One option of a command: `--nome VALOR` when `valor` names the value,
// a plain switch when it is empty.
struct OpcaoComando {
    QString nome;
    QString descricao;
    QString valor;
};

// A command line read against the options of one command.
struct ComandoLido {
    enum class Situacao { Ok, Ajuda, Erro };
    Situacao situacao = Situacao::Erro;
    QString texto;                  // the help text, or why the line was refused
    QMap<QString, QString> valores; // options given, by name ("" for switches)

    bool ok() const { return situacao == Situacao::Ok; }
    bool tem(const QString& nome) const { return valores.contains(nome); }
    QString valor(const QString& nome) const { return valores.value(nome); }
};

// Reads `argumentos` (argv, the program first). Refused, with the reason: an
// unknown option, an option given twice, an option without its value or whose
// value is another option (`--criar-base --config F`), an empty value, and any
// argument that is not an option's value. "--help" gives Ajuda with the text.
ComandoLido lerComando(const QStringList& argumentos, const QString& descricao, const QList<OpcaoComando>& opcoes);

// Whether the line names the option `nome`, as "--nome" or "--nome=valor"
// (the program first, not looked at).
bool temOpcao(const QStringList& argumentos, const QString& nome);

// The commands the program runs without a window.
enum class ComandoPrograma { Janelas, CriarBase, CriarDemo, Versao };
// Which one the line asks for (the first of them named); an option named
// exactly or as "--nome=valor".
ComandoPrograma comandoPedido(const QStringList& argumentos);

// The first argument (1 = the first after the program) that is not UTF-8
// text, or 0. Such a name would be changed on its way in and name another
// file or folder; the command line is refused instead.
int argumentoForaDeUtf8(int argc, const char* const argv[]);
QString mensagemArgumentoForaDeUtf8(int posicao);

// "tarvelune 1.68 ..." with the schema version the program writes.
QString textoVersaoPrograma();

// Runs a command that needs no screen: help, refusal or the command, with
// its messages on standard output and error. Returns the exit code
// (0 done, 1 failed, 2 command line refused).
int executarComando(const QStringList& argumentos, const QString& descricao, const QList<OpcaoComando>& opcoes,
                    const std::function<int(const ComandoLido&)>& comando);

} // namespace tarvelune
