// The recalculation of a sale of 1 000 item lines (IPI, ICMS with reductions
// and substitution) and 20 service lines, with 12 installments under
// compound interest settled on the spot: the whole chain in memory, as every
// save runs it. Prints each run and the median, which should stay well
// under 16 ms (one frame) so that the window recalculates as the user types.
//
//     bench_recalculo [runs]
#include "support/BenchSupport.h"
#include "transactions/sales/RecalculoTransacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextStream>

using namespace tarvelune;
using namespace tarvelune::transacoes;

namespace {

// Builds the sale that every run copies. main seeds the generator, so the same 1 000 item lines
// and 20 service lines come out each time and runs can be compared.
Transacao venda(QRandomGenerator& gerador)
{
    Transacao t;
    t.cabecalho.id = 1;
    t.cabecalho.data = QDate(2024, 3, 10);
    t.cabecalho.condicaoPagamento = 10;
    t.cabecalho.consumidorFinal = true;
    t.cabecalho.valorFrete = Dinheiro::deCentavos(5000);
    for (int i = 0; i < 1000; ++i) {
        LinhaItem l;
        l.produto = i + 1;
        l.valorUnitario = Quantidade::de(gerador.bounded(1, 10000000), 5);
        l.quantidade = Quantidade::de(gerador.bounded(1, 100000), 2);
        l.valorItemOriginal = Dinheiro::deCentavos(l.valorUnitario.comCasas(2).unidades() + 100);
        l.tributacao.aliquotaIPI = Quantidade::de(gerador.bounded(0, 1500), 2);
        l.tributacao.aliquotaICMS = Quantidade::de(gerador.bounded(0, 2500000), 5);
        l.tributacao.reducaoBaseICMS = Quantidade::de(gerador.bounded(0, 3000), 2);
        // Every third line gets a substitution margin, and every even line separates it, so all
        // four cases occur: i = 0 has both, i = 3 has only the margin, i = 2 only separates, and i
        // = 1 has neither.
        l.tributacao.margemSubstituicao = Quantidade::de(i % 3 == 0 ? gerador.bounded(0, 8000) : 0, 2);
        l.tributacao.separarSubstituicao = i % 2 == 0;
        t.itens << l;
    }
    for (int i = 0; i < 20; ++i) {
        LinhaServico s;
        s.valorUnitario = Quantidade::de(gerador.bounded(100, 1000000), 2);
        s.quantidade = Quantidade::de(gerador.bounded(100, 1000), 2);
        s.tributacao.iss = Quantidade::de(500, 2);
        s.tributacao.irrf = Quantidade::de(150, 2);
        s.tributacao.retemIRRF = true;
        t.servicos << s;
    }
    return t;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    // Defaults to 15 runs when no count is given.
    const int execucoes = bench::execucoesPedidas(argc, argv, 15);

    QRandomGenerator gerador(42);
    // Built once, outside the timed loop, so generating 1 020 lines never counts toward a run.
    const Transacao modelo = venda(gerador);
    ParametrosFiscais parametros;
    parametros.aliquotaFrete = Quantidade::de(1200, 2);
    parametros.imprimirDescontoEspecial = true;
    OrigemParcelas origem;
    condicoes::CondicaoPagamento c;
    c.id = 10;
    c.quantidadeParcelas = 12;
    c.periodo = 30;
    c.diasPrimeiraParcela = 30;
    c.juros = condicoes::Juros::Compostos;
    c.taxaJuros = Quantidade::de(199, 2);
    c.conta = condicoes::ContaBaixa::Caixa;
    c.contaId = 1;
    origem.condicao = c;
    origem.nomeCliente = QStringLiteral("Cliente");

    QList<double> tempos;
    Dinheiro total;
    for (int run = 0; run < execucoes; ++run) {
        // Each run works on a fresh copy. recalcular writes its results into the transaction it is
        // given, so reusing one object would make every run after the first start from totals that
        // were already recalculated.
        Transacao t = modelo;
        QElapsedTimer relogio;
        relogio.start();
        const Resultado r = recalcular(t, parametros, origem);
        // Recorded before the result is checked, so a failed run still ends the program after its
        // time is taken.
        tempos.append(bench::ms(relogio));
        if (!r.ok()) {
            out << "the recalculation failed: " << r.mensagem << "\n";
            return 1;
        }
        // Kept from the last run only; every run starts from the same model, so the printed total
        // is the same whichever run supplies it.
        total = t.cabecalho.totais.transacao;
        out << "run " << run + 1 << ": " << QString::number(tempos.last(), 'f', 3) << " ms\n";
    }
    out << "1 000 item lines, 20 service lines, 12 installments: median "
        << QString::number(bench::mediana(tempos), 'f', 3) << " ms (total " << total.formatar() << ")\n";
    return 0;
}
