// The layout exchange file: an export read back gives the same rows; an
// import replaces only the current unit's rows of the file's note type, in
// one transaction; a damaged or foreign file changes nothing.
#include "NotasFixture.h"
#include "registers/RegistersFixture.h"
#include "support/SchemaFixture.h"
#include "support/ContextoTeste.h"

#include "common/sql/Statements.h"
#include "notes/layout/LayoutNota.h"
#include "notes/layout/TrocaLayout.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::notas;
using namespace tarvelune::test;

namespace {

// Writes the bytes to pasta/nome and returns the path. It returns an empty string when the file
// cannot be opened for writing.
QString escrever(const QString& pasta, const QString& nome, const QByteArray& conteudo)
{
    const QString caminho = pasta + QLatin1Char('/') + nome;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        return {};
    arquivo.write(conteudo);
    return caminho;
}

// A sound products layout of six fields.
Layout layoutDeExemplo()
{
    // Field numbers 1 to 6 drive each row's numbers; field 2, for example, gets 1000 + 250 × 2 =
    // 1500. Only field 3 is bold, as the three-field test checks at index 2, and only field 6 has
    // the last flag false.
    Layout linhas;
    for (int campo = 1; campo <= 6; ++campo)
        linhas.append(LinhaLayout{campo, QStringLiteral("Campo %1").arg(campo), campo, 1000 + 250 * campo, 500, 8,
                                  campo == 3, campo != 6, QStringLiteral("Arial Narrow")});
    return linhas;
}

// That layout exported, with one change applied to the JSON.
QByteArray alterado(const std::function<void(QJsonObject&)>& mudar)
{
    // Exports the sample layout, parses it back, lets mudar change it and serializes it again.
    // Each broken file therefore differs from a sound export in exactly one place.
    QJsonObject raiz = QJsonDocument::fromJson(exportarLayout(kNotaProdutos, layoutDeExemplo())).object();
    mudar(raiz);
    return QJsonDocument(raiz).toJson();
}

void mudarLinha(QJsonObject& raiz, int indice, const char* chave, const QJsonValue& valor)
{
    // QJsonArray and QJsonObject are value types, so the row is copied out, changed, and stored
    // back at each level. A change to the copy alone would never reach raiz.
    QJsonArray linhas = raiz["linhas"].toArray();
    QJsonObject linha = linhas[indice].toObject();
    linha[QLatin1String(chave)] = valor;
    linhas[indice] = linha;
    raiz["linhas"] = linhas;
}

} // namespace

class TestTrocaLayout : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function, so each test starts from a fresh session.
    void init() { prepararSessaoCadastros(); }

    void exportarEImportarDaOMesmoLayout()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(criarUnidadeB());
        // Unit 7's products layout made different from B's in every column.
        QVERIFY(executar("UPDATE CoordenadaNota SET Linha = Linha + 333, Coluna = Coluna + 77, TamanhoFonte = 9, "
                         "Negrito = 1, NomeFonte = 'Courier New' WHERE UnidadeOperacionalID = 7 AND TipoNotaID = 1 "
                         "AND CampoNotaID < 40"));
        // Together with the previous update, every stored column of unit 7's products layout now
        // differs from B's. A round trip that dropped any one column would therefore fail the
        // comparison below.
        QVERIFY(executar("UPDATE CoordenadaNota SET Imprimir = 0, Ordem = 99 WHERE UnidadeOperacionalID = 7 "
                         "AND TipoNotaID = 1 AND CampoNotaID = 5"));
        const QString arquivo = db.folder() + "/layout.json";
        // An empty string means the export succeeded; otherwise it holds the error text.
        QCOMPARE(gravarArquivoLayout(bancoAtual(), arquivo, 7, kNotaProdutos), QString());

        QFile lido(arquivo);
        QVERIFY(lido.open(QIODevice::ReadOnly));
        // The file is parsed from its bytes alone, with no database, and the rows are then
        // compared with what the database holds for unit 7.
        const LayoutImportado conteudo = lerArquivoLayout(lido.readAll());
        QVERIFY2(conteudo.ok(), qPrintable(conteudo.erro));
        QCOMPARE(conteudo.tipoNota, kNotaProdutos);
        QCOMPARE(conteudo.linhas, lerLayoutCompleto(bancoAtual(), 7, kNotaProdutos).linhas);

        // Imported into unit B: B's products layout becomes unit 7's; B's
        // other types and unit 7 stay as they were.
        const QStringList unidade7 = retratoLayout(7);
        const QStringList servicosB = retratoLayout(kUnidadeB, kNotaServicos);
        const QStringList unificadaB = retratoLayout(kUnidadeB, kNotaUnificada);
        // Precondition: without a difference here, equality after the import would prove nothing.
        QVERIFY(retratoLayout(kUnidadeB, kNotaProdutos) != retratoLayout(7, kNotaProdutos));
        // The target unit comes from the context (B), not from the unit the file was exported
        // from.
        const Resultado r = importarLayout(arquivo, kNotaProdutos, contextoDeTeste(nullptr, kUnidadeB));
        QVERIFY2(r.ok(), qPrintable(r.mensagem));
        QCOMPARE(r.mensagem, QStringLiteral("Processo de importação finalizado"));
        QCOMPARE(retratoLayout(kUnidadeB, kNotaProdutos), retratoLayout(7, kNotaProdutos));
        QCOMPARE(retratoLayout(7), unidade7);
        QCOMPARE(retratoLayout(kUnidadeB, kNotaServicos), servicosB);
        QCOMPARE(retratoLayout(kUnidadeB, kNotaUnificada), unificadaB);
    }

    void importacaoSubstituiCamposAMais()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // A file with three fields leaves the type's layout with those three.
        const QByteArray tres = alterado([](QJsonObject& raiz) {
            QJsonArray linhas = raiz["linhas"].toArray();
            while (linhas.size() > 3)
                linhas.removeLast();
            raiz["linhas"] = linhas;
        });
        const QString arquivo = escrever(db.folder(), "tres.json", tres);
        QVERIFY(importarLayout(arquivo, kNotaProdutos, contextoDeTeste()).ok());
        // Three rows, not six: the import removes the old rows rather than merging into them.
        QCOMPARE(retratoLayout(7, kNotaProdutos).size(), 3);
        // Index 2 is field 3, the only bold field, so the bold flag survived the import.
        QCOMPARE(lerLayoutCompleto(bancoAtual(), 7, kNotaProdutos).linhas.at(2).negrito, true);
    }

    void arquivoInvalidoNaoMudaNada_data()
    {
        // Each row gives the file's bytes and the message the refusal must start with.
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("mensagem");
        const QString estranho = "O arquivo não é um arquivo de layout de Nota Fiscal.";
        const QString danificado = "O arquivo de layout está danificado";
        // The explicit size of 12 is needed because the literal starts with a NUL byte. Without it
        // the QByteArray would stop there and be empty.
        QTest::newRow("não é JSON") << QByteArray("\x00\x01PK garbage", 12) << estranho;
        QTest::newRow("JSON de outro programa") << QByteArray(R"({"nome":"outra coisa","linhas":[]})") << estranho;
        // The first 400 bytes of a sound export are not valid JSON, so the file gets the same
        // message as a non-JSON one.
        QTest::newRow("cortado ao meio") << alterado([](QJsonObject&) {}).left(400) << estranho;
        QTest::newRow("versão mais nova")
            << alterado([](QJsonObject& r) { r["versao"] = 2; }) << "O arquivo de layout foi gravado por uma versão mais nova";
        QTest::newRow("tipo de nota inexistente") << alterado([](QJsonObject& r) { r["tipoNota"] = 9; }) << danificado;
        QTest::newRow("sem campos") << alterado([](QJsonObject& r) { r["linhas"] = QJsonArray(); }) << danificado;
        QTest::newRow("linha com texto") << alterado([](QJsonObject& r) { mudarLinha(r, 2, "linha", "mil"); }) << danificado;
        QTest::newRow("linha fracionária") << alterado([](QJsonObject& r) { mudarLinha(r, 2, "linha", 10.5); }) << danificado;
        // Rows 0, 1, 2 and 4 are changed in turn, so one check per value is tested wherever the
        // row sits.
        QTest::newRow("fonte zero") << alterado([](QJsonObject& r) { mudarLinha(r, 0, "tamanhoFonte", 0); }) << danificado;
        // A null QJsonValue counts as a missing flag, not as false.
        QTest::newRow("negrito ausente")
            << alterado([](QJsonObject& r) { mudarLinha(r, 1, "negrito", QJsonValue()); }) << danificado;
        // 101 characters is over the accepted length for a font name.
        QTest::newRow("fonte longa demais")
            << alterado([](QJsonObject& r) { mudarLinha(r, 1, "nomeFonte", QString(101, 'A')); }) << danificado;
        // Row 1's field becomes 1, repeating row 0's.
        QTest::newRow("campo repetido") << alterado([](QJsonObject& r) { mudarLinha(r, 1, "campo", 1); }) << danificado;
        QTest::newRow("campo desconhecido")
            << alterado([](QJsonObject& r) { mudarLinha(r, 4, "campo", 500); }) << "O arquivo de layout tem o campo 500";
        // A valid file whose type differs from the requested products type is refused with a
        // message naming its own type.
        QTest::newRow("layout de serviços") << alterado([](QJsonObject& r) { r["tipoNota"] = 2; })
                                            << "O arquivo contém o layout da Nota Fiscal de Serviços";
    }
    void arquivoInvalidoNaoMudaNada()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, mensagem);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(criarUnidadeB());
        // Installed so that any dialog the import opened would be captured; the last check expects
        // none.
        ScriptedDialogs dialogs;
        const QStringList unidade7 = retratoLayout(7);
        const QStringList unidadeB = retratoLayout(kUnidadeB);
        const QString arquivo = escrever(db.folder(), "ruim.json", conteudo);
        const Resultado r = importarLayout(arquivo, kNotaProdutos, contextoDeTeste());
        // A refusal is returned as Recusado and tied to the "arquivo" field. Its message is the
        // specific reason followed by the fixed closing sentence.
        QCOMPARE(r.situacao, Situacao::Recusado);
        QCOMPARE(r.campo, QStringLiteral("arquivo"));
        QVERIFY2(r.mensagem.startsWith(mensagem), qPrintable(r.mensagem));
        QVERIFY(r.mensagem.endsWith("Nenhum campo foi alterado."));
        QCOMPARE(retratoLayout(7), unidade7);
        QCOMPARE(retratoLayout(kUnidadeB), unidadeB);
        QVERIFY(dialogs.texts().isEmpty());
    }

    // A failure while the rows are written rolls the whole import back.
    void falhaNoMeioDesfazTudo()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        const QStringList antes = retratoLayout(7);
        // The database refuses the last row (a trigger on SQLite, a check on
        // the server), after the old rows went and five new ones came.
        QByteArray conteudo = alterado([](QJsonObject& r) { mudarLinha(r, 5, "campo", 85); });
        // The embedded engine gets a trigger. The server gets a check marked NOT VALID so its
        // existing rows are not checked; the check is limited to unit 7.
        if (db.dialect() == Dialect::Sqlite)
            QVERIFY(executar("CREATE TRIGGER recusar BEFORE INSERT ON CoordenadaNota WHEN NEW.CampoNotaID = 85 "
                             "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
        else
            QVERIFY(executar("ALTER TABLE CoordenadaNota ADD CONSTRAINT recusar CHECK (CampoNotaID <> 85 OR "
                             "UnidadeOperacionalID <> 7) NOT VALID"));
        const QString arquivo = escrever(db.folder(), "falha.json", conteudo);
        const Resultado r = importarLayout(arquivo, kNotaProdutos, contextoDeTeste());
        // Falhou, not Recusado: the file passed every check and the database write is what failed.
        QCOMPARE(r.situacao, Situacao::Falhou);
        QCOMPARE(r.mensagem, QStringLiteral("Erro no processo de importação, processo não finalizado"));
        // Unit 7 is unchanged, including the rows deleted before the insert failed, because
        // deletes and inserts share one transaction.
        QCOMPARE(retratoLayout(7), antes);
    }

    void semPermissaoNaoImporta()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        // A sound file, so only the missing permission can stop the import.
        const QString arquivo = escrever(db.folder(), "ok.json", alterado([](QJsonObject& r) {
            mudarLinha(r, 0, "linha", 1);
        }));
        const QStringList antes = retratoLayout(7);
        // With read-only permission on the screen, the import reports SemPermissao.
        QCOMPARE(importarLayout(arquivo, kNotaProdutos, contextoDeTeste(nullptr, 7, PermissaoTela::Leitura)).situacao,
                 Situacao::SemPermissao);
        QCOMPARE(retratoLayout(7), antes);
        // The rule tells; only the window shows.
        QCOMPARE(dialogs.texts().size(), 0);
    }
};

QTEST_MAIN(TestTrocaLayout)
#include "tst_trocalayout.moc"
