/*
 * Fills the schema database a test has opened with the rows the RPS tests read, through executar
 * calls whose ? placeholders are bound in order from the value list. Each of the small creators
 * inserts one Transacao, TransacaoServico, PessoaEndereco or RPS row and fixes unit 7, and a typed
 * SQL NULL replaces any empty optional text. prepararServicosRPS builds the whole world in
 * dependency order on a database that already holds person 7 and a Pais row. The tests call
 * criarRPS only after it, since RPS rows name its transactions.
 */
#pragma once
// A small world of service transactions for the RPS and batch-file tests:
// unit 7 with municipal registration 12345678 and its commercial address in
// São Paulo/SP; service group 90 (code 02660, ISS 5 %) with services 1 and 2;
// client 50, a company (CNPJ 12.345.678/0001-95), and client 51, a person
// (CPF 123.456.789-09), both with an address in district 900 "Centro";
// three service transactions of May 2024:
//   101 on 03/05 for client 50: 1 x 1.000,00 (complement "Rack 42U"), ISS due
//       50,00, observations "Pedido 77" and "Entrega no local" on two lines;
//   102 on 10/05 for client 51: 2 x 150,00 and 1 x 200,00, ISS withheld 25,00;
//   103 on 20/05 for client 50: 1 x 300,00, ISS due 15,00, with printed note 7.
#include "../registers/RegistersFixture.h"

#include <QDate>

namespace tarvelune::test {

// Inserts a service transaction of unit 7 in district 900, with PIS, IRRF and INSS withheld at
// zero and NotaFiscalManual 0. Totals are stored as given and never derived from the service
// lines: for 102 the caller passes 500, matching 2 x 150 + 1 x 200. tipo defaults to 2;
// tst_emissaorps passes 3 for transaction 105, which is then listed under TipoRPS::Mista.
inline bool criarTransacaoServico(qint64 id, qint64 cliente, const QDate& data, double servicos, double issDevido,
                                  double issRetido, const QString& observacoes = {}, int tipo = 2)
{
    // An empty text is bound as QVariant(QMetaType::fromType<QString>()), a null typed as string,
    // so OutrasInformacoes becomes SQL NULL rather than ''. No address column is written here,
    // which is why prepararServicosRPS sets the addresses with later UPDATEs.
    return executar("INSERT INTO Transacao (TransacaoID, TipoTransacaoID, SensoID, Data, PessoaID, BairroID, "
                    "ValorTotalServicos, ValorTotalISSDevido, ValorTotalISSRetido, ValorTotalPISRetido, "
                    "ValorTotalIRRFRetido, ValorTotalINSSRetido, OutrasInformacoes, NotaFiscalManual, "
                    "UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, 2, ?, ?, 900, ?, ?, ?, 0, 0, 0, ?, 0, 7, 1)",
                    {id, tipo, data, cliente, servicos, issDevido, issRetido,
                     observacoes.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(observacoes)});
}

// Inserts one service line; only quantity and unit price are stored, and nothing here checks them
// against the ValorTotalServicos that criarTransacaoServico wrote. An empty complement is stored
// as NULL, the same way as the observations.
inline bool criarLinhaServico(qint64 id, qint64 transacao, qint64 servico, double quantidade, double valor,
                              const QString& complemento = {})
{
    return executar("INSERT INTO TransacaoServico (TransacaoServicoID, TransacaoID, ServicoID, Quantidade, "
                    "ValorUnitario, ComplementoServico, UnidadeOperacionalID, CentroCustoID) "
                    "VALUES (?, ?, ?, ?, ?, ?, 7, 1)",
                    {id, transacao, servico, quantidade, valor,
                     complemento.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(complemento)});
}

// Inserts an address in district 900 with a fixed telephone; tipo defaults to 2, and client 51's
// address passes 1. The CEP is stored exactly as passed, with or without the hyphen, so 951 keeps
// "01011-100" while the others hold eight digits.
inline bool criarEndereco(qint64 id, qint64 pessoa, const QString& logradouro, const QString& numero,
                          const QString& complemento, const QString& cep, int tipo = 2)
{
    return executar("INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, Numero, "
                    "Complemento, Cep, BairroID, Telefone1, UnidadeOperacionalID) VALUES (?, ?, ?, ?, ?, ?, ?, 900, "
                    "'3333-4444', 7)",
                    {id, pessoa, tipo, logradouro, numero,
                     complemento.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(complemento), cep});
}

// The steps are joined with &&, so the first failing statement stops the chain and the function
// returns false, leaving the earlier rows in place. The order follows the references: state, city
// and district 900 come before any address; group 90 comes before its subgroup and services; each
// transaction comes before its lines. The two address UPDATEs come after the transactions they
// match by PessoaID, so both 101 and 103 get client 50's address. The state's country is the
// lowest PaisID, and with no Pais row that subquery yields NULL.
inline bool prepararServicosRPS()
{
    // Gives the existing person 7 type 2, as client 50 has, with the CCM 1234567-8, an e-mail, a
    // home page, a trade name and a CNPJ. The UPDATE changes nothing if no PessoaID 7 exists.
    return executar("UPDATE Pessoa SET Ccm = '1234567-8', Email = 'contato@empresa.com.br', "
                    "HomePage = 'www.empresa.com.br', NomeFantasia = 'Empresa Teste', CpfCnpj = '11222333000181', "
                    "TipoPessoaID = 2 WHERE PessoaID = 7")
        && executar("INSERT INTO Estado (EstadoID, Nome, UF, PaisID, UnidadeOperacionalID) "
                    "VALUES (900, 'São Paulo', 'SP', (SELECT MIN(PaisID) FROM Pais), 7)")
        && executar("INSERT INTO Cidade (CidadeID, Descricao, PrefixoDDD, EstadoID, UnidadeOperacionalID) "
                    "VALUES (900, 'São Paulo', '11', 900, 7)")
        && executar("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES (900, 'Centro', 900, 7)")
        && criarEndereco(900, 7, "Avenida Paulista", "1000", "Conj. 12", "01310100")
        && executar("INSERT INTO GrupoServico (GrupoServicoID, Descricao, CodigoPrefeitura, AliquotaISS, "
                    "UnidadeOperacionalID) VALUES (90, 'Informática', '02660', 5, 7)")
        && executar("INSERT INTO SubGrupoServico (SubGrupoServicoID, GrupoServicoID, Descricao, UnidadeOperacionalID) "
                    "VALUES (90, 90, 'Redes', 7)")
        && executar("INSERT INTO Servico (ServicoID, Codigo, Descricao, GrupoServicoID, SubGrupoServicoID, ValorReais, "
                    "UnidadeOperacionalID, CentroCustoID) VALUES (1, '101', 'Instalação de rede', 90, 90, 1000, 7, 1)")
        && executar("INSERT INTO Servico (ServicoID, Codigo, Descricao, GrupoServicoID, SubGrupoServicoID, ValorReais, "
                    "UnidadeOperacionalID, CentroCustoID) VALUES (2, '102', 'Manutenção preventiva', 90, 90, 150, 7, 1)")
        && executar("INSERT INTO Pessoa (PessoaID, TipoPessoaID, Nome, CpfCnpj, Ccm, IeRg, Email, UnidadeOperacionalID) "
                    "VALUES (50, 2, 'Acme Serviços Ltda', '12345678000195', '87654321', '110042490114', "
                    "'fiscal@acme.com.br', 7)")
        && executar("INSERT INTO Pessoa (PessoaID, TipoPessoaID, Nome, CpfCnpj, IeRg, UnidadeOperacionalID) "
                    "VALUES (51, 1, 'José da Conceição Ávila', '12345678909', '1234567', 7)")
        && criarEndereco(950, 50, "Rua das Flores", "120", "Sala 4", "01001000")
        && criarEndereco(951, 51, "Travessa São Bento", "7", {}, "01011-100", 1)
        && criarTransacaoServico(101, 50, QDate(2024, 5, 3), 1000, 50, 0, "Pedido 77\r\nEntrega no local")
        && criarLinhaServico(1011, 101, 1, 1, 1000, "Rack 42U")
        && criarTransacaoServico(102, 51, QDate(2024, 5, 10), 500, 0, 25)
        && criarLinhaServico(1021, 102, 2, 2, 150)
        && criarLinhaServico(1022, 102, 1, 1, 200)
        && criarTransacaoServico(103, 50, QDate(2024, 5, 20), 300, 15, 0)
        && criarLinhaServico(1031, 103, 2, 2, 150)
        && executar("UPDATE Transacao SET Logradouro = 'Rua das Flores', Numero = '120', Complemento = 'Sala 4', "
                    "Cep = '01001000' WHERE PessoaID = 50")
        && executar("UPDATE Transacao SET Logradouro = 'Travessa São Bento', Numero = '7', Cep = '01011100' "
                    "WHERE PessoaID = 51")
        && executar("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, DataEmissao, NotafiscalEletronica, "
                    "UnidadeOperacionalID) VALUES (1, 103, '00007', ?, 0, 7)",
                    {QDate(2024, 5, 20)});
}

// Inserts an RPS row of unit 7. tipo is the stored kind: these tests use 1 for the plain receipt
// and 3 for the RPS-C. Leaving numeroNota out passes an invalid QVariant, which is stored as a
// string-typed NULL, so the receipt has no note number yet.
inline bool criarRPS(qint64 id, qint64 transacao, int tipo, qint64 numero, const QVariant& numeroNota = {})
{
    return executar("INSERT INTO RPS (RPSID, TransacaoID, TipoRPS, NumeroRPS, NumeroNota, UnidadeOperacionalID) "
                    "VALUES (?, ?, ?, ?, ?, 7)",
                    {id, transacao, tipo, numero, numeroNota.isValid() ? numeroNota : QVariant(QMetaType::fromType<QString>())});
}

} // namespace tarvelune::test
