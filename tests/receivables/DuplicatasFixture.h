/*
 * Builds the rows the duplicata tests read, on top of the items registers: places, the parties
 * with their addresses, and noted sales with their installments. Each helper joins its statements
 * with &&, so the first statement that fails stops the chain and the caller gets false without
 * learning which one failed. prepararDuplicatas comes first in every chain, since the addresses
 * point to neighbourhoods 9001 and 9002, which it inserts. vendaComNota gives each note the
 * identifier of its transaction, and parcela relies on that by storing the transaction identifier
 * as the installment's NotaFiscalID. All dates are fixed, so the texts the tests compare stay the
 * same.
 */
#pragma once
// Duplicatas to print and unify: the company (unit 7) with its commercial
// address in São Paulo, client 50 (a natural person with a commercial and a
// billing address), client 51 (a legal person with a commercial address
// only), and a noted sale whose installments wait for their duplicatas.
#include "registers/items/ItensFixture.h"

#include <QDate>

namespace tarvelune::test {

// Inserts one address of party `pessoa`, always in unit 7 whatever the party's unit. `tipo` goes
// into TipoEnderecoID, and the form test reads the type-3 address of party 50 as its billing
// address.
inline bool enderecoDe(qint64 endereco, qint64 pessoa, int tipo, const QString& logradouro, const QString& numero,
                       const QString& complemento, const QString& cep, qint64 bairro, const QString& telefone)
{
    // There are ten placeholders in column order, but UnidadeOperacionalID is a literal, so only
    // nine values are bound.
    return executar("INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, Numero, "
                    "Complemento, Cep, BairroID, Telefone1, UnidadeOperacionalID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 7)",
                    {endereco, pessoa, tipo, logradouro, numero, complemento, cep, bairro, telefone});
}

// Inserts states and cities 9001 and 9002 with one neighbourhood each. It then rewrites party 7 as
// a legal person and party 50 as a natural person, adds party 51 as a legal person, and gives
// parties 50 and 51 a ClassePessoa row of class 1.
inline bool prepararDuplicatas()
{
    // The UPDATEs of parties 7 and 50 change only rows that prepararCadastrosItens has already
    // inserted. Party 7's addresses are deleted first, so it ends with exactly one address, 9001.
    return prepararCadastrosItens()
        && executar("INSERT INTO Estado (EstadoID, Nome, UF, UnidadeOperacionalID) VALUES (9001, 'São Paulo', 'SP', 7)")
        && executar("INSERT INTO Estado (EstadoID, Nome, UF, UnidadeOperacionalID) VALUES (9002, 'Minas Gerais', 'MG', 7)")
        && executar("INSERT INTO Cidade (CidadeID, Descricao, PrefixoDDD, EstadoID, UnidadeOperacionalID) "
                    "VALUES (9001, 'São Paulo', '11', 9001, 7)")
        && executar("INSERT INTO Cidade (CidadeID, Descricao, PrefixoDDD, EstadoID, UnidadeOperacionalID) "
                    "VALUES (9002, 'Belo Horizonte', '31', 9002, 7)")
        && executar("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES (9001, 'Sé', 9001, 7)")
        && executar("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) "
                    "VALUES (9002, 'Savassi', 9002, 7)")
        && executar("UPDATE Pessoa SET Nome = 'Tarvelune Comércio Ltda', CpfCnpj = '11222333000181', TipoPessoaID = 2, "
                    "IeRg = '110.042.490.114' WHERE PessoaID = 7")
        && executar("DELETE FROM PessoaEndereco WHERE PessoaID = 7")
        && enderecoDe(9001, 7, 2, "Praça da Sé", "100", "Sala 5", "01001000", 9001, "3333-0000")
        && executar("UPDATE Pessoa SET Nome = 'Ana Souza', CpfCnpj = '11144477735', TipoPessoaID = 1, IeRg = 'Isento' "
                    "WHERE PessoaID = 50")
        && enderecoDe(9002, 50, 2, "Rua das Flores", "12", "", "30112000", 9002, "4444-1111")
        && enderecoDe(9003, 50, 3, "Avenida Brasil", "900", "Bloco B", "01002000", 9001, "")
        && executar("INSERT INTO Pessoa (PessoaID, Nome, CpfCnpj, TipoPessoaID, IeRg, UnidadeOperacionalID) "
                    "VALUES (51, 'Bruno Ferragens SA', '11444777000161', 2, '123.456', 7)")
        && enderecoDe(9004, 51, 2, "Rua Direita", "5", "", "01002000", 9001, "5555-2222")
        && executar("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (50, 1)")
        && executar("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (51, 1)");
}

// A transaction of `pessoa` in `unidade` totalling `total`, with note
// `numeroNota` (cancelled or not).
inline bool vendaComNota(qint64 transacao, qint64 pessoa, const QString& numeroNota, double total, qint64 unidade = 7,
                         bool cancelada = false)
{
    // The transaction is dated 1 March 2024 and its note is issued 2 March 2024 in the same unit.
    // The note takes the transaction's identifier, and `cancelada` is stored as Cancelado 1 or 0.
    return executar("INSERT INTO Transacao (TransacaoID, TipoTransacaoID, SensoID, Data, NaturezaID, PessoaID, "
                    "UnidadeOperacionalID, CentroCustoID, ValorTotalTransacao) VALUES (?, 1, 2, ?, 1, ?, ?, 1, ?)",
                    {transacao, QDate(2024, 3, 1), pessoa, unidade, total})
        && executar("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, DataEmissao, UnidadeOperacionalID, "
                    "Cancelado) VALUES (?, ?, ?, ?, ?, ?)",
                    {transacao, transacao, numeroNota, QDate(2024, 3, 2), unidade, cancelada ? 1 : 0});
}

// An installment (a receivable duplicata) of a noted transaction; the note
// is the transaction's (same identifier).
inline bool parcela(qint64 id, qint64 transacao, qint64 pessoa, int numero, double valor, const QDate& vencimento,
                    qint64 unidade = 7)
{
    // Each installment is issued 1 March 2024 in SituacaoID 5, with no DataImpressao or
    // NumeroDocumento. prepararParcelas marks one of them as printed by filling those two columns
    // afterwards.
    return executar("INSERT INTO Lancamento (LancamentoID, TransacaoID, NotaFiscalID, PessoaID, TipoLancamentoID, "
                    "SensoLancamentoID, SituacaoID, NumeroParcela, ValorOriginal, DataEmissao, DataVencimento, "
                    "UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, 1, 1, 5, ?, ?, ?, ?, ?, 1)",
                    {id, transacao, transacao, pessoa, numero, valor, QDate(2024, 3, 1), vencimento, unidade});
}

// A printed duplicata of a party, open (5) or in another situation.
inline bool duplicataImpressa(qint64 id, qint64 pessoa, const QString& numero, double valor, const QDate& vencimento,
                              int situacao = 5)
{
    // Unlike parcela, the row has no transaction or note but carries the typed document number. It
    // is issued and printed on 1 February 2024, with installment number 1 and unit 7 fixed.
    return executar("INSERT INTO Lancamento (LancamentoID, PessoaID, TipoLancamentoID, SensoLancamentoID, SituacaoID, "
                    "NumeroParcela, NumeroDocumento, ValorOriginal, DataEmissao, DataVencimento, DataImpressao, "
                    "UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, 1, 1, ?, 1, ?, ?, ?, ?, ?, 7, 1)",
                    {id, pessoa, situacao, numero, valor, QDate(2024, 2, 1), vencimento, QDate(2024, 2, 1)});
}

// Ana's installments 2 and 1 of note 000123 (617,28 each, due 10/05 and
// 10/04/2024) and Bruno's installment 1 of note 000124 (99,90, due 01/04/2024).
inline bool prepararNotas()
{
    // Identifier 1 is installment 2 and identifier 2 is installment 1, so ordering by identifier
    // and ordering by installment or due date give different results. The two installments add up
    // to the note total: 617,28 × 2 = 1234,56.
    return prepararDuplicatas() && vendaComNota(100, 50, "000123", 1234.56)
        && parcela(1, 100, 50, 2, 617.28, QDate(2024, 5, 10)) && parcela(2, 100, 50, 1, 617.28, QDate(2024, 4, 10))
        && vendaComNota(101, 51, "000124", 99.9) && parcela(3, 101, 51, 1, 99.9, QDate(2024, 4, 1));
}

} // namespace tarvelune::test
