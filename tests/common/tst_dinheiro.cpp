// Money and quantity values: the one rounding rule, exact products and
// splits, the Brazilian notation, and the DOUBLE columns on every engine.
#include "support/TestDatabase.h"

#include "common/money/Dinheiro.h"
#include "common/money/Exato.h"
#include "common/sql/SomaExata.h"
#include "platform/db/ColumnTypes.h"

#include <QtTest>

#include <limits>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

// Reads a typed amount. value() throws std::bad_optional_access if the text does not parse, so
// only literals known to be valid are passed.
Dinheiro reais(const char* texto)
{
    return Dinheiro::ler(QString::fromLatin1(texto)).value();
}

// Reads a quantity the same way, with casas decimals.
Quantidade qtd(const char* texto, int casas)
{
    return Quantidade::ler(QString::fromLatin1(texto), casas).value();
}

// Lists the parts as text, so a split can be compared to the expected strings in one QCOMPARE.
QStringList textos(const QList<Dinheiro>& partes)
{
    QStringList result;
    for (const Dinheiro& parte : partes)
        result << parte.formatar();
    return result;
}

} // namespace

class TestDinheiro : public QObject {
    Q_OBJECT

private slots:
    // Doubles whose binary value lies beside the half still round as typed.
    void fromDoubleRoundsHalfAwayFromZero_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<qint64>("centavos");
        // Each nonzero pair is added twice, as given and negated, to check the mirror rule, while
        // zero is added once. Row names use 12 significant digits, so 1.005 is named 1.005.
        for (const auto& [valor, centavos] : std::initializer_list<std::pair<double, qint64>>{
                 {1.005, 101}, {2.675, 268}, {1.015, 102}, {8.345, 835}, {0.285, 29},
                 {1.004999, 100}, {0.005, 1}, {123456789.125, 12345678913}, {0.0, 0}}) {
            QTest::newRow(qPrintable(QString::number(valor, 'g', 12))) << valor << centavos;
            if (valor != 0)
                QTest::newRow(qPrintable(QString::number(-valor, 'g', 12))) << -valor << -centavos;
        }
    }
    void fromDoubleRoundsHalfAwayFromZero()
    {
        QFETCH(double, valor);
        QFETCH(qint64, centavos);
        QCOMPARE(Dinheiro::deDouble(valor).centavos(), centavos);
        // The same rule for a typed text with more decimals than shown.
        QCOMPARE(Dinheiro::ler(QString::number(valor, 'f', 6).replace(u'.', u',')).value().centavos(), centavos);
    }

    void readingAndShowing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("shown");
        // formatar always shows two decimals with thousands dots. Invalid rows give nullopt, and
        // their shown text is not used.
        QTest::newRow("plain") << "1234,5" << true << "1.234,50";
        QTest::newRow("with dots") << "1.234.567,89" << true << "1.234.567,89";
        QTest::newRow("whole") << "10" << true << "10,00";
        QTest::newRow("blanks around") << "  7,1 " << true << "7,10";
        QTest::newRow("negative") << "-0,5" << true << "-0,50";
        // -0,004 rounds to zero centavos and is shown without a sign.
        QTest::newRow("negative rounding to zero") << "-0,004" << true << "0,00";
        QTest::newRow("third decimal rounds") << "2,675" << true << "2,68";
        QTest::newRow("letters") << "12a" << false << "";
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("two commas") << "1,2,3" << false << "";
        QTest::newRow("bad grouping") << "1.23,00" << false << "";
        // Twenty-one digits exceed what the centavos count holds, so the text is refused.
        QTest::newRow("too large") << "999999999999999999999" << false << "";
    }
    void readingAndShowing()
    {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QFETCH(QString, shown);
        const std::optional<Dinheiro> lido = Dinheiro::ler(typed);
        QCOMPARE(lido.has_value(), valid);
        if (valid)
            QCOMPARE(lido->formatar(), shown);
    }

    void splitAddsUpToTheTotal_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("partes");
        QTest::addColumn<QStringList>("esperadas");
        // Every part but the last is the total divided and rounded, and the last takes what is
        // left, so the sum is exact. For 100,00 in 7, six parts of 14,29 make 85,74, leaving
        // 14,26.
        QTest::newRow("100 in 3") << "100,00" << 3 << QStringList{"33,33", "33,33", "33,34"};
        QTest::newRow("100 in 7") << "100,00" << 7
                                  << QStringList{"14,29", "14,29", "14,29", "14,29", "14,29", "14,29", "14,26"};
        // For 1.000,00 in 12, eleven parts of 83,33 make 916,63, leaving 83,37.
        QTest::newRow("1000 in 12") << "1.000,00" << 12
                                    << (QStringList(11, "83,33") << "83,37");
        QTest::newRow("0,10 in 3") << "0,10" << 3 << QStringList{"0,03", "0,03", "0,04"};
        // 0,05 / 7 is about 0,0071, which rounds to 0,00, so the last part gets all of the 0,05.
        QTest::newRow("0,05 in 7: last never below zero") << "0,05" << 7
                                                         << QStringList{"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,05"};
        QTest::newRow("-100 in 3") << "-100,00" << 3 << QStringList{"-33,33", "-33,33", "-33,34"};
        QTest::newRow("one part") << "12,34" << 1 << QStringList{"12,34"};
        QTest::newRow("no parts") << "12,34" << 0 << QStringList{};
    }
    void splitAddsUpToTheTotal()
    {
        QFETCH(QString, total);
        QFETCH(int, partes);
        QFETCH(QStringList, esperadas);
        const Dinheiro valor = Dinheiro::ler(total).value();
        const QList<Dinheiro> resultado = valor.dividir(partes);
        QCOMPARE(textos(resultado), esperadas);
        // The sum is checked only when there are parts, since zero parts give an empty list. soma
        // starts at the default Dinheiro, which is zero.
        if (partes > 0) {
            Dinheiro soma;
            for (const Dinheiro& parte : resultado)
                soma += parte;
            QCOMPARE(soma, valor);
        }
    }

    void taxOnABase_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("taxa");
        QTest::addColumn<QString>("imposto");
        // The rate is a percentage, and the result is rounded once to centavos: 1.234,56 x 18% =
        // 222,2208, shown as 222,22.
        QTest::newRow("18% of 1.234,56") << "1.234,56" << "18,00" << "222,22";
        QTest::newRow("halves go up") << "0,50" << "1,00" << "0,01";    // 0,005
        QTest::newRow("7,6% of 33,35") << "33,35" << "7,60" << "2,53"; // 2,5346
        // 10,13 x 12% = 1,2156, shown as 1,22.
        QTest::newRow("12% of 10,125 typed") << "10,13" << "12,00" << "1,22";
        QTest::newRow("rate with five decimals") << "1.000,00" << "0,65000" << "6,50";
        QTest::newRow("negative base") << "-0,50" << "1,00" << "-0,01";
        QTest::newRow("zero rate") << "999,99" << "0" << "0,00";
    }
    void taxOnABase()
    {
        QFETCH(QString, base);
        QFETCH(QString, taxa);
        QFETCH(QString, imposto);
        // The rate's decimals are the characters after its comma. 0,65000 has size 7 and its comma
        // at index 1, so 7 - 1 - 1 = 5. A rate without a comma has none.
        const int casas = taxa.contains(u',') ? int(taxa.size() - taxa.indexOf(u',') - 1) : 0;
        QCOMPARE(Dinheiro::ler(base)->percentual(Quantidade::ler(taxa, casas).value()).formatar(), imposto);
    }

    void lineTotal_data()
    {
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<int>("casasQuantidade");
        QTest::addColumn<QString>("preco");
        QTest::addColumn<int>("casasPreco");
        QTest::addColumn<QString>("total");
        QTest::newRow("3 x 1,005 (five decimals)") << "3" << 0 << "1,00500" << 5 << "3,02";  // 3,015
        QTest::newRow("2,5 x 0,33") << "2,5" << 3 << "0,33" << 2 << "0,83";                // 0,825
        QTest::newRow("0,333 x 3,00") << "0,333" << 3 << "3,00" << 2 << "1,00";            // 0,999
        QTest::newRow("1.000 x 8,345") << "1.000" << 0 << "8,345" << 3 << "8.345,00";
        QTest::newRow("12,34567 x 1,23456") << "12,34567" << 5 << "1,23456" << 5 << "15,24"; // 15,2414...
        // -2 x 10,005 = -20,010 exactly, so nothing is rounded and the sign carries through.
        QTest::newRow("returned quantity") << "-2" << 0 << "10,005" << 3 << "-20,01";
    }
    void lineTotal()
    {
        QFETCH(QString, quantidade);
        QFETCH(int, casasQuantidade);
        QFETCH(QString, preco);
        QFETCH(int, casasPreco);
        QFETCH(QString, total);
        const Quantidade q = Quantidade::ler(quantidade, casasQuantidade).value();
        const Quantidade p = Quantidade::ler(preco, casasPreco).value();
        // Both orders of the factors must give the same text.
        QCOMPARE(q.vezes(p).formatar(), total);
        QCOMPARE(p.vezes(q).formatar(), total);
    }

    void quantitiesKeepTheirDecimals()
    {
        // formatar shows a quantity with its own decimals, padding 1.234,5 to three.
        QCOMPARE(qtd("1.234,5", 3).formatar(), QStringLiteral("1.234,500"));
        // comCasas rescales and rounds halves away from zero, so 1,235 goes to 1,24 and -1,235 to
        // -1,24.
        QCOMPARE(qtd("1,23456", 5).comCasas(2).formatar(), QStringLiteral("1,23"));
        QCOMPARE(qtd("1,235", 3).comCasas(2).formatar(), QStringLiteral("1,24"));
        QCOMPARE(qtd("-1,235", 3).comCasas(2).formatar(), QStringLiteral("-1,24"));
        // Addition across scales is exact: 1,5 + 0,25 equals the two-decimal 1,75.
        QCOMPARE(qtd("1,5", 1) + qtd("0,25", 2), qtd("1,75", 2));
        // Comparison uses the values, not the unit counts: 2 is greater than 199999 units of the
        // fifth decimal.
        QVERIFY(qtd("2", 0) > qtd("1,99999", 5));
        // deDouble rounds as typed. 8.345 goes to 8,35, and 0.1 + 0.2 loses its binary noise at
        // five decimals.
        QCOMPARE(Quantidade::deDouble(8.345, 2).formatar(), QStringLiteral("8,35"));
        QCOMPARE(Quantidade::deDouble(0.1 + 0.2, 5).formatar(), QStringLiteral("0,30000"));
        QVERIFY(!Quantidade::ler(QStringLiteral("abc"), 2).has_value());
        // An amount times a factor and divided back.
        QCOMPARE(reais("10,00").vezes(qtd("1,5", 1)), reais("15,00"));
        // Division rounds to centavos, so 10,00 / 3 = 3,33. Dividing by zero gives nullopt instead
        // of an amount.
        QCOMPARE(reais("10,00").divididoPor(qtd("3", 0)).value(), reais("3,33"));
        QVERIFY(!reais("10,00").divididoPor(qtd("0", 0)).has_value());
    }

    // A value from the database is read in the database's notation, what a
    // user typed in the Brazilian one: the same text can mean either.
    void databaseAndTypedReaders_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("doBanco");       // Dinheiro::deVariant
        QTest::addColumn<QString>("digitado");      // Dinheiro::ler; empty: no value
        QTest::addColumn<QString>("quantidadeBanco"); // Quantidade::deVariant, 3 decimals
        QTest::addColumn<QString>("quantidadeDigitada");
        // In database notation the dot is the decimal point, so 1.500 is 1,50. Typed, the dot
        // groups thousands, so the same text is 1.500,00.
        QTest::newRow("1.500") << QVariant("1.500") << "1,50" << "1.500,00" << "1,500" << "1.500,000";
        // 1,5 is not database notation and reads as zero there, but typed it is 1,50.
        QTest::newRow("1,5") << QVariant("1,5") << "0,00" << "1,50" << "0,000" << "1,500";
        // The dot in 1234.5 does not follow a group of three, so the typed readers refuse it.
        QTest::newRow("1234.5") << QVariant("1234.5") << "1.234,50" << "" << "1.234,500" << "";
        QTest::newRow("-2.675 rounds away from zero") << QVariant("-2.675") << "-2,68" << "-2.675,00" << "-2,675"
                                                      << "-2.675,000";
        // Blanks around a driver's text are ignored. At three decimals 1,0005 rounds half away
        // from zero to 1,001, and at two decimals to 1,00.
        QTest::newRow("1.0005 in a driver's text") << QVariant(" 1.0005 ") << "1,00" << "" << "1,001" << "";
        // Exponents are read only in database notation. 1.5e-05 is 0,000015, zero at both scales,
        // and 2.5E3 is 2.500.
        QTest::newRow("exponent") << QVariant("1.5e-05") << "0,00" << "" << "0,000" << "";
        QTest::newRow("large exponent") << QVariant("2.5E3") << "2.500,00" << "" << "2.500,000" << "";
        // A QByteArray is read like the text it holds.
        QTest::newRow("bytes") << QVariant(QByteArray("0.285")) << "0,29" << "285,00" << "0,285" << "285,000";
        // Null, empty and unreadable values give zero from deVariant and nothing from ler.
        QTest::newRow("null") << QVariant() << "0,00" << "" << "0,000" << "";
        QTest::newRow("null text") << QVariant(QString()) << "0,00" << "" << "0,000" << "";
        QTest::newRow("empty") << QVariant("") << "0,00" << "" << "0,000" << "";
        QTest::newRow("garbage") << QVariant("não é número") << "0,00" << "" << "0,000" << "";
        QTest::newRow("two points") << QVariant("1.2.3") << "0,00" << "" << "0,000" << "";
        QTest::newRow("Brazilian with cents") << QVariant("1.234,56") << "0,00" << "1.234,56" << "0,000" << "1.234,560";
        QTest::newRow("double") << QVariant(2.675) << "2,68" << "" << "2,675" << "";
        // An integer needs no notation, so every reader gives 1.500.
        QTest::newRow("integer") << QVariant(qint64(1500)) << "1.500,00" << "1.500,00" << "1.500,000" << "1.500,000";
    }
    void databaseAndTypedReaders()
    {
        QFETCH(QVariant, valor);
        QFETCH(QString, doBanco);
        QFETCH(QString, digitado);
        QFETCH(QString, quantidadeBanco);
        QFETCH(QString, quantidadeDigitada);
        QCOMPARE(Dinheiro::deVariant(valor).formatar(), doBanco);
        QCOMPARE(Quantidade::deVariant(valor, 3).formatar(), quantidadeBanco);
        // A double's toString is not a typed text, so the typed readers are not checked for it.
        if (valor.typeId() == QMetaType::Double)
            return; // typed texts only
        const std::optional<Dinheiro> lido = Dinheiro::ler(valor.toString());
        QCOMPARE(lido ? lido->formatar() : QString(), digitado);
        const std::optional<Quantidade> lida = Quantidade::ler(valor.toString(), 3);
        QCOMPARE(lida ? lida->formatar() : QString(), quantidadeDigitada);
    }

    void variantsAndLimits()
    {
        // A default Dinheiro is zero, and deVariant falls back to it for null and for text it
        // cannot read.
        QCOMPARE(Dinheiro::deVariant(QVariant()), Dinheiro());
        QCOMPARE(Dinheiro::deVariant(QStringLiteral("não é número")), Dinheiro());
        QCOMPARE(Dinheiro::deVariant(2.675), reais("2,68"));
        // Integers beyond what a double holds exactly stay exact.
        QCOMPARE(Quantidade::deVariant(qint64(9007199254740993), 0).unidades(), qint64(9007199254740993));
        // The text becomes centavos without passing through a double, so 2^53 + 1 centavos
        // survive.
        QCOMPARE(Dinheiro::deVariant(QStringLiteral("90071992547409.93")).centavos(), qint64(9007199254740993));
        QCOMPARE(Dinheiro::deVariant(std::numeric_limits<qint64>::max()).centavos(), std::numeric_limits<qint64>::max());
        // -1e30 lies far below the range and clamps to the qint64 minimum.
        QCOMPARE(Dinheiro::deVariant(QStringLiteral("-1e30")).centavos(), std::numeric_limits<qint64>::min());
        // A QVariant holding a Dinheiro reads back as the same amount.
        QCOMPARE(Dinheiro::deVariant(QVariant::fromValue(reais("3,21"))), reais("3,21"));
        // Beyond the range: the nearest end, never a wrapped-around value.
        QVERIFY(Dinheiro::deDouble(1e300).centavos() > 0);
        QVERIFY(Dinheiro::deDouble(-1e300).centavos() < 0);
        // NaN has no nearest end, so it gives zero.
        QCOMPARE(Dinheiro::deDouble(qQNaN()), Dinheiro());
    }

    // Products beyond 64 bits stay whole until the one rounding.
    void exactProductAndQuotient_data()
    {
        QTest::addColumn<qint64>("a");
        QTest::addColumn<qint64>("b");
        QTest::addColumn<qint64>("c");
        QTest::addColumn<bool>("cabe");
        QTest::addColumn<qint64>("resultado");
        constexpr qint64 maior = std::numeric_limits<qint64>::max();
        constexpr qint64 quarto = qint64(1) << 62;
        // Each row asks for a x b / c rounded half away from zero, with cabe telling whether the
        // result fits a qint64. The product itself may be wider than 64 bits.
        QTest::newRow("max * max / max") << maior << maior << maior << true << maior;
        // 10^15 x 10012345 is about 1.0e22, well past 2^64, yet divided by 10^10 it is
        // 1001234500000.
        QTest::newRow("product of 87 bits") << qint64(1000000000000000) << qint64(10012345) << qint64(10000000000)
                                            << true << qint64(1001234500000);
        QTest::newRow("large odd quotient") << qint64(123456789123) << qint64(987654321) << qint64(1000000007) << true
                                            << qint64(121932630381);
        QTest::newRow("-2,5 away from zero") << qint64(-5) << qint64(1) << qint64(2) << true << qint64(-3);
        QTest::newRow("negative divisor") << qint64(5) << qint64(1) << qint64(-2) << true << qint64(-3);
        QTest::newRow("-10,5") << qint64(-7) << qint64(3) << qint64(2) << true << qint64(-11);
        QTest::newRow("a third rounds down") << qint64(2) << qint64(1) << qint64(6) << true << qint64(0);
        // (2^63 - 1) x 2 / 4 = 2^62 - 0,5, which rounds away from zero to 2^62.
        QTest::newRow("half of max") << maior << qint64(2) << qint64(4) << true << qint64(quarto);
        // -2^62 x 2 = -2^63, exactly the qint64 minimum. Divided by -1 it would be 2^63, one past
        // the maximum.
        QTest::newRow("the lowest value") << -quarto << qint64(2) << qint64(1) << true
                                          << std::numeric_limits<qint64>::min();
        QTest::newRow("one beyond the highest") << -quarto << qint64(2) << qint64(-1) << false << qint64(0);
        // 2^62 x 4 = 2^64, and max x 3 / 2 is about 1,5 x max, so neither fits. A zero divisor
        // gives nullopt as well.
        QTest::newRow("beyond 64 bits") << quarto << qint64(4) << qint64(1) << false << qint64(0);
        QTest::newRow("max * 3 / 2") << maior << qint64(3) << qint64(2) << false << qint64(0);
        QTest::newRow("divided by zero") << qint64(1) << qint64(1) << qint64(0) << false << qint64(0);
    }
    void exactProductAndQuotient()
    {
        QFETCH(qint64, a);
        QFETCH(qint64, b);
        QFETCH(qint64, c);
        QFETCH(bool, cabe);
        QFETCH(qint64, resultado);
        const std::optional<qint64> feito = exato::multiplicarDividir(a, b, c);
        QCOMPARE(feito.has_value(), cabe);
        if (cabe)
            QCOMPARE(*feito, resultado);
        // The result must not depend on the order of the two factors.
        QCOMPARE(exato::multiplicarDividir(b, a, c), feito);
    }

    // A power of a ratio, kept whole over hundreds of factors and rounded once.
    void exactPower_data()
    {
        QTest::addColumn<qint64>("valor");
        QTest::addColumn<qint64>("numerador");
        QTest::addColumn<qint64>("denominador");
        QTest::addColumn<int>("expoente");
        QTest::addColumn<qint64>("resultado");
        // The result is valor x (numerador / denominador)^expoente, rounded once at the end:
        // 100000 x 1,03^2 = 106090 exactly.
        QTest::newRow("1.000,00 at 3% twice") << qint64(100000) << qint64(103) << qint64(100) << 2 << qint64(106090);
        QTest::newRow("negative value") << qint64(-100000) << qint64(103) << qint64(100) << 2 << qint64(-106090);
        // 300900 / 300000 = 1,003, and 100000 x 1,003^2 = 100600,9, which rounds to 100601.
        QTest::newRow("0,3% of a 30-day month") << qint64(100000) << qint64(300900) << qint64(300000) << 2
                                                << qint64(100601);
        QTest::newRow("360 periods") << qint64(12345678) << qint64(1015) << qint64(1000) << 360 << qint64(2625972388);
        // 999 periods at 1,01 grow 99999999999 to about 2,08e15, which still fits a qint64.
        QTest::newRow("999 periods") << qint64(99999999999) << qint64(101) << qint64(100) << 999
                                     << qint64(2075163924515254);
        QTest::newRow("1,5 rounds up") << qint64(1) << qint64(3) << qint64(2) << 1 << qint64(2);
        QTest::newRow("-2,5 away from zero") << qint64(-1) << qint64(5) << qint64(2) << 1 << qint64(-3);
        // An expoente of 0 returns the value unchanged.
        QTest::newRow("no periods") << qint64(777) << qint64(5) << qint64(2) << 0 << qint64(777);
    }
    void exactPower()
    {
        QFETCH(qint64, valor);
        QFETCH(qint64, numerador);
        QFETCH(qint64, denominador);
        QFETCH(int, expoente);
        QFETCH(qint64, resultado);
        QCOMPARE(exato::multiplicarPotencia(valor, numerador, denominador, expoente), std::optional<qint64>(resultado));
    }

    void exactLimits()
    {
        constexpr qint64 maior = std::numeric_limits<qint64>::max();
        // 2^64 does not fit and a zero numerator is refused. The exponent may reach kMaiorExpoente
        // but not exceed it.
        QVERIFY(!exato::multiplicarPotencia(1, 2, 1, 64).has_value());
        QVERIFY(!exato::multiplicarPotencia(1, 0, 1, 1).has_value());
        QVERIFY(!exato::multiplicarPotencia(1, 1, 1, exato::kMaiorExpoente + 1).has_value());
        QCOMPARE(exato::multiplicarPotencia(5, 1, 1, exato::kMaiorExpoente), std::optional<qint64>(5));
        // somar and multiplicar refuse results past the maximum but accept exactly the minimum:
        // -max - 1 and -2^32 x 2^31 are both -2^63.
        QVERIFY(!exato::somar(maior, 1).has_value());
        QCOMPARE(exato::somar(-maior, -1), std::optional<qint64>(std::numeric_limits<qint64>::min()));
        QVERIFY(!exato::multiplicar(qint64(1) << 32, qint64(1) << 31).has_value());
        QCOMPARE(exato::multiplicar(-(qint64(1) << 32), qint64(1) << 31),
                 std::optional<qint64>(std::numeric_limits<qint64>::min()));
        // The Limitado variant clamps instead of refusing: max x 3 / 2 gives max, and max x -3 / 2
        // gives the minimum.
        QCOMPARE(exato::multiplicarDividirLimitado(maior, 3, 2), maior);
        QCOMPARE(exato::multiplicarDividirLimitado(maior, -3, 2), std::numeric_limits<qint64>::min());
        // Values that do not fit become the nearest end, never a wrapped-around value.
        const qint64 menor = std::numeric_limits<qint64>::min();
        // Rescaling to two decimals would multiply by 100, so both ends stay where they are.
        QCOMPARE(Quantidade::de(maior, 0).comCasas(2).unidades(), maior);
        QCOMPARE(Quantidade::de(menor, 0).comCasas(2).unidades(), menor);
        // Comparison stays right where rescaling cannot fit: max / 10 whole units against max
        // units of the fifth decimal, which is about max / 10^5.
        QVERIFY(Quantidade::de(maior / 10, 0) > Quantidade::de(maior, 5));
        QVERIFY(Quantidade::de(-maior / 10, 0) < Quantidade::de(-maior, 5));
        // Sums clamp at the maximum. -max - min = 1 is still computed exactly, and -max - 2 clamps
        // at the minimum.
        QCOMPARE((Quantidade::de(maior, 2) + Quantidade::de(1, 2)).unidades(), maior);
        QCOMPARE((Quantidade::de(-maior, 2) - Quantidade::de(menor, 2)).unidades(), qint64(1));
        QCOMPARE((Quantidade::de(-maior, 2) - Quantidade::de(2, 2)).unidades(), menor);
        // Money times a quantity clamps at both ends. max centavos x 2 stays max, and max whole
        // units x -1 falls far below the minimum once counted in centavos.
        QCOMPARE(Dinheiro::deCentavos(maior).vezes(Quantidade::inteiro(2)).centavos(), maior);
        QCOMPARE(Quantidade::de(maior, 0).vezes(Quantidade::inteiro(-1)).centavos(), menor);
        // max / 2 = 2^62 - 0,5 rounds to 2^62 for the first part, and the last part takes the
        // remaining 2^62 - 1.
        QCOMPARE(Dinheiro::deCentavos(maior).dividir(2), (QList<Dinheiro>{Dinheiro::deCentavos(qint64(1) << 62),
                                                                         Dinheiro::deCentavos(maior - (qint64(1) << 62))}));
    }

    // Sums in the engine add whole centavos (or units of the fifth decimal):
    // 99.999.999.999,99 and a thousand times 0,10 make 100.000.000.099,99,
    // where the doubles added up give 100.000.000.099,99611.
    void sumsInTheEngineAreExact()
    {
        TestDatabase database;
        // The test stops with the database's error text if the database could not be prepared.
        QVERIFY2(database.isReady(), qPrintable(database.error()));
        Database& db = database.db();
        // columnType gives each engine's column type for Long and Double, so the same statement
        // runs on every engine.
        const DbResult created = db.exec(QStringLiteral("CREATE TABLE Parcela (ParcelaID %1 PRIMARY KEY, Grupo %1, Valor %2)")
                                             .arg(columnType(db.engine(), ColumnKind::Long),
                                                  columnType(db.engine(), ColumnKind::Double)));
        QVERIFY2(created.ok, qPrintable(created.description));
        QVERIFY(db.exec({QStringLiteral("INSERT INTO Parcela (ParcelaID, Grupo, Valor) VALUES (1, 1, ?)"),
                         {reais("99.999.999.999,99").paraVariant()}})
                    .ok);
        // The recursive CTE counts i from 2 to 1001, inserting 1000 rows of 0,10 from one bound
        // parameter.
        QVERIFY(db.exec({QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 1001) "
                                        "INSERT INTO Parcela (ParcelaID, Grupo, Valor) SELECT i, 1, ? FROM n"),
                         {reais("0,10").paraVariant()}})
                    .ok);
        // Quantities: 99.999.999,99999 and a thousand times 0,1 in a group of their own.
        QVERIFY(db.exec({QStringLiteral("INSERT INTO Parcela (ParcelaID, Grupo, Valor) VALUES (2000, 2, ?)"),
                         {qtd("99.999.999,99999", 5).paraVariant()}})
                    .ok);
        // Likewise, 2001 to 3000 gives 1000 rows of 0,1 in group 2.
        QVERIFY(db.exec({QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2001 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                        "INSERT INTO Parcela (ParcelaID, Grupo, Valor) SELECT i, 2, ? FROM n"),
                         {qtd("0,1", 1).paraVariant()}})
                    .ok);
        const QString grupo = QStringLiteral("SELECT %1 FROM Parcela WHERE Grupo = ?");
        // somaDinheiroSQL builds the engine's sum expression and somaDinheiroLida reads its
        // result. The * assumes the read succeeds, which these rows expect.
        QCOMPARE(*somaDinheiroLida(db.scalar({grupo.arg(somaDinheiroSQL("Valor", db.engine())), {1}})),
                 reais("100.000.000.099,99"));
        // At five decimals, 99.999.999,99999 + 1000 x 0,1 = 100.000.099,99999.
        QCOMPARE(*somaExataLida(db.scalar({grupo.arg(somaExataSQL("Valor", 5, db.engine())), {2}}), 5),
                 qtd("100.000.099,99999", 5));
        // No row: zero, read from the Null of an empty sum.
        QCOMPARE(*somaDinheiroLida(db.scalar({grupo.arg(somaDinheiroSQL("Valor", db.engine())), {3}})), Dinheiro());
    }

    // A row no save of the program writes (another program's: beyond what
    // the column holds to the unit, infinity, NaN) makes the sum fail, never
    // a number cut to the end of the range or a zero.
    void sumsBeyondTheRangeFail()
    {
        TestDatabase database;
        QVERIFY2(database.isReady(), qPrintable(database.error()));
        Database& db = database.db();
        // SQLite gets its infinities from out-of-range literals, and the other engines from casts
        // of the special texts. On SQLite, group 3 holds minus infinity instead of NaN.
        const bool sqlite = db.engine() == Dialect::Sqlite;
        QVERIFY(db.exec(QStringLiteral("CREATE TABLE Movimento (MovimentoID %1 PRIMARY KEY, Grupo %1, Quantidade %2)")
                            .arg(columnType(db.engine(), ColumnKind::Long), columnType(db.engine(), ColumnKind::Double)))
                    .ok);
        // The values are written into the SQL text rather than bound, so the literals and casts
        // reach the engine as expressions.
        const struct {
            int grupo;
            QString valor;
        } linhas[] = {
            {1, QStringLiteral("100000000000000")}, // a typed 100.000.000.000.000,00: 10^19 units of the fifth decimal
            {2, sqlite ? QStringLiteral("9e999") : QStringLiteral("CAST('Infinity' AS DOUBLE PRECISION)")},
            {3, sqlite ? QStringLiteral("-9e999") : QStringLiteral("CAST('NaN' AS DOUBLE PRECISION)")},
            {4, QStringLiteral("90000000000000")}, // each row fits, the sum does not
            {4, QStringLiteral("90000000000000")},
            {5, QStringLiteral("999999999.99")}, // the largest quantity, twice: exact
            {5, QStringLiteral("999999999.99")},
        };
        int id = 0;
        for (const auto& l : linhas) {
            const DbResult r = db.exec(QStringLiteral("INSERT INTO Movimento (MovimentoID, Grupo, Quantidade) VALUES (%1, %2, %3)")
                                           .arg(++id)
                                           .arg(l.grupo)
                                           .arg(l.valor));
            QVERIFY2(r.ok, qPrintable(r.description));
        }
        const QString soma = QStringLiteral("SELECT %1 FROM Movimento WHERE Grupo = ?").arg(somaExataSQL("Quantidade", 5, db.engine()));
        // Groups 1 to 4 must each fail. A failed query, a missing row or a refused read all count,
        // and the message shows what the engine summed.
        for (const int grupo : {1, 2, 3, 4}) {
            Rows r = db.query({soma, {grupo}});
            const bool falhou = !r.ok() || !r.next() || !somaExataLida(r.value(0), 5).ok();
            QVERIFY2(falhou, qPrintable(QStringLiteral("grupo %1 somou %2").arg(grupo).arg(r.value(0).toString())));
        }
        const Lido<Quantidade> maior = somaExataLida(db.scalar({soma, {5}}), 5);
        QVERIFY2(maior.ok(), qPrintable(maior.erro()));
        QCOMPARE(maior->comCasas(2), qtd("1.999.999.999,98", 2));
        // A fraction or infinity handed back is refused by the reader itself.
        QVERIFY(!somaExataLida(QVariant(1e19), 5).ok());
        QVERIFY(!somaDinheiroLida(QVariant(std::numeric_limits<double>::infinity())).ok());
        QVERIFY(!somaDinheiroLida(QVariant(std::numeric_limits<double>::quiet_NaN())).ok());
        // An integer sum is read as centavos, so 12345 is 123,45.
        QCOMPARE(*somaDinheiroLida(QVariant(qlonglong(12345))), reais("123,45"));
    }

    // The DOUBLE columns hold the amounts exactly enough to read back the
    // same centavos, on every engine.
    void columnRoundTrip()
    {
        TestDatabase database;
        QVERIFY2(database.isReady(), qPrintable(database.error()));
        Database& db = database.db();
        const DbResult created = db.exec(QStringLiteral("CREATE TABLE Valor (ValorID %1 PRIMARY KEY, Valor %2)")
                                             .arg(columnType(db.engine(), ColumnKind::Long),
                                                  columnType(db.engine(), ColumnKind::Double)));
        QVERIFY2(created.ok, qPrintable(created.description));
        // The values include halves whose binary value lies beside them, a negative, fifteen
        // digits of centavos and zero. Each must come back as the same centavos.
        const QList<Dinheiro> valores{reais("1,01"), reais("2,68"), reais("0,29"), reais("-8,35"),
                                      reais("0,01"), reais("99.999.999.999,99"), reais("1.234.567,89"),
                                      Dinheiro::deCentavos(999999999999999), Dinheiro()};
        // Ids start at 1, so ValorID - 1 indexes valores when the rows are read back.
        for (int i = 0; i < valores.size(); ++i) {
            const DbResult inserted = db.exec(
                {QStringLiteral("INSERT INTO Valor (ValorID, Valor) VALUES (?, ?)"), {i + 1, valores[i].paraVariant()}});
            QVERIFY2(inserted.ok, qPrintable(inserted.description));
        }
        Rows rows = db.query({QStringLiteral("SELECT ValorID, Valor FROM Valor ORDER BY ValorID"), {}});
        int lidos = 0;
        while (rows.next()) {
            const int indice = rows.value(QStringLiteral("ValorID")).toInt() - 1;
            // Rows are matched by id rather than by position, and lidos then confirms that none
            // was lost.
            QCOMPARE(Dinheiro::deVariant(rows.value(QStringLiteral("Valor"))), valores[indice]);
            ++lidos;
        }
        QCOMPARE(lidos, valores.size());
        // Quantities with five decimals too.
        const Quantidade q = qtd("12.345,67891", 5);
        // Row 1 is overwritten with a five-decimal quantity and read back at five decimals.
        QVERIFY(db.exec({QStringLiteral("UPDATE Valor SET Valor = ? WHERE ValorID = 1"), {q.paraVariant()}}).ok);
        QCOMPARE(Quantidade::deVariant(db.scalar(QStringLiteral("SELECT Valor FROM Valor WHERE ValorID = 1")), 5), q);
    }
};

QTEST_GUILESS_MAIN(TestDinheiro)
#include "tst_dinheiro.moc"
