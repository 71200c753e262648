// The Brazilian notation of numbers and dates, and rounding to two decimals.
#include "common/format/BrDate.h"
#include "common/format/BrNumber.h"
#include "common/format/DecimalDigits.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace tarvelune;

class TestBrFormat : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a value, a decimal count, the text formatBr must show and the double
    // roundDecimal must return. The halves are typed in decimal, so their binary neighbours check
    // that rounding follows the typed digits and goes away from zero.
    void roundingHalvesAwayFromZero_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("rounded");
        // Halves whose binary value lies just below the half.
        QTest::newRow("2.675") << 2.675 << 2 << "2,68" << 2.68;
        QTest::newRow("1.005") << 1.005 << 2 << "1,01" << 1.01;
        QTest::newRow("1.115") << 1.115 << 2 << "1,12" << 1.12;
        QTest::newRow("8.325") << 8.325 << 2 << "8,33" << 8.33;
        QTest::newRow("10.005") << 10.005 << 2 << "10,01" << 10.01;
        QTest::newRow("0.285") << 0.285 << 2 << "0,29" << 0.29;
        QTest::newRow("1234567.895") << 1234567.895 << 2 << "1.234.567,90" << 1234567.90;
        // Halves just above, and exact binary halves.
        QTest::newRow("0.125") << 0.125 << 2 << "0,13" << 0.13;
        QTest::newRow("0.375") << 0.375 << 2 << "0,38" << 0.38;
        QTest::newRow("2.5 no decimals") << 2.5 << 0 << "3" << 3.0;
        QTest::newRow("3.5 no decimals") << 3.5 << 0 << "4" << 4.0;
        // Negative values mirror the positive ones.
        QTest::newRow("-2.675") << -2.675 << 2 << "-2,68" << -2.68;
        QTest::newRow("-1.005") << -1.005 << 2 << "-1,01" << -1.01;
        QTest::newRow("-0.125") << -0.125 << 2 << "-0,13" << -0.13;
        QTest::newRow("-2.5 no decimals") << -2.5 << 0 << "-3" << -3.0;
        QTest::newRow("-0.005") << -0.005 << 2 << "-0,01" << -0.01;
        // Near halves stay on their side.
        QTest::newRow("2.67499") << 2.67499 << 2 << "2,67" << 2.67;
        QTest::newRow("1.0049999") << 1.0049999 << 2 << "1,00" << 1.0;
        QTest::newRow("-1.0049999") << -1.0049999 << 2 << "-1,00" << -1.0;
        QTest::newRow("0.0049") << 0.0049 << 2 << "0,00" << 0.0;
        QTest::newRow("-0.0049 shows no sign") << -0.0049 << 2 << "0,00" << 0.0;
        // Five decimals.
        QTest::newRow("five decimals half") << 1.000005 << 5 << "1,00001" << 1.00001;
        QTest::newRow("five decimals near half") << 1.0000049 << 5 << "1,00000" << 1.0;
    }
    void roundingHalvesAwayFromZero()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, shown);
        QFETCH(double, rounded);
        // The shown text and the rounded double are each checked against the row before the two
        // paths are compared with each other.
        QCOMPARE(formatBr(value, decimals), shown);
        QCOMPARE(roundDecimal(value, decimals), rounded);
        // Rounding is what formatting and reading the text back gives.
        const std::optional<qint64> lido = parseBrScaled(formatBr(value, decimals), decimals);
        // parseBrScaled must accept whatever formatBr produced, thousands dots included, such as
        // 1.234.567,90.
        QVERIFY(lido);
        // For 2.675 at two decimals, the text 2,68 reads back as 268, and 268 / 10^2 = 2.68. This
        // must equal roundDecimal's result exactly, not only closely.
        QCOMPARE(static_cast<double>(*lido) / std::pow(10.0, decimals), roundDecimal(value, decimals));
    }

    // Large amounts keep their separators and never wrap around.
    void largeNumbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("shown");
        // Several rows exceed the qint64 range once scaled by 10^decimals. 1e14 at five decimals
        // is 1e19, and 9.2e18 at two is 9.2e20, both above the roughly 9.22e18 the type holds. The
        // text must still come out whole and grouped.
        QTest::newRow("1e14, five decimals") << 1e14 << 5 << "100.000.000.000.000,00000";
        QTest::newRow("1e15") << 1e15 << 2 << "1.000.000.000.000.000,00";
        QTest::newRow("-1e15") << -1e15 << 2 << "-1.000.000.000.000.000,00";
        QTest::newRow("9.2e18") << 9.2e18 << 2 << "9.200.000.000.000.000.000,00";
        QTest::newRow("12345678901234.56") << 12345678901234.56 << 2 << "12.345.678.901.234,56";
        QTest::newRow("1e20, five decimals") << 1e20 << 5 << "100.000.000.000.000.000.000,00000";
        // 2^53 + 2 is even, so a double holds it exactly, and the row can check all sixteen
        // digits.
        QTest::newRow("2^53 + 2") << 9007199254740994.0 << 2 << "9.007.199.254.740.994,00";
        // Infinity and NaN have no digits to show, so they give an empty string rather than any
        // number.
        QTest::newRow("infinity") << qInf() << 2 << "";
        QTest::newRow("not a number") << qQNaN() << 2 << "";
    }
    void largeNumbers()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, shown);
        QCOMPARE(formatBr(value, decimals), shown);
    }
    void roundingLeavesWholeLargeValuesAlone()
    {
        // Past 2^53 a double holds no decimals: rounding must not move it.
        for (const double value : {9007199254740993.0, 1e17 + 16, -4.5e18, 123456789012345678.0})
            QCOMPARE(roundDecimal(value, 2), value);
    }

    void roundedZeroIsNeverNegative()
    {
        // -0.001 rounds to zero. The sign bit must be clear, and the text built from the result
        // must be a plain 0.
        QVERIFY(!std::signbit(roundDecimal(-0.001, 2)));
        QCOMPARE(QString::number(roundDecimal(-0.001, 2)), QStringLiteral("0"));
    }

    void thousandsAndDecimals()
    {
        // Without a decimal count formatBr shows two decimals, as this call and formatBr(0) giving
        // 0,00 show.
        QCOMPARE(formatBr(1234567.891), QStringLiteral("1.234.567,89"));
        QCOMPARE(formatBr(0), QStringLiteral("0,00"));
        // 999.999 rounds up to 1000, and the carry adds a thousands group: 1.000,00.
        QCOMPARE(formatBr(999.999), QStringLiteral("1.000,00"));
        QCOMPARE(formatBr(-1234.5, 5), QStringLiteral("-1.234,50000"));
        QCOMPARE(parseBrScaled(QStringLiteral("1.234.567,89"), 2), std::optional<qint64>(123456789));
        // Blanks around the text are ignored, and the fraction is padded to the scale, so -12,5 at
        // two decimals is -1250.
        QCOMPARE(parseBrScaled(QStringLiteral(" -12,5 "), 2), std::optional<qint64>(-1250));
        // A second comma and an empty string are both refused with nullopt.
        QVERIFY(!parseBrScaled(QStringLiteral("1,2,3"), 2));
        QVERIFY(!parseBrScaled(QString(), 2));
    }

    // Amounts as the program stores them (n / 10^decimals as a double) are
    // read and shown from their whole number, without writing the digits
    // out: the same answers as the digits give, for stored amounts and for
    // values between them (halves, binary noise, beyond fifteen digits).
    void storedAmountsGiveWhatTheirDigitsGive()
    {
        // This is the reference path. It writes the double out as decimal digits, rounds them to
        // the decimals, then scales them to an integer. An empty optional at any step gives
        // nullopt.
        const auto byDigits = [](double value, int decimals) {
            const std::optional<DecimalDigits> digits = DecimalDigits::fromDouble(value);
            return digits ? digits->rounded(decimals).scaled(decimals) : std::nullopt;
        };
        // The fixed cases cover both zeros, the 0.1 + 0.2 noise, halves whose binary value lies
        // below them, and values around fifteen and sixteen significant digits, where a double
        // stops holding every typed decimal.
        QList<double> values{0.0, -0.0, 0.01, -0.01, 0.1 + 0.2, 2.675, 1.005, -1.005, 0.125, 0.5, 999.995,
                             1234.5, 123456789012.34, 9999999999999.99, 99999999999999.99, 999999999999999.0,
                             1e15, 1e16, 12345678.123456, 3.14159, -2.5e-5, 1e-9};
        // A fixed seed for the xorshift steps below, so every run checks the same values.
        quint64 state = 88172645463325252ULL;
        const auto next = [&state] {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            return state;
        };
        for (int i = 0; i < 20000; ++i) {
            // whole is spread over [-10^15, 10^15). next() % (2 x 10^15) gives 0 to 2 x 10^15 - 1,
            // and subtracting 10^15 centres it on zero.
            const qint64 whole = qint64(next() % 2000000000000000ULL) - 1000000000000000LL;
            // Each draw adds three values. The first is an amount with two decimals. The second is
            // a smaller one with three decimals, since whole % 10^8 keeps at most eight digits.
            // The third is the first shifted by up to 0,000999, so it lies between stored amounts.
            // 20000 draws add 60000 values.
            values << double(whole) / 100.0 << double(whole % 100000000) / 1000.0
                   << double(whole) / 100.0 + double(next() % 1000) / 1e6;
        }
        for (const double value : values)
            for (int decimals = 0; decimals <= 5; ++decimals) {
                const std::optional<qint64> expected = byDigits(value, decimals);
                // exactScaled may decline with nullopt. Only when it answers must it equal the
                // digit path.
                if (const std::optional<qint64> quick = DecimalDigits::exactScaled(value, decimals))
                    QCOMPARE(quick, expected);
                const std::optional<DecimalDigits> digits = DecimalDigits::fromDouble(value);
                // Formatting a double must match rounding its written-out digits and formatting
                // those, for every scale from 0 to 5.
                QCOMPARE(formatBr(value, decimals), digits->rounded(decimals).formatBr(decimals));
            }
        // Amounts stored with two decimals are answered by exactScaled. 2.675 lies between two
        // amounts and NaN has no digits, so both decline.
        for (const double stored : {0.1, 1234.56, -98765.43, 1e12 + 0.07})
            QVERIFY(DecimalDigits::exactScaled(stored, 2));
        QVERIFY(!DecimalDigits::exactScaled(2.675, 2));
        QVERIFY(!DecimalDigits::exactScaled(std::nan(""), 2));
        // formatBrScaled starts from an already scaled integer and must match the digit path at
        // both ends of qint64 too, where the minimum has no positive counterpart in the type.
        for (const qint64 scaled : {qint64(0), qint64(5), qint64(-5), qint64(123456), qint64(-100000000),
                                    std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()})
            for (int decimals = 0; decimals <= 5; ++decimals)
                QCOMPARE(formatBrScaled(scaled, decimals), DecimalDigits::fromScaled(scaled, decimals).formatBr(decimals));
    }

    // Whole numbers and comparisons read the typed digits, all of them.
    void wholeNumbersAndComparisons_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("ordem"); // 2: not comparable
        QTest::addColumn<bool>("inteiro");
        QTest::addColumn<qint64>("valor");
        // Each row gives two texts and their expected order: 1, 0 or -1, or 2 when either is not a
        // number. It also says whether the first text is a whole number and gives its value.
        QTest::newRow("thousands") << "1.000" << "999" << 1 << true << qint64(1000);
        QTest::newRow("zero decimals") << "12,000" << "12" << 0 << true << qint64(12);
        QTest::newRow("a fraction") << "2,5" << "2,50" << 0 << false << qint64(0);
        // As doubles both sides would be 3, so only reading every digit shows that the first is
        // larger.
        QTest::newRow("a fraction past fifteen digits") << "3,0000000000000001" << "3" << 1 << false << qint64(0);
        // 2^53 + 1 against 2^53: no double tells these apart, yet the first is larger and whole.
        QTest::newRow("beyond a double") << "9007199254740993" << "9007199254740992" << 1 << true
                                         << qint64(9007199254740993);
        QTest::newRow("negatives") << "-10" << "-5" << -1 << true << qint64(-10);
        // -0,00 is whole and equal to 0, and its value carries no sign.
        QTest::newRow("negative zero") << "-0,00" << "0" << 0 << true << qint64(0);
        // 1,2 is compared as if padded, so 1,20 < 1,23.
        QTest::newRow("longer decimals") << "1,2" << "1,23" << -1 << false << qint64(0);
        // Beyond 64 bits the texts still compare, but no qint64 holds the first, so it is not read
        // as whole.
        QTest::newRow("beyond 64 bits") << "99.999.999.999.999.999.999" << "1" << 1 << false << qint64(0);
        QTest::newRow("not a number") << "doze" << "1" << 2 << false << qint64(0);
    }
    void wholeNumbersAndComparisons()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, ordem);
        QFETCH(bool, inteiro);
        QFETCH(qint64, valor);
        // Swapping the arguments must negate the order, so each comparable row is checked both
        // ways.
        QCOMPARE(compareBr(first, second), ordem == 2 ? std::nullopt : std::optional<int>(ordem));
        if (ordem != 2)
            QCOMPARE(compareBr(second, first), std::optional<int>(-ordem));
        // parseBrWhole gives nullopt for a fraction, for text beyond qint64, and for text that is
        // not a number.
        QCOMPARE(parseBrWhole(first), inteiro ? std::optional<qint64>(valor) : std::nullopt);
    }

    void numberTest_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNumber");
        // Accepted shapes have an optional sign and blanks only around the text. Dots may appear
        // only between groups of three digits before the comma. One comma is allowed, with digits
        // on at least one side.
        QTest::newRow("integer") << "1234" << true;
        QTest::newRow("decimals") << "1234,56" << true;
        QTest::newRow("thousands") << "1.234.567,89" << true;
        QTest::newRow("negative") << "-1.234,5" << true;
        QTest::newRow("plus sign") << "+12" << true;
        QTest::newRow("blanks around") << "  12,50 " << true;
        QTest::newRow("leading comma") << ",5" << true;
        QTest::newRow("trailing comma") << "5," << true;
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("letters") << "abc" << false;
        QTest::newRow("digits and letters") << "12a" << false;
        QTest::newRow("two commas") << "1,2,3" << false;
        QTest::newRow("misplaced thousands dot") << "12.34" << false;
        QTest::newRow("dot after comma") << "1,234.5" << false;
        QTest::newRow("sign alone") << "-" << false;
        QTest::newRow("comma alone") << "," << false;
        QTest::newRow("exponent") << "1e5" << false;
        QTest::newRow("blank inside") << "1 234" << false;
    }
    void numberTest()
    {
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QCOMPARE(isNumeroBr(text), isNumber);
        if (isNumber)
            QVERIFY(parseBrScaled(text, 5).has_value()); // whatever passes the test can be read
    }

    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        // An invalid QDate marks a text that must give nullopt. A valid row must read to its date.
        QTest::newRow("plain") << "05/12/2008" << QDate(2008, 12, 5);
        QTest::newRow("leap day 2024") << "29/02/2024" << QDate(2024, 2, 29);
        QTest::newRow("leap day 2008") << "29/02/2008" << QDate(2008, 2, 29);
        QTest::newRow("leap day 2000") << "29/02/2000" << QDate(2000, 2, 29);
        QTest::newRow("one-digit day and month") << "5/1/2009" << QDate(2009, 1, 5);
        QTest::newRow("no leap day 2023") << "29/02/2023" << QDate();
        // 1900 is divisible by 100 but not by 400, so it has no 29 February, while 2000 does.
        QTest::newRow("no leap day 1900") << "29/02/1900" << QDate();
        QTest::newRow("31 February") << "31/02/2008" << QDate();
        QTest::newRow("31 April") << "31/04/2024" << QDate();
        QTest::newRow("month 13") << "01/13/2024" << QDate();
        QTest::newRow("day 0") << "00/01/2024" << QDate();
        // Only day/month order is read, so 31 as a month is refused.
        QTest::newRow("month first is not read") << "12/31/2024" << QDate();
        // Underscore-filled and half-typed masks are not dates, nor are two-digit years or ISO
        // order.
        QTest::newRow("empty mask") << "__/__/____" << QDate();
        QTest::newRow("half typed") << "12/0_/____" << QDate();
        QTest::newRow("two-digit year") << "05/12/08" << QDate();
        QTest::newRow("ISO order") << "2008-12-05" << QDate();
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        const std::optional<QDate> read = parseDataBr(text);
        QCOMPARE(read.has_value(), date.isValid());
        if (read) {
            QCOMPARE(*read, date);
            // Writing a read date and reading it again must give the same date, including for
            // one-digit input such as 5/1/2009.
            QCOMPARE(parseDataBr(formatDataBr(*read)), read);
        }
    }

    void times_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("time");
        QTest::newRow("midnight") << "00:00" << QTime(0, 0);
        QTest::newRow("last minute") << "23:59" << QTime(23, 59);
        QTest::newRow("afternoon") << "14:30" << QTime(14, 30);
        // Hours run from 0 to 23 and minutes from 0 to 59, so 24:00 and 12:60 are refused like the
        // masks.
        QTest::newRow("24 hours") << "24:00" << QTime();
        QTest::newRow("60 minutes") << "12:60" << QTime();
        QTest::newRow("empty mask") << "__:__" << QTime();
        QTest::newRow("half typed") << "1_:__" << QTime();
    }
    void times()
    {
        QFETCH(QString, text);
        QFETCH(QTime, time);
        const std::optional<QTime> read = parseHoraBr(text);
        QCOMPARE(read.has_value(), time.isValid());
        if (read)
            QCOMPARE(*read, time);
    }

    void emptyMasks()
    {
        // A date mask counts as empty with blanks around it and for a null string, but any typed
        // digit makes it not empty.
        QVERIFY(dataVazia(QStringLiteral("__/__/____")));
        QVERIFY(dataVazia(QStringLiteral(" __/__/____ ")));
        QVERIFY(dataVazia(QString()));
        QVERIFY(!dataVazia(QStringLiteral("1_/__/____")));
        QVERIFY(horaVazia(QStringLiteral("__:__")));
        QVERIFY(!horaVazia(QStringLiteral("1_:__")));
    }

    void dateFormatting_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("blankWhenNull");
        QTest::addColumn<QString>("expected");
        // blankWhenNull chooses what a null value shows: an empty string, or the empty date mask.
        QTest::newRow("date") << QVariant(QDate(2008, 12, 5)) << true << "05/12/2008";
        // A date with a time shows only its date.
        QTest::newRow("date and time") << QVariant(QDateTime(QDate(2008, 1, 2), QTime(23, 5))) << false
                                       << "02/01/2008";
        // A text in ISO order, as a date column may come back, is rewritten as day/month/year.
        QTest::newRow("date column read as text") << QVariant("2008-12-05") << false << "05/12/2008";
        QTest::newRow("null, blank") << QVariant() << true << "";
        QTest::newRow("null, mask") << QVariant() << false << "__/__/____";
    }
    void dateFormatting()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, blankWhenNull);
        QFETCH(QString, expected);
        QCOMPARE(gfFormatarData(value, blankWhenNull), expected);
    }

    void monthNames()
    {
        const QStringList names = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                   "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
        // Months 1 to 12 map to the Portuguese names in order, and 0 and 13 give an empty string.
        for (int month = 1; month <= 12; ++month)
            QCOMPARE(gfNomeMes(month), names.at(month - 1));
        QCOMPARE(gfNomeMes(0), QString());
        QCOMPARE(gfNomeMes(13), QString());
    }
};

QTEST_GUILESS_MAIN(TestBrFormat)
#include "tst_brformat.moc"
