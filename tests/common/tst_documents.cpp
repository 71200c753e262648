// CPF and CNPJ check digits and punctuation, postal codes.
#include "common/format/Documents.h"

#include <QtTest>

using namespace tarvelune;

// Each `_data` slot fills a table of named rows, and QtTest then runs the slot of the same name
// without the suffix once per row, reading the row's columns through QFETCH.
class TestDocuments : public QObject {
    Q_OBJECT

private slots:
    void validDocumentsAreAccepted_data()
    {
        QTest::addColumn<QString>("document");
        // The test expects both all-zero rows to pass, so the check applies the check-digit
        // arithmetic alone and refuses no repeated-digit pattern.
        QTest::newRow("CPF") << "52998224725";
        QTest::newRow("CPF 2") << "11144477735";
        QTest::newRow("CPF eleven zeros") << "00000000000";
        QTest::newRow("CNPJ") << "11222333000181";
        // This row covers a CNPJ whose last check digit is 0.
        QTest::newRow("CNPJ with check digits 1 and 0") << "04252011000110";
        QTest::newRow("CNPJ fourteen zeros") << "00000000000000";
    }
    void validDocumentsAreAccepted()
    {
        QFETCH(QString, document);
        QVERIFY(gfDigitoCPFCNPJ(document));
    }

    // Reusing the valid rows means every mutation starts from a document known to pass.
    void everySingleChangedDigitIsRefused_data() { validDocumentsAreAccepted_data(); }
    void everySingleChangedDigitIsRefused()
    {
        QFETCH(QString, document);
        // Each position is tried with each other digit. An 11-character CPF gives 11 × 9 = 99
        // changed strings and a 14-character CNPJ gives 14 × 9 = 126. All of them must fail, so
        // the check digits have to catch every single substitution, including one in the check
        // digits themselves.
        for (int position = 0; position < document.size(); ++position) {
            for (char digit = '0'; digit <= '9'; ++digit) {
                // Leaving the digit already in place would rebuild the original, which passes, so
                // it is skipped.
                if (document.at(position) == QLatin1Char(digit))
                    continue;
                QString changed = document;
                changed[position] = QLatin1Char(digit);
                // The changed string is the failure message, so a failing run names the exact text
                // that slipped through.
                QVERIFY2(!gfDigitoCPFCNPJ(changed), qPrintable(changed));
            }
        }
    }

    void otherTextsAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "              ";
        QTest::newRow("two zeros") << "00";
        QTest::newRow("two zeros after blanks") << "         00";
        QTest::newRow("letters with zero check digits") << "ABCDEFGHI00";
        // These rows cover lengths of 10, 12, 13 and 15 around the accepted 11 and 14.
        QTest::newRow("10 characters") << "5299822472";
        QTest::newRow("12 characters") << "529982247250";
        QTest::newRow("13 characters") << "1122233300018";
        QTest::newRow("15 characters") << "112223330001810";
        QTest::newRow("letter in a check digit") << "5299822472X";
        // Letters are accepted in the body of a 14-character CNPJ, but not in a check digit or in
        // a CPF. A changed letter or check digit must be caught like a changed digit.
        QTest::newRow("letter in a CNPJ check digit") << "12ABC34501DE3X";
        QTest::newRow("alphanumeric CNPJ, check digit changed") << "12ABC34501DE36";
        QTest::newRow("alphanumeric CNPJ, letter changed") << "12ABD34501DE35";
        QTest::newRow("letter in a CPF") << "A0000000000";
        // Putting a letter where a valid CNPJ has a zero must make it fail, so a letter is not
        // weighed as zero.
        QTest::newRow("letter counted as 0 no longer passes") << "A4252011000110";
        QTest::newRow("accented letter") << "12ÁBC34501DE35";
        QTest::newRow("other sign") << "11.222.333#0001-81";
        QTest::newRow("masked with a wrong digit") << "111.444.777-36";
    }
    void otherTextsAreRefused()
    {
        QFETCH(QString, text);
        // Both routines must refuse each row. normalizarCPFCNPJ gives an empty optional for these
        // texts.
        QVERIFY(!gfDigitoCPFCNPJ(text));
        QVERIFY(!normalizarCPFCNPJ(text));
    }

    void typedDocumentsAreNormalised_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // Normalising drops the mask marks and the blanks around the text, and upper-cases
        // letters.
        QTest::newRow("masked CPF") << "111.444.777-35" << "11144477735";
        QTest::newRow("masked CNPJ") << "11.222.333/0001-81" << "11222333000181";
        QTest::newRow("plain CPF") << "52998224725" << "52998224725";
        QTest::newRow("blanks around") << " 529.982.247-25 " << "52998224725";
        QTest::newRow("alphanumeric CNPJ") << "12.ABC.345/01DE-35" << "12ABC34501DE35";
        QTest::newRow("alphanumeric CNPJ typed in lower case") << "12abc34501de35" << "12ABC34501DE35";
        QTest::newRow("fourteen zeros") << "00.000.000/0000-00" << "00000000000000";
    }
    void typedDocumentsAreNormalised()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const std::optional<QString> normalised = normalizarCPFCNPJ(typed);
        QVERIFY(normalised);
        QCOMPARE(*normalised, stored);
        // The raw typed text must also pass the digit check, so gfDigitoCPFCNPJ accepts masked
        // input and not only the stored form.
        QVERIFY(gfDigitoCPFCNPJ(typed));
    }

    void punctuation_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        // Kind 1 punctuates as a CPF and kind 2 as a CNPJ. Kind 3 gives empty text.
        QTest::newRow("CNPJ") << "11222333000181" << 2 << "11.222.333/0001-81";
        QTest::newRow("CPF") << "52998224725" << 1 << "529.982.247-25";
        // Only the first 11 characters are used: 11222333000 becomes 112.223.330-00.
        QTest::newRow("CPF from 14 digits uses the first 11") << "11222333000181" << 1 << "112.223.330-00";
        QTest::newRow("blank") << "   " << 1 << "";
        QTest::newRow("empty") << "" << 2 << "";
        QTest::newRow("other kind") << "52998224725" << 3 << "";
        // Marks go only where more digits follow them: 52998 gets the dot after 529 but no second
        // dot or dash.
        QTest::newRow("short CPF gets the marks inside it") << "52998" << 1 << "529.98";
    }
    void punctuation()
    {
        QFETCH(QString, digits);
        QFETCH(int, kind);
        QFETCH(QString, expected);
        QCOMPARE(gfFormatarCPFCNPJ(digits, kind), expected);
    }

    void punctuationPositions()
    {
        // 14 digits plus 4 marks give 18 characters. The CPF below has 11 digits plus 3 marks,
        // giving 14.
        const QString cnpj = gfFormatarCPFCNPJ(QStringLiteral("11222333000181"), 2);
        QCOMPARE(cnpj.size(), 18);
        QCOMPARE(cnpj.at(2), u'.'); // positions 3, 7, 11 and 16, counted from 1
        QCOMPARE(cnpj.at(6), u'.');
        QCOMPARE(cnpj.at(10), u'/');
        QCOMPARE(cnpj.at(15), u'-');
        const QString cpf = gfFormatarCPFCNPJ(QStringLiteral("52998224725"), 1);
        QCOMPARE(cpf.size(), 14);
        QCOMPARE(cpf.at(3), u'.'); // positions 4, 8 and 12
        QCOMPARE(cpf.at(7), u'.');
        QCOMPARE(cpf.at(11), u'-');
    }

    void postalCode_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("eight digits") << QVariant("01310100") << "01310-100";
        QTest::newRow("already punctuated") << QVariant("01310-100") << "01310-100";
        // The integer 1310100 has seven digits and is left-padded with a zero to 01310100 before
        // the dash goes in after the fifth digit.
        QTest::newRow("number with leading zeros lost") << QVariant(1310100) << "01310-100";
        // "123" is padded to 00000123, then split as 00000-123.
        QTest::newRow("short") << QVariant("123") << "00000-123";
        QTest::newRow("null") << QVariant() << "";
        QTest::newRow("empty") << QVariant(QString()) << "";
    }
    void postalCode()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QCOMPARE(gfFormatarCEP(value), expected);
    }
};

// The guiless main builds only a core application, which is enough because these routines take and
// return text.
QTEST_GUILESS_MAIN(TestDocuments)
#include "tst_documents.moc"
