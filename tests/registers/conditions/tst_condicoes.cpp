// Payment conditions: the installments a condition makes of an amount (to
// the cent), the checks of a save, the one cash condition, and the window.
#include "registers/RegistersFixture.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/checks/LabelColour.h"
#include "common/messages/StatusMessage.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/conditions/ParcelasCondicao.h"
#include "registers/conditions/RegrasCondicao.h"
#include "registers/conditions/frmCondP.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::condicoes;
using namespace tarvelune::test;

Q_DECLARE_METATYPE(tarvelune::Situacao)

namespace {

// Builds a condition of payment type 1 with `n` installments, the first due in 30 days and then
// one every `periodo` days. The percentages are read with two decimals and are only set when their
// text is not empty, so an empty text leaves the default.
CondicaoPagamento condicao(int n, Entrada entrada = Entrada::Sem, const QString& percentual = {},
                           Juros juros = Juros::Sem, const QString& taxa = {}, int periodo = 30)
{
    CondicaoPagamento c;
    c.tipoLancamentoId = 1;
    c.descricao = QStringLiteral("%1x").arg(n);
    c.quantidadeParcelas = n;
    c.periodo = periodo;
    c.diasPrimeiraParcela = 30;
    c.entrada = entrada;
    if (!percentual.isEmpty())
        c.percentualEntrada = *Quantidade::ler(percentual, 2);
    c.juros = juros;
    if (!taxa.isEmpty())
        c.taxaJuros = *Quantidade::ler(taxa, 2);
    return c;
}

// The window on a new condition of payment type "Duplicata" named `descricao`;
// nullptr when it did not open or the type was not there.
frmCondP* abrirNovaDuplicata(const QString& descricao)
{
    // Opens the window the way the menu does. A payment type that is missing from the list gives
    // nullptr.
    auto* j = abrirJanelaComo<frmCondP>("frmCondP");
    if (!j || !escolherNaLista(j->cmbTipoPagamento, "Duplicata"))
        return nullptr;
    // Replaces whatever text the description list held.
    digitar(j->cmbDescricao, descricao);
    return j;
}

// Formats each amount so that a comparison failure prints readable values.
QStringList textos(const QList<Dinheiro>& parcelas)
{
    QStringList t;
    for (const Dinheiro& d : parcelas)
        t << d.formatar();
    return t;
}

} // namespace

class TestCondicoes : public QObject {
    Q_OBJECT

private slots:
    // Each test starts from the same session: level 2, group 1, unit 7.
    void init() { prepararSessaoCadastros(); }

    void parcelas_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("quantidade");
        QTest::addColumn<int>("entrada");
        QTest::addColumn<QString>("percentual");
        QTest::addColumn<int>("juros");
        QTest::addColumn<QString>("taxa");
        QTest::addColumn<QStringList>("esperadas");
        // Each installment is the quotient rounded to the cent and the last one takes the rest:
        // 100,00 / 3 gives 33,33 and 33,33, leaving 33,34.
        QTest::newRow("3x sem entrada, resto na última") << "100,00" << 3 << 0 << "" << 0 << ""
                                                         << QStringList{"33,33", "33,33", "33,34"};
        QTest::newRow("à vista") << "1.234,56" << 1 << 0 << "" << 0 << "" << QStringList{"1.234,56"};
        // 30% of 100,00 is 30,00 down; the remaining 70,00 in two installments gives 35,00 each.
        QTest::newRow("entrada de 30%") << "100,00" << 3 << 1 << "30" << 0 << ""
                                        << QStringList{"30,00", "35,00", "35,00"};
        // A fractional percentage is kept as it is: 0,4% of 1.000,00 is 4,00, and 996,00 is left
        // for the single installment.
        QTest::newRow("entrada 0,4%") << "1.000,00" << 2 << 1 << "0,4" << 0 << "" << QStringList{"4,00", "996,00"};
        // With the down payment equal to an installment, the extra cent lands on the second value
        // rather than the last.
        QTest::newRow("entrada no valor das parcelas") << "100,00" << 3 << 2 << "" << 0 << ""
                                                       << QStringList{"33,33", "33,34", "33,33"};
        // Simple interest: 1.000,00 x (1 + 0,03 x 2) = 1.060,00, split as 530,00 and 530,00.
        QTest::newRow("juros simples 3% a.m.") << "1.000,00" << 2 << 0 << "" << 1 << "3"
                                               << QStringList{"530,00", "530,00"};
        // Compound interest: 1.000,00 x 1,03^2 = 1.060,90, split as 530,45 and 530,45.
        QTest::newRow("juros compostos 3% a.m.") << "1.000,00" << 2 << 0 << "" << 2 << "3"
                                                 << QStringList{"530,45", "530,45"};
        // 1.000,00 x 1,015^2 = 1.030,225 exactly: half a cent, away from zero.
        QTest::newRow("juros compostos 1,5% a.m.") << "1.000,00" << 2 << 0 << "" << 2 << "1,5"
                                                   << QStringList{"515,12", "515,11"};
        // The interest runs over all n periods of the condition, the down payment's included.
        QTest::newRow("entrada de 20%, juros compostos 3% a.m.") << "1.000,00" << 3 << 1 << "20" << 2 << "3"
                                                                << QStringList{"200,00", "437,09", "437,09"};
        // Simple interest on the 800,00 left after the down payment, over 3 periods: 800,00 x 1,09
        // = 872,00, split as 436,00 and 436,00.
        QTest::newRow("entrada de 20%, juros simples 3% a.m.") << "1.000,00" << 3 << 1 << "20" << 1 << "3"
                                                              << QStringList{"200,00", "436,00", "436,00"};
        // 5 cents / 3 rounds to 2 cents, so the first two take 0,02 each and the last keeps the
        // 0,01 left.
        QTest::newRow("centavo que sobra") << "0,05" << 3 << 0 << "" << 0 << "" << QStringList{"0,02", "0,02", "0,01"};
        // A 100% down payment pays the whole amount, so only one value comes out even though the
        // condition has two installments.
        QTest::newRow("entrada de 100%") << "50,00" << 2 << 1 << "100" << 0 << "" << QStringList{"50,00"};
    }
    void parcelas()
    {
        QFETCH(QString, total);
        QFETCH(int, quantidade);
        QFETCH(int, entrada);
        QFETCH(QString, percentual);
        QFETCH(int, juros);
        QFETCH(QString, taxa);
        QFETCH(QStringList, esperadas);
        const CondicaoPagamento c =
            condicao(quantidade, static_cast<Entrada>(entrada), percentual, static_cast<Juros>(juros), taxa);
        const Dinheiro valor = *Dinheiro::ler(total);
        // value() takes the list of installments out of the result; these rows all expect one.
        const QList<Dinheiro> p = parcelasDaCondicao(valor, c).value();
        QCOMPARE(textos(p), esperadas);
        // Only without interest must the installments add up to the amount itself; with interest
        // they add up to more.
        if (juros == 0) {
            Dinheiro soma;
            for (const Dinheiro& d : p)
                soma += d;
            QCOMPARE(soma, valor);
        }
    }

    // Interest over many installments, compounded in whole numbers: the
    // installments add up to the exact amount rounded once.
    void jurosSobreMuitasParcelas_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("quantidade");
        QTest::addColumn<int>("juros");
        QTest::addColumn<QString>("taxa");
        QTest::addColumn<int>("periodo");
        QTest::addColumn<QString>("soma");
        // 1,01^360 is about 35,95, so the 360 installments together come to about 3.594.964,13.
        QTest::newRow("1% a.m. em 360 meses") << "100.000,00" << 360 << 2 << "1" << 30 << "3.594.964,13";
        // With a 15-day period the 1% monthly rate counts as 0,5% per period: 1,005^360 is about
        // 6,02, consistent with 602.257,52.
        QTest::newRow("1% a.m. em 360 quinzenas") << "100.000,00" << 360 << 2 << "1" << 15 << "602.257,52";
        QTest::newRow("1,99% a.m. em 999 meses") << "123,45" << 999 << 2 << "1,99" << 30 << "43.704.412.515,81";
        // Simple interest: 100.000,00 x (1 + 0,01 x 360) = 460.000,00.
        QTest::newRow("juros simples 1% a.m. em 360 meses") << "100.000,00" << 360 << 1 << "1" << 30 << "460.000,00";
        // A period of 0 days adds no interest, even at 5%: the installments add up to the amount.
        QTest::newRow("sem período") << "100,00" << 12 << 2 << "5" << 0 << "100,00";
    }
    void jurosSobreMuitasParcelas()
    {
        QFETCH(QString, total);
        QFETCH(int, quantidade);
        QFETCH(int, juros);
        QFETCH(QString, taxa);
        QFETCH(int, periodo);
        QFETCH(QString, soma);
        const QList<Dinheiro> p =
            parcelasDaCondicao(*Dinheiro::ler(total),
                               condicao(quantidade, Entrada::Sem, {}, static_cast<Juros>(juros), taxa, periodo))
                .value();
        // One installment per count, up to the 999 that the checks allow.
        QCOMPARE(p.size(), quantidade);
        Dinheiro somadas;
        for (const Dinheiro& d : p)
            somadas += d;
        QCOMPARE(somadas.formatar(), soma);
    }

    void verificacoes_data()
    {
        QTest::addColumn<int>("quantidade");
        QTest::addColumn<int>("entrada");
        QTest::addColumn<QString>("percentual");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mensagem");
        // Each refusal names the field it belongs to; a valid condition gives an empty field and
        // an empty message.
        QTest::newRow("entrada 0%") << 3 << 1 << "0" << "PercentualEntrada" << QString::fromUtf8(kEntradaZero);
        QTest::newRow("entrada acima de 100%") << 3 << 1 << "100,01" << "PercentualEntrada"
                                               << "Com Entrada (%) deve ser no máximo 100.";
        QTest::newRow("sem parcelas") << 0 << 0 << "" << "QuantidadeParcelas"
                                      << "\"Quantidade de Parcelas\" deve ser maior do que Zero.";
        // The in-installments down payment needs at least a second installment.
        QTest::newRow("entrada e uma parcela") << 1 << 2 << "" << "QuantidadeParcelas"
                                               << "Com Entrada, a \"Quantidade de Parcelas\" deve ser pelo menos 2.";
        QTest::newRow("mil parcelas") << 1000 << 0 << "" << "QuantidadeParcelas"
                                      << "\"Quantidade de Parcelas\" deve ser no máximo 999.";
        // 999 is the last count accepted; 1000, in the row above, is refused.
        QTest::newRow("999 parcelas") << 999 << 0 << "" << "" << "";
        QTest::newRow("30% em 3") << 3 << 1 << "30" << "" << "";
    }
    void verificacoes()
    {
        QFETCH(int, quantidade);
        QFETCH(int, entrada);
        QFETCH(QString, percentual);
        QFETCH(QString, campo);
        QFETCH(QString, mensagem);
        const Resultado r = RegrasCondicao::verificarValores(condicao(quantidade, static_cast<Entrada>(entrada), percentual));
        QCOMPARE(r.campo, campo);
        QCOMPARE(r.mensagem, mensagem);
    }

    void gravacaoERecarga_data()
    {
        QTest::addColumn<int>("entrada");
        QTest::addColumn<QString>("percentual");
        QTest::addColumn<int>("juros");
        QTest::addColumn<QVariant>("percentualGravado");
        QTest::addColumn<int>("entradaRelida");
        QTest::newRow("30%") << 1 << "30" << 0 << QVariant(30.0) << 1;
        QTest::newRow("0,4% continua percentual") << 1 << "0,4" << 0 << QVariant(0.4) << 1;
        QTest::newRow("no valor das parcelas") << 2 << "" << 0 << QVariant() << 2;
        QTest::newRow("sem entrada, juros simples") << 0 << "" << 1 << QVariant() << 0;
    }
    void gravacaoERecarga()
    {
        QFETCH(int, entrada);
        QFETCH(QString, percentual);
        QFETCH(int, juros);
        QFETCH(QVariant, percentualGravado);
        QFETCH(int, entradaRelida);
        // Saves into a fresh schema database, so the counts and keys start from that schema alone.
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        CondicaoPagamento c = condicao(3, static_cast<Entrada>(entrada), percentual, static_cast<Juros>(juros), "1,5");
        const Resultado r = RegrasCondicao::gravar(c, contextoDeTeste());
        QVERIFY2(r.ok(), qPrintable(r.mensagem + r.detalhe));
        Rows linha = bancoAtual().query(
            SqlStatement("SELECT Entrada, PercentualEntrada, TipoJuros, TaxaJuros FROM CondicaoPagamento "
                         "WHERE CondicaoPagamentoID = ?",
                         {r.id}));
        QVERIFY(linha.next());
        // Both kinds of down payment store Entrada as 1; what tells them apart is whether
        // PercentualEntrada is null.
        QCOMPARE(gfNuloInteiro(linha.value("Entrada")), entrada == 0 ? 0 : 1);
        QCOMPARE(linha.value("PercentualEntrada").isNull(), percentualGravado.isNull());
        if (!percentualGravado.isNull())
            QCOMPARE(gfNuloNumero(linha.value("PercentualEntrada")), percentualGravado.toDouble());
        // TipoJuros holds "S" for simple interest and is empty for the rows without interest.
        QCOMPARE(gfNuloTexto(linha.value("TipoJuros")), juros == 1 ? QStringLiteral("S") : QString());
        const std::optional<CondicaoPagamento> lida = RegrasCondicao::ler(bancoAtual(), r.id).valor();
        QVERIFY(lida);
        QCOMPARE(static_cast<int>(lida->entrada), entradaRelida);
        // Only a percentage down payment reads back with its percentage; any other kind reads back
        // an empty quantity.
        QCOMPARE(lida->percentualEntrada, c.entrada == Entrada::Percentual ? c.percentualEntrada : Quantidade());
    }

    void duplicadosEDinheiro()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        CondicaoPagamento a = condicao(2);
        a.descricao = "30/60";
        QVERIFY(RegrasCondicao::gravar(a, contextoDeTeste()).ok());
        // The same description under another payment type is another condition.
        CondicaoPagamento b = a;
        b.tipoLancamentoId = 3;
        QVERIFY(RegrasCondicao::gravar(b, contextoDeTeste()).ok());
        // Saving `a` again as a new condition repeats its description under the same type, so it
        // is refused as a duplicate.
        const Resultado repetida = RegrasCondicao::gravar(a, contextoDeTeste());
        QCOMPARE(repetida.situacao, Situacao::Duplicado);
        QCOMPARE(repetida.mensagem, kRegistroJaExiste);

        CondicaoPagamento dinheiro = condicao(1);
        // Only one condition may use the cash payment type: a second one with another description
        // is refused with kDinheiroUnico.
        dinheiro.tipoLancamentoId = kTipoDinheiro;
        dinheiro.descricao = "À vista";
        const Resultado primeiro = RegrasCondicao::gravar(dinheiro, contextoDeTeste());
        QVERIFY(primeiro.ok());
        dinheiro.descricao = "Outra à vista";
        const Resultado segundo = RegrasCondicao::gravar(dinheiro, contextoDeTeste());
        QCOMPARE(segundo.mensagem, QString::fromUtf8(kDinheiroUnico));
        // Editing the one cash condition is allowed.
        dinheiro.id = primeiro.id;
        QVERIFY(RegrasCondicao::gravar(dinheiro, contextoDeTeste()).ok());

        // Condition 1 stays as it is.
        CondicaoPagamento livre = condicao(1);
        // Condition 1 belongs to the schema; it can be neither saved over nor deleted.
        livre.id = 1;
        QCOMPARE(RegrasCondicao::gravar(livre, contextoDeTeste()).situacao, Situacao::Recusado);
        QCOMPARE(RegrasCondicao::excluir(1, contextoDeTeste()).situacao, Situacao::Recusado);
    }

    void contaDaBaixa()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        CondicaoPagamento c = condicao(1);
        c.conta = ContaBaixa::Caixa;
        c.contaId = 1;
        const Resultado r = RegrasCondicao::gravar(c, contextoDeTeste());
        QVERIFY(r.ok());
        // The settlement account reads back as saved.
        QCOMPARE(RegrasCondicao::ler(bancoAtual(), r.id).valor()->conta, ContaBaixa::Caixa);
        // Saved again without settlement: both account columns are cleared.
        c.id = r.id;
        c.conta = ContaBaixa::Nenhuma;
        QVERIFY(RegrasCondicao::gravar(c, contextoDeTeste()).ok());
        QVERIFY(bancoAtual()
                    .scalar(SqlStatement("SELECT ContaCaixaID FROM CondicaoPagamento WHERE CondicaoPagamentoID = ?", {r.id}))
                    .isNull());
        // Without permission nothing is written.
        c.descricao = "Outra";
        c.id = 0;
        // A context with only read permission gives SemPermissao before anything is written.
        QCOMPARE(RegrasCondicao::gravar(c, contextoDeTeste(nullptr, 7, PermissaoTela::Leitura)).situacao, Situacao::SemPermissao);
    }

    // Counts typed with a fraction, or too large for a count, are refused on
    // their field; nothing is asked or written, and the preview never tries
    // to build them.
    void numerosDaJanela_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("parcelas com fração") << "txtQuantidade" << "1,5"
                                             << "O campo \"Quantidade de Parcelas\" precisa ser um número inteiro.";
        // 99999999999 does not fit the field itself and is refused with the field's own limit of
        // 999.999.999.
        QTest::newRow("parcelas além do que cabe") << "txtQuantidade" << "99999999999"
                                                   << "O campo \"Quantidade de Parcelas\" deve ser no máximo 999.999.999.";
        // A count that fits the field but breaks the rule of at most 999 installments gets the
        // rule's message.
        QTest::newRow("parcelas demais") << "txtQuantidade" << "999999999"
                                         << "\"Quantidade de Parcelas\" deve ser no máximo 999.";
        QTest::newRow("periodicidade além do que cabe") << "txtPeriodo" << "99999999999"
                                                        << "O campo \"Periodicidade: de\" deve ser no máximo 999.999.999.";
        QTest::newRow("dias com fração") << "txtDiasPrimeira" << "2,5"
                                         << "O campo \"Dias da primeira parcela\" precisa ser um número inteiro.";
        // Read as typed: a fraction past the fifteenth digit still is one.
        QTest::newRow("fração na vigésima casa") << "txtPeriodo" << "30,00000000000000000001"
                                                 << "O campo \"Periodicidade: de\" precisa ser um número inteiro.";
        QTest::newRow("parcelas além de 64 bits") << "txtQuantidade" << "99.999.999.999.999.999.999"
                                                  << "O campo \"Quantidade de Parcelas\" deve ser no máximo 999.999.999.";
    }
    void numerosDaJanela()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        auto* j = abrirNovaDuplicata("Muitas parcelas");
        QVERIFY(j);
        // Valid values in all three fields, so the only error is the one this row puts into
        // `campo`.
        j->txtQuantidade->setText("3");
        j->txtPeriodo->setText("30");
        j->txtDiasPrimeira->setText("30");
        auto* alvo = j->findChild<QLineEdit*>(campo);
        QVERIFY(alvo);
        alvo->setText(texto);
        const int antes = contar("CondicaoPagamento");
        // A Yes is queued in case the question is asked; the test then checks that it never was.
        dialogs.queueAnswer(DialogAnswer::Yes);
        j->btnGravar->click();
        QCOMPARE(currentStatusText().trimmed(), mensagem);
        QCOMPARE(contar("CondicaoPagamento"), antes);
        QVERIFY(!dialogs.texts().contains(QStringLiteral("Confirma a gravação ?")));
        // Each field maps to its own label, which must turn the invalid colour.
        const QLabel* rotulo = campo == u"txtQuantidade" ? j->lblQuantidade
                             : campo == u"txtPeriodo"    ? j->lblPeriodo
                                                         : j->lblDiasPrimeira;
        QCOMPARE(corRotulo(rotulo).rgb(), kCorRotuloInvalido);
        fecharJanela(j);
    }

    void janela()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        auto* j = abrirNovaDuplicata("30/60/90 com entrada");
        QVERIFY(j);
        // Option 1 is the percentage down payment; choosing it enables the percentage field.
        j->optEntrada[1]->click();
        QVERIFY(j->txtPercentualEntrada->isEnabled());
        // A zero percentage is refused first, before the fields below it and
        // without the question.
        j->txtPercentualEntrada->setText("0");
        j->btnGravar->click();
        QCOMPARE(currentStatusText().trimmed(), QString::fromUtf8(kEntradaZero));
        QCOMPARE(corRotulo(j->optEntrada[1]).rgb(), kCorRotuloInvalido);
        QVERIFY(dialogs.texts().isEmpty());
        j->txtQuantidade->setText("3");
        j->txtPeriodo->setText("30");
        // The label follows the period typed, as "em <days> dias".
        QCOMPARE(j->lblDias->text(), QStringLiteral("em 30 dias"));
        j->txtDiasPrimeira->setText("0");
        j->btnGravar->click();
        QCOMPARE(currentStatusText().trimmed(), QString::fromUtf8(kEntradaZero));
        QVERIFY(dialogs.texts().isEmpty());
        j->txtPercentualEntrada->setText("30");
        // The preview amount splits as 30% down (300,00) and 700,00 in two installments, which
        // fits an amount of 1.000,00.
        QCOMPARE(j->lblSimulacao->text(), QStringLiteral("300,00 + 350,00 + 350,00"));
        dialogs.queueAnswer(DialogAnswer::Yes);
        j->btnGravar->click();
        const qint64 id = idPor("CondicaoPagamento", "CondicaoPagamentoID", "Descricao", "30/60/90 com entrada");
        // A key above 1 shows a new row was written, since condition 1 comes from the schema.
        QVERIFY2(id > 1, qPrintable(currentStatusText()));
        j->carregarCondicao(id);
        QVERIFY(j->optEntrada[1]->isChecked());
        // The reloaded percentage shows with two decimals.
        QCOMPARE(j->txtPercentualEntrada->text(), QStringLiteral("30,00"));
        QCOMPARE(j->lblSimulacao->text(), QStringLiteral("300,00 + 350,00 + 350,00"));
        salvarImagemJanela(j, "frmCondP");

        // A saved condition can be deleted.
        QVERIFY(j->btnExcluir->isEnabled());
        // Another with the same description is refused on the description, before the question.
        j->btnLimpar->click();
        QVERIFY(escolherNaLista(j->cmbTipoPagamento, "Duplicata"));
        digitar(j->cmbDescricao, "30/60/90 com entrada");
        j->txtQuantidade->setText("2");
        j->txtPeriodo->setText("30");
        j->txtDiasPrimeira->setText("30");
        const int perguntas = dialogs.texts().size();
        j->btnGravar->click();
        // The duplicate is found on the description before the question, so the number of dialog
        // texts stays the same.
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("Registro já existe no banco de dados central."));
        QCOMPARE(corRotulo(j->lblDescricao).rgb(), kCorRotuloInvalido);
        QCOMPARE(dialogs.texts().size(), perguntas);

        // A stored percentage that comes to 0 as a whole number (0,4) shows
        // "Com Entrada no valor das Parcelas"; 0,6 is 1 and stays a percentage.
        for (const auto& [percentual, opcao] : {std::pair{0.4, 2}, std::pair{0.6, 1}, std::pair{2.5, 1}}) {
            QVERIFY(executar("UPDATE CondicaoPagamento SET Entrada = 1, PercentualEntrada = ? WHERE CondicaoPagamentoID = ?",
                             {percentual, id}));
            j->carregarCondicao(id);
            QVERIFY2(j->optEntrada[opcao]->isChecked(), qPrintable(QString::number(percentual)));
            QCOMPARE(j->txtPercentualEntrada->text().isEmpty(), opcao == 2);
        }

        // Condition 1 loads read only: neither Gravar nor Excluir is enabled.
        j->carregarCondicao(1);
        QVERIFY(!j->btnGravar->isEnabled());
        QVERIFY(!j->btnExcluir->isEnabled());
        fecharJanela(j);
    }
};

QTEST_MAIN(TestCondicoes)
#include "tst_condicoes.moc"
