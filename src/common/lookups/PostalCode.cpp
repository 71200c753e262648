#include "common/lookups/PostalCode.h"

#include "common/lookups/UnitList.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/ui/BusyPointer.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

#include <QDir>


namespace tarvelune {

namespace {

constexpr int kPermissaoGravacao = 1; // the look-up adds localities whatever the window's permission

struct LinhaCep {
    QString tipo, logradouro, complemento, bairro, cidade, estado;
};

enum class Leitura { Encontrado, Ausente, Erro };

// Reads the code on a second, short-lived connection, closed before the
// company database is written.
Leitura lerCep(const QString& cep, LinhaCep& linha, QString& erro)
{
    Database base;
    ConnectionParameters parametros;
    parametros.dialect = Dialect::Sqlite;
    parametros.sqliteFile = arquivoBaseCep();
    if (!base.open(parametros)) {
        erro = base.openError();
        return Leitura::Erro;
    }
    Rows linhas = base.query({QStringLiteral("SELECT "
                                             " TIPO_LOG,"
                                             " LOGRADOURO,"
                                             " COMPLE_LOG,"
                                             " BAIRRO,"
                                             " CIDADE,"
                                             " ESTADO"
                                             " FROM Ceps"
                                             " WHERE CEP8_LOG = ?"),
                              {cep}});
    if (!linhas.ok()) {
        erro = linhas.error();
        return Leitura::Erro;
    }
    if (!linhas.next())
        return Leitura::Ausente;
    linha.tipo = gfNuloTexto(linhas.value(QStringLiteral("TIPO_LOG")));
    linha.logradouro = gfNuloTexto(linhas.value(QStringLiteral("LOGRADOURO")));
    linha.complemento = gfNuloTexto(linhas.value(QStringLiteral("COMPLE_LOG")));
    linha.bairro = gfNuloTexto(linhas.value(QStringLiteral("BAIRRO")));
    linha.cidade = gfNuloTexto(linhas.value(QStringLiteral("CIDADE")));
    linha.estado = gfNuloTexto(linhas.value(QStringLiteral("ESTADO")));
    return Leitura::Encontrado;
}

// The identifier of the row found, or of a new row added under a new
// identifier (Ok carries it). A failed read is a failure whose detail is the
// description the look-up shows; a failed write is the writer's outcome.
Resultado encontrarOuIncluir(const SqlStatement& consulta, const QString& tabela,
                             const std::function<SqlStatement(qint64)>& inclusao)
{
    {
        Rows linhas = bancoAtual().query(consulta);
        if (!linhas.ok())
            return Resultado::falhou(QString(), linhas.error());
        if (linhas.next())
            return Resultado::sucesso(gfNuloInteiro(linhas.value(tabela + QStringLiteral("ID"))));
    }
    return inserirComNovoID(tabela, inclusao, kPermissaoGravacao);
}

bool falhar(Ampulheta& ampulheta, const QString& descricao)
{
    ampulheta.liberar();
    gfExibirMensagemStatus(QString::fromUtf8(kMensagemErroCep));
    if (!descricao.isEmpty())
        dialogs().message(descricao, tituloUsuario(), DialogIcon::Error);
    return false;
}

// A read shows its description; a write that failed is shown as every write
// is, the status bar then telling that the look-up failed. A name too long for
// its column (it came from the postal-code file: no field of the window holds
// it) is told by the description that names the column.
bool falhar(Ampulheta& ampulheta, const Resultado& resultado)
{
    if (resultado.mensagem.isEmpty())
        return falhar(ampulheta, resultado.detalhe);
    ampulheta.liberar();
    const bool textoLongo = resultado.situacao == Situacao::Recusado && !resultado.detalhe.isEmpty();
    mostrarResultado(textoLongo ? Resultado::falhou(resultado.detalhe) : resultado);
    gfExibirMensagemStatus(QString::fromUtf8(kMensagemErroCep));
    return false;
}

} // namespace

QString arquivoBaseCep()
{
    return QDir(sessao().config.caminhoRede).filePath(QStringLiteral("Cep.db"));
}

bool gfBuscarCEP(const QString& cep, QString& logradouro, QString& complemento, qint64& bairroId)
{
    Ampulheta ampulheta;
    LinhaCep linha;
    QString erro;
    switch (lerCep(cep, linha, erro)) {
    case Leitura::Erro: return falhar(ampulheta, erro);
    case Leitura::Ausente: return false;
    case Leitura::Encontrado: break;
    }
    const qint64 unidade = unidadeOperacionalAtual();
    const QString uf = linha.estado.toUpper();
    const Resultado estado = encontrarOuIncluir(
        {QStringLiteral("SELECT * FROM Estado WHERE UF = ?"), {uf}}, QStringLiteral("Estado"),
        [&](qint64 id) {
            return SqlStatement(QStringLiteral("INSERT INTO Estado (EstadoID, PaisID, Nome, UF, UnidadeOperacionalID)"
                                               " VALUES (?, 1, ?, ?, ?)"),
                                {id, linha.estado, linha.estado, unidade});
        });
    if (!estado.ok())
        return falhar(ampulheta, estado);
    const qint64 estadoId = estado.id;

    // Names are compared as the database compares text: without regard to case.
    const Resultado cidade = encontrarOuIncluir(
        {QStringLiteral("SELECT * FROM Cidade WHERE Descricao = ? AND EstadoID = ?"),
         {linha.cidade.toUpper(), estadoId}},
        QStringLiteral("Cidade"),
        [&](qint64 id) {
            return SqlStatement(QStringLiteral("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, "
                                               "UnidadeOperacionalID) VALUES (?, ?, ?, '00', ?)"),
                                {id, linha.cidade, estadoId, unidade});
        });
    if (!cidade.ok())
        return falhar(ampulheta, cidade);
    const qint64 cidadeId = cidade.id;

    const Resultado bairro = encontrarOuIncluir(
        {QStringLiteral("SELECT * FROM Bairro WHERE Descricao = ? AND CidadeID = ?"),
         {linha.bairro.toUpper(), cidadeId}},
        QStringLiteral("Bairro"),
        [&](qint64 id) {
            return SqlStatement(QStringLiteral("INSERT INTO Bairro (BairroID, CidadeID, Descricao, "
                                               "UnidadeOperacionalID) VALUES (?, ?, ?, ?)"),
                                {id, cidadeId, linha.bairro, unidade});
        });
    if (!bairro.ok())
        return falhar(ampulheta, bairro);
    logradouro = linha.tipo + u' ' + linha.logradouro;
    complemento = linha.complemento;
    bairroId = bairro.id;
    return true;
}

} // namespace tarvelune
