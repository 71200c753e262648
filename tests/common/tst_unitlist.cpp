/*
 * Checks how the unit list is loaded for a user group and how the chosen unit is read back. Each
 * test opens a fresh schema database and seeds it with units, groups and access rights through the
 * fixture helpers. It then calls carregarUnidades for a group and checks the ListaUnidades it
 * returns: the ok flag, the units in CpfCnpj order with their formatted text, and the index of the
 * selected unit. The session is reset before every test. The last test installs a combo box as the
 * current unit list, so it must uninstall it before the box goes out of scope.
 */
#include "common/AccessFixture.h"
#include "common/lookups/UnitList.h"
#include "common/session/Session.h"
#include "support/SchemaFixture.h"

#include <QComboBox>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::test;

// The operational units a user group may choose, and the one chosen for it.
class TestUnitList : public QObject {
    Q_OBJECT

    // Three units whose CpfCnpj order differs from their identifiers' order:
    // Filial Norte (-3) < Matriz (7) < Filial Sul (-2).
    static bool tresUnidades(Database& db)
    {
        // Each && short-circuits, so the first helper that fails makes the whole seeding return
        // false and the caller's QVERIFY stops the test. Matriz is the company itself, with
        // identifier 7, and the two branches get negative identifiers.
        return definirEmpresa(db, QStringLiteral("Matriz"), QStringLiteral("22333444000155"))
            && adicionarUnidade(db, -2, QStringLiteral("Filial Sul"), QStringLiteral("33444555000166"))
            && adicionarUnidade(db, -3, QStringLiteral("Filial Norte"), QStringLiteral("11222333000144"))
            && adicionarGrupo(db, 2, QStringLiteral("Vendas"));
    }

    // Flattens the list into its display texts in list order, so a whole ordering can be checked
    // with one QCOMPARE.
    static QStringList textos(const ListaUnidades& lista)
    {
        QStringList result;
        for (const UnidadeOperacional& unidade : lista.unidades)
            result << unidade.texto;
        return result;
    }

private slots:
    // Clears the session before each test, so a group id or system title set by one test is not
    // seen by the next.
    void init() { resetSessao(); }

    void administratorSeesEveryUnitInCnpjOrderWithTheFirstSelected()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(tresUnidades(db.db()));
        // A default unit of another group changes nothing for the administrators.
        QVERIFY(permitirUnidade(db.db(), -2, 2, true));

        // Party -1 (the final consumer) and the administrator (2) are no units.
        const ListaUnidades lista = carregarUnidades(1);
        QVERIFY(lista.ok);
        // The order follows the raw CpfCnpj digits: 111… < 222… < 333…. Each text is the name, a
        // dash and the CNPJ formatted like 11.222.333/0001-44.
        QCOMPARE(textos(lista), (QStringList{QStringLiteral("Filial Norte - 11.222.333/0001-44"),
                                             QStringLiteral("Matriz - 22.333.444/0001-55"),
                                             QStringLiteral("Filial Sul - 33.444.555/0001-66")}));
        QCOMPARE(lista.unidades.at(0).pessoaId, qint64(-3));
        QCOMPARE(lista.unidades.at(1).pessoaId, qint64(7));
        QCOMPARE(lista.unidades.at(2).pessoaId, qint64(-2));
        // With no default of its own, the administrators' list selects index 0, the first unit in
        // CpfCnpj order.
        QCOMPARE(lista.selecionada, 0);
    }

    void limitedGroupSeesItsUnitsWithItsDefault_data()
    {
        QTest::addColumn<QList<qint64>>("permitidas");
        QTest::addColumn<QList<qint64>>("padroes");
        QTest::addColumn<QList<qint64>>("esperadas");
        QTest::addColumn<qint64>("selecionada");

        // Expected units always come back in CpfCnpj order (-3, 7, -2), whatever order they were
        // granted in.
        QTest::newRow("one unit, no default") << QList<qint64>{-2} << QList<qint64>{} << QList<qint64>{-2} << qint64(-2);
        QTest::newRow("two units, no default: the first")
            << QList<qint64>{7, -2} << QList<qint64>{} << QList<qint64>{7, -2} << qint64(7);
        QTest::newRow("two units, the first is the default")
            << QList<qint64>{7, -2} << QList<qint64>{7} << QList<qint64>{7, -2} << qint64(7);
        // When several units are defaults, the selection is the last of them in list order.
        // Defaults -3 and 7 sit at indexes 0 and 1, so 7 is chosen.
        QTest::newRow("two defaults: the later in CpfCnpj order")
            << QList<qint64>{-3, 7, -2} << QList<qint64>{-3, 7} << QList<qint64>{-3, 7, -2} << qint64(7);
        QTest::newRow("every unit a default: the last")
            << QList<qint64>{-3, 7, -2} << QList<qint64>{-3, 7, -2} << QList<qint64>{-3, 7, -2} << qint64(-2);
    }
    void limitedGroupSeesItsUnitsWithItsDefault()
    {
        QFETCH(QList<qint64>, permitidas);
        QFETCH(QList<qint64>, padroes);
        QFETCH(QList<qint64>, esperadas);
        QFETCH(qint64, selecionada);

        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(tresUnidades(db.db()));
        // A granted unit is marked as the group's default only if it is also listed in padroes.
        for (qint64 unidade : permitidas)
            QVERIFY(permitirUnidade(db.db(), unidade, 2, padroes.contains(unidade)));
        // Another group's rights are not this group's.
        QVERIFY(adicionarGrupo(db.db(), 3, QStringLiteral("Compras")));
        // Group 3 has -3 as its default. If that right leaked into group 2, the rows that do not
        // grant -3 would list it and fail the comparison.
        QVERIFY(permitirUnidade(db.db(), -3, 3, true));

        const ListaUnidades lista = carregarUnidades(2);
        QVERIFY(lista.ok);
        QList<qint64> ids;
        for (const UnidadeOperacional& unidade : lista.unidades)
            ids << unidade.pessoaId;
        QCOMPARE(ids, esperadas);
        // Checked before at(), so an empty list or a -1 selection fails here instead of reading
        // out of range.
        QVERIFY(lista.selecionada >= 0);
        QCOMPARE(lista.unidades.at(lista.selecionada).pessoaId, selecionada);
    }

    void groupWithoutUnitsGetsNone()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(tresUnidades(db.db()));
        const ListaUnidades lista = carregarUnidades(2);
        QVERIFY(lista.ok);
        QVERIFY(lista.unidades.isEmpty());
        // An empty list has no selected unit, which is marked by -1.
        QCOMPARE(lista.selecionada, -1);
        // The message ends with the system title read from the session, so a title is set here to
        // see it appended.
        sessao().tituloSistema = QStringLiteral("Zedizer uv Izoz Iridoz");
        QCOMPARE(mensagemSemUnidades(),
                 QStringLiteral("Seu Grupo de Usuário não possui direitos de acesso a nenhuma Unidade Operacional. "
                                "Contacte o Administrador do Zelvarin Zedizer uv Izoz Iridoz."));
    }

    void unitWithoutCnpjComesFirstOnEveryEngine()
    {
        // A new company has no CNPJ yet: it must still be the administrator's default.
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // An empty QVariant stores the company's CNPJ as null.
        QVERIFY(definirEmpresa(db.db(), QStringLiteral("Matriz"), QVariant()));
        QVERIFY(adicionarUnidade(db.db(), -2, QStringLiteral("Filial"), QStringLiteral("11222333000144")));
        const ListaUnidades lista = carregarUnidades(1);
        QCOMPARE(lista.unidades.size(), 2);
        QCOMPARE(lista.unidades.at(0).pessoaId, qint64(7));
        // A null CNPJ still sorts before the branch's CNPJ and leaves nothing after the dash in
        // the text.
        QCOMPARE(lista.unidades.at(0).texto, QStringLiteral("Matriz - "));
        QCOMPARE(lista.selecionada, 0);
    }

    void theInstalledListIsWhereWindowsReadTheUnit()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(tresUnidades(db.db()));
        QVERIFY(permitirUnidade(db.db(), -3, 2, false));
        QVERIFY(permitirUnidade(db.db(), -2, 2, true));
        sessao().grupoUsuarioId = 2;

        // With no list installed, the current unit is whatever was fixed: 0 first, then -3.
        definirUnidadeOperacionalFixa(0);
        QCOMPARE(unidadeOperacionalAtual(), qint64(0));
        definirUnidadeOperacionalFixa(-3);
        QCOMPARE(unidadeOperacionalAtual(), qint64(-3));

        QComboBox lista;
        QSignalSpy escolhas(&lista, &QComboBox::currentIndexChanged);
        // Once a combo is installed as the unit list, reloading fills it for the session's group
        // 2. The current unit is then read from the combo instead of the fixed value, so the
        // default -2 wins over the fixed -3.
        definirListaUnidadesAtual(&lista);
        const ListaUnidades lidas = recarregarListaUnidades();
        QCOMPARE(lidas.unidades.size(), 2);
        QCOMPARE(lista.count(), 2);
        QCOMPARE(lista.currentText(), QStringLiteral("Filial Sul - 33.444.555/0001-66"));
        QCOMPARE(unidadeOperacionalAtual(), qint64(-2));
        QCOMPARE(escolhas.count(), 0); // filling is not a choice of the user
        // A choice made in the combo is seen at once: index 0 holds -3, the first unit in CpfCnpj
        // order.
        lista.setCurrentIndex(0);
        QCOMPARE(unidadeOperacionalAtual(), qint64(-3));
        // The combo is a local of this test, so it is uninstalled and the fixed unit reset before
        // the combo is destroyed.
        definirListaUnidadesAtual(nullptr);
        definirUnidadeOperacionalFixa(0);
    }
};

QTEST_MAIN(TestUnitList)
#include "tst_unitlist.moc"
