// The note layout rules: which note types a company is offered, the layout
// grid's rows and order, one row's save, the general shift, the paper size
// and the note details, each confined to its unit and note type.
#include "NotasFixture.h"
#include "registers/RegistersFixture.h"
#include "support/SchemaFixture.h"
#include "support/ContextoTeste.h"

#include "common/lookups/UnitList.h"
#include "common/sql/Statements.h"
#include "notes/layout/DetalhesNota.h"
#include "notes/layout/LayoutNota.h"
#include "notes/layout/PapelNota.h"
#include "notes/layout/TiposNota.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::notas;
using namespace tarvelune::test;

namespace {

// Collects the note-field ids of the rows in the order the read returned them, so tests can check
// both which fields a grid holds and where they stand.
QList<int> campos(const Layout& linhas)
{
    QList<int> lista;
    for (const LinhaLayout& l : linhas)
        lista << l.campoNotaId;
    return lista;
}

} // namespace

class TestLayoutNota : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs init before every slot, so each test starts from a freshly prepared register
    // session rather than from what the previous slot left behind.
    void init() { prepararSessaoCadastros(); }

    // Each row pairs the unified-note flag and a company type code with the entry texts expected,
    // in order; with the flag set only the unified entry is offered whatever the type, and an
    // empty type still offers products.
    void tiposOferecidos_data()
    {
        QTest::addColumn<bool>("unificada");
        QTest::addColumn<QString>("tipoEmpresa");
        QTest::addColumn<QStringList>("entradas");
        const QStringList produtos{"Produtos"};
        const QStringList ambos{"Produtos", "Serviços"};
        QTest::newRow("unificada vence tudo") << true << "123" << QStringList{"Unificada (Produtos + Serviços)"};
        QTest::newRow("só serviços") << false << "3" << QStringList{"Serviços"};
        QTest::newRow("indústria e serviços") << false << "13" << ambos;
        QTest::newRow("serviços e balcão") << false << "34" << ambos;
        QTest::newRow("indústria e comércio") << false << "12" << produtos;
        QTest::newRow("sem tipo") << false << "" << produtos;
    }
    // The texts are compared as an ordered list, so the offered types must come back in this order
    // as well as with these names.
    void tiposOferecidos()
    {
        QFETCH(bool, unificada);
        QFETCH(QString, tipoEmpresa);
        QFETCH(QStringList, entradas);
        QStringList textos;
        for (const TipoNotaOferecido& t : tiposNotaOferecidos(unificada, tipoEmpresa))
            textos << t.texto;
        QCOMPARE(textos, entradas);
    }

    // With side-by-side installments in one unified line, the due dates and
    // installment numbers leave the grid; in every other arrangement they stay.
    void gradeSemCamposDeDuplicataUnificada_data()
    {
        QTest::addColumn<int>("ladoLado");
        QTest::addColumn<QString>("agrupamento");
        QTest::addColumn<bool>("mostrados");
        QTest::newRow("lado a lado, unificados") << 1 << "U" << false;
        QTest::newRow("lado a lado, separados") << 1 << "S" << true;
        QTest::newRow("um abaixo do outro") << 0 << "U" << true;
    }
    // The three rows cover both settings of side by side and both arrangements, but only the pair
    // side by side plus "U" should drop fields 57 and 74.
    void gradeSemCamposDeDuplicataUnificada()
    {
        QFETCH(int, ladoLado);
        QFETCH(QString, agrupamento);
        QFETCH(bool, mostrados);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(executar("UPDATE ConfiguracaoUnidadeOperacional SET DuplicataLadoLado = ?, Agrupamento = ? "
                         "WHERE UnidadeOperacionalID = 7",
                         {ladoLado, agrupamento}));
        // lerLayout gives the grid's view, which filters by the unit's arrangement;
        // lerLayoutCompleto below reads the same unit and type without that filter.
        const LeituraLayout grade = lerLayout(bancoAtual(), 7, kNotaProdutos);
        QVERIFY(grade.ok);
        QCOMPARE(campos(grade.linhas).contains(57), mostrados);
        QCOMPARE(campos(grade.linhas).contains(74), mostrados);
        // Field 56 stays in every arrangement, since it still carries the installments when they
        // are joined on one line.
        QVERIFY(campos(grade.linhas).contains(56));
        // The export and the test page always see every row.
        QVERIFY(campos(lerLayoutCompleto(bancoAtual(), 7, kNotaProdutos).linhas).contains(57));
    }

    void gradeNaOrdemDosCampos()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // Order 0 moves field 39 ahead of every other row and order 1000 moves field 1 behind them
        // all, so the first and last rows prove the read sorts by Ordem, not by field id.
        QVERIFY(executar("UPDATE CoordenadaNota SET Ordem = 0 WHERE UnidadeOperacionalID = 7 AND TipoNotaID = 1 "
                         "AND CampoNotaID = 39"));
        QVERIFY(executar("UPDATE CoordenadaNota SET Ordem = 1000 WHERE UnidadeOperacionalID = 7 AND TipoNotaID = 1 "
                         "AND CampoNotaID = 1"));
        const Layout linhas = lerLayout(bancoAtual(), 7, kNotaProdutos).linhas;
        // More than 60 rows makes sure the whole layout of the type was read, not just the two
        // rows touched.
        QVERIFY(linhas.size() > 60);
        QCOMPARE(linhas.first().campoNotaId, 39);
        QCOMPARE(linhas.last().campoNotaId, 1);
        for (qsizetype i = 1; i < linhas.size(); ++i)
            QVERIFY2(linhas[i - 1].ordem <= linhas[i].ordem, qPrintable(QString::number(linhas[i].campoNotaId)));
        // The row also carries the field's name, so the read brings the name of field 39 along
        // with its position.
        QCOMPARE(linhas.first().nomeCampo, QStringLiteral("Valor Total da Nota"));
    }

    void gravarUmaLinha()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(criarUnidadeB());
        // Snapshots of another unit and of the services type are taken before the save; they must
        // match afterwards, which confines the save to one unit, one type and one field.
        const QStringList outraUnidade = retratoLayout(kUnidadeB);
        const QStringList servicos = retratoLayout(7, kNotaServicos);
        // The read is dereferenced directly, so field 7 must exist on unit 7 for products; a
        // missing field reads as empty, as the check of field 9999 shows.
        LinhaLayout linha = *lerLinhaLayout(bancoAtual(), 7, kNotaProdutos, 7);
        linha.negrito = true;
        linha.imprimir = false;
        linha.tamanhoFonte = 11;
        linha.linha = 3210;
        linha.coluna = 654;
        linha.ordem = 42;
        QVERIFY(gravarLinhaLayout(kNotaProdutos, linha, contextoDeTeste()).ok());
        const LinhaLayout lida = *lerLinhaLayout(bancoAtual(), 7, kNotaProdutos, 7);
        // Comparing the whole row shows that every changed member (bold, print flag, font size,
        // line, column, order) is written and read back.
        QCOMPARE(lida, linha);
        QCOMPARE(retratoLayout(kUnidadeB), outraUnidade);
        QCOMPARE(retratoLayout(7, kNotaServicos), servicos);
        QVERIFY(!lerLinhaLayout(bancoAtual(), 7, kNotaProdutos, 9999));
    }

    // A read-only context must be refused by both the general shift and the position save, with
    // the layout unchanged.
    void semPermissaoNadaMuda()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        const QStringList antes = retratoLayout(7);
        const ContextoOperacao leitura = contextoDeTeste(nullptr, 7, PermissaoTela::Leitura);
        const Resultado ajuste = aplicarAjusteGeral(kNotaProdutos, 100, 100, leitura);
        QCOMPARE(ajuste.situacao, Situacao::SemPermissao);
        QVERIFY(ajuste.mensagem.startsWith("Gravação de Registros não permitida"));
        QVERIFY(gravarPosicoes(kNotaProdutos, {{3, QPoint(1, 2)}}, leitura).situacao == Situacao::SemPermissao);
        QCOMPARE(retratoLayout(7), antes);
        // The rules tell; only the windows show.
        QCOMPARE(dialogs.texts().size(), 0);
    }

    // The shift moves every row of one unit and note type, and nothing else.
    void ajusteGeral_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<int>("colunas");
        // A zero shift is kept as a row so that saving with nothing to move still succeeds and
        // changes nothing.
        QTest::newRow("para cima e à direita") << kNotaProdutos << -100 << 50;
        QTest::newRow("para baixo e à esquerda") << kNotaServicos << 567 << -30;
        QTest::newRow("nada") << kNotaUnificada << 0 << 0;
    }
    void ajusteGeral()
    {
        QFETCH(int, tipo);
        QFETCH(int, linhas);
        QFETCH(int, colunas);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(criarUnidadeB());
        const QStringList outraUnidade = retratoLayout(kUnidadeB);
        QStringList outrosTipos;
        // Types 1 to 3 other than the shifted one are snapshotted to prove the shift leaves them
        // alone.
        for (int t = 1; t <= 3; ++t)
            if (t != tipo)
                outrosTipos += retratoLayout(7, t);
        // The complete read is used so rows hidden from the grid are checked too; the
        // index-by-index comparison relies on the shift keeping the read order, which the field id
        // check confirms.
        const Layout antes = lerLayoutCompleto(bancoAtual(), 7, tipo).linhas;
        QVERIFY(!antes.isEmpty());

        QVERIFY(aplicarAjusteGeral(tipo, linhas, colunas, contextoDeTeste()).ok());

        const Layout depois = lerLayoutCompleto(bancoAtual(), 7, tipo).linhas;
        QCOMPARE(depois.size(), antes.size());
        for (qsizetype i = 0; i < antes.size(); ++i) {
            QCOMPARE(depois[i].campoNotaId, antes[i].campoNotaId);
            QCOMPARE(depois[i].linha, antes[i].linha + linhas);
            QCOMPARE(depois[i].coluna, antes[i].coluna + colunas);
            QCOMPARE(depois[i].tamanhoFonte, antes[i].tamanhoFonte);
        }
        QStringList outrosDepois;
        for (int t = 1; t <= 3; ++t)
            if (t != tipo)
                outrosDepois += retratoLayout(7, t);
        QCOMPARE(outrosDepois, outrosTipos);
        QCOMPARE(retratoLayout(kUnidadeB), outraUnidade);
    }

    void posicoesMovidasNumaGravacao()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(
            gravarPosicoes(kNotaProdutos, {{3, QPoint(9000, 1500)}, {7, QPoint(600, 2400)}}, contextoDeTeste()).ok());
        QCOMPARE(posicaoNoBanco(7, kNotaProdutos, 3).coluna, 9000);
        QCOMPARE(posicaoNoBanco(7, kNotaProdutos, 3).linha, 1500);
        QCOMPARE(posicaoNoBanco(7, kNotaProdutos, 7).coluna, 600);
        QCOMPARE(posicaoNoBanco(7, kNotaProdutos, 7).linha, 2400);
        // Another type keeps its own positions.
        QVERIFY(posicaoNoBanco(7, kNotaServicos, 3).coluna != 9000);
    }

    // With the default printer the given height and width are not kept: zeros are stored, while a
    // specific size is stored as given.
    void tamanhoDoPapel_data()
    {
        QTest::addColumn<bool>("padrao");
        QTest::addColumn<int>("altura");
        QTest::addColumn<int>("largura");
        QTest::addColumn<int>("alturaGravada");
        QTest::addColumn<int>("larguraGravada");
        QTest::newRow("impressora padrão grava zeros") << true << 16000 << 12000 << 0 << 0;
        QTest::newRow("específica") << false << 17000 << 12240 << 17000 << 12240;
    }
    void tamanhoDoPapel()
    {
        QFETCH(bool, padrao);
        QFETCH(int, altura);
        QFETCH(int, largura);
        QFETCH(int, alturaGravada);
        QFETCH(int, larguraGravada);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(criarUnidadeB());
        // A non-zero size is saved first so the second save has something to overwrite; reading
        // zeros afterwards shows the default choice clears the size rather than keeping it.
        QVERIFY(gravarPapelNota(PapelNota{false, 1, 1}, contextoDeTeste()).ok());
        QVERIFY(gravarPapelNota(PapelNota{padrao, altura, largura}, contextoDeTeste()).ok());
        Rows rows = db.db().query(SqlStatement("SELECT TamanhoPadrao, AlturaNota, LarguraNota FROM "
                                               "ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = 7"));
        QVERIFY(rows.next());
        QCOMPARE(rows.value("TamanhoPadrao").toInt(), padrao ? 1 : 0);
        QCOMPARE(rows.value("AlturaNota").toInt(), alturaGravada);
        QCOMPARE(rows.value("LarguraNota").toInt(), larguraGravada);
        QCOMPARE(lerPapelNota(bancoAtual(), 7), (PapelNota{padrao, alturaGravada, larguraGravada}));
        // Unit B was never saved, so it reads as using the default printer.
        QVERIFY(lerPapelNota(bancoAtual(), kUnidadeB).padrao);
        if (!padrao)
            QCOMPARE(tamanhoDaFolha(lerPapelNota(bancoAtual(), 7)), QSizeF(largura, altura));
    }

    // The rows accept only all-zero texts, with surrounding blanks allowed; a trailing 1, a
    // decimal comma or an empty text is rejected.
    void formatacaoDoNumero_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valida");
        QTest::newRow("seis zeros") << "000000" << true;
        QTest::newRow("um zero") << "0" << true;
        QTest::newRow("com brancos") << " 0000 " << true;
        QTest::newRow("termina em um") << "000001" << false;
        QTest::newRow("zero com decimais") << "0,00" << false;
        QTest::newRow("vazio") << "" << false;
    }
    void formatacaoDoNumero()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valida);
        QCOMPARE(formatacaoValida(texto), valida);
    }

    void detalhes_data()
    {
        QTest::addColumn<bool>("ladoLado");
        QTest::addColumn<bool>("unificado");
        QTest::newRow("lado a lado unificados") << true << true;
        QTest::newRow("lado a lado separados") << true << false;
        QTest::newRow("um abaixo do outro") << false << false;
    }
    // Only the side-by-side, separated case sets spacing, count per line and maximum, so the other
    // cases compare those members at their defaults.
    void detalhes()
    {
        QFETCH(bool, ladoLado);
        QFETCH(bool, unificado);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(criarUnidadeB());
        const QStringList outraUnidade = retratoLayout(kUnidadeB);
        const QStringList servicos = retratoLayout(7, kNotaServicos);
        DetalhesNota d;
        d.formatacaoNumero = "000000";
        d.saltoLinhaItem = 180;
        d.saltoLinhaDuplicata = 220;
        d.duplicataLadoLado = ladoLado;
        d.agrupamentoUnificado = unificado;
        if (ladoLado && !unificado) {
            d.espacamentoDuplicata = 5000;
            d.quantidadeDuplicataPorLinha = 3;
            d.maximoDuplicata = 6;
        }
        d.nomeFonte = "Courier New";
        d.modeloNFId = 2;
        d.numeroMaximoItens = 30;
        d.notaFiscalEletronica = true;
        // Saved twice: the model row of the type is replaced, not added.
        QVERIFY(gravarDetalhesNota(kNotaProdutos, d, contextoDeTeste()).ok());
        d.modeloNFId = 1;
        QVERIFY(gravarDetalhesNota(kNotaProdutos, d, contextoDeTeste()).ok());
        QCOMPARE(lerDetalhesNota(bancoAtual(), 7, kNotaProdutos), d);
        QCOMPARE(db.db().scalar(SqlStatement("SELECT COUNT(*) FROM ModeloNotaUnidadeOperacional WHERE "
                                             "UnidadeOperacionalID = 7 AND TipoNotaID = 1")).toInt(), 1);
        // The font name is written onto every position row of unit 7 and type 1, so none may keep
        // another font.
        QCOMPARE(db.db().scalar(SqlStatement("SELECT COUNT(*) FROM CoordenadaNota WHERE UnidadeOperacionalID = 7 "
                                             "AND TipoNotaID = 1 AND NomeFonte <> 'Courier New'")).toInt(), 0);
        QCOMPARE(retratoLayout(7, kNotaServicos), servicos);
        QCOMPARE(retratoLayout(kUnidadeB), outraUnidade);
        // Side by side off saves the arrangement "S".
        if (!ladoLado)
            QCOMPARE(db.db().scalar(SqlStatement("SELECT Agrupamento FROM ConfiguracaoUnidadeOperacional WHERE "
                                                 "UnidadeOperacionalID = 7")).toString(), QStringLiteral("S"));
    }

    // The services type of unit 7 has no model row here, so the read falls back to defaults: model
    // 0, no item limit, not electronic, the format "00000" and Arial Narrow.
    void detalhesSemModelo()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        const DetalhesNota d = lerDetalhesNota(bancoAtual(), 7, kNotaServicos);
        QCOMPARE(d.modeloNFId, 0);
        QVERIFY(!d.numeroMaximoItens);
        QVERIFY(!d.notaFiscalEletronica);
        QCOMPARE(d.formatacaoNumero, QStringLiteral("00000"));
        QCOMPARE(d.nomeFonte, QStringLiteral("Arial Narrow"));
    }
};

// QTEST_MAIN supplies main, which runs every private slot of the class with its _data rows.
QTEST_MAIN(TestLayoutNota)
#include "tst_layoutnota.moc"
