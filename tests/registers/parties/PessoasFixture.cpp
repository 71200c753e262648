/*
 * Builds party test data for the registers tests. It makes CPF and CNPJ strings with their two
 * mod-11 check digits appended, and sets the company's CNPJ. It also adds a state/city/district
 * chain and an ordinary party with its client row and role links. New keys come from gfProximoID
 * on the current database, and every inserted row belongs to unit 7.
 */
#include "PessoasFixture.h"

#include "registers/RegistersFixture.h"
#include "common/sql/Statements.h"

namespace tarvelune::test {

namespace {

// Computes a mod-11 check digit. Weights rise from 2 at the rightmost digit, going back to 2 after
// pesoMaximo. For "123" with pesoMaximo 9: 3×2 + 2×3 + 1×4 = 16, 16 % 11 = 5, so the digit is 11 −
// 5 = 6. Remainders 0 and 1 give '0'. Every character is assumed to be a decimal digit.
QChar digito(const QString& texto, int pesoMaximo)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        soma += (texto.at(i).unicode() - u'0') * peso;
        peso = peso == pesoMaximo ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return QChar(u'0' + (resto < 2 ? 0 : 11 - resto));
}

} // namespace

QString cpfComDigitos(const QString& base9)
{
    QString t = base9;
    t += digito(t, 11);
    t += digito(t, 11);
    return t;
}

QString cnpjComDigitos(const QString& base12)
{
    QString t = base12;
    t += digito(t, 9);
    t += digito(t, 9);
    return t;
}

bool definirCnpjEmpresa(const QString& cnpj)
{
    return executar("UPDATE Pessoa SET CpfCnpj = ? WHERE PessoaID = 7", {cnpj});
}

qint64 criarBairro(const QString& bairro, const QString& cidade, const QString& uf)
{
    const qint64 estado = gfProximoID(bancoAtual(), "Estado");
    const qint64 cid = gfProximoID(bancoAtual(), "Cidade");
    const qint64 bai = gfProximoID(bancoAtual(), "Bairro");
    executar("INSERT INTO Estado (EstadoID, Nome, UF, PaisID, UnidadeOperacionalID) VALUES (?, ?, ?, NULL, 7)",
             {estado, uf + " estado", uf});
    executar("INSERT INTO Cidade (CidadeID, Descricao, PrefixoDDD, EstadoID, UnidadeOperacionalID) VALUES (?, ?, '11', ?, 7)",
             {cid, cidade, estado});
    executar("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES (?, ?, ?, 7)",
             {bai, bairro, cid});
    return bai;
}

qint64 criarPessoa(const QString& nome, const QString& cpfCnpj, const QString& classes, int tipoPessoa,
                   const QString& codigo)
{
    const qint64 id = gfProximoID(bancoAtual(), "Pessoa");
    executar("INSERT INTO Pessoa (PessoaID, TipoPessoaID, SituacaoID, Nome, CpfCnpj, Codigo, UnidadeOperacionalID) "
             "VALUES (?, ?, 1, ?, ?, ?, 7)",
             {id, tipoPessoa, nome, cpfCnpj, codigo.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : codigo});
    executar("INSERT INTO PessoaCliente (PessoaID, UnidadeOperacionalID, CentroCustoID, DescontoPadrao, "
             "DescontoPadraoBaseICMS, DescontoPadraoBaseIPI) VALUES (?, 7, 1, 0, 0, 0)",
             {id});
    // SkipEmptyParts means an empty string, or the empty piece in "1,,4", adds no link. A
    // non-numeric piece becomes class 0 through toLongLong.
    for (const QString& c : classes.split(',', Qt::SkipEmptyParts))
        executar("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (?, ?)", {id, c.toLongLong()});
    return id;
}

} // namespace tarvelune::test
