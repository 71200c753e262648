// Literals of each dialect and the Null conversions.
#include "common/format/BrNumber.h"
#include "common/sql/Literals.h"
#include "common/sql/NullValues.h"

#include <QtTest>

using namespace tarvelune;

// Each data-driven slot pairs a _data table with a test of the same name, which reads the columns
// back by name with QFETCH. Every case runs without a database, only the formatting and conversion
// functions.
class TestLiterals : public QObject {
    Q_OBJECT

private slots:
    // The three columns are the expected results of gfTextoSQL, gfTextoPontoSQL and gfValorSQL for
    // the same input. Null, empty and blank text all give Null, except the point variant, which
    // gives '.' instead.
    void textLiterals_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("textoPonto");
        QTest::addColumn<QString>("valor");
        QTest::newRow("null") << QVariant() << "Null" << "'.'" << "Null";
        QTest::newRow("empty") << QVariant(QString()) << "Null" << "'.'" << "Null";
        QTest::newRow("three blanks") << QVariant("   ") << "Null" << "'.'" << "Null";
        // Surrounding blanks are trimmed before quoting, so " abc " becomes 'abc'; gfValorSQL
        // still gives Null because the text is not a number.
        QTest::newRow("padded") << QVariant(" abc ") << "'abc'" << "'abc'" << "Null";
        // An apostrophe is doubled inside the quotes, so d'Ávila becomes 'd''Ávila'.
        QTest::newRow("apostrophe doubled") << QVariant("d'Ávila") << "'d''Ávila'" << "'d''Ávila'" << "Null";
        // In the default dialect a backslash passes through unchanged.
        QTest::newRow("backslash kept") << QVariant("C:\\x\\") << "'C:\\x\\'" << "'C:\\x\\'" << "Null";
        // Numeric text is quoted by both text functions but passes bare through gfValorSQL.
        QTest::newRow("number text") << QVariant("12.5") << "'12.5'" << "'12.5'" << "12.5";
    }
    void textLiterals()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, texto);
        QFETCH(QString, textoPonto);
        QFETCH(QString, valor);
        QCOMPARE(gfTextoSQL(value), texto);
        QCOMPARE(gfTextoPontoSQL(value), textoPonto);
        QCOMPARE(gfValorSQL(value), valor);
    }

    // On PostgreSQL a backslash is doubled inside an escape string, which
    // means the same whatever standard_conforming_strings says.
    void textLiteralOfEachDialect_data()
    {
        // The input holds a backslash followed by an apostrophe. Every dialect doubles the
        // apostrophe, but only PostgreSQL also doubles the backslash and adds the E prefix.
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("literal");
        QTest::newRow("SQLITE") << int(Dialect::Sqlite) << "'a\\'' or 1=1'";
        QTest::newRow("POSTGRESQL") << int(Dialect::PostgreSql) << "E'a\\\\'' or 1=1'";
        QTest::newRow("SQL-SERVER") << int(Dialect::SqlServer) << "'a\\'' or 1=1'";
        QTest::newRow("ODBC") << int(Dialect::Odbc) << "'a\\'' or 1=1'";
    }
    void textLiteralOfEachDialect()
    {
        QFETCH(int, dialect);
        QFETCH(QString, literal);
        QCOMPARE(gfTextoSQL(QStringLiteral("a\\' or 1=1"), Dialect(dialect)), literal);
        // Text without a backslash gets a plain quoted literal in every dialect; PostgreSQL gets
        // no E prefix here.
        QCOMPARE(gfTextoSQL(QStringLiteral("sem barra"), Dialect(dialect)), QStringLiteral("'sem barra'"));
    }

    // Only numbers pass unquoted.
    void valueLiteralTakesNumbersOnly_data()
    {
        // Blanks are trimmed, so " 42 " becomes 42; a sign, a decimal point, an exponent and a
        // leading point are accepted. Anything else gives Null: a statement, a column name,
        // comma-decimal notation or a trailing "--".
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("literal");
        QTest::newRow("integer") << " 42 " << "42";
        QTest::newRow("negative decimal") << "-1234.50" << "-1234.50";
        QTest::newRow("exponent") << "1e5" << "1e5";
        QTest::newRow("leading point") << ".5" << ".5";
        QTest::newRow("injection") << "1; DELETE FROM Pessoa" << "Null";
        QTest::newRow("column name") << "PessoaID" << "Null";
        QTest::newRow("brazilian notation") << "1.234,50" << "Null";
        QTest::newRow("comment") << "1--" << "Null";
    }
    void valueLiteralTakesNumbersOnly()
    {
        QFETCH(QString, value);
        QFETCH(QString, literal);
        QCOMPARE(gfValorSQL(value), literal);
    }

    void dateLiteralOfEachDialect_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("literal");
        // Each dialect has its own form: SQLite keeps the date only; PostgreSQL uses dashes plus
        // the time; the SQL Server variants and ODBC use slashes. Oracle gets a TO_DATE call,
        // month first and with a leading space, and an unknown dialect gets an empty string.
        QTest::newRow("SQLITE") << int(Dialect::Sqlite) << "'2008-12-05'";
        QTest::newRow("POSTGRESQL") << int(Dialect::PostgreSql) << "'2008-12-05 14:30:00'";
        QTest::newRow("SQL-SERVER") << int(Dialect::SqlServer) << "'2008/12/05 14:30:00'";
        QTest::newRow("SQL-SERVER-TC") << int(Dialect::SqlServerTc) << "'2008/12/05 14:30:00'";
        QTest::newRow("ODBC") << int(Dialect::Odbc) << "'2008/12/05 14:30:00'";
        QTest::newRow("ORACLE") << int(Dialect::Oracle)
                                << " TO_DATE('12/05/2008 14:30:00', 'mm/dd/yyyy hh24:mi:ss')";
        QTest::newRow("other") << int(Dialect::Unknown) << "";
    }
    void dateLiteralOfEachDialect()
    {
        QFETCH(int, dialect);
        QFETCH(QString, literal);
        QCOMPARE(gfDataSQL(QDateTime(QDate(2008, 12, 5), QTime(14, 30, 0)), Dialect(dialect)), literal);
    }

    void afternoonHoursUseTwentyFourHourClock()
    {
        // 23 stays 23, which proves the 24-hour clock, and the single-digit minutes and seconds
        // are zero-padded to 05 and 09.
        QCOMPARE(gfDataSQL(QDateTime(QDate(2008, 1, 2), QTime(23, 5, 9)), Dialect::SqlServer),
                 QStringLiteral("'2008/01/02 23:05:09'"));
    }

    void timeLiteral()
    {
        // The empty mask "__:__" gives an uppercase NULL, unlike the "Null" of the other
        // functions. Otherwise the colon is dropped and the digits quoted, keeping the leading
        // zero.
        QCOMPARE(gfHoraSQL("__:__"), QStringLiteral("NULL"));
        QCOMPARE(gfHoraSQL("14:30"), QStringLiteral("'1430'"));
        QCOMPARE(gfHoraSQL("08:05"), QStringLiteral("'0805'"));
    }

    void numberLiteral_data()
    {
        QTest::addColumn<QVariant>("value");
        // The flag column chooses the decimals: 0 gives two places and 1 gives five, so -0.125
        // becomes -0.12500.
        QTest::addColumn<int>("cinco");
        QTest::addColumn<QString>("literal");
        // Empty or Null input gives a bare "0" with no decimals.
        QTest::newRow("empty text") << QVariant(QString()) << 0 << "0";
        QTest::newRow("null") << QVariant() << 0 << "0";
        QTest::newRow("1234.5") << QVariant(1234.5) << 0 << "1234.50";
        // Text in comma-decimal notation is parsed, so "1.234,5" becomes 1234.50.
        QTest::newRow("text 1.234,5") << QVariant("1.234,5") << 0 << "1234.50";
        QTest::newRow("1234.567") << QVariant(1234.567) << 0 << "1234.57";
        QTest::newRow("-0.125 five") << QVariant(-0.125) << 1 << "-0.12500";
        // As doubles, 2.675 and 1.005 lie just below the half, yet they still round up to 2.68 and
        // 1.01.
        QTest::newRow("2.675 half up") << QVariant(2.675) << 0 << "2.68";
        QTest::newRow("1.005 half up") << QVariant(1.005) << 0 << "1.01";
        QTest::newRow("-2.675 away from zero") << QVariant(-2.675) << 0 << "-2.68";
        QTest::newRow("millions") << QVariant(1234567.891) << 0 << "1234567.89";
        QTest::newRow("integer") << QVariant(42) << 0 << "42.00";
        // -0.001 rounds to zero, and the result carries no minus sign.
        QTest::newRow("tiny negative") << QVariant(-0.001) << 0 << "0.00";
    }
    void numberLiteral()
    {
        QFETCH(QVariant, value);
        QFETCH(int, cinco);
        QFETCH(QString, literal);
        QCOMPARE(gfNumeroSQL(value, cinco), literal);
    }

    // Null becomes an empty string or 0. gfTextoPonto treats a lone "." as empty and trims other
    // text. gfNuloSimNao is true for any nonzero value, -1 included, and false for 0 and Null.
    void nullConversions()
    {
        QCOMPARE(gfNuloTexto(QVariant()), QString());
        QCOMPARE(gfNuloTexto(QVariant("x")), QStringLiteral("x"));
        QCOMPARE(gfNuloNumero(QVariant()), 0.0);
        QCOMPARE(gfNuloNumero(QVariant("2.5")), 2.5);
        QCOMPARE(gfTextoPonto(QVariant(".")), QString());
        QCOMPARE(gfTextoPonto(QVariant()), QString());
        QCOMPARE(gfTextoPonto(QVariant(" obs ")), QStringLiteral("obs"));
        QVERIFY(gfNuloSimNao(QVariant(-1)));
        QVERIFY(gfNuloSimNao(QVariant(1)));
        QVERIFY(!gfNuloSimNao(QVariant(0)));
        QVERIFY(!gfNuloSimNao(QVariant()));
    }

    void integerConversionRoundsHalvesToEven_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<qint64>("expected");
        // Halves go to the even neighbour: 0.5 gives 0, 1.5 and 2.5 give 2, and -2.5 gives -2.
        // Only above the half, as with 2.51, does the value round up to 3.
        QTest::newRow("null") << QVariant() << qint64(0);
        QTest::newRow("41") << QVariant(41) << qint64(41);
        QTest::newRow("0.5") << QVariant(0.5) << qint64(0);
        QTest::newRow("1.5") << QVariant(1.5) << qint64(2);
        QTest::newRow("2.5") << QVariant(2.5) << qint64(2);
        QTest::newRow("3.5 text") << QVariant("3.5") << qint64(4);
        QTest::newRow("-2.5") << QVariant(-2.5) << qint64(-2);
        QTest::newRow("2.51") << QVariant("2.51") << qint64(3);
        // Text is read up to the first non-numeric character, so "12abc" gives 12; text with no
        // leading number gives 0.
        QTest::newRow("stops at letter") << QVariant("12abc") << qint64(12);
        QTest::newRow("not a number") << QVariant("abc") << qint64(0);
        QTest::newRow("-1") << QVariant(-1) << qint64(-1);
    }
    void integerConversionRoundsHalvesToEven()
    {
        QFETCH(QVariant, value);
        QFETCH(qint64, expected);
        QCOMPARE(gfNuloInteiro(value), expected);
    }
};

QTEST_GUILESS_MAIN(TestLiterals)
#include "tst_literals.moc"
