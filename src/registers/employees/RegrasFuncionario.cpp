/*
 * Holds the employee register's rules: checks and saves a person's main data and roles, the
 * employment and bank complement, and three line lists (activities, schooling, companies answered
 * for). It also loads and deletes these. Each write first checks, then runs inside
 * gravarDocumento, excluirDocumento or gravarLinhaDeLista through an Escrita. Roles are the class
 * ids 2, 3, 9, 10 and 11 in Pessoa_ClassePessoa. A save deletes just those and reinserts the
 * marked ones, so other classes of the same person stay. Both gravar and gravarComplemento create
 * the missing employment and bank rows, so the complement's UPDATEs always find a row.
 */
#include "registers/employees/RegrasFuncionario.h"
#include "registers/parties/FormatoContato.h"

#include "common/format/Documents.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/sql/UnidadeTrabalho.h"
#include "registers/pattern/GravacaoTransacional.h"
#include "platform/db/Database.h"

namespace tarvelune::funcionarios {

using pessoas::kPessoaFisica;
using pessoas::kPessoaJuridica;

namespace {

QList<SqlStatement> comandosPapeis(const PapeisFuncionario& p, qint64 id)
{
    // Only the five roles kept here are deleted, so a person's other classes survive every save.
    QList<SqlStatement> comandos{SqlStatement(
        QStringLiteral("DELETE FROM Pessoa_ClassePessoa WHERE ClassePessoaID IN (2,3,9,10,11) AND PessoaID = ?"), {id})};
    const QList<QPair<bool, qint64>> ordem{{p.funcionario, 3}, {p.colaborador, 10}, {p.comprador, 9}, {p.vendedor, 2},
                                           {p.responsavel, 11}};
    // For example, employee and salesman marked gives the delete, then inserts of class 3 and
    // class 2.
    for (const auto& [marcado, classe] : ordem) {
        if (marcado)
            comandos.append(SqlStatement(
                QStringLiteral("INSERT INTO Pessoa_ClassePessoa (PessoaID,ClassePessoaID) VALUES (?,?)"), {id, classe}));
    }
    return comandos;
}

// The employment and bank rows a person kept here has, added when missing.
Resultado escreverLinhasDoFuncionario(Escrita& escrita, qint64 id, qint64 unidade)
{
    bool temEmprego = false, temBanco = false;
    // A failed existence read aborts, rather than being taken as "missing" and inserting a second
    // row.
    if (Resultado r = escrita.existe(
            SqlStatement(QStringLiteral("SELECT PessoaID FROM PessoaFuncionario WHERE PessoaID = ?"), {id}), temEmprego);
        !r.ok())
        return r;
    if (Resultado r = escrita.existe(
            SqlStatement(QStringLiteral("SELECT PessoaID FROM PessoaDadoBancario WHERE PessoaID = ?"), {id}), temBanco);
        !r.ok())
        return r;
    QList<SqlStatement> comandos;
    if (!temEmprego)
        comandos.append(SqlStatement(
            QStringLiteral("INSERT INTO PessoaFuncionario (UnidadeOperacionalID,CentroCustoID,TipoContratacaoID,PessoaID) "
                           "VALUES (?,1,1,?)"),
            {unidade, id}));
    if (!temBanco)
        comandos.append(SqlStatement(
            QStringLiteral("INSERT INTO PessoaDadoBancario (PessoaDadoBancarioID,PessoaID,BancoID,Preferencial) "
                           "VALUES (?,?,NULL,1)"),
            {id, id}));
    return escrita.executar(comandos);
}

} // namespace

Resultado RegrasFuncionario::verificar(const DadosFuncionario& d, const ContextoOperacao& contexto)
{
    // Checks run in a fixed order and the first failure is returned with the name of its field.
    const QString legenda = pessoas::legendaDocumento(d.tipoPessoa);
    // A physical person needs 11 digits and any other type 14, and the check digits must hold.
    const int tamanho = d.tipoPessoa == kPessoaFisica ? 11 : 14;
    if (d.cpfCnpj.size() != tamanho || !gfDigitoCPFCNPJ(d.cpfCnpj))
        return Resultado::recusado(QStringLiteral("CpfCnpj"), legenda + QStringLiteral(" inválido."));
    const QString nome = d.nome.trimmed();
    if (nome.isEmpty())
        return Resultado::recusado(QStringLiteral("Nome"), QStringLiteral("Informe o campo Nome."));
    // The limit applies to the trimmed name, so surrounding spaces do not count.
    if (nome.size() > 50)
        return Resultado::recusado(QStringLiteral("Nome"), QStringLiteral("Nome deve conter no máximo 50 caracteres."));
    if (!d.papeis.algum())
        return Resultado::recusado(QStringLiteral("Classe"), QStringLiteral("Pelo menos uma Classe deve ser selecionada."));
    if (!pessoas::emailPlausivel(d.email))
        return Resultado::recusado(QStringLiteral("Email"), pessoas::recusaEmail());
    // This read uses the context's connection outside any write; gravar repeats it inside its
    // document.
    if (Resultado r = pessoas::verificarDocumentoLivre(contexto.conexao(), d.cpfCnpj, d.tipoPessoa, d.id); !r.ok())
        return r;
    return Resultado::sucesso(d.id);
}

Resultado RegrasFuncionario::gravar(const DadosFuncionario& d, const ContextoOperacao& contexto)
{
    if (!contexto.podeGravar())
        return Resultado::semPermissao(QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
    // Existing reserved persons and operational units are refused; a new person (id 0) skips this
    // check.
    if (d.id != 0 && (d.id == pessoas::kPessoaReservada || pessoas::ehUnidadeOperacional(d.id)))
        return Resultado::recusado(QString(), QStringLiteral("Este registro não pode ser alterado aqui."));
    if (Resultado r = verificar(d, contexto); !r.ok())
        return r;
    const bool juridica = d.tipoPessoa == kPessoaJuridica;
    // Fields of the other person type are written as typed NULLs, so switching a person's type
    // clears them.
    const QVariant ccm = juridica ? textoOuNulo(d.ccm) : nuloDe(QMetaType::QString);
    const QVariant contato = juridica ? textoOuNulo(d.nomeContato) : nuloDe(QMetaType::QString);
    const QVariant fantasia = juridica ? textoOuNulo(d.nomeFantasia) : nuloDe(QMetaType::QString);
    const QVariant atividade = juridica ? idOuNulo(d.atividadeId) : nuloDe(QMetaType::LongLong);
    const QVariant estadoCivil = juridica ? nuloDe(QMetaType::LongLong) : idOuNulo(d.estadoCivilId);
    // A context with no unit falls back to the main unit. New rows and the employment row use this
    // value.
    const qint64 unidade = contexto.unidade == 0 ? pessoas::kUnidadePrincipal : contexto.unidade;
    const QVariant usuario = idOuNulo(contexto.usuario);
    return gravarDocumento(contexto, [&](Escrita& escrita) {
        // Checked again inside the write: what holds now holds at commit.
        if (Resultado r = escrita.reservarChave(QStringLiteral("Pessoa"), {d.cpfCnpj, d.codigo}); !r.ok())
            return r;
        if (Resultado r = pessoas::verificarDocumentoLivre(escrita.banco(), d.cpfCnpj, d.tipoPessoa, d.id); !r.ok())
            return r;
        qint64 id = d.id;
        // A new person gets its id from novoId inside the write, with situation 1 and the
        // context's date as inclusion date.
        if (id == 0) {
            id = escrita.novoId(QStringLiteral("Pessoa"));
            const Resultado r = escrita.executar(SqlStatement(
                QStringLiteral("INSERT INTO Pessoa (UnidadeOperacionalID,PessoaID,TipoPessoaID,SituacaoID,Nome,CpfCnpj,"
                               "Email,DataInclusao,UsuarioInclusao,Codigo,NomeFantasia,IeRg,Ccm,AtividadeComercialID,"
                               "EstadoCivilID,NomeContato,Observacao) VALUES (?,?,?,1,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                {unidade, id, d.tipoPessoa, d.nome.trimmed(), d.cpfCnpj.trimmed(), textoOuNulo(d.email), contexto.data,
                 usuario, textoOuNulo(d.codigo), fantasia, textoOuNulo(d.ieRg), ccm, atividade, estadoCivil, contato,
                 textoOuNulo(d.observacao)}));
            if (!r.ok())
                return r;
        } else {
            // Gone meanwhile: nothing else is written.
            const Resultado r = escrita.alterar(SqlStatement(
                QStringLiteral("UPDATE Pessoa SET TipoPessoaID = ?, Nome = ?, CpfCnpj = ?, Email = ?, DataAlteracao = ?, "
                               "UsuarioAlteracao = ?, NomeFantasia = ?, IeRg = ?, Codigo = ?, Ccm = ?, "
                               "AtividadeComercialID = ?, EstadoCivilID = ?, NomeContato = ?, Observacao = ? "
                               "WHERE PessoaID = ?"),
                {d.tipoPessoa, d.nome.trimmed(), d.cpfCnpj.trimmed(), textoOuNulo(d.email), contexto.data, usuario,
                 fantasia, textoOuNulo(d.ieRg), textoOuNulo(d.codigo), ccm, atividade, estadoCivil, contato,
                 textoOuNulo(d.observacao), id}));
            if (!r.ok())
                return r;
        }
        // Roles are rewritten after the person row exists, so a new person's id is already known.
        if (Resultado r = escrita.executar(comandosPapeis(d.papeis, id)); !r.ok())
            return r;
        // The id is attached to the result, so a caller saving a new person learns its key.
        return comChave(escreverLinhasDoFuncionario(escrita, id, unidade), id);
    });
}

Resultado RegrasFuncionario::excluir(qint64 id, const ContextoOperacao& contexto)
{
    if (!contexto.podeGravar())
        return Resultado::semPermissao(QStringLiteral("Exclusão de Registros não permitida para este Grupo de Usuários"));
    // Ids of 0 or below, the main unit and the reserved person are refused before any read.
    if (id <= 0 || id == pessoas::kUnidadePrincipal || id == pessoas::kPessoaReservada)
        return Resultado::recusado(QString(), QStringLiteral("Este registro não pode ser excluído."));
    // What keeps the person, read inside the deletion: a failed read is a failure.
    const QList<SqlStatement> usos{
        SqlStatement(QStringLiteral("SELECT PessoaID FROM Pessoa_ClassePessoa WHERE PessoaID = ? "
                                    "AND ClassePessoaID NOT IN (2,3,9,10,11)"),
                     {id}),
        SqlStatement(QStringLiteral("SELECT PessoaID FROM PessoaEndereco WHERE PessoaID = ?"), {id}),
        SqlStatement(QStringLiteral("SELECT PessoaFuncionarioID FROM PessoaFuncionarioAtividade WHERE PessoaFuncionarioID = ?"),
                     {id}),
        SqlStatement(QStringLiteral("SELECT PessoaFuncionarioID FROM PessoaFuncionarioHistoricoA WHERE PessoaFuncionarioID = ?"),
                     {id}),
        SqlStatement(QStringLiteral("SELECT PessoaID FROM PessoaCliente WHERE PessoaID = ? OR VendedorID = ?"), {id, id}),
        SqlStatement(QStringLiteral("SELECT PessoaID FROM PessoaUsuario WHERE PessoaID = ?"), {id})};
    return excluirDocumento(contexto, [&](Escrita& escrita) {
        // The first use found refuses the whole deletion and nothing is deleted.
        for (const SqlStatement& uso : usos) {
            bool usado = false;
            if (Resultado r = escrita.existe(uso, usado); !r.ok())
                return r;
            if (usado)
                return Resultado::recusado(
                    QString(), QStringLiteral("Esta exclusão não pode ser efetuada, pois esta pessoa tem outras classes, "
                                              "endereço, atividades, formação ou outros registros relacionados."));
        }
        // Dependent rows go first, so the person row is removed last.
        const QList<SqlStatement> comandos{
            SqlStatement(QStringLiteral("DELETE FROM PessoaFuncionario WHERE PessoaID = ?"), {id}),
            SqlStatement(QStringLiteral("DELETE FROM PessoaDadoBancario WHERE PessoaID = ?"), {id}),
            SqlStatement(
                QStringLiteral("DELETE FROM Pessoa_ClassePessoa WHERE ClassePessoaID IN (2,3,9,10,11) AND PessoaID = ?"),
                {id}),
            SqlStatement(QStringLiteral("DELETE FROM PessoaResponsavel WHERE PessoaID = ?"), {id})};
        if (Resultado r = escrita.executar(comandos); !r.ok())
            return r;
        // The person row is deleted through alterar, so a person already gone makes the deletion
        // fail, like the updates in gravar.
        return comChave(escrita.alterar(SqlStatement(QStringLiteral("DELETE FROM Pessoa WHERE PessoaID = ?"), {id})), id);
    });
}

Lido<std::optional<DadosFuncionario>> RegrasFuncionario::carregar(Database& banco, const pessoas::CriterioPessoa& criterio)
{
    // Persons with an id of 0 or below, and id 7, are never loaded here.
    SqlStatement consulta(QStringLiteral(
        "SELECT a.PessoaID,a.TipoPessoaID,a.Nome,a.Codigo,a.NomeFantasia,a.Ccm,a.NomeContato,a.CpfCnpj,a.Email,a.IeRg,"
        "a.DataNascimento,a.AtividadeComercialID,a.EstadoCivilID,a.Observacao FROM Pessoa a WHERE a.PessoaID > 0 "
        "AND a.PessoaID <> 7"));
    // Only one criterion is used: id first, then code, then document. With none of them, no query
    // runs and no person is returned.
    if (criterio.id != 0)
        consulta.append(QStringLiteral(" AND a.PessoaID = ?"), {criterio.id});
    else if (!criterio.codigo.trimmed().isEmpty())
        consulta.append(QStringLiteral(" AND a.Codigo = ?"), {criterio.codigo.trimmed()});
    else if (!criterio.cpfCnpj.isEmpty())
        consulta.append(QStringLiteral(" AND a.CpfCnpj = ?"), {pessoas::normalizarDocumento(criterio.cpfCnpj)});
    else
        return std::optional<DadosFuncionario>();
    Rows r = banco.query(consulta);
    if (!r.ok())
        return Lido<std::optional<DadosFuncionario>>::falha(r.error());
    if (!r.next())
        return std::optional<DadosFuncionario>();
    DadosFuncionario d;
    d.id = gfNuloInteiro(r.value(QStringLiteral("PessoaID")));
    // Any type other than legal person loads as physical person.
    d.tipoPessoa = gfNuloInteiro(r.value(QStringLiteral("TipoPessoaID"))) == kPessoaJuridica ? kPessoaJuridica
                                                                                          : kPessoaFisica;
    d.nome = gfNuloTexto(r.value(QStringLiteral("Nome")));
    d.codigo = gfNuloTexto(r.value(QStringLiteral("Codigo")));
    d.nomeFantasia = gfNuloTexto(r.value(QStringLiteral("NomeFantasia")));
    d.ccm = gfNuloTexto(r.value(QStringLiteral("Ccm")));
    d.nomeContato = gfNuloTexto(r.value(QStringLiteral("NomeContato")));
    d.cpfCnpj = gfNuloTexto(r.value(QStringLiteral("CpfCnpj")));
    d.email = gfNuloTexto(r.value(QStringLiteral("Email")));
    d.ieRg = gfNuloTexto(r.value(QStringLiteral("IeRg")));
    d.atividadeId = gfNuloInteiro(r.value(QStringLiteral("AtividadeComercialID")));
    d.estadoCivilId = gfNuloInteiro(r.value(QStringLiteral("EstadoCivilID")));
    d.observacao = gfNuloTexto(r.value(QStringLiteral("Observacao")));
    Rows classes = banco.query(
        SqlStatement(QStringLiteral("SELECT ClassePessoaID FROM Pessoa_ClassePessoa WHERE PessoaID = ?"), {d.id}));
    if (!classes.ok())
        return Lido<std::optional<DadosFuncionario>>::falha(classes.error());
    while (classes.next()) {
        // Classes outside the five roles are ignored here, as they are on save.
        switch (gfNuloInteiro(classes.value(0))) {
        case 3: d.papeis.funcionario = true; break;
        case 10: d.papeis.colaborador = true; break;
        case 9: d.papeis.comprador = true; break;
        case 2: d.papeis.vendedor = true; break;
        case 11: d.papeis.responsavel = true; break;
        default: break;
        }
    }
    return std::optional<DadosFuncionario>(d);
}

Resultado RegrasFuncionario::verificarComplemento(const Complemento& c)
{
    if (c.bancoId == 0)
        return Resultado::recusado(QStringLiteral("BancoID"), QStringLiteral("Escolha o Banco."));
    if (c.agencia.trimmed().isEmpty())
        return Resultado::recusado(QStringLiteral("Agencia"), QStringLiteral("Informe o campo \"Agência\"."));
    if (c.numeroConta.trimmed().isEmpty())
        return Resultado::recusado(QStringLiteral("Numero"), QStringLiteral("Informe o campo \"Número\"."));
    if (!c.dataAdmissao)
        return Resultado::recusado(QStringLiteral("DataAdmissao"), QStringLiteral("Informe a data de \"Admissão\"."));
    // An equal dismissal date is accepted; only a date before admission is refused.
    if (c.dataDemissao && *c.dataDemissao < *c.dataAdmissao)
        return Resultado::recusado(QStringLiteral("DataAdmissao"),
                                   QStringLiteral("\"Admissão\" deve ser anterior ou igual a \"Demissão\"."));
    if (c.numeroRegistro.trimmed().isEmpty())
        return Resultado::recusado(QStringLiteral("NumeroRegistro"), QStringLiteral("Informe o campo \"Registro\"."));
    // The work-card fields are required only for hiring type 1.
    if (c.tipoContratacao == 1) {
        if (c.numeroCtps.trimmed().isEmpty())
            return Resultado::recusado(QStringLiteral("NumeroCTPS"), QStringLiteral("Informe o campo \"CTPS\"."));
        if (c.serieCtps.trimmed().isEmpty())
            return Resultado::recusado(QStringLiteral("SerieCTPS"), QStringLiteral("Informe a série da \"CTPS\"."));
    }
    if (c.numeroInscricao.trimmed().isEmpty())
        return Resultado::recusado(QStringLiteral("NumeroInscricao"), QStringLiteral("Informe o campo \"Inscrição\"."));
    if (c.salario.isNegativo())
        return Resultado::recusado(QStringLiteral("Salario"), QStringLiteral("\"Salário Mensal\" não pode ser negativo."));
    if (c.grauInstrucaoId == 0)
        return Resultado::recusado(QStringLiteral("GrauInstrucaoID"), QStringLiteral("Escolha a \"Instrução\"."));
    if (c.funcaoId == 0)
        return Resultado::recusado(QStringLiteral("FuncaoID"), QStringLiteral("Escolha a \"Função\"."));
    // 0 and 100 themselves are accepted.
    if (c.percentualComissao.isNegativo() || c.percentualComissao > Quantidade::inteiro(100))
        return Resultado::recusado(QStringLiteral("PercentualComissao"),
                                   QStringLiteral("\"Comissão\" deve estar entre 0 e 100."));
    if (!c.dataNascimento)
        return Resultado::recusado(QStringLiteral("DataNascimento"), QStringLiteral("Informe a data de \"Nascimento\"."));
    return Resultado::sucesso();
}

Resultado RegrasFuncionario::gravarComplemento(qint64 id, const Complemento& c, const ContextoOperacao& contexto)
{
    if (!contexto.podeGravar())
        return Resultado::semPermissao(QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
    if (Resultado r = verificarComplemento(c); !r.ok())
        return r;
    return gravarDocumento(contexto, [&](Escrita& escrita) {
        // The person first: gone meanwhile, nothing is written.
        if (Resultado r = escrita.alterar(SqlStatement(QStringLiteral("UPDATE Pessoa SET DataNascimento = ? WHERE PessoaID = ?"),
                                                       {dataOuNula(c.dataNascimento), id}));
            !r.ok())
            return r;
        // Same fallback as gravar, so rows created here match those of a main-data save.
        const qint64 unidade = contexto.unidade == 0 ? pessoas::kUnidadePrincipal : contexto.unidade;
        // The employment and bank rows are created first when missing, so the two UPDATEs below
        // always have a row to change.
        if (Resultado r = escreverLinhasDoFuncionario(escrita, id, unidade); !r.ok())
            return r;
        return comChave(
            escrita.executar(QList<SqlStatement>{
                SqlStatement(
                    QStringLiteral("UPDATE PessoaDadoBancario SET Numero = ?, Agencia = ?, BancoID = ? WHERE PessoaID = ?"),
                    {c.numeroConta.trimmed(), c.agencia.trimmed(), c.bancoId, id}),
                SqlStatement(
                    QStringLiteral("UPDATE PessoaFuncionario SET TipoContratacaoID = ?, CentroCustoID = ?, Salario = ?, "
                                   "PercentualComissao = ?, NumeroInscricao = ?, NumeroRegistro = ?, NumeroCTPS = ?, "
                                   "SerieCTPS = ?, DataAdmissao = ?, DataDemissao = ?, GrauInstrucaoID = ?, FuncaoID = ? "
                                   "WHERE PessoaID = ?"),
                    {c.tipoContratacao, idOuNulo(c.centroCustoId), c.salario.paraVariant(),
                     c.percentualComissao.comCasas(2).paraVariant(), c.numeroInscricao.trimmed(),
                     c.numeroRegistro.trimmed(), textoOuNulo(c.numeroCtps), textoOuNulo(c.serieCtps),
                     dataOuNula(c.dataAdmissao), dataOuNula(c.dataDemissao), c.grauInstrucaoId, c.funcaoId, id})}),
            id);
    });
}

Complemento RegrasFuncionario::carregarComplemento(Database& banco, qint64 id)
{
    Complemento c;
    // Query results are not checked. A missing bank or employment row leaves the defaults of
    // Complemento.
    Rows b = banco.query(SqlStatement(QStringLiteral("SELECT * FROM PessoaDadoBancario WHERE PessoaID = ?"), {id}));
    if (b.next()) {
        c.bancoId = gfNuloInteiro(b.value(QStringLiteral("BancoID")));
        c.agencia = gfNuloTexto(b.value(QStringLiteral("Agencia")));
        c.numeroConta = gfNuloTexto(b.value(QStringLiteral("Numero")));
    }
    Rows f = banco.query(SqlStatement(QStringLiteral("SELECT * FROM PessoaFuncionario WHERE PessoaID = ?"), {id}));
    if (f.next()) {
        // Any hiring type other than 2 loads as 1.
        c.tipoContratacao = gfNuloInteiro(f.value(QStringLiteral("TipoContratacaoID"))) == 2 ? 2 : 1;
        c.centroCustoId = gfNuloInteiro(f.value(QStringLiteral("CentroCustoID")));
        c.salario = Dinheiro::deVariant(f.value(QStringLiteral("Salario")));
        c.percentualComissao = Quantidade::deVariant(f.value(QStringLiteral("PercentualComissao")), 2);
        c.numeroInscricao = gfNuloTexto(f.value(QStringLiteral("NumeroInscricao")));
        c.numeroRegistro = gfNuloTexto(f.value(QStringLiteral("NumeroRegistro")));
        c.numeroCtps = gfNuloTexto(f.value(QStringLiteral("NumeroCTPS")));
        c.serieCtps = gfNuloTexto(f.value(QStringLiteral("SerieCTPS")));
        const QDate admissao = gfNuloData(f.value(QStringLiteral("DataAdmissao")));
        // An invalid date leaves the optional empty, which verificarComplemento then refuses for
        // admission and birth.
        if (admissao.isValid())
            c.dataAdmissao = admissao;
        const QDate demissao = gfNuloData(f.value(QStringLiteral("DataDemissao")));
        if (demissao.isValid())
            c.dataDemissao = demissao;
        c.grauInstrucaoId = gfNuloInteiro(f.value(QStringLiteral("GrauInstrucaoID")));
        c.funcaoId = gfNuloInteiro(f.value(QStringLiteral("FuncaoID")));
    }
    const QDate nascimento =
        gfNuloData(banco.scalar(SqlStatement(QStringLiteral("SELECT DataNascimento FROM Pessoa WHERE PessoaID = ?"), {id})));
    if (nascimento.isValid())
        c.dataNascimento = nascimento;
    return c;
}

namespace {

// A line that names a record (`valor` in `coluna`) once in a person's list:
// one chosen, and not already there (a failed read is a failure).
Resultado escolhidaUmaVez(Database& banco, const QString& tabela, const QString& coluna, qint64 valor,
                          const QString& mensagem, const QString& colunaPessoa, qint64 pessoa, qint64 linhaId)
{
    // A line with nothing chosen (0) is refused on that column with the caller's message, before
    // any query.
    if (valor == 0)
        return Resultado::recusado(coluna, mensagem);
    // The repeat query covers the same person and value. The line's own id is passed with it, and
    // the result carries that id.
    return comChave(duplicadoSeExiste(banco,
                                      cadastros::consultaLinhaRepetida(tabela, coluna, valor, colunaPessoa, pessoa,
                                                                       linhaId),
                                      coluna, kRegistroJaExiste),
                    linhaId);
}

} // namespace

Resultado RegrasFuncionario::verificarAtividade(Database& banco, qint64 id, const AtividadeExercida& linha)
{
    return escolhidaUmaVez(banco, QStringLiteral("PessoaFuncionarioAtividade"), QStringLiteral("AtividadeID"),
                           linha.atividadeId, QStringLiteral("Escolha a \"Atividade Exercida\"."),
                           QStringLiteral("PessoaFuncionarioID"), id, linha.id);
}

Resultado RegrasFuncionario::gravarAtividade(qint64 id, const AtividadeExercida& linha, const ContextoOperacao& contexto)
{
    // A new line (id 0) gets an id and the insert; an existing one gets the update. The check
    // lambda runs first.
    return cadastros::gravarLinhaDeLista(
        contexto, QStringLiteral("PessoaFuncionarioAtividade"), id, linha.id,
        [&](Database& banco) { return verificarAtividade(banco, id, linha); },
        [&](qint64 novo) {
            return SqlStatement(QStringLiteral("INSERT INTO PessoaFuncionarioAtividade (PessoaFuncionarioAtividadeID,"
                                               "PessoaFuncionarioID,AtividadeID) VALUES (?,?,?)"),
                                {novo, id, linha.atividadeId});
        },
        SqlStatement(QStringLiteral("UPDATE PessoaFuncionarioAtividade SET AtividadeID = ? "
                                    "WHERE PessoaFuncionarioAtividadeID = ?"),
                     {linha.atividadeId, linha.id}));
}

QList<AtividadeExercida> RegrasFuncionario::atividades(Database& banco, qint64 id)
{
    QList<AtividadeExercida> lista;
    Rows r = banco.query(SqlStatement(
        QStringLiteral("SELECT a.PessoaFuncionarioAtividadeID, a.AtividadeID, b.Descricao FROM PessoaFuncionarioAtividade a, "
                       "Atividade b Where a.AtividadeID = b.AtividadeID AND a.PessoaFuncionarioID = ? ORDER BY b.Descricao"),
        {id}));
    // Read by position, matching the SELECT; lines are ordered by activity description.
    while (r.next())
        lista.append({gfNuloInteiro(r.value(0)), gfNuloInteiro(r.value(1)), gfNuloTexto(r.value(2))});
    return lista;
}

Resultado RegrasFuncionario::verificarFormacao(const Formacao& linha)
{
    if (linha.instituicao.trimmed().isEmpty())
        return Resultado::recusado(QStringLiteral("Instituicao"), QStringLiteral("Informe o campo \"Instutuição de Ensino\"."));
    if (linha.curso.trimmed().isEmpty())
        return Resultado::recusado(QStringLiteral("Curso"), QStringLiteral("Informe o campo \"Curso\"."));
    bool numerico = false;
    // Trimmed before parsing, so " 2005 " passes, while "20O5" or "1899" is refused.
    const int valorAno = linha.anoConclusao.trimmed().toInt(&numerico);
    if (!numerico || valorAno < 1900 || valorAno > 2999)
        return Resultado::recusado(QStringLiteral("AnoConclusao"),
                                   QStringLiteral("\"Ano de Conclusão\" deve ser um ano de quatro dígitos."));
    return Resultado::sucesso(linha.id);
}

Resultado RegrasFuncionario::gravarFormacao(qint64 id, const Formacao& linha, const ContextoOperacao& contexto)
{
    if (Resultado r = verificarFormacao(linha); !r.ok())
        return r;
    const QString instituicao = linha.instituicao.trimmed();
    const QString curso = linha.curso.trimmed();
    // The year is stored as the parsed number, so " 2005 " is written as "2005".
    const QString ano = QString::number(linha.anoConclusao.trimmed().toInt());
    return cadastros::gravarLinhaDeLista(
        contexto, QStringLiteral("PessoaFuncionarioHistoricoA"), id, linha.id, [](Database&) { return Resultado::sucesso(); },
        [&](qint64 novo) {
            return SqlStatement(QStringLiteral("INSERT INTO PessoaFuncionarioHistoricoA (PessoaFuncionarioHistoricoAID,"
                                               "PessoaFuncionarioID,Instituicao,Curso,AnoConclusao) VALUES (?,?,?,?,?)"),
                                {novo, id, instituicao, curso, ano});
        },
        SqlStatement(QStringLiteral("UPDATE PessoaFuncionarioHistoricoA SET Instituicao = ?, Curso = ?, AnoConclusao = ? "
                                    "WHERE PessoaFuncionarioHistoricoAID = ?"),
                     {instituicao, curso, ano, linha.id}));
}

QList<Formacao> RegrasFuncionario::formacoes(Database& banco, qint64 id)
{
    QList<Formacao> lista;
    // Ordered by the stored year text.
    Rows r = banco.query(SqlStatement(
        QStringLiteral("SELECT PessoaFuncionarioHistoricoAID, Instituicao, Curso, AnoConclusao FROM "
                       "PessoaFuncionarioHistoricoA WHERE PessoaFuncionarioID = ? ORDER BY AnoConclusao"),
        {id}));
    while (r.next())
        lista.append({gfNuloInteiro(r.value(0)), gfNuloTexto(r.value(1)), gfNuloTexto(r.value(2)), gfNuloTexto(r.value(3))});
    return lista;
}

Resultado RegrasFuncionario::verificarEmpresa(Database& banco, qint64 id, const EmpresaResponsavel& linha)
{
    return escolhidaUmaVez(banco, QStringLiteral("PessoaResponsavel"), QStringLiteral("EmpresaID"), linha.empresaId,
                           QStringLiteral("Escolha a \"Empresa\"."), QStringLiteral("PessoaID"), id, linha.id);
}

Resultado RegrasFuncionario::gravarEmpresa(qint64 id, const EmpresaResponsavel& linha, const ContextoOperacao& contexto)
{
    return cadastros::gravarLinhaDeLista(
        contexto, QStringLiteral("PessoaResponsavel"), id, linha.id,
        [&](Database& banco) { return verificarEmpresa(banco, id, linha); },
        [&](qint64 novo) {
            return SqlStatement(
                QStringLiteral("INSERT INTO PessoaResponsavel (PessoaResponsavelID,PessoaID,EmpresaID) VALUES (?,?,?)"),
                {novo, id, linha.empresaId});
        },
        SqlStatement(QStringLiteral("UPDATE PessoaResponsavel SET EmpresaID = ? WHERE PessoaResponsavelID = ?"),
                     {linha.empresaId, linha.id}));
}

QList<EmpresaResponsavel> RegrasFuncionario::empresas(Database& banco, qint64 id)
{
    QList<EmpresaResponsavel> lista;
    Rows r = banco.query(SqlStatement(
        QStringLiteral("SELECT a.PessoaResponsavelID, a.EmpresaID, b.CpfCnpj, b.TipoPessoaID, b.Nome FROM PessoaResponsavel a, "
                       "Pessoa b WHERE a.EmpresaID = b.PessoaID AND a.PessoaID = ? ORDER BY b.Nome"),
        {id}));
    while (r.next())
        lista.append({gfNuloInteiro(r.value(0)), gfNuloInteiro(r.value(1)), static_cast<int>(gfNuloInteiro(r.value(3))),
                      gfNuloTexto(r.value(2)), gfNuloTexto(r.value(4))});
    return lista;
}

Resultado RegrasFuncionario::excluirLinha(const QString& tabela, qint64 linhaId, const ContextoOperacao& contexto)
{
    // Only these three lists can be deleted from. The key column is the table name followed by
    // "ID", for example PessoaResponsavelID.
    static const QStringList permitidas{"PessoaFuncionarioAtividade", "PessoaFuncionarioHistoricoA", "PessoaResponsavel"};
    return excluirDocumento(contexto, [&](Escrita& escrita) {
        // The name is checked inside the deletion, so an unknown list is refused before any
        // statement runs.
        if (!permitidas.contains(tabela))
            return Resultado::recusado(QString(), QStringLiteral("Lista desconhecida."));
        return comChave(escrita.alterar(SqlStatement(
                            QStringLiteral("DELETE FROM %1 WHERE %1ID = ?").arg(nomeTabelaSeguro(tabela)), {linhaId})),
                        linhaId);
    });
}

} // namespace tarvelune::funcionarios
