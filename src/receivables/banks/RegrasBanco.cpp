/*
 * Rules for the company's banks. Each bank is a Pessoa row with a role-7 row in
 * Pessoa_ClassePessoa and, for its unit, a PessoaBanco row. verificarValores checks the values
 * alone, verificarUnicos checks name and number against the database, and verificar runs both in
 * that order. gravar and excluir check permission first and then work inside one write through
 * gravarDocumento or excluirDocumento; gravar repeats the uniqueness check inside that write.
 * carregar and bancosDaUnidade read back one bank or a unit's list.
 */
#include "receivables/banks/RegrasBanco.h"

#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"
#include "receivables/ApoioRegras.h"

namespace tarvelune::bancos {

using recebiveis::somenteDigitos;

Resultado RegrasBanco::verificarValores(const Banco& b)
{
    // Emptiness and length are judged on the trimmed name, so "  Banco X  " counts 7 characters.
    const QString nome = b.nome.trimmed();
    if (nome.isEmpty())
        return Resultado::recusado(QStringLiteral("Nome"), QStringLiteral("Informe o campo \"Razão\"."));
    if (nome.size() > 30)
        return Resultado::recusado(QStringLiteral("Nome"), QStringLiteral("\"Razão\" deve conter no máximo 30 caracteres."));
    if (b.nomeFantasia.trimmed().isEmpty())
        return Resultado::recusado(QStringLiteral("NomeFantasia"), QStringLiteral("Informe o campo \"Fantasia\"."));
    // The number must be present after trimming and must pass somenteDigitos. Both refusals name
    // the column Codigo.
    const QString codigo = b.codigo.trimmed();
    if (codigo.isEmpty())
        return Resultado::recusado(QStringLiteral("Codigo"), QStringLiteral("Informe o campo \"Número\"."));
    if (!somenteDigitos(codigo))
        return Resultado::recusado(QStringLiteral("Codigo"), QStringLiteral("\"Número\" deve ser numérico."));
    // Success carries the bank's id, which is 0 for a new bank.
    return Resultado::sucesso(b.id);
}

Resultado RegrasBanco::verificar(const Banco& b, const ContextoOperacao& contexto)
{
    // Value errors are reported before any query is made.
    if (Resultado r = verificarValores(b); !r.ok())
        return r;
    return verificarUnicos(contexto.conexao(), b);
}

// A bank's name is held by one party, its number by one bank.
Resultado RegrasBanco::verificarUnicos(Database& banco, const Banco& b)
{
    const QString nome = b.nome.trimmed();
    const QString codigo = b.codigo.trimmed();
    // The name is compared with every party, not just with banks.
    SqlStatement mesmoNome(QStringLiteral("SELECT PessoaID FROM Pessoa WHERE Nome = ?"), {nome});
    // For an existing bank its own row is left out, so saving it unchanged is not taken as a
    // duplicate.
    if (b.id != 0)
        mesmoNome.append(QStringLiteral(" AND PessoaID <> ?"), {b.id});
    // A duplicate name returns at once; the number is checked only when the name is free.
    if (Resultado r = duplicadoSeExiste(banco, mesmoNome, QStringLiteral("Nome"), QString::fromUtf8(kRegistroExistente));
        !r.ok())
        return r;
    // The number is compared only among parties with role 7.
    SqlStatement mesmoCodigo(QStringLiteral("SELECT a.PessoaID FROM Pessoa a, Pessoa_ClassePessoa b "
                                            "WHERE a.PessoaID = b.PessoaID AND b.ClassePessoaID = 7 AND a.Codigo = ?"),
                             {codigo});
    if (b.id != 0)
        mesmoCodigo.append(QStringLiteral(" AND a.PessoaID <> ?"), {b.id});
    return comChave(
        duplicadoSeExiste(banco, mesmoCodigo, QStringLiteral("Codigo"), QString::fromUtf8(kRegistroExistente)), b.id);
}

Resultado RegrasBanco::gravar(const Banco& b, const ContextoOperacao& c)
{
    // Permission is checked before the values, so a user without it gets that refusal whatever was
    // typed.
    if (!c.podeGravar())
        return Resultado::semPermissao(textoRecusaGravacao(false));
    if (Resultado r = verificarValores(b); !r.ok())
        return r;
    // A context without a unit (0) saves the bank for unit 7.
    const qint64 unidade = c.unidade == 0 ? 7 : c.unidade;
    const QVariant usuario = idOuNulo(c.usuario);
    return gravarDocumento(c, [&](Escrita& escrita) {
        // Checked again inside the write: what holds now holds at commit.
        if (Resultado r = escrita.reservarChave(QStringLiteral("Pessoa"), {b.nome, b.codigo}); !r.ok())
            return r;
        if (Resultado r = verificarUnicos(escrita.banco(), b); !r.ok())
            return r;
        qint64 id = b.id;
        if (id == 0) {
            // A new bank gets its id from novoId before the insert. The Pessoa row is written with
            // type 2, situation 1 and a fixed CpfCnpj, and textoOuNulo is applied to the contact
            // and the note.
            id = escrita.novoId(QStringLiteral("Pessoa"));
            if (Resultado r = escrita.executar(SqlStatement(
                    QStringLiteral("INSERT INTO Pessoa (UnidadeOperacionalID,PessoaID,TipoPessoaID,SituacaoID,Nome,CpfCnpj,"
                                   "Email,DataInclusao,UsuarioInclusao,NomeFantasia,Codigo,NomeContato,Observacao) "
                                   "VALUES (?,?,2,1,?,'00000000000000',NULL,?,?,?,?,?,?)"),
                    {unidade, id, b.nome.trimmed(), c.data, usuario, b.nomeFantasia.trimmed(), b.codigo.trimmed(),
                     textoOuNulo(b.nomeContato), textoOuNulo(b.observacao)}));
                !r.ok())
                return r;
        } else if (Resultado r = escrita.alterar(SqlStatement(
                       QStringLiteral("UPDATE Pessoa SET Nome = ?, NomeFantasia = ?, Codigo = ?, NomeContato = ?, "
                                      "Observacao = ?, DataAlteracao = ?, UsuarioAlteracao = ? WHERE PessoaID = ?"),
                       {b.nome.trimmed(), b.nomeFantasia.trimmed(), b.codigo.trimmed(), textoOuNulo(b.nomeContato),
                        textoOuNulo(b.observacao), c.data, usuario, id}));
                   !r.ok()) {
            return r;
        }
        // The role row is deleted and inserted again, so after a save the bank has exactly one
        // role-7 row, whether it is new or edited.
        QList<SqlStatement> comandos{
            SqlStatement(QStringLiteral("DELETE FROM Pessoa_ClassePessoa WHERE ClassePessoaID = 7 AND PessoaID = ?"), {id}),
            SqlStatement(QStringLiteral("INSERT INTO Pessoa_ClassePessoa (PessoaID,ClassePessoaID) VALUES (?,7)"), {id})};
        // Only a new bank is linked to the unit; an edited bank keeps the links it already has.
        if (b.id == 0)
            comandos.append(SqlStatement(
                QStringLiteral("INSERT INTO PessoaBanco (PessoaID,UnidadeOperacionalID) VALUES (?,?)"), {id, unidade}));
        // The role and link commands run after the Pessoa row exists, and their result is passed
        // to comChave with the bank's id.
        return comChave(escrita.executar(comandos), id);
    });
}

Resultado RegrasBanco::excluir(qint64 id, const ContextoOperacao& contexto)
{
    if (!contexto.podeGravar())
        return Resultado::semPermissao(textoRecusaGravacao(true));
    // Id 0 (nothing loaded) is refused with no field named.
    if (id == 0)
        return Resultado::recusado(QString(), QStringLiteral("Nenhum banco selecionado."));
    return excluirDocumento(contexto, [&](Escrita& escrita) {
        // Accounts and employees' bank data that still name the bank keep it.
        const QList<SqlStatement> usos{
            SqlStatement(QStringLiteral("SELECT PessoaID FROM ContaMovimento WHERE PessoaID = ?"), {id}),
            SqlStatement(QStringLiteral("SELECT BancoID FROM PessoaDadoBancario WHERE BancoID = ?"), {id}),
            SqlStatement(QStringLiteral("SELECT BancoID FROM CarteiraCobranca WHERE BancoID = ?"), {id}),
            SqlStatement(QStringLiteral("SELECT PessoaBancoID FROM Lancamento WHERE PessoaBancoID = ?"), {id})};
        // The usage queries run in order, and the first one that finds a row refuses the whole
        // deletion before anything is deleted.
        for (const SqlStatement& uso : usos) {
            bool usado = false;
            if (Resultado r = escrita.existe(uso, usado); !r.ok())
                return r;
            if (usado)
                return Resultado::recusado(QString(), QStringLiteral("Esta exclusão não pode ser efetuada, pois existem "
                                                                     "contas ou outros registros ligados a este banco."));
        }
        // The link and role rows are deleted before the Pessoa row they point to.
        const QList<SqlStatement> comandos{
            SqlStatement(QStringLiteral("DELETE FROM PessoaBanco WHERE PessoaID = ?"), {id}),
            SqlStatement(QStringLiteral("DELETE FROM Pessoa_ClassePessoa WHERE ClassePessoaID = 7 AND PessoaID = ?"), {id})};
        if (Resultado r = escrita.executar(comandos); !r.ok())
            return r;
        return comChave(escrita.alterar(SqlStatement(QStringLiteral("DELETE FROM Pessoa WHERE PessoaID = ?"), {id})), id);
    });
}

std::optional<Banco> RegrasBanco::carregar(Database& banco, qint64 id)
{
    Rows r = banco.query(SqlStatement(
        QStringLiteral("SELECT a.PessoaID, a.Nome, a.NomeFantasia, a.Codigo, a.NomeContato, a.Observacao "
                       "FROM Pessoa a, Pessoa_ClassePessoa b WHERE a.PessoaID = b.PessoaID AND b.ClassePessoaID = 7 "
                       "AND a.PessoaID = ?"),
        {id}));
    // A failed query, an unknown id, or a party without role 7 all give no bank.
    if (!r.ok() || !r.next())
        return std::nullopt;
    Banco b;
    // The id is taken from the argument; the selected PessoaID is not read.
    b.id = id;
    b.nome = gfNuloTexto(r.value(QStringLiteral("Nome")));
    b.nomeFantasia = gfNuloTexto(r.value(QStringLiteral("NomeFantasia")));
    b.codigo = gfNuloTexto(r.value(QStringLiteral("Codigo")));
    b.nomeContato = gfNuloTexto(r.value(QStringLiteral("NomeContato")));
    b.observacao = gfNuloTexto(r.value(QStringLiteral("Observacao")));
    return b;
}

QList<BancoListado> RegrasBanco::bancosDaUnidade(Database& banco, qint64 unidade)
{
    QList<BancoListado> lista;
    // Lists only banks linked to the unit through PessoaBanco, sorted by name.
    Rows r = banco.query(SqlStatement(
        QStringLiteral("SELECT a.PessoaID, a.Nome, a.Codigo FROM Pessoa a, Pessoa_ClassePessoa b, PessoaBanco c "
                       "WHERE a.PessoaID = b.PessoaID AND b.ClassePessoaID = 7 AND c.PessoaID = a.PessoaID "
                       "AND c.UnidadeOperacionalID = ? ORDER BY a.Nome"),
        {unidade}));
    // Columns are read by position, so they must stay in the SELECT's order: id, name, code.
    while (r.next())
        lista.append({gfNuloInteiro(r.value(0)), gfNuloTexto(r.value(1)), gfNuloTexto(r.value(2))});
    return lista;
}

} // namespace tarvelune::bancos
