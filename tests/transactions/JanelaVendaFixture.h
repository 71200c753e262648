#pragma once
// The world of the transaction window tests, on top of the sales fixture:
// client 50 ("C50") with its commercial and billing addresses in São Paulo
// (ICMS 18 %), salesman 60, carrier 70, payment type 1 with condition 10
// and price table 1 as its preferences; item 1 (IPI 10 %) in the price table at 12,50,
// item 2 priced at US$ 2,00, item 3 "P3" in no table; service 1 in the table
// at 100,00, retaining ISS 5 %, IRRF 1,5 % and INSS 11 %.
#include "VendasFixture.h"

#include <QDialog>

namespace tarvelune::test {

// Closes a modal window when the checks made while it shows stop early, so
// that a failure never waits for a user.
struct FecharAoSair {
    QDialog* janela;
    ~FecharAoSair()
    {
        if (janela && janela->isVisible())
            janela->reject();
    }
};

inline bool prepararJanelaVenda()
{
    return prepararVendas()
        && executar("UPDATE Estado SET PercentualICMS = 18, PercentualICMSRevenda = 12 WHERE UF = 'SP'")
        && executar("INSERT INTO Cidade (CidadeID, Descricao, PrefixoDDD, EstadoID, UnidadeOperacionalID) "
                    "SELECT 1, 'São Paulo', '11', EstadoID, 7 FROM Estado WHERE UF = 'SP'")
        && executar("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES (1, 'Centro', 1, 7)")
        && executar("UPDATE Pessoa SET Codigo = 'C50', CpfCnpj = '11222333000181', TipoPessoaID = 2 "
                    "WHERE PessoaID = 50")
        && executar("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (50, 1)")
        && executar("INSERT INTO Pessoa (PessoaID, Nome, CpfCnpj, TipoPessoaID, UnidadeOperacionalID) "
                    "VALUES (60, 'Vendedor Teste', '52998224725', 1, 7)")
        && executar("INSERT INTO PessoaFuncionario (PessoaID, UnidadeOperacionalID, CentroCustoID) VALUES (60, 7, 1)")
        && executar("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (60, 2)")
        && executar("INSERT INTO Pessoa (PessoaID, Nome, CpfCnpj, TipoPessoaID, UnidadeOperacionalID) "
                    "VALUES (70, 'Transportes Rápidos', '11444777000161', 2, 7)")
        && executar("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (70, 6)")
        && executar("INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, Numero, Cep, "
                    "BairroID, Telefone1, PontoDeReferencia, UnidadeOperacionalID) "
                    "VALUES (1, 50, 2, 'Rua das Flores', '120', '01001000', 1, '(11) 5555-0101', 'Esquina', 7)")
        && executar("INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, Numero, "
                    "Complemento, Cep, BairroID, UnidadeOperacionalID) "
                    "VALUES (2, 50, 3, 'Avenida Paulista', '1000', 'Sala 5', '01310100', 1, 7)")
        && executar("INSERT INTO GrupoTabelaPreco (GrupoTabelaPrecoID, Descricao) VALUES (1, 'Atacado')")
        && executar("INSERT INTO TabelaPreco (TabelaPrecoID, GrupoTabelaPrecoID, ProdutoID, ValorVenda) "
                    "VALUES (1, 1, 1, 12.5)")
        && executar("INSERT INTO TabelaPreco (TabelaPrecoID, GrupoTabelaPrecoID, ServicoID, ValorVenda) "
                    "VALUES (2, 1, 1, 100)")
        && executar("UPDATE PessoaCliente SET TipoLancamentoID = 1, CondicaoPagamentoID = 10, GrupoTabelaPrecoID = 1, "
                    "VendedorID = 60, TransportadorID = 70 WHERE PessoaID = 50")
        && executar("UPDATE Produto SET AliquotaIPI = 10 WHERE ProdutoID = 1")
        && executar("INSERT INTO ProdutoMoeda (ProdutoMoedaID, ProdutoID, MoedaID, QuantidadeMoeda, Padrao, "
                    "UnidadeOperacionalID) VALUES (1, 2, 1, 2, 1, 7)")
        && criarItem(3, "P3", "Arruela", 1, 0, 0, 1)
        && executar("UPDATE Servico SET PercentualISS = 5, RetencaoISS = 1, PercentualIRRF = 1.5, RetencaoIRRF = 1, "
                    "PercentualINSS = 11, RetencaoINSS = 1, PercentualPIS = 0, PercentualCofins = 0, "
                    "PercentualCSSL = 0, RetencaoPIS = 0 WHERE ServicoID = 1");
}

} // namespace tarvelune::test
