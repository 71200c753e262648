// Look-ups by code (what the showing field, the label, the status bar and the
// focus end up with) and the single-value readers.
#include "support/SchemaFixture.h"
#include "tst_lookups_fixture.h"

#include "common/checks/LabelColour.h"
#include "common/lookups/CodeLookups.h"
#include "common/lookups/SingleValues.h"
#include "common/lookups/SpecificLists.h"
#include "common/lookups/UnitList.h"
#include "common/messages/StatusMessage.h"
#include "common/session/Session.h"
#include "common/ui/FieldValues.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QtTest>
#include <QtWidgets>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

// Selects the look-up function that executar calls for a data row; mostraEmLista and temRotulo
// derive from it where the result is shown and whether a label colour is checked.
enum class Rotina { PessoaCpfCnpj, ClienteCodigo, Produto, ProdutoCombo, Servico, Natureza };

// Chains the inserts so the first failure skips the rest and is returned; an empty result means
// every row went in. Party 30 has role 1, code C010 and a client row, while party 31 has role 4
// and code F011 but no client row. Item M2 has ExibirSaida 0. Only M1 has components, and nature 4
// is the one with InfluenciaEstoque 0.
QString criarCadastros(Database& db)
{
    QString erro = inserirPessoa(db, 30, QStringLiteral("Ana Cliente"), {1}, QStringLiteral("12345678909"),
                                 QStringLiteral("C010"));
    // Only party 30 gets a PessoaCliente row, so the row "code of a party that is no client"
    // expects F011 of party 31 not to be found.
    if (erro.isEmpty())
        erro = inserirLinhas(db, QStringLiteral("PessoaCliente"),
                             {QStringLiteral("PessoaID"), QStringLiteral("UnidadeOperacionalID"),
                              QStringLiteral("CentroCustoID"), QStringLiteral("DescontoPadrao"),
                              QStringLiteral("DescontoPadraoBaseICMS"), QStringLiteral("DescontoPadraoBaseIPI")},
                             {{30, 7, 1, 0.0, 0.0, 0.0}});
    if (erro.isEmpty())
        erro = inserirPessoa(db, 31, QStringLiteral("Bruno Fornecedor"), {4}, QStringLiteral("98765432100"),
                             QStringLiteral("F011"));
    // M2 has ExibirSaida 0, so a look-up with saida true misses it. M1 and C1 have 1.
    if (erro.isEmpty())
        erro = inserirLinhas(db, QStringLiteral("Produto"),
                             {QStringLiteral("ProdutoID"), QStringLiteral("Descricao"), QStringLiteral("Codigo"),
                              QStringLiteral("ExibirSaida"), QStringLiteral("UnidadeOperacionalID"),
                              QStringLiteral("CentroCustoID")},
                             {{1, "Mesa", "M1", 1, 7, 1},
                              {2, "Mesa de centro", "M2", 0, 7, 1},
                              {3, "Cadeira", "C1", 1, 7, 1}});
    // Item 1 is the original with items 3 and 2 as its components. With composto true, the look-up
    // finds M1 but not C1, which has no composition rows.
    if (erro.isEmpty())
        erro = inserirLinhas(db, QStringLiteral("ProdutoComposicao"),
                             {QStringLiteral("ProdutoComposicaoID"), QStringLiteral("ProdutoOriginalID"),
                              QStringLiteral("ProdutoCompostoID"), QStringLiteral("Quantidade"),
                              QStringLiteral("UnidadeOperacionalID")},
                             {{1, 1, 3, 4.0, 7}, {2, 1, 2, 1.0, 7}});
    if (erro.isEmpty())
        erro = inserirLinhas(db, QStringLiteral("Servico"),
                             {QStringLiteral("ServicoID"), QStringLiteral("Codigo"), QStringLiteral("Descricao"),
                              QStringLiteral("UnidadeOperacionalID"), QStringLiteral("CentroCustoID")},
                             {{1, "S1", "Manutenção", 7, 1}});
    // SensoID 2 matches the 2 that executar passes for natures. Nature 1 has InfluenciaEstoque 1
    // and nature 4 has 0, and the table expects saida true to find only the first.
    if (erro.isEmpty())
        erro = inserirLinhas(db, QStringLiteral("Natureza"),
                             {QStringLiteral("NaturezaID"), QStringLiteral("Descricao"), QStringLiteral("Codigo"),
                              QStringLiteral("SensoID"), QStringLiteral("InfluenciaEstoque"),
                              QStringLiteral("TipoNatureza"), QStringLiteral("UnidadeOperacionalID")},
                             {{1, "Venda de mercadoria", "5.102", 2, 1, 2, 7},
                              {4, "Prestação de serviço", "5.933", 2, 0, 3, 7}});
    // Runs before the Estado, Cidade and Bairro inserts, which reuse identifiers 1 to 3.
    if (erro.isEmpty())
        erro = removeSeededLocalities(db);
    if (erro.isEmpty())
        erro = inserirLinhas(db, QStringLiteral("Estado"),
                             {QStringLiteral("EstadoID"), QStringLiteral("Nome"), QStringLiteral("UF"),
                              QStringLiteral("PaisID"), QStringLiteral("UnidadeOperacionalID")},
                             {{1, "São Paulo", "SP", 1, 7}});
    // Santos gets a Null PrefixoDDD and São Paulo gets "11"; preencherBairro expects these as an
    // empty DDD text and "11".
    if (erro.isEmpty())
        erro = inserirLinhas(db, QStringLiteral("Cidade"),
                             {QStringLiteral("CidadeID"), QStringLiteral("Descricao"), QStringLiteral("EstadoID"),
                              QStringLiteral("PrefixoDDD"), QStringLiteral("UnidadeOperacionalID")},
                             {{1, "Santos", 1, QVariant(), 7}, {2, "São Paulo", 1, "11", 7}});
    // Districts 1 and 2 lie in São Paulo (city 2) and district 3 in Santos (city 1);
    // preencherBairro traces each back to state 1, SP.
    if (erro.isEmpty())
        erro = inserirLinhas(db, QStringLiteral("Bairro"),
                             {QStringLiteral("BairroID"), QStringLiteral("Descricao"), QStringLiteral("CidadeID"),
                              QStringLiteral("UnidadeOperacionalID")},
                             {{1, "Centro", 2, 7}, {2, "Moema", 2, 7}, {3, "Gonzaga", 1, 7}});
    return erro;
}

// A window with a code field, the label of the looked-up record, a text field
// and a list that show it, and another field that holds the focus at first.
struct Janela {
    // Every widget is a child of janela, so it is destroyed with it. txtOutro is created and laid
    // out first because it is the field that holds the focus before a look-up. The list is
    // editable so it has an edit text to show a name.
    Janela()
    {
        txtOutro = new QLineEdit(&janela);
        txtCodigo = new QLineEdit(&janela);
        lblRegistro = new QLabel(QStringLiteral("&Natureza"), &janela);
        txtRegistro = new QLineEdit(&janela);
        cmbRegistro = new QComboBox(&janela);
        cmbRegistro->setEditable(true);
        auto* layout = new QVBoxLayout(&janela);
        for (QWidget* campo : {static_cast<QWidget*>(txtOutro), static_cast<QWidget*>(txtCodigo),
                               static_cast<QWidget*>(lblRegistro), static_cast<QWidget*>(txtRegistro),
                               static_cast<QWidget*>(cmbRegistro)})
            layout->addWidget(campo);
    }

    // Returns false unless the window becomes active and txtOutro really holds the focus. Without
    // this check, the focus assertion in buscarPorCodigo could pass without the look-up having
    // moved it.
    bool ativar()
    {
        janela.show();
        janela.activateWindow();
        // focusWidget only reports a widget of the active window, so the test waits for activation
        // before setting the focus.
        if (!QTest::qWaitForWindowActive(&janela))
            return false;
        txtOutro->setFocus();
        return QApplication::focusWidget() == txtOutro;
    }

    QWidget janela;
    QLineEdit* txtOutro = nullptr;
    QLineEdit* txtCodigo = nullptr;
    QLabel* lblRegistro = nullptr;
    QLineEdit* txtRegistro = nullptr;
    QComboBox* cmbRegistro = nullptr;
};

// Only the person look-ups use classes, and only the product look-ups use composto and saida. The
// return value is the look-up's found flag, which the test compares with id != 0.
bool executar(Rotina rotina, const QString& codigo, const QString& classes, bool composto, bool saida, Janela& j)
{
    switch (rotina) {
    case Rotina::PessoaCpfCnpj: return gfBuscarPessoaCPFCNPJ(codigo, j.txtCodigo, j.cmbRegistro, classes);
    case Rotina::ClienteCodigo: return gfBuscarClienteCodigo(codigo, j.txtCodigo, j.cmbRegistro, classes);
    case Rotina::Produto:
        return gfBuscarProdutoCodigo(codigo, j.txtCodigo, j.lblRegistro, j.txtRegistro, composto, saida);
    case Rotina::ProdutoCombo:
        return gfBuscarProdutoCodigoCombo(codigo, j.txtCodigo, j.lblRegistro, j.cmbRegistro, composto, saida);
    case Rotina::Servico: return gfBuscarServicoCodigo(codigo, j.txtCodigo, j.lblRegistro, j.txtRegistro);
    case Rotina::Natureza:
        // The nature look-up reads the code from the code field instead of taking it as an
        // argument, so the row's code is written there first. The fixed 2 matches the SensoID of
        // both seeded natures.
        j.txtCodigo->setText(codigo);
        return gfBuscarNaturezaCodigo(j.txtCodigo, j.lblRegistro, j.txtRegistro, 2, saida);
    }
    // Reached only if rotina holds a value outside the enum.
    return false;
}

// These three routines put the found record into the editable list; the others write its name into
// txtRegistro.
bool mostraEmLista(Rotina rotina)
{
    return rotina == Rotina::PessoaCpfCnpj || rotina == Rotina::ClienteCodigo || rotina == Rotina::ProdutoCombo;
}

// The person look-ups take no label, so buscarPorCodigo checks the label colour only for the rest.
bool temRotulo(Rotina rotina)
{
    return rotina != Rotina::PessoaCpfCnpj && rotina != Rotina::ClienteCodigo;
}

} // namespace

// Lets QTest::addColumn<Rotina> and QFETCH store and read the enum in data rows.
Q_DECLARE_METATYPE(Rotina)

class TestLookupCodes : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function. The user name and fixed unit 7 match the
    // UnidadeOperacionalID of every seeded row, and the status bar is cleared so no message
    // carries over from an earlier test.
    void init()
    {
        resetSessao();
        sessao().nomeUsuario = QStringLiteral("MARIA");
        sessao().nivelExperiencia = NivelExperiencia::Iniciante; // a beginner: still no box for a look-up
        definirListaUnidadesAtual(nullptr);
        definirUnidadeOperacionalFixa(7);
        gfExibirMensagemStatus(QString());
    }

    // For a miss, id is 0 and texto is the exact status message; for a hit, texto is the name the
    // showing field must hold.
    void buscarPorCodigo_data()
    {
        QTest::addColumn<Rotina>("rotina");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("classes");
        QTest::addColumn<bool>("composto");
        QTest::addColumn<bool>("saida");
        QTest::addColumn<qint64>("id");       // 0: not found
        QTest::addColumn<QString>("texto");   // the name, or the status message

        QTest::newRow("CPF of a client") << Rotina::PessoaCpfCnpj << "12345678909" << "1" << false << false << qint64(30)
                                         << "Ana Cliente";
        QTest::newRow("CPF trimmed") << Rotina::PessoaCpfCnpj << " 12345678909 " << "1,4" << false << false
                                     << qint64(30) << "Ana Cliente";
        // 98765432100 belongs to party 31, whose only role is 4, so the role filter "1" hides it.
        // The next row, with "0", finds it.
        QTest::newRow("CPF of another role") << Rotina::PessoaCpfCnpj << "98765432100" << "1" << false << false
                                             << qint64(0) << "O CPF/CNPJ 98765432100 não existe no Banco de Dados.";
        QTest::newRow("CPF, no role filter") << Rotina::PessoaCpfCnpj << "98765432100" << "0" << false << false
                                             << qint64(31) << "Bruno Fornecedor";
        // The apostrophe is treated as part of the value: nothing matches, and the message repeats
        // the typed text unchanged.
        QTest::newRow("CPF with an apostrophe") << Rotina::PessoaCpfCnpj << "1' OR '1'='1" << "" << false << false
                                                << qint64(0) << "O CPF/CNPJ 1' OR '1'='1 não existe no Banco de Dados.";
        QTest::newRow("client code") << Rotina::ClienteCodigo << "C010" << "1" << false << false << qint64(30)
                                     << "Ana Cliente";
        QTest::newRow("code of a party that is no client") << Rotina::ClienteCodigo << "F011" << "" << false << false
                                                           << qint64(0) << "O Código F011 não existe no Banco de Dados.";
        QTest::newRow("item") << Rotina::Produto << "M2" << "" << false << false << qint64(2) << "Mesa de centro";
        // Same code as the row before, but saida true excludes M2 because its ExibirSaida is 0.
        QTest::newRow("item not shown in exits") << Rotina::Produto << "M2" << "" << false << true << qint64(0)
                                                 << "O Produto código M2 não existe no Banco de Dados.";
        QTest::newRow("composed item") << Rotina::Produto << "M1" << "" << true << false << qint64(1) << "Mesa";
        QTest::newRow("item without components") << Rotina::Produto << "C1" << "" << true << false << qint64(0)
                                                 << "O Produto código C1 não existe no Banco de Dados.";
        QTest::newRow("item in a list") << Rotina::ProdutoCombo << "C1" << "" << false << true << qint64(3) << "Cadeira";
        QTest::newRow("missing item in a list") << Rotina::ProdutoCombo << "X9" << "" << false << false << qint64(0)
                                                << "O Produto código X9 não existe no Banco de Dados.";
        QTest::newRow("service") << Rotina::Servico << "S1" << "" << false << false << qint64(1) << "Manutenção";
        QTest::newRow("missing service") << Rotina::Servico << "S9" << "" << false << false << qint64(0)
                                         << "O Servico código S9 não existe no Banco de Dados.";
        // The spaces around the code still find nature 1, so the code field's text is trimmed
        // before the search.
        QTest::newRow("nature moving stock") << Rotina::Natureza << " 5.102 " << "" << false << true << qint64(1)
                                             << "Venda de mercadoria";
        QTest::newRow("nature not moving stock") << Rotina::Natureza << "5.933" << "" << false << false << qint64(4)
                                                 << "Prestação de serviço";
        // Nature 4 has InfluenciaEstoque 0, so saida true misses it. This message names the
        // nature's content rather than the typed code.
        QTest::newRow("nature of the other stock flag") << Rotina::Natureza << "5.933" << "" << false << true
                                                        << qint64(0)
                                                        << "O Conteúdo de Natureza não existe no Banco de Dados.";
    }

    // Before the look-up, the test plants stale state: record 99, an "anterior" text and list
    // entry, the opposite label colour and an old status message. Each assertion then proves the
    // look-up overwrote that state rather than leaving it.
    void buscarPorCodigo()
    {
        QFETCH(Rotina, rotina);
        QFETCH(QString, codigo);
        QFETCH(QString, classes);
        QFETCH(bool, composto);
        QFETCH(bool, saida);
        QFETCH(qint64, id);
        QFETCH(QString, texto);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QCOMPARE(criarCadastros(db.db()), QString());
        ScriptedDialogs dialogos;
        Janela j;
        // Gives txtOutro the focus, so the focus check at the end shows where the look-up moved
        // it.
        QVERIFY(j.ativar());

        // What an earlier look-up left: another record, and the label in the
        // opposite colour to the one expected.
        const bool encontrado = id != 0;
        QWidget* exibicao = mostraEmLista(rotina) ? static_cast<QWidget*>(j.cmbRegistro) : j.txtRegistro;
        j.txtRegistro->setText(QStringLiteral("anterior"));
        j.cmbRegistro->addItem(QStringLiteral("anterior"), 99);
        // Tag 99 stands for the earlier record. After the call the tag must be the found id, or 0
        // on a miss, so a miss clears it.
        definirTagCampo(exibicao, 99);
        encontrado ? marcarRotuloInvalido(j.lblRegistro) : marcarRotuloValido(j.lblRegistro);
        gfExibirMensagemStatus(QStringLiteral("mensagem anterior"));

        QCOMPARE(executar(rotina, codigo, classes, composto, saida, j), encontrado);

        QCOMPARE(tagCampoId(exibicao), id);
        // On a miss the showing field is emptied, not left at "anterior".
        QCOMPARE(textoCampo(exibicao), encontrado ? texto : QString());
        if (mostraEmLista(rotina)) {
            // The list keeps only the found record, with its id as item data. The planted
            // "anterior" entry is gone, and on a miss the list is left empty.
            QCOMPARE(j.cmbRegistro->count(), encontrado ? 1 : 0);
            if (encontrado)
                QCOMPARE(j.cmbRegistro->currentData().toLongLong(), id);
        }
        if (temRotulo(rotina))
            QCOMPARE(corRotulo(j.lblRegistro), QColor(encontrado ? kCorRotuloValido : kCorRotuloInvalido));
        // The status text always ends in a space: for example, a miss on X9 gives "O Produto
        // código X9 não existe no Banco de Dados. ", and a hit gives a lone space.
        QCOMPARE(currentStatusText(), (encontrado ? QString() : texto) + u' ');
        // A miss returns the focus to the code field. The nature look-up also keeps it there on a
        // hit, while every other hit moves it to the showing field.
        QWidget* foco = !encontrado || rotina == Rotina::Natureza ? j.txtCodigo : exibicao;
        QCOMPARE(QApplication::focusWidget(), foco);
        // ScriptedDialogs records any box instead of showing it, so an empty record proves that no
        // look-up asked the user anything.
        QVERIFY2(dialogos.shown().isEmpty(), "a look-up by code shows no box");
    }

    // Values come back as text: SensoID 2 reads as "2". A Null column and a missing row both give
    // an empty string.
    void buscarCampo_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("valor");
        QTest::newRow("text") << qint64(30) << "Pessoa" << "Nome" << "Ana Cliente";
        QTest::newRow("number") << qint64(2) << "Natureza" << "SensoID" << "2";
        // Party 31 is inserted without a NomeFantasia, so the column is Null.
        QTest::newRow("Null") << qint64(31) << "Pessoa" << "NomeFantasia" << "";
        QTest::newRow("no row") << qint64(999) << "Pessoa" << "Nome" << "";
    }

    void buscarCampo()
    {
        QFETCH(qint64, id);
        QFETCH(QString, tabela);
        QFETCH(QString, coluna);
        QFETCH(QString, valor);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QCOMPARE(criarCadastros(db.db()), QString());
        // Adds nature 2 because criarCadastros seeds only natures 1 and 4, and the "number" row
        // reads row 2.
        QCOMPARE(inserirLinhas(db.db(), QStringLiteral("Natureza"),
                               {"NaturezaID", "Descricao", "Codigo", "SensoID", "InfluenciaEstoque", "UnidadeOperacionalID"},
                               {{2, "Outra", "5.949", 2, 0, 7}}),
                 QString());
        QCOMPARE(gfBuscarCampo(id, tabela, coluna), valor);
    }

    // gfBuscarCodigo writes the found code into the field as well as returning it, and a missing
    // id empties the field. gfBuscarDescricao takes the id from the list's tag: tag 4 gives nature
    // 4's description, and tag 0 gives empty text.
    void buscarCodigoEDescricao()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QCOMPARE(criarCadastros(db.db()), QString());
        QLineEdit campo;
        QCOMPARE(gfBuscarCodigo(&campo, 1, QStringLiteral("Produto")), QStringLiteral("M1"));
        QCOMPARE(campo.text(), QStringLiteral("M1"));
        QCOMPARE(gfBuscarCodigo(&campo, 999, QStringLiteral("Produto")), QString());
        QCOMPARE(campo.text(), QString());

        QComboBox lista;
        definirTagCampo(&lista, 4);
        QCOMPARE(gfBuscarDescricao(QStringLiteral("Natureza"), QStringLiteral("Descricao"),
                                   QStringLiteral("NaturezaID"), &lista),
                 QStringLiteral("Prestação de serviço"));
        definirTagCampo(&lista, 0);
        QCOMPARE(gfBuscarDescricao(QStringLiteral("Natureza"), QStringLiteral("Descricao"),
                                   QStringLiteral("NaturezaID"), &lista),
                 QString());
    }

    // District 2 (Moema) leads to city 2 with prefix "11", and district 3 (Gonzaga) leads to
    // Santos with a Null prefix. Both lead to state 1, SP.
    void preencherBairro_data()
    {
        QTest::addColumn<qint64>("bairro");
        QTest::addColumn<QString>("textoBairro");
        QTest::addColumn<qint64>("cidade");
        QTest::addColumn<QString>("textoCidade");
        QTest::addColumn<QString>("ddd");
        QTest::newRow("with a prefix") << qint64(2) << "Moema - São Paulo" << qint64(2) << "São Paulo" << "11";
        QTest::newRow("Null prefix") << qint64(3) << "Gonzaga - Santos" << qint64(1) << "Santos" << "";
    }

    // Starting from the district's tag, the call fills the district text as "district - city", the
    // city's text and tag, the state's UF and tag, and the DDD.
    void preencherBairro()
    {
        QFETCH(qint64, bairro);
        QFETCH(QString, textoBairro);
        QFETCH(qint64, cidade);
        QFETCH(QString, textoCidade);
        QFETCH(QString, ddd);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QCOMPARE(criarCadastros(db.db()), QString());

        QLineEdit txtBairro, txtCidade, txtEstado, txtDDD;
        // The field starts as "99" so the "Null prefix" row shows the DDD is overwritten with an
        // empty text rather than kept.
        txtDDD.setText(QStringLiteral("99"));
        definirTagCampo(&txtBairro, bairro);
        QVERIFY(gfPreencherBairro(&txtBairro, &txtCidade, &txtEstado, &txtDDD));
        QCOMPARE(txtBairro.text(), textoBairro);
        QCOMPARE(txtCidade.text(), textoCidade);
        QCOMPARE(tagCampoId(&txtCidade), cidade);
        QCOMPARE(txtEstado.text(), QStringLiteral("SP"));
        QCOMPARE(tagCampoId(&txtEstado), 1);
        QCOMPARE(txtDDD.text(), ddd);

        // The same from the district selected in a list.
        QComboBox cmbBairro;
        QVERIFY(gfMontarComboBairro(&cmbBairro, cidade));
        // Selects the district by finding its id among the list's item data.
        cmbBairro.setCurrentIndex(idsLista(cmbBairro).indexOf(bairro));
        QLineEdit outraCidade, outroEstado;
        // The list variant fills only the city and the state, taking the district from the list's
        // current entry.
        QVERIFY(gfPreencherBairroCombo(&cmbBairro, &outraCidade, &outroEstado));
        QCOMPARE(outraCidade.text(), textoCidade);
        QCOMPARE(tagCampoId(&outraCidade), cidade);
        QCOMPARE(outroEstado.text(), QStringLiteral("SP"));
    }

    // No district chosen: nothing is found and the fields stay as they were.
    void preencherBairroSemEscolha()
    {
        // The list is filled for city 2, but no entry is selected, so there is no district to
        // start from.
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QCOMPARE(criarCadastros(db.db()), QString());
        QComboBox cmbBairro;
        QVERIFY(gfMontarComboBairro(&cmbBairro, 2));
        QLineEdit txtCidade, txtEstado;
        txtCidade.setText(QStringLiteral("Campinas"));
        definirTagCampo(&txtCidade, 3);
        // Returns false, and the city keeps its earlier text "Campinas" and tag 3.
        QVERIFY(!gfPreencherBairroCombo(&cmbBairro, &txtCidade, &txtEstado));
        QCOMPARE(txtCidade.text(), QStringLiteral("Campinas"));
        QCOMPARE(tagCampoId(&txtCidade), 3);

        QLineEdit txtBairro;
        // txtBairro never had a tag set, so the look-up finds nothing and leaves its text empty.
        QVERIFY(!gfPreencherBairro(&txtBairro, &txtCidade, &txtEstado));
        QCOMPARE(txtBairro.text(), QString());
    }
};

// Creates the application object that the widgets need and runs every private slot in turn, with
// init before each one.
QTEST_MAIN(TestLookupCodes)
#include "tst_lookups_code.moc"
