#include "common/lookups/BuscaCep.h"

#include "common/sql/NullValues.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"

#include <functional>

namespace tarvelune {

namespace {

struct LinhaCep {
    QString tipo, logradouro, complemento, bairro, cidade, estado;
};

// Reads the code on a second, short-lived connection, closed before the
// company database is written. No row when the code is not there.
Resultado lerCep(const QString& cep, const QString& arquivoCep, std::optional<LinhaCep>& linha)
{
    Database base;
    ConnectionParameters parametros;
    parametros.dialect = Dialect::Sqlite;
    parametros.sqliteFile = arquivoCep;
    if (!base.open(parametros))
        return Resultado::falhou(QString(), base.openError());
    Rows linhas = base.query({QStringLiteral("SELECT TIPO_LOG, LOGRADOURO, COMPLE_LOG, BAIRRO, CIDADE, ESTADO"
                                             " FROM Ceps WHERE CEP8_LOG = ?"),
                              {cep}});
    if (!linhas.ok())
        return Resultado::falhou(QString(), linhas.error());
    if (!linhas.next())
        return Resultado::sucesso();
    linha = LinhaCep{gfNuloTexto(linhas.value(QStringLiteral("TIPO_LOG"))),
                     gfNuloTexto(linhas.value(QStringLiteral("LOGRADOURO"))),
                     gfNuloTexto(linhas.value(QStringLiteral("COMPLE_LOG"))),
                     gfNuloTexto(linhas.value(QStringLiteral("BAIRRO"))),
                     gfNuloTexto(linhas.value(QStringLiteral("CIDADE"))),
                     gfNuloTexto(linhas.value(QStringLiteral("ESTADO")))};
    return Resultado::sucesso();
}

// The identifier of the row found, or of a new row added under a new
// identifier (Ok carries it). A failed read is a failure whose detail is the
// description the look-up shows.
Resultado encontrarOuIncluir(Escrita& escrita, const SqlStatement& consulta, const QString& tabela,
                             const std::function<SqlStatement(qint64)>& inclusao)
{
    {
        Rows linhas = escrita.banco().query(consulta);
        if (!linhas.ok())
            return Resultado::falhou(QString(), linhas.error());
        if (linhas.next())
            return Resultado::sucesso(gfNuloInteiro(linhas.value(tabela + QStringLiteral("ID"))));
    }
    const qint64 id = escrita.novoId(tabela);
    return comChave(escrita.executar(inclusao(id)), id);
}

} // namespace

BuscaCep buscarCep(const QString& cep, const QString& arquivoCep, const ContextoOperacao& contexto)
{
    BuscaCep busca;
    std::optional<LinhaCep> linha;
    busca.resultado = lerCep(cep, arquivoCep, linha);
    if (!busca.resultado.ok() || !linha)
        return busca;
    const qint64 unidade = contexto.unidade;
    // The localities a code names are added together or not at all; the
    // look-up adds them whatever the window's own permission.
    busca.resultado = gravarDocumento(contexto.comPermissao(PermissaoTela::Gravacao), [&](Escrita& escrita) {
        const QString uf = linha->estado.toUpper();
        const Resultado estado = encontrarOuIncluir(
            escrita, {QStringLiteral("SELECT * FROM Estado WHERE UF = ?"), {uf}}, QStringLiteral("Estado"),
            [&](qint64 id) {
                return SqlStatement(QStringLiteral("INSERT INTO Estado (EstadoID, PaisID, Nome, UF, "
                                                   "UnidadeOperacionalID) VALUES (?, 1, ?, ?, ?)"),
                                    {id, linha->estado, linha->estado, unidade});
            });
        if (!estado.ok())
            return estado;
        // Names are compared as the database compares text: without regard to case.
        const Resultado cidade = encontrarOuIncluir(
            escrita,
            {QStringLiteral("SELECT * FROM Cidade WHERE Descricao = ? AND EstadoID = ?"),
             {linha->cidade.toUpper(), estado.id}},
            QStringLiteral("Cidade"), [&](qint64 id) {
                return SqlStatement(QStringLiteral("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, "
                                                   "UnidadeOperacionalID) VALUES (?, ?, ?, '00', ?)"),
                                    {id, linha->cidade, estado.id, unidade});
            });
        if (!cidade.ok())
            return cidade;
        return encontrarOuIncluir(
            escrita,
            {QStringLiteral("SELECT * FROM Bairro WHERE Descricao = ? AND CidadeID = ?"),
             {linha->bairro.toUpper(), cidade.id}},
            QStringLiteral("Bairro"), [&](qint64 id) {
                return SqlStatement(QStringLiteral("INSERT INTO Bairro (BairroID, CidadeID, Descricao, "
                                                   "UnidadeOperacionalID) VALUES (?, ?, ?, ?)"),
                                    {id, cidade.id, linha->bairro, unidade});
            });
    });
    if (busca.resultado.ok())
        busca.endereco = EnderecoCep{linha->tipo + u' ' + linha->logradouro, linha->complemento, busca.resultado.id};
    return busca;
}

} // namespace tarvelune
