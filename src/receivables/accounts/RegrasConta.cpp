/*
 * Checks, saves, deletes and reads current accounts, stored as ContaMovimento rows.
 * verificarValores checks the typed fields in a fixed order and returns the first refusal, naming
 * its column. gravar runs those checks, then inside the write reserves the number, checks it is
 * unique and either updates or inserts. excluir refuses while other tables still reference the
 * account. Number and agency are stored without dots, so "12.345" and "12345" are the same number.
 */
#include "receivables/accounts/RegrasConta.h"

#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"
#include "receivables/ApoioRegras.h"

namespace tarvelune::contas {

using recebiveis::somenteDigitos;

namespace {


} // namespace

LimitesNumero limitesDoBanco(const QString& codigoBanco)
{
    // Only bank code "341", after trimming, needs exactly 5 digits; any other code allows 1 to 10.
    if (codigoBanco.trimmed() == u"341")
        return {5, 5};
    return {1, 10};
}

QString RegrasConta::semPontos(const QString& texto)
{
    QString t = texto.trimmed();
    // Only dots are removed. "1234-5" keeps its hyphen and then fails the digit test.
    t.remove(u'.');
    return t;
}

Resultado RegrasConta::verificarValores(Database& banco, const ContaCorrente& c)
{
    const QString numero = semPontos(c.numero);
    const QString agencia = semPontos(c.agencia);
    if (numero.isEmpty())
        return Resultado::recusado(QStringLiteral("Numero"), QStringLiteral("Informe o campo \"Número\"."));
    // Text over 30 characters gets the "numérico" message; the bank-specific length check comes
    // later.
    if (numero.size() > 30 || !somenteDigitos(numero))
        return Resultado::recusado(QStringLiteral("Numero"), QStringLiteral("\"Número\" deve ser numérico."));
    // somenteDigitos refuses empty text, so both check digits are required.
    if (!somenteDigitos(c.digitoConta.trimmed()))
        return Resultado::recusado(QStringLiteral("DigitoConta"), QStringLiteral("\"Dígito\" da conta deve ser numérico."));
    // An empty agency gets the "numérica" message here, not the length message below.
    if (!somenteDigitos(agencia))
        return Resultado::recusado(QStringLiteral("Agencia"), QStringLiteral("\"Agência\" deve ser numérica."));
    if (!somenteDigitos(c.digitoAgencia.trimmed()))
        return Resultado::recusado(QStringLiteral("DigitoAgencia"),
                                   QStringLiteral("\"Dígito\" da agência deve ser numérico."));
    if (c.bancoId == 0)
        return Resultado::recusado(QStringLiteral("PessoaID"), QStringLiteral("Escolha o Banco."));
    if (!c.dataInicial.isValid())
        return Resultado::recusado(QStringLiteral("DataInicial"), QStringLiteral("Informe uma data válida."));

    // The bank's code is read from Pessoa only after every format check has passed.
    const QString codigo = gfNuloTexto(
        banco.scalar(SqlStatement(QStringLiteral("SELECT Codigo FROM Pessoa WHERE PessoaID = ?"), {c.bancoId})));
    const LimitesNumero limites = limitesDoBanco(codigo);
    // For example, a 4-digit number at bank 341 fails 4 < 5 and is refused with "mínimo 5 e no
    // máximo 5".
    if (numero.size() < limites.minimo || numero.size() > limites.maximo)
        return Resultado::recusado(QStringLiteral("Numero"), QStringLiteral("Conta deve conter no mínimo %1 e no máximo %2 dígitos.")
                                                                 .arg(limites.minimo)
                                                                 .arg(limites.maximo));
    // For example, "123" is refused and "0001" passes.
    if (agencia.size() < 4)
        return Resultado::recusado(QStringLiteral("Agencia"), QStringLiteral("Agência deve conter 4 dígitos."));
    if (agencia.size() > 10)
        return Resultado::recusado(QStringLiteral("Agencia"), QStringLiteral("Agência deve conter no máximo 10 dígitos."));

    // The success carries the account's id, which is 0 for a new account.
    return Resultado::sucesso(c.id);
}

Resultado RegrasConta::verificar(const ContaCorrente& c, const ContextoOperacao& contexto)
{
    if (Resultado r = verificarValores(contexto.conexao(), c); !r.ok())
        return r;
    return verificarUnica(contexto.conexao(), c);
}

// One account of a number.
Resultado RegrasConta::verificarUnica(Database& banco, const ContaCorrente& c)
{
    const QString numero = semPontos(c.numero);
    // The dot-free number is compared with Numero, which gravar stores without dots.
    SqlStatement repetida(QStringLiteral("SELECT ContaMovimentoID FROM ContaMovimento WHERE Numero = ?"), {numero});
    // When editing, the account's own row is left out, so saving an unchanged number is not a
    // duplicate.
    if (c.id != 0)
        repetida.append(QStringLiteral(" AND ContaMovimentoID <> ?"), {c.id});
    return comChave(duplicadoSeExiste(banco, repetida, QStringLiteral("Numero"), kRegistroJaExiste), c.id);
}

Resultado RegrasConta::gravar(const ContaCorrente& c, const ContextoOperacao& contexto)
{
    // Permission is checked before anything is read.
    if (!contexto.podeGravar())
        return Resultado::semPermissao(textoRecusaGravacao(false));
    // The field checks run before the write opens; uniqueness is checked inside it.
    if (Resultado r = verificarValores(contexto.conexao(), c); !r.ok())
        return r;
    const qint64 unidade = contexto.unidade;
    // This order matches both the UPDATE's SET list and the INSERT's columns after the id and
    // unit, so changing one means changing all three.
    const QVariantList valores{c.bancoId,
                               RegrasConta::semPontos(c.agencia),
                               RegrasConta::semPontos(c.numero),
                               c.dataInicial,
                               c.saldoInicial.paraVariant(),
                               c.digitoAgencia.trimmed().toLongLong(),
                               c.digitoConta.trimmed().toLongLong()};
    return gravarDocumento(contexto, [&](Escrita& escrita) {
        // Checked again inside the write: what holds now holds at commit.
        if (Resultado r = escrita.reservarChave(QStringLiteral("ContaMovimento"), {semPontos(c.numero)}); !r.ok())
            return r;
        if (Resultado r = verificarUnica(escrita.banco(), c); !r.ok())
            return r;
        if (c.id != 0) {
            QVariantList v = valores;
            // The id goes last to fill the WHERE placeholder.
            v.append(c.id);
            return comChave(
                escrita.alterar(SqlStatement(
                    QStringLiteral("UPDATE ContaMovimento SET PessoaID = ?, Agencia = ?, Numero = ?, DataInicial = ?, "
                                   "SaldoInicial = ?, DigitoAgencia = ?, DigitoConta = ? WHERE ContaMovimentoID = ?"),
                    v)),
                c.id);
        }
        const qint64 id = escrita.novoId(QStringLiteral("ContaMovimento"));
        // The unit is written only on insert, so an edit never moves an account to another unit.
        QVariantList v{id, unidade};
        v += valores;
        return comChave(
            escrita.executar(SqlStatement(
                QStringLiteral("INSERT INTO ContaMovimento (ContaMovimentoID,UnidadeOperacionalID,PessoaID,Agencia,Numero,"
                               "DataInicial,SaldoInicial,DigitoAgencia,DigitoConta) VALUES (?,?,?,?,?,?,?,?,?)"),
                v)),
            id);
    });
}

Resultado RegrasConta::excluir(qint64 id, const ContextoOperacao& contexto)
{
    return excluirDocumento(contexto, [&](Escrita& escrita) {
        // Entries, balances and conditions that still name the account keep it.
        for (const char* tabela : {"Lancamento", "LancamentoBaixas", "CondicaoPagamento", "SaldoContaMovimento"}) {
            bool usada = false;
            if (Resultado r = escrita.existe(SqlStatement(QStringLiteral("SELECT ContaMovimentoID FROM %1 "
                                                                         "WHERE ContaMovimentoID = ?")
                                                              .arg(QString::fromLatin1(tabela)),
                                                          {id}),
                                             usada);
                !r.ok())
                return r;
            if (usada)
                return Resultado::recusado(QString(), QStringLiteral("Esta exclusão não pode ser efetuada, pois existem "
                                                                     "lançamentos, saldos ou condições ligados a esta "
                                                                     "conta."));
        }
        return comChave(
            escrita.executar(SqlStatement(QStringLiteral("DELETE FROM ContaMovimento WHERE ContaMovimentoID = ?"), {id})),
            id);
    });
}

std::optional<ContaCorrente> RegrasConta::carregar(Database& banco, qint64 id)
{
    Rows r = banco.query(
        SqlStatement(QStringLiteral("SELECT * FROM ContaMovimento WHERE ContaMovimentoID = ?"), {id}));
    // Returns nullopt when the query fails or no row has this id.
    if (!r.ok() || !r.next())
        return std::nullopt;
    ContaCorrente c;
    c.id = id;
    c.numero = gfNuloTexto(r.value(QStringLiteral("Numero")));
    c.agencia = gfNuloTexto(r.value(QStringLiteral("Agencia")));
    const QVariant digitoConta = r.value(QStringLiteral("DigitoConta"));
    // A NULL digit becomes empty text, not "0".
    c.digitoConta = digitoConta.isNull() ? QString() : QString::number(gfNuloInteiro(digitoConta));
    const QVariant digitoAgencia = r.value(QStringLiteral("DigitoAgencia"));
    c.digitoAgencia = digitoAgencia.isNull() ? QString() : QString::number(gfNuloInteiro(digitoAgencia));
    c.bancoId = gfNuloInteiro(r.value(QStringLiteral("PessoaID")));
    c.dataInicial = gfNuloData(r.value(QStringLiteral("DataInicial")));
    c.saldoInicial = Dinheiro::deVariant(r.value(QStringLiteral("SaldoInicial")));
    return c;
}

QList<ContaListada> RegrasConta::contasDaUnidade(Database& banco, qint64 unidade)
{
    QList<ContaListada> lista;
    // The join drops any account whose PessoaID matches no Pessoa. Rows are ordered by the
    // number's text.
    Rows r = banco.query(SqlStatement(
        QStringLiteral("SELECT a.ContaMovimentoID, a.Numero, a.Agencia, b.Nome FROM ContaMovimento a, Pessoa b "
                       "WHERE a.PessoaID = b.PessoaID AND a.UnidadeOperacionalID = ? ORDER BY a.Numero"),
        {unidade}));
    while (r.next())
        lista.append({gfNuloInteiro(r.value(0)), gfNuloTexto(r.value(1)) + QStringLiteral(" - ")
                                                     + gfNuloTexto(r.value(3)) + QStringLiteral(" - Ag. ")
                                                     + gfNuloTexto(r.value(2))});
    return lista;
}

} // namespace tarvelune::contas
