// Numbers and money amounts written out in Portuguese words.
#include "common/format/AmountInWords.h"

#include <QtTest>

using namespace tarvelune;

// gfNumeroExtenso writes whole numbers from 1 to 999, and gfValorExtenso builds reais and centavos
// out of such groups.
class TestAmountInWords : public QObject {
    Q_OBJECT

private slots:
    void numberInWords_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("words");
        // Zero and anything outside 1 to 999 give an empty text rather than words.
        QTest::newRow("0") << 0 << "";
        QTest::newRow("1") << 1 << "um";
        QTest::newRow("3") << 3 << "três";
        QTest::newRow("10") << 10 << "dez";
        QTest::newRow("14") << 14 << "quatorze";
        QTest::newRow("19") << 19 << "dezenove";
        QTest::newRow("20") << 20 << "vinte";
        QTest::newRow("21") << 21 << "vinte e um";
        QTest::newRow("55") << 55 << "cinquenta e cinco";
        QTest::newRow("99") << 99 << "noventa e nove";
        // A bare hundred is "cem", but "cento" when more digits follow, as in 101 "cento e um".
        QTest::newRow("100") << 100 << "cem";
        QTest::newRow("101") << 101 << "cento e um";
        QTest::newRow("110") << 110 << "cento e dez";
        QTest::newRow("115") << 115 << "cento e quinze";
        QTest::newRow("121") << 121 << "cento e vinte e um";
        QTest::newRow("200") << 200 << "duzentos";
        QTest::newRow("230") << 230 << "duzentos e trinta";
        QTest::newRow("505") << 505 << "quinhentos e cinco";
        QTest::newRow("999") << 999 << "novecentos e noventa e nove";
        QTest::newRow("1000 outside") << 1000 << "";
        QTest::newRow("-5 outside") << -5 << "";
    }
    void numberInWords()
    {
        QFETCH(int, number);
        QFETCH(QString, words);
        QCOMPARE(gfNumeroExtenso(number), words);
    }

    // Amounts are typed with a comma as the decimal mark. Exactly one real or one centavo takes
    // the singular.
    void amountInWords_data()
    {
        QTest::addColumn<QString>("amount"); // as typed
        QTest::addColumn<QString>("words");
        QTest::newRow("0") << "0" << "";
        QTest::newRow("one centavo") << "0,01" << "um centavo";
        QTest::newRow("0,50") << "0,50" << "cinquenta centavos";
        QTest::newRow("0,99") << "0,99" << "noventa e nove centavos";
        QTest::newRow("1") << "1" << "um real";
        QTest::newRow("1,01") << "1,01" << "um real e um centavo";
        QTest::newRow("1,99") << "1,99" << "um real e noventa e nove centavos";
        QTest::newRow("2") << "2" << "dois reais";
        QTest::newRow("100") << "100" << "cem reais";
        QTest::newRow("101,10") << "101,10" << "cento e um reais e dez centavos";
        QTest::newRow("999") << "999" << "novecentos e noventa e nove reais";
        // Thousands keep the leading "um", so 1000 reads "um mil reais" and 1001 "um mil e um
        // reais".
        QTest::newRow("1000") << "1000" << "um mil reais";
        QTest::newRow("1001") << "1001" << "um mil e um reais";
        QTest::newRow("1000,01") << "1000,01" << "um mil reais e um centavo";
        QTest::newRow("1234,56") << "1234,56"
                                 << "um mil e duzentos e trinta e quatro reais e cinquenta e seis centavos";
        QTest::newRow("1500,50") << "1500,50" << "um mil e quinhentos reais e cinquenta centavos";
        QTest::newRow("999999,99") << "999999,99"
                                   << "novecentos e noventa e nove mil e novecentos e noventa e nove reais"
                                      " e noventa e nove centavos";
        // When every group below the millions is zero, "de reais" follows, while 1000100 reads "um
        // milhão e cem reais" without "de".
        QTest::newRow("1000000") << "1000000" << "um milhão de reais";
        QTest::newRow("1000000,01") << "1000000,01" << "um milhão de reais e um centavo";
        QTest::newRow("1000100") << "1000100" << "um milhão e cem reais";
        // A nonzero thousands group after the millions is joined by a comma with no space, while a
        // hundreds group is joined by "e".
        QTest::newRow("1500000") << "1500000" << "um milhão,quinhentos mil reais";
        QTest::newRow("2000000") << "2000000" << "dois milhões de reais";
        QTest::newRow("1234567,89") << "1234567,89"
                                    << "um milhão,duzentos e trinta e quatro mil e quinhentos e sessenta e sete"
                                       " reais e oitenta e nove centavos";
        QTest::newRow("1000000000") << "1000000000" << "um bilhão de reais";
        QTest::newRow("1000000000,50") << "1000000000,50" << "um bilhão de reais e cinquenta centavos";
        QTest::newRow("2000001000") << "2000001000" << "dois bilhões,um mil reais";
        // Billions are joined to millions by a comma, and the final units group 5 is joined by
        // "e".
        QTest::newRow("3004000005") << "3004000005" << "três bilhões,quatro milhões e cinco reais";
        // The highest amount that can be written, one centavo short of one trillion.
        QTest::newRow("largest") << "999999999999,99"
                                 << "novecentos e noventa e nove bilhões,novecentos e noventa e nove milhões,"
                                    "novecentos e noventa e nove mil e novecentos e noventa e nove reais"
                                    " e noventa e nove centavos";
        // Rounded to two decimals first, half away from zero as a person would.
        QTest::newRow("1,005 rounds up") << "1,005" << "um real e um centavo";
        // 0,004 rounds to 0,00, so the text is empty yet still counts as in range, because
        // amountInWords asserts inRange for every row.
        QTest::newRow("0,004 rounds to nothing") << "0,004" << "";
        // 1,995 rounds to 2,00, so no centavos clause remains.
        QTest::newRow("1,995 rounds to 2") << "1,995" << "dois reais";
    }
    void amountInWords()
    {
        QFETCH(QString, amount);
        QFETCH(QString, words);
        bool inRange = false;
        // Dereferences the parsed amount directly, so every row must hold an amount Dinheiro::ler
        // accepts.
        QCOMPARE(gfValorExtenso(*Dinheiro::ler(amount), &inRange), words);
        QVERIFY(inRange);
    }

    void amountsThatCannotBeWrittenAreRefused_data()
    {
        QTest::addColumn<QString>("amount"); // as typed
        QTest::newRow("one trillion") << "1.000.000.000.000";
        // Rounding to two decimals gives 1.000.000.000.000,00, which is past the limit, so it is
        // refused like an exact trillion.
        QTest::newRow("rounds up to one trillion") << "999999999999,995";
        QTest::newRow("far beyond") << "5.000.000.000.000.000";
        // Negative amounts are refused, down to a single centavo below zero.
        QTest::newRow("negative") << "-10";
        QTest::newRow("one centavo below zero") << "-0,01";
        QTest::newRow("the largest amount") << "92.233.720.368.547.758,07";
    }
    void amountsThatCannotBeWrittenAreRefused()
    {
        QFETCH(QString, amount);
        // inRange starts true so the test proves the function writes false instead of leaving the
        // flag alone.
        bool inRange = true;
        QCOMPARE(gfValorExtenso(*Dinheiro::ler(amount), &inRange), QString());
        QVERIFY(!inRange);
        // Callers that do not ask still get an empty text, never garbage.
        QCOMPARE(gfValorExtenso(*Dinheiro::ler(amount)), QString());
    }
};

// No widgets are involved, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestAmountInWords)
#include "tst_amountinwords.moc"
