// The NF-e's pure rules: the access key and its check digit, the IBGE
// municipality code and GTIN check digits, the random cNF, and the texts and
// values as the layout writes them.
#include "nfe/chave/ChaveAcesso.h"
#include "nfe/chave/DigitosVerificadores.h"
#include "nfe/documento/TextoNFe.h"

#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::nfe;

// Checks the pure NF-e functions against fixed inputs; no window or database is used.
class TestRegrasNFe : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a 43-digit key body with its expected check digit; -1 is what
    // digitoChaveAcesso returns for input it refuses.
    void digitoDaChave_data()
    {
        QTest::addColumn<QString>("digitos43");
        QTest::addColumn<int>("digito");
        // The manual's example key, then keys whose sum leaves 0 and 1 (digit 0)
        // and one with an ordinary remainder.
        QTest::newRow("exemplo do manual") << "3508059999909091027055001000000001518005127" << 3;
        QTest::newRow("resto 0") << "6026311732965345956625465809932611002330775" << 0;
        QTest::newRow("resto 1") << "9227661557379627028779012603009375673343488" << 0;
        QTest::newRow("resto comum") << "9458073021573681930364262129972200332245383" << 7;
        QTest::newRow("42 dígitos") << "350805999990909102705500100000000151800512" << -1;
        QTest::newRow("letra") << "350805999990909102705500100000000151800512A" << -1;
    }
    void digitoDaChave()
    {
        QFETCH(QString, digitos43);
        QFETCH(int, digito);
        QCOMPARE(digitoChaveAcesso(digitos43), digito);
    }

    void montagemDaChave()
    {
        PartesChave p;
        p.uf = 41;
        p.emissao = QDate(2026, 1, 15);
        p.cnpj = QStringLiteral("12345678000195");
        p.serie = 2;
        p.numero = 4321;
        p.codigoNumerico = QStringLiteral("00000001");
        // The key built from these parts reads 41, then 2601 from the January 2026 date, the
        // 14-digit CNPJ, 55, the series 2 as 002, the number 4321 as 000004321, a 1, the cNF
        // 00000001 and a final 3, 44 digits in all.
        const QString chave = montarChaveAcesso(p);
        QCOMPARE(chave, QStringLiteral("41260112345678000195550020000043211000000013"));
        QVERIFY(chaveAcessoValida(chave));
        // Forty-four digits make eleven groups of four.
        QCOMPARE(chaveEmGrupos(chave), QStringLiteral("4126 0112 3456 7800 0195 5500 2000 0043 2110 0000 0013"));
        QString trocada = chave;
        // Position 10 is raised by one, with 9 wrapping to 0, so the digit always changes and the
        // check digit no longer matches.
        trocada[10] = trocada[10] == u'9' ? u'0' : QChar(trocada[10].unicode() + 1);
        QVERIFY(!chaveAcessoValida(trocada));
        // A part that does not fit gives no key.
        for (auto estraga : {+[](PartesChave& q) { q.numero = 0; }, +[](PartesChave& q) { q.serie = 1000; },
                             +[](PartesChave& q) { q.cnpj = QStringLiteral("1234567800019"); },
                             +[](PartesChave& q) { q.codigoNumerico = QStringLiteral("1234567"); },
                             +[](PartesChave& q) { q.uf = 0; }}) {
            PartesChave q = p;
            estraga(q);
            QVERIFY(montarChaveAcesso(q).isEmpty());
        }
    }

    void codigoNumerico()
    {
        // Never the note's number in 8 digits, always 8 digits.
        for (int i = 0; i < 2000; ++i) {
            // 2000 draws must all be 8 digits and none may equal the note number 12345678.
            const QString c = codigoNumericoAleatorio(12345678);
            QVERIFY(somenteDigitos(c, 8));
            QVERIFY(c != u"12345678");
        }
        QSet<QString> vistos;
        for (int i = 0; i < 50; ++i)
            vistos.insert(codigoNumericoAleatorio(1));
        // Fifty draws with more than forty distinct values show the code varies rather than
        // repeating a few values.
        QVERIFY(vistos.size() > 40);
    }

    void codigoIBGE_data()
    {
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<bool>("valido");
        QTest::newRow("São Paulo") << qint64(3550308) << true;
        QTest::newRow("Rio de Janeiro") << qint64(3304557) << true;
        QTest::newRow("Curitiba") << qint64(4106902) << true;
        QTest::newRow("Brasília") << qint64(5300108) << true;
        QTest::newRow("Dourados") << qint64(5003702) << true;
        QTest::newRow("Porto Velho") << qint64(1100205) << true;
        QTest::newRow("fora da regra: Coronel Barros") << qint64(4305871) << true;
        QTest::newRow("fora da regra: Brejo do Piauí") << qint64(2201988) << true;
        QTest::newRow("dígito errado") << qint64(3550307) << false;
        QTest::newRow("seis dígitos") << qint64(355030) << false;
        QTest::newRow("estado inexistente") << qint64(9900008) << false;
    }
    void codigoIBGE()
    {
        QFETCH(qint64, codigo);
        QFETCH(bool, valido);
        QCOMPARE(codigoIBGEValido(codigo), valido);
        // For the other valid codes, the digit computed from the first six digits must match the
        // last, e.g. 3550308 / 10 = 355030 gives 8.
        if (valido && codigo != 4305871 && codigo != 2201988)
            QCOMPARE(qint64(digitoIBGE(codigo / 10)), codigo % 10);
    }

    void gtin_data()
    {
        QTest::addColumn<QString>("gtin");
        QTest::addColumn<bool>("valido");
        // Lengths 8, 12, 13 and 14 are accepted; 11 digits, a letter, a wrong check digit or the
        // SEM GTIN text are not.
        QTest::newRow("EAN-13") << "7891000315507" << true;
        QTest::newRow("EAN-13 (2)") << "4006381333931" << true;
        QTest::newRow("EAN-8") << "78935761" << true;
        QTest::newRow("UPC-12") << "036000291452" << true;
        QTest::newRow("GTIN-14") << "17891000315504" << true;
        QTest::newRow("dígito errado") << "7891000315508" << false;
        QTest::newRow("11 dígitos") << "78910003155" << false;
        QTest::newRow("com letra") << "789100031550X" << false;
        QTest::newRow("SEM GTIN não é um GTIN") << "SEM GTIN" << false;
    }
    void gtin()
    {
        QFETCH(QString, gtin);
        QFETCH(bool, valido);
        QCOMPARE(gtinValido(gtin), valido);
    }

    void textosEValores()
    {
        // textoNFe trims and collapses runs of whitespace, maps the dash and curly quotes to
        // ASCII, drops the euro sign, spells out the ligature and the Roman numeral, and cuts to
        // the given length.
        QCOMPARE(textoNFe(QStringLiteral("  Parafuso\n sextavado\t 3/8  "), 60), QStringLiteral("Parafuso sextavado 3/8"));
        QCOMPARE(textoNFe(QStringLiteral("Ação Ltda – “filial” €"), 60), QStringLiteral("Ação Ltda - \"filial\""));
        QCOMPARE(textoNFe(QStringLiteral("ﬁo Ⅻ"), 60), QStringLiteral("fio XII"));
        QCOMPARE(textoNFe(QStringLiteral("abcdef"), 4), QStringLiteral("abcd"));
        // valorNFe writes cents with two decimals and a dot: 123450 cents gives 1234.50, and an
        // empty Dinheiro gives 0.00.
        QCOMPARE(valorNFe(Dinheiro::deCentavos(123450)), QStringLiteral("1234.50"));
        QCOMPARE(valorNFe(Dinheiro::deCentavos(5)), QStringLiteral("0.05"));
        QCOMPARE(valorNFe(Dinheiro()), QStringLiteral("0.00"));
        QCOMPARE(decimalNFe(Quantidade::de(25, 1), 4), QStringLiteral("2.5000"));
        QCOMPARE(decimalNFe(Quantidade::de(123456, 5), 2), QStringLiteral("1.23"));
        QCOMPARE(decimalNFe(Quantidade::de(7, 0), 0), QStringLiteral("7"));
        QCOMPARE(decimalNFe(Quantidade::de(38990000, 5), 10), QStringLiteral("389.9000000000"));
        QCOMPARE(decimalNFe(Quantidade::de(5, 3), 10), QStringLiteral("0.0050000000"));
        // digitos keeps only the digits, removing the CNPJ's punctuation.
        QCOMPARE(digitos(QStringLiteral("12.345.678/0001-95")), QStringLiteral("12345678000195"));
    }
};

// No widgets are created, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestRegrasNFe)
#include "tst_regrasnfe.moc"
