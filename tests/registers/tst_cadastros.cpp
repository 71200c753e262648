// Every register on the pattern, as one table of cases run through the same
// steps: fixture rows, a description and the further fields typed or chosen,
// Gravar answered Yes; then either the row as stored or the message that
// stopped the save.
#include "RegistersFixture.h"
#include "support/SchemaFixture.h"

#include "common/messages/StatusMessage.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/ui/MaskedFields.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/catalog/Catalogo.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::cadastros;
using namespace tarvelune::test;

namespace {

using Entradas = QList<QPair<QString, QVariant>>;

// Runs each generic register window the way a user would: open a frmCadastro by name, type the
// description, fill further controls through aplicar, queue a Yes for the confirmation and click
// Gravar. A case then expects one of two outcomes. Either a status message appears, with no
// confirmation asked and no row added, or exactly one new row appears whose listed columns match
// through mesmoValor. kDuplicado and the three message helpers give the exact texts the windows
// show. tabelaDa reads the table, the key and the description column from the catalog so the
// stored row can be found.
const QString kDuplicado = QStringLiteral("Registro já existe no banco de dados central.");

// Each helper fills one message pattern with a field caption; for example, informado("Simbologia")
// gives: O campo "Simbologia" precisa ser informado. The captions must match the windows exactly,
// because status texts are compared for equality.
QString informado(const QString& legenda)
{
    return QStringLiteral("O campo \"%1\" precisa ser informado.").arg(legenda);
}
// This is the message for a field that must hold a number, such as an ISS rate typed as "dois".
QString numerico(const QString& legenda)
{
    return QStringLiteral("O campo \"%1\" precisa ser numérico.").arg(legenda);
}
// This is the message for a combo left without a choice. aBeginnerIsOfferedTheMastersWindow also
// expects it as a dialog text.
QString escolhido(const QString& legenda)
{
    return QStringLiteral("O campo \"%1\" precisa ser escolhido na lista.").arg(legenda);
}

// Types, ticks or chooses a value in the control named `nome`.
bool aplicar(QWidget* janela, const QString& nome, const QVariant& valor)
{
    // findChild searches the whole widget tree of the window by object name, so names such as
    // "cmbUnidade(1)" are looked up exactly as written. A missing control makes the caller's
    // QVERIFY fail.
    QObject* controle = janela->findChild<QObject*>(nome);
    if (!controle) {
        qWarning("no control %s", qPrintable(nome));
        return false;
    }
    // Radio buttons and check boxes take the value as a bool.
    if (auto* opcao = qobject_cast<QRadioButton*>(controle)) {
        opcao->setChecked(valor.toBool());
    } else if (auto* marcador = qobject_cast<QCheckBox*>(controle)) {
        marcador->setChecked(valor.toBool());
    } else if (auto* lista = qobject_cast<QComboBox*>(controle)) {
        // An editable combo is first emptied through digitar. escolherNaLista then has to find the
        // item, and a value the list does not offer fails with a warning.
        if (lista->isEditable())
            digitar(lista, QString());
        if (!escolherNaLista(lista, valor.toString())) {
            qWarning("%s does not offer %s", qPrintable(nome), qPrintable(valor.toString()));
            return false;
        }
    } else if (auto* texto = qobject_cast<QLineEdit*>(controle)) {
        // Selecting everything before insert makes the value replace the whole contents, as typing
        // over a selection would.
        texto->setFocus();
        texto->selectAll();
        texto->insert(valor.toString());
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(controle)) {
        memo->setPlainText(valor.toString());
    } else {
        qWarning("cannot fill %s", qPrintable(nome));
        return false;
    }
    return true;
}

// An expected null requires a NULL column, which is how rows check optional fields left empty,
// such as Iata, Simbolo or NaturezaID. Numbers are compared as doubles after adding 1 to both
// sides, because qFuzzyCompare cannot compare against 0; for example, DadosIVAICMS 0 compares 1
// with 1. Any other type is compared as text, so a code like "0639" must be expected as a string.
bool mesmoValor(const QVariant& gravado, const QVariant& esperado)
{
    if (esperado.isNull())
        return gravado.isNull();
    switch (esperado.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return qFuzzyCompare(1 + gfNuloNumero(gravado), 1 + esperado.toDouble());
    case QMetaType::QDate:
        return gfNuloData(gravado) == esperado.toDate();
    default:
        return gfNuloTexto(gravado) == esperado.toString();
    }
}

// Holds the three catalog facts the test needs: the table to count, the key used to order by
// newest, and the description column used for the lookup.
struct Tabela {
    QString nome;
    QString chave;
    QString colunaDescricao;
};

// Reads the catalog entry registered under the window's name.
Tabela tabelaDa(const QString& janela)
{
    const DescricaoCadastro* d = descricaoCadastro(janela);
    return {d->tabela, d->chave, d->colunaDescricao};
}

} // namespace

class TestCadastros : public QObject {
    Q_OBJECT

private slots:
    // Resets the register session before each row; some slots then set it again with arguments to
    // prepararSessaoCadastros.
    void init() { prepararSessaoCadastros(); }

    void aRegisterSavesItsFieldsOrStopsAtTheFirstFailure_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QStringList>("preparo");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<Entradas>("entradas");
        QTest::addColumn<QString>("mensagem");
        // mensagem is empty for a case that must save, and esperado then lists only the columns
        // worth checking. For a refusal, esperado is empty.
        QTest::addColumn<QVariantMap>("esperado");

        // The continents come with the database: this only checks the one used.
        const QString continente = "UPDATE Continente SET Descricao = 'América do Sul' WHERE ContinenteID = 1";
        // Brasil (1) and its federative units, São Paulo (25) and Minas Gerais
        // (13) among them, come with the database as well.
        const QString argentina = "INSERT INTO Pais (PaisID, Descricao, Codigo, ContinenteID, UnidadeOperacionalID) "
                                  "VALUES (2, 'Argentina', '0639', 1, 7)";
        // The set-up rows are plain SQL, listed per case in preparo and run in that order. A case
        // names the parents its row depends on; for example, centro needs campinas, which needs
        // state 25, which comes with the database.
        const QString campinas = "INSERT INTO Cidade (CidadeID, Descricao, PrefixoDDD, EstadoID, UnidadeOperacionalID) "
                                 "VALUES (1, 'Campinas', '19', 25, 7)";
        const QString centro = "INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) "
                               "VALUES (1, 'Centro', 1, 7)";
        const QString servico = "INSERT INTO Servico (ServicoID, Codigo, Descricao, UnidadeOperacionalID, CentroCustoID) "
                                "VALUES (1, 'S1', 'Instalação', 7, 1)";
        const QString metro = "INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) "
                              "VALUES (1, 'Metro', 'm', 7)";
        const QString hora = "INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) "
                             "VALUES (2, 'Hora', 'h', 7)";

        // salva adds a row with an empty message, and recusa adds one with an empty map, so the
        // test body tells the two kinds apart by mensagem alone.
        auto salva = [](const char* nome, const QString& janela, const QStringList& preparo, const QString& descricao,
                        const Entradas& entradas, const QVariantMap& esperado) {
            QTest::newRow(nome) << janela << preparo << descricao << entradas << QString() << esperado;
        };
        auto recusa = [](const char* nome, const QString& janela, const QStringList& preparo, const QString& descricao,
                         const Entradas& entradas, const QString& mensagem) {
            QTest::newRow(nome) << janela << preparo << descricao << entradas << mensagem << QVariantMap();
        };

        // Units of measure: the symbol is required and takes ten characters.
        salva("unime", "frmunime", {}, "Quilograma", {{"txtSimbolo", "kg"}},
              {{"Simbologia", "kg"}, {"UnidadeOperacionalID", 7}});
        // The typed symbol has 13 characters, and the stored one keeps the first 10, "cx12345678".
        salva("unime symbol cut at 10", "frmunime", {}, "Caixa", {{"txtSimbolo", "cx12345678901"}},
              {{"Simbologia", "cx12345678"}});
        recusa("unime without symbol", "frmunime", {}, "Quilograma", {}, informado("Simbologia"));
        // Duplicates are found regardless of case: METRO against the Metro row, and later geral,
        // brasil, CAMPINAS, casado and DIVERSOS against existing rows.
        recusa("unime duplicate", "frmunime", {metro}, "METRO", {{"txtSimbolo", "m"}}, kDuplicado);

        salva("gprod", "frmgprod", {}, "Ferramentas", {}, {{"UnidadeOperacionalID", 7}});
        recusa("gprod duplicate of the fixed row", "frmgprod", {}, "geral", {}, kDuplicado);

        // Sub-groups need their group; the description is unique across groups.
        salva("SGrPr", "frmSGrPr", {}, "Chaves", {{"cmbGrupo", "Geral"}}, {{"GrupoProdutoID", 1}});
        recusa("SGrPr without group", "frmSGrPr", {}, "Chaves", {}, escolhido("Grupo"));
        // A description of 51 characters, one more than the 50 allowed, gets the length message.
        // Rotei, further down, allows 100.
        recusa("SGrPr 51 characters", "frmSGrPr", {}, QString(51, u'a'), {{"cmbGrupo", "Geral"}},
               "O campo Descrição deve conter até 50 caracteres.");

        // Decimals are typed with a comma, so "2,5" is stored as 2.5. AtiEx types "1.234,5" and
        // expects 1234.5, so the dot is taken as a thousands separator.
        salva("GServ", "frmGServ", {}, "Manutenção", {{"txtCodigoPrefeitura", "07.02"}, {"txtAliquotaISS", "2,5"}},
              {{"CodigoPrefeitura", "07.02"}, {"AliquotaISS", 2.5}});
        recusa("GServ rate not a number", "frmGServ", {}, "Manutenção",
               {{"txtCodigoPrefeitura", "07.02"}, {"txtAliquotaISS", "dois"}}, numerico("Alíquota ISS%"));
        recusa("GServ without code", "frmGServ", {}, "Manutenção", {{"txtAliquotaISS", "2"}},
               informado("Código do Serviço na Prefeitura"));

        salva("SGrSe", "frmSGrSe", {}, "Elétrica", {{"cmbGrupo", "Geral"}}, {{"GrupoServicoID", 1}});
        recusa("SGrSe without group", "frmSGrSe", {}, "Elétrica", {}, escolhido("Grupo"));

        salva("pais", "frmpais", {continente}, "Argentina", {{"cmbContinente", "América do Sul"}, {"txtCodigo", "0639"}},
              {{"ContinenteID", 1}, {"Codigo", "0639"}});
        recusa("pais Brasil comes with the database", "frmpais", {continente}, "brasil",
               {{"cmbContinente", "América do Sul"}, {"txtCodigo", "1058"}}, kDuplicado);
        recusa("pais code not a number", "frmpais", {continente}, "Argentina",
               {{"cmbContinente", "América do Sul"}, {"txtCodigo", "AR"}}, numerico("Código do País"));
        recusa("pais without continent", "frmpais", {continente}, "Argentina", {{"txtCodigo", "0639"}},
               escolhido("Continente"));

        // States: the name or the UF repeated in the same country is a duplicate.
        salva("estad", "frmestad", {continente, argentina}, "Córdoba",
              {{"cmbPais", "Argentina"}, {"txtUF", "CB"}, {"txtICMSVenda", "12"}, {"txtICMSRevenda", "7,5"}},
              {{"PaisID", 2}, {"UF", "CB"}, {"PercentualICMS", 12}, {"PercentualICMSRevenda", 7.5}});
        // Paraná is not inserted by preparo, yet it is refused, so it must come with the database.
        recusa("estad Paraná comes with the database", "frmestad", {continente}, "Paraná",
               {{"cmbPais", "Brasil"}, {"txtUF", "PR"}, {"txtICMSVenda", "12"}, {"txtICMSRevenda", "7"}}, kDuplicado);
        // "sp" in lower case is a duplicate of SP within Brasil, while the row after it saves the
        // same UF under Argentina.
        recusa("estad same UF", "frmestad", {continente}, "Sampa",
               {{"cmbPais", "Brasil"}, {"txtUF", "sp"}, {"txtICMSVenda", "12"}, {"txtICMSRevenda", "7"}}, kDuplicado);
        recusa("estad same name", "frmestad", {continente}, "são paulo",
               {{"cmbPais", "Brasil"}, {"txtUF", "XX"}, {"txtICMSVenda", "12"}, {"txtICMSRevenda", "7"}}, kDuplicado);
        salva("estad same UF in another country", "frmestad", {continente, argentina}, "San Pablo",
              {{"cmbPais", "Argentina"}, {"txtUF", "SP"}, {"txtICMSVenda", "0"}, {"txtICMSRevenda", "0"}},
              {{"PaisID", 2}, {"UF", "SP"}});
        recusa("estad without rate", "frmestad", {continente, argentina}, "Córdoba",
               {{"cmbPais", "Argentina"}, {"txtUF", "CB"}, {"txtICMSRevenda", "7"}}, informado("% ICMS Venda"));

        // Cities: the description is unique within a state; IATA is optional.
        salva("cidad", "frmcidad", {continente}, "Sorocaba",
              {{"cmbEstado", "São Paulo"}, {"txtPrefixo", "15"}},
              {{"EstadoID", 25}, {"PrefixoDDD", "15"}, {"Iata", QVariant()}});
        // The row above expects Iata to be NULL when the box is left empty; this row stores the
        // code that was typed.
        salva("cidad with IATA", "frmcidad", {continente}, "Campinas",
              {{"cmbEstado", "São Paulo"}, {"txtPrefixo", "19"}, {"txtIata", "VCP"}}, {{"Iata", "VCP"}});
        // City names must be unique per state: CAMPINAS under São Paulo collides with the Campinas
        // row, while the same name under Minas Gerais saves.
        recusa("cidad same state", "frmcidad", {continente, campinas}, "CAMPINAS",
               {{"cmbEstado", "São Paulo"}, {"txtPrefixo", "19"}}, kDuplicado);
        salva("cidad other state", "frmcidad", {continente, campinas}, "Campinas",
              {{"cmbEstado", "Minas Gerais"}, {"txtPrefixo", "31"}}, {{"EstadoID", 13}});
        recusa("cidad prefix not a number", "frmcidad", {continente}, "Sorocaba",
               {{"cmbEstado", "São Paulo"}, {"txtPrefixo", "quinze"}}, numerico("Código DDD"));

        salva("bairr", "frmbairr", {continente, campinas}, "Cambuí", {{"cmbCidade", "Campinas"}},
              {{"CidadeID", 1}});
        recusa("bairr same city", "frmbairr", {continente, campinas, centro}, "centro",
               {{"cmbCidade", "Campinas"}}, kDuplicado);
        recusa("bairr without city", "frmbairr", {}, "Cambuí", {}, escolhido("Cidade"));

        salva("ativi", "frmativi", {}, "Comércio Varejista", {}, {{"UnidadeOperacionalID", 7}});
        recusa("ativi duplicate of the fixed row", "frmativi", {}, "DIVERSOS", {}, kDuplicado);

        // Activities carry a service, two units and two values; no unit column.
        const Entradas atividade{{"cmbCFOP", "Instalação"}, {"cmbUnidade(1)", "Hora"}, {"txtValorCompra", "1.234,5"},
                                 {"cmbUnidade(2)", "Metro"}, {"txtValorVenda", "20"}};
        // The expected values show that cmbUnidade(1) stores the purchase unit (Hora, 2) and
        // cmbUnidade(2) the sale unit (Metro, 1). The refusals use mid(0, 4) to drop the sale
        // value, the last entry, and mid(1) to drop the first combo.
        salva("AtiEx", "frmAtiEx", {servico, metro, hora}, "Instalação de rede", atividade,
              {{"ServicoID", 1}, {"UnidadeMedidaCompraID", 2}, {"UnidadeMedidaVendaID", 1}, {"ValorCompra", 1234.5},
               {"ValorVenda", 20}, {"NaturezaID", QVariant()}});
        recusa("AtiEx without sale value", "frmAtiEx", {servico, metro, hora}, "Instalação de rede",
               atividade.mid(0, 4), informado("Valor Unitário"));
        recusa("AtiEx without service", "frmAtiEx", {servico, metro, hora}, "Instalação de rede", atividade.mid(1),
               escolhido("Serviço"));

        // EstCi, Funco and GraIn check no extra column; they only require one new row that can be
        // found by its description.
        salva("EstCi", "frmEstCi", {}, "Viúvo", {}, {});
        recusa("EstCi duplicate of the fixed row", "frmEstCi", {}, "casado", {}, kDuplicado);
        salva("Funco", "frmFunco", {}, "Vendedor", {}, {});
        salva("GraIn", "frmGraIn", {}, "Médio Completo", {}, {});
        salva("MotAc", "frmMotAc", {}, "Quebra", {}, {{"UnidadeOperacionalID", 7}});

        // A ticked box is stored as 1 in DadosIVAICMS, and an unticked one, as in the next row, as
        // 0.
        salva("HistObs", "frmHistObs", {}, "Garantia", {{"txtHistorico", "Garantia de 90 dias."}, {"chkIVAICMS", true}},
              {{"Observacao", "Garantia de 90 dias."}, {"DadosIVAICMS", 1}});
        salva("HistObs unticked", "frmHistObs", {}, "Garantia", {{"txtHistorico", "Texto"}}, {{"DadosIVAICMS", 0}});
        recusa("HistObs without text", "frmHistObs", {}, "Garantia", {}, informado("Histórico"));

        // Fiscal classifications: the description or the code repeated is a duplicate.
        const QString ncm = "INSERT INTO ClassificacaoFiscal (ClassificacaoFiscalID, Codigo, Descricao, "
                            "UnidadeOperacionalID) VALUES (1, '8215.99.10', 'Talheres', 7)";
        salva("Class", "frmClass", {ncm}, "Panelas", {{"txtCodigo", "7323.93.00"}}, {{"Codigo", "7323.93.00"}});
        recusa("Class same code", "frmClass", {ncm}, "Panelas", {{"txtCodigo", "8215.99.10"}}, kDuplicado);
        recusa("Class without code", "frmClass", {}, "Panelas", {}, informado("Código de Classificação"));
        // A code containing a letter gets its own message, which differs from the one for a
        // missing code.
        recusa("Class code with letters", "frmClass", {}, "Panelas", {{"txtCodigo", "7323.9A.00"}},
               QStringLiteral("O campo \"Código de Classificação\" deve conter somente números."));

        // The chart of accounts: the direction chooses the groups offered.
        salva("GrCon", "frmGrCon", {}, "Investimentos", {{"txtCodigo", "4"}, {"optSenso(1)", true}},
              {{"Numero", "4"}, {"SensoID", 2}});
        // If the direction options are left untouched, the group is stored with SensoID 1; ticking
        // optSenso(1) stores 2.
        salva("GrCon revenue by default", "frmGrCon", {}, "Outras Receitas", {{"txtCodigo", "5"}}, {{"SensoID", 1}});
        // optSenso(1) comes before cmbGrupo in the entries because the group list changes with the
        // direction, as changingTheDirectionEmptiesTheGroupChoice shows.
        salva("SGrCo", "frmSGrCo", {}, "Despesas Bancárias", {{"optSenso(1)", true}, {"cmbGrupo", "Despesas"}, {"txtCodigo", "2.13"}},
              {{"GrupoContaID", 2}, {"SensoID", 2}, {"Numero", "2.13"}});
        recusa("SGrCo without code", "frmSGrCo", {}, "Despesas Bancárias",
               {{"optSenso(1)", true}, {"cmbGrupo", "Despesas"}}, informado("Código"));
        salva("PlCon", "frmPlCon", {}, "Tarifas Bancárias",
              {{"optSenso(1)", true}, {"cmbSub", "Despesas Financeiras"}, {"txtCodigo", "2.12.0009"}},
              {{"SubGrupoContaID", 11}, {"SensoPlanoID", 2}, {"Numero", "2.12.0009"}});
        recusa("PlCon duplicate", "frmPlCon", {}, "energia elétrica",
               {{"optSenso(1)", true}, {"cmbSub", "Despesas Públicas"}, {"txtCodigo", "2.03.0009"}}, kDuplicado);

        // Cash accounts belong to the company's party and the unit.
        salva("Caixa", "frmCaixa", {}, "Caixa Loja", {{"txtDataSaldo", "01/03/2024"}, {"txtValorSaldo", "150,75"}},
              {{"DataInicial", QDate(2024, 3, 1)}, {"SaldoInicial", 150.75}, {"PessoaID", 7}, {"UnidadeOperacionalID", 7}});
        // 31/02/2024 fills the date field but is not a real date, so it gets the invalid message
        // rather than the missing one. The saving row above expects PessoaID 7 and unit 7 even
        // though neither was typed.
        recusa("Caixa invalid date", "frmCaixa", {}, "Caixa Loja", {{"txtDataSaldo", "31/02/2024"}, {"txtValorSaldo", "1"}},
               "O campo \"Data do Saldo Inicial\" está inválido.");
        recusa("Caixa without date", "frmCaixa", {}, "Caixa Loja", {{"txtValorSaldo", "1"}},
               informado("Data do Saldo Inicial"));

        // The euro sign checks that a symbol outside ASCII survives the save and the read-back.
        salva("tmoed", "frmtmoed", {}, "Euro", {{"txtSimbolo", "€"}, {"txtObservacao", "Zona do euro"}},
              {{"Simbolo", "€"}, {"Observacao", "Zona do euro"}, {"UnidadeOperacionalID", 7}});
        // Optional text fields left empty are stored as NULL.
        salva("tmoed optional fields empty", "frmtmoed", {}, "Peso", {}, {{"Simbolo", QVariant()}, {"Observacao", QVariant()}});
        recusa("tmoed duplicate", "frmtmoed", {}, "dólar americano", {}, kDuplicado);

        // A route saved without an observation stores "." rather than NULL, unlike tmoed.
        salva("Rotei", "frmRotei", {}, "Zona Norte", {}, {{"Observacao", "."}, {"UnidadeOperacionalID", 7}});
        salva("Rotei with observation", "frmRotei", {}, "Zona Sul", {{"txtObservacao", "Terças"}},
              {{"Observacao", "Terças"}});
        recusa("Rotei 101 characters", "frmRotei", {}, QString(101, u'r'), {},
               "O campo Descrição deve conter até 100 caracteres.");
    }

    void aRegisterSavesItsFieldsOrStopsAtTheFirstFailure()
    {
        QFETCH(QString, janela);
        QFETCH(QStringList, preparo);
        QFETCH(QString, descricao);
        QFETCH(Entradas, entradas);
        QFETCH(QString, mensagem);
        QFETCH(QVariantMap, esperado);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // The set-up SQL runs before the window opens, so the lists the window fills already hold
        // the parent rows.
        for (const QString& comando : preparo)
            QVERIFY(executar(comando));
        const Tabela tabela = tabelaDa(janela);
        const int antes = contar(tabela.nome);

        // ScriptedDialogs records the text of each dialog shown while it exists, and these texts
        // are compared through texts(). It is created before the window opens.
        ScriptedDialogs dialogs;
        auto* form = abrirJanelaComo<frmCadastro>(janela);
        QVERIFY(form);
        digitar(form->cmbDescricao, descricao);
        for (const auto& [controle, valor] : entradas)
            QVERIFY(aplicar(form, controle, valor));
        // One Yes is queued for the confirmation. A refused case never asks for confirmation, so
        // its answer is left unused.
        dialogs.queueAnswer(DialogAnswer::Yes);
        form->btnGravar->click();

        if (!mensagem.isEmpty()) {
            // A refusal is shown on the status line, and its text is compared after trimming.
            QCOMPARE(currentStatusText().trimmed(), mensagem);
            QVERIFY(!dialogs.texts().contains("Confirma a gravação ?"));
            QCOMPARE(contar(tabela.nome), antes);
            fecharJanela(form);
            return;
        }
        QCOMPARE(dialogs.texts(), QStringList{"Confirma a gravação ?"});
        QCOMPARE(contar(tabela.nome), antes + 1);
        // The newest row of that description (a fixture row may share it).
        Rows rows = db.db().query(SqlStatement(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3 DESC")
                                                   .arg(tabela.nome, tabela.colunaDescricao, tabela.chave),
                                               {descricao.trimmed()}));
        QVERIFY2(rows.next(), "the saved row is not found by its description");
        // Only the columns listed in esperado are checked, and a failure message shows the stored
        // value beside the expected one.
        for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
            QVERIFY2(mesmoValor(rows.value(it.key()), it.value()),
                     qPrintable(QStringLiteral("%1: %2 stored, %3 expected")
                                    .arg(it.key(), rows.value(it.key()).toString(), it.value().toString())));
        fecharJanela(form);
    }

    // A new database needs nothing more: a country, one of its states, a city
    // and a district are registered one after the other through the windows,
    // and a city of Brasil goes straight under the federative unit that came
    // with the database.
    void aNewDatabaseTakesAPlaceThroughTheWindows()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        struct Passo {
            const char* janela;
            const char* descricao;
            Entradas entradas;
        };
        // The steps must run in this order because each window's list has to offer what the step
        // before it saved: the country for the state, the state for the city, the city for the
        // district.
        const Passo passos[] = {
            {"frmpais", "Argentina", {{"cmbContinente", "América do Sul"}, {"txtCodigo", "0639"}}},
            {"frmestad", "Buenos Aires",
             {{"cmbPais", "Argentina"}, {"txtUF", "BA"}, {"txtICMSVenda", "0"}, {"txtICMSRevenda", "0"}}},
            {"frmcidad", "La Plata", {{"cmbEstado", "Buenos Aires"}, {"txtPrefixo", "221"}}},
            {"frmbairr", "Tolosa", {{"cmbCidade", "La Plata"}}},
            {"frmcidad", "Curitiba", {{"cmbEstado", "Paraná"}, {"txtPrefixo", "41"}}},
            {"frmbairr", "Batel", {{"cmbCidade", "Curitiba"}}},
        };
        for (const Passo& passo : passos) {
            ScriptedDialogs dialogs;
            auto* form = abrirJanelaComo<frmCadastro>(passo.janela);
            QVERIFY(form);
            digitar(form->cmbDescricao, passo.descricao);
            for (const auto& [controle, valor] : passo.entradas)
                QVERIFY2(aplicar(form, controle, valor), qPrintable(controle));
            dialogs.queueAnswer(DialogAnswer::Yes);
            form->btnGravar->click();
            // A refused step asks for no confirmation, so this comparison fails and reports the
            // description of that step.
            QVERIFY2(dialogs.texts() == QStringList{"Confirma a gravação ?"}, passo.descricao);
            fecharJanela(form);
        }
        auto lido = [&](const char* texto, const QVariant& chave) {
            return db.db().scalar(SqlStatement(QString::fromUtf8(texto), {chave}));
        };
        const qint64 argentina = idPor("Pais", "PaisID", "Descricao", "Argentina");
        const qint64 buenosAires = idPor("Estado", "EstadoID", "Nome", "Buenos Aires");
        const qint64 laPlata = idPor("Cidade", "CidadeID", "Descricao", "La Plata");
        QVERIFY(argentina && buenosAires && laPlata);
        QCOMPARE(lido("SELECT Codigo FROM Pais WHERE PaisID = ?", argentina).toString(), QStringLiteral("0639"));
        QCOMPARE(lido("SELECT PaisID FROM Estado WHERE EstadoID = ?", buenosAires).toLongLong(), argentina);
        QCOMPARE(lido("SELECT EstadoID FROM Cidade WHERE CidadeID = ?", laPlata).toLongLong(), buenosAires);
        QCOMPARE(lido("SELECT CidadeID FROM Bairro WHERE Descricao = ?", "Tolosa").toLongLong(), laPlata);

        const qint64 curitiba = idPor("Cidade", "CidadeID", "Descricao", "Curitiba");
        // Curitiba was saved under Paraná, a state that came with the database, and that state's
        // country code 1058 ties it to Brasil.
        QCOMPARE(lido("SELECT b.Codigo FROM Estado a, Pais b WHERE a.PaisID = b.PaisID AND a.EstadoID = "
                      "(SELECT EstadoID FROM Cidade WHERE CidadeID = ?)",
                      curitiba)
                     .toString(),
                 QStringLiteral("1058"));
        QCOMPARE(lido("SELECT CidadeID FROM Bairro WHERE Descricao = ?", "Batel").toLongLong(), curitiba);

        // What the country and state windows show of the rows the database came with.
        for (const auto& [janela, escolha] : {std::pair{"frmpais", "Brasil"}, std::pair{"frmestad", "São Paulo"}}) {
            auto* form = abrirJanelaComo<frmCadastro>(janela);
            QVERIFY(form);
            QVERIFY(escolherNaLista(form->cmbDescricao, QString::fromUtf8(escolha)));
            salvarImagemJanela(form, QString::fromLatin1(janela));
            fecharJanela(form);
        }
    }

    void aStoredRecordLoadsEveryFieldBack()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // The rates are set to 18 and 12.5 so the fields can be checked in their two-decimal comma
        // form, "18,00" and "12,50".
        QVERIFY(executar("UPDATE Estado SET PercentualICMS = 18, PercentualICMSRevenda = 12.5 WHERE UF = 'SP'"));
        const int estados = contar("Estado");
        ScriptedDialogs dialogs;
        auto* form = abrirJanelaComo<frmCadastro>("frmestad");
        QVERIFY(form);
        QVERIFY(escolherNaLista(form->cmbDescricao, "São Paulo"));
        // Choosing a state from the list loads the record, so registroAtual must equal the id of
        // the SP state.
        QCOMPARE(form->registroAtual(), idPor("Estado", "EstadoID", "UF", "SP"));
        QCOMPARE(form->findChild<QComboBox*>("cmbPais")->currentText(), QStringLiteral("Brasil"));
        QCOMPARE(form->findChild<QLineEdit*>("txtUF")->text(), QStringLiteral("SP"));
        QCOMPARE(form->findChild<QLineEdit*>("txtICMSVenda")->text(), QStringLiteral("18,00"));
        QCOMPARE(form->findChild<QLineEdit*>("txtICMSRevenda")->text(), QStringLiteral("12,50"));

        // Saved unchanged: the record is its own, not a duplicate.
        dialogs.queueAnswer(DialogAnswer::Yes);
        form->btnGravar->click();
        QCOMPARE(dialogs.texts(), QStringList{"Confirma a gravação ?"});
        QCOMPARE(contar("Estado"), estados);
        fecharJanela(form);
    }

    void speciesAreKeptWithoutThePermissionCheck()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // The session is set again with prepararSessaoCadastros(2, 2), and the species window must
        // still save.
        prepararSessaoCadastros(2, 2);
        ScriptedDialogs dialogs;
        auto* form = abrirJanelaComo<frmCadastro>("frmEspecie");
        QVERIFY(form);
        digitar(form->cmbDescricao, "Caixa");
        dialogs.queueAnswer(DialogAnswer::Yes);
        form->btnGravar->click();
        QCOMPARE(dialogs.texts(), QStringList{"Confirma a gravação ?"});
        // The first species saved takes key 1.
        QCOMPARE(idPor("Especie", "EspecieID", "Descricao", "Caixa"), qint64(1));
        fecharJanela(form);
    }

    void cashAccountsOfAnotherUnitAreNotListed()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // A cash account of unit -2 is inserted directly, and only the existing "Caixa" of the
        // current unit may be listed.
        QVERIFY(executar("INSERT INTO ContaCaixa (ContaCaixaID, PessoaID, Descricao, UnidadeOperacionalID) "
                         "VALUES (2, 7, 'Caixa Filial', -2)"));
        ScriptedDialogs dialogs;
        auto* form = abrirJanelaComo<frmCadastro>("frmCaixa");
        QVERIFY(form);
        // The items are read while the popup is shown, and the popup is hidden afterwards.
        form->cmbDescricao->showPopup();
        QStringList textos;
        for (int i = 0; i < form->cmbDescricao->count(); ++i)
            textos.append(form->cmbDescricao->itemText(i));
        form->cmbDescricao->hidePopup();
        QCOMPARE(textos, QStringList{"Caixa"});
        fecharJanela(form);
    }

    void aBeginnerIsOfferedTheMastersWindow_data()
    {
        QTest::addColumn<bool>("aceita");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void aBeginnerIsOfferedTheMastersWindow()
    {
        QFETCH(bool, aceita);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // In the session set by prepararSessaoCadastros(1), a missing group is answered with a
        // dialog message followed by an offer to open the Grupo window.
        prepararSessaoCadastros(1);
        ScriptedDialogs dialogs;
        auto* form = abrirJanelaComo<frmCadastro>("frmSGrPr");
        QVERIFY(form);
        digitar(form->cmbDescricao, "Chaves");
        // The reply to that offer decides whether a visible frmgprod window exists afterwards.
        dialogs.queueAnswer(aceita ? DialogAnswer::Yes : DialogAnswer::No);
        form->btnGravar->click();
        QCOMPARE(dialogs.texts(), QStringList({"O campo \"Grupo\" precisa ser escolhido na lista.",
                                               "Deseja acessar a Tela de Grupo agora?"}));
        QWidget* mestre = nullptr;
        // The master window is looked up among the visible top-level widgets by its object name.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmgprod") && w->isVisible())
                mestre = w;
        QCOMPARE(mestre != nullptr, aceita);
        // Whatever the reply, the sub-group is not saved.
        QCOMPARE(contar("SubGrupoProduto"), 0);
        fecharJanela(mestre);
        fecharJanela(form);
    }

    void changingTheDirectionEmptiesTheGroupChoice()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        auto* form = abrirJanelaComo<frmCadastro>("frmSGrCo");
        QVERIFY(form);
        auto* grupo = form->findChild<QComboBox*>("cmbGrupo");
        // Before the direction changes, the list offers Receitas but not Despesas.
        QVERIFY(escolherNaLista(grupo, "Receitas"));
        QVERIFY(!escolherNaLista(grupo, "Despesas"));
        // Ticking the other direction empties the list and its choice, after which Despesas is
        // offered.
        form->findChild<QRadioButton*>("optSenso(1)")->setChecked(true);
        QCOMPARE(grupo->count(), 0);
        QCOMPARE(grupo->currentIndex(), -1);
        QVERIFY(escolherNaLista(grupo, "Despesas"));
        fecharJanela(form);
    }
};

// QTEST_MAIN supplies main for these widget tests. The moc output is included after it because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestCadastros)
#include "tst_cadastros.moc"
