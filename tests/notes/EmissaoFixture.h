#pragma once
// Sales ready for notes: the sales world of the transaction tests, a fiscal
// classification on item 1, a carrier, a seller with a code, the unit's
// number picture "000000" and every layout row of unit 7 printed.
#include "transactions/VendasFixture.h"

#include "support/ContextoTeste.h"

#include "notes/emissao/RegistroNotas.h"
#include "notes/layout/LinhaLayout.h"
#include "transactions/sales/LeituraTransacao.h"
#include "transactions/sales/GravacaoTransacao.h"

namespace tarvelune::test {

// The note `numero` of a transaction printed as the transaction now stands.
inline notas::NotaImpressa impressa(Database& banco, qint64 transacao, qint64 numero)
{
    notas::NotaImpressa nota{transacao, numero};
    const Lido<std::optional<transacoes::Transacao>> lida = transacoes::lerTransacao(banco, transacao);
    if (lida && lida->has_value()) {
        nota.impressao = (*lida)->impressao;
        nota.total = (*lida)->cabecalho.totais.transacao;
    }
    return nota;
}

inline bool prepararEmissao()
{
    return prepararVendas()
        && executar("INSERT INTO ClassificacaoFiscal (ClassificacaoFiscalID, Codigo, Descricao, UnidadeOperacionalID) "
                    "VALUES (4, '7318.15.00', 'Parafusos', 7)")
        && executar("UPDATE Produto SET ClassificacaoFiscalID = 4, SituacaoTributaria = '010' WHERE ProdutoID = 1")
        && executar("UPDATE Pessoa SET CpfCnpj = '11222333000181', TipoPessoaID = 2, IeRg = '110.042.490.114' "
                    "WHERE PessoaID = 50")
        && executar("UPDATE ConfiguracaoUnidadeOperacional SET FormatacaoNumeroNota = '000000', SaltoLinhaItem = 250, "
                    "SaltoLinhaDuplicata = 220, DuplicataLadoLado = 0 WHERE UnidadeOperacionalID = 7")
        && executar("UPDATE CoordenadaNota SET Imprimir = 1 WHERE UnidadeOperacionalID = 7");
}

// A layout of unit 7 for the tests: only these fields print, at these
// places, in Arial Narrow; item and service lines 250 twips apart,
// installments 220 (prepararEmissao).
struct Posto {
    int campo;
    int linha;
    int coluna;
    int tamanho;
    bool negrito;
};
inline const QList<Posto> kPostos{
    {1, 800, 9000, 10, true},    {3, 800, 10500, 12, true},   {4, 1600, 500, 8, false},
    {5, 1600, 4000, 8, false},   {7, 2400, 500, 9, false},    {8, 2400, 7000, 9, false},
    {9, 2400, 10000, 9, false},  {10, 2800, 500, 8, false},   {12, 2800, 7000, 8, false},
    {14, 3200, 500, 8, false},   {16, 3200, 5000, 8, false},  {19, 5000, 300, 7, false},
    {20, 5000, 1200, 7, false},  {24, 5000, 6000, 7, false},  {26, 5000, 8000, 7, false},
    {55, 9000, 300, 7, false},   {56, 11000, 300, 8, false},  {57, 11000, 2000, 8, false},
    {62, 7000, 300, 8, false},   {69, 7000, 8000, 8, false},  {65, 8000, 5000, 7, false},
    {34, 10000, 300, 8, false},  {39, 10000, 8000, 9, true},  {64, 10000, 5000, 8, false},
    {60, 12000, 300, 7, false},  {25, 5000, 7000, 7, false},  {82, 10700, 5000, 8, false},  {61, 15000, 10500, 10, true}, {75, 10400, 300, 7, false},
};

// Prints only the fields of kPostos, as placed there, on a note type's layout.
inline bool posicionarLayout(int tipoNota)
{
    if (!executar("UPDATE CoordenadaNota SET Imprimir = 0, NomeFonte = 'Arial Narrow' WHERE UnidadeOperacionalID = 7"))
        return false;
    for (const Posto& p : kPostos)
        if (!executar("UPDATE CoordenadaNota SET Imprimir = 1, Linha = ?, Coluna = ?, TamanhoFonte = ?, Negrito = ? "
                      "WHERE UnidadeOperacionalID = 7 AND TipoNotaID = ? AND CampoNotaID = ?",
                      {p.linha, p.coluna, p.tamanho, p.negrito ? 1 : 0, tipoNota, p.campo}))
            return false;
    return true;
}

// A sale (or another kind) with two item lines and condition 10 (three
// installments); services add a service line retaining IRRF.
inline qint64 gravarVendaParaNota(const ContextoOperacao& contexto,
                                  transacoes::TipoTransacao tipo = transacoes::TipoTransacao::Venda,
                                  const QString& observacoes = QString())
{
    transacoes::Transacao t = novaVenda(tipo);
    t.cabecalho.outrasInformacoes = observacoes;
    if (tipo != transacoes::TipoTransacao::Prestacao)
        t.itens << linhaItem(1, "10", "3") << linhaItem(2, "2,5", "4");
    if (tipo == transacoes::TipoTransacao::Prestacao || tipo == transacoes::TipoTransacao::VendaPrestacao)
        t.servicos << linhaServico("1000", "1,5");
    const Resultado r = transacoes::gravarTransacao(contexto, t);
    return r.ok() ? t.cabecalho.id : 0;
}

} // namespace tarvelune::test
