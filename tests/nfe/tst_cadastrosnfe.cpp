// What the registers keep for the electronic note, without windows, on a
// real database: the item's codes (NCM, CEST, GTIN, origin) refused with the
// message that says what to fix, the nature's taxation, the municipality
// codes checked against the city's state, and the matching of the cities
// against the national list at the program's start.
#include "NFeFixture.h"

#include "common/sql/UnidadeTrabalho.h"
#include "common/ui/NomesJanelas.h"
#include "registers/catalog/Catalogo.h"
#include "registers/items/RegrasProduto.h"
#include "registers/pattern/RegrasCadastro.h"
#include "nfe/cadastros/FiscalProduto.h"
#include "nfe/cadastros/TributacaoNatureza.h"
#include "nfe/localidades/CodigoMunicipio.h"
#include "support/ContextoTeste.h"

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

// Inserts a city in the state whose UF is `uf` and returns its id, or 0 when the insert fails, so
// callers can test the result as a flag. The new city is one past the highest CidadeID, so it can
// take the key of a city deleted earlier.
qint64 cidadeNova(Database& banco, const QString& nome, const QString& uf)
{
    // Picks the lowest EstadoID among the states with that UF.
    const qint64 estado =
        gfNuloInteiro(banco.scalar(SqlStatement(QStringLiteral("SELECT MIN(EstadoID) FROM Estado WHERE UF = ?"), {uf})));
    const qint64 id = contar(banco, QStringLiteral("SELECT MAX(CidadeID) FROM Cidade")) + 1;
    const bool feito = banco.exec(SqlStatement(QStringLiteral("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, "
                                                              "UnidadeOperacionalID) VALUES (?, ?, ?, 7)"),
                                               {id, nome, estado}))
                           .ok;
    // The result is 0 on failure, which is why the checks on the returned ids also test that the
    // inserts worked.
    return feito ? id : 0;
}

// Reads the stored IBGE code of a city through gfNuloInteiro; the tests compare a city with no
// NFeCidade row against 0.
qint64 codigoDaCidade(Database& banco, qint64 cidade)
{
    return gfNuloInteiro(banco.scalar(SqlStatement(QStringLiteral("SELECT CodigoIBGE FROM NFeCidade WHERE CidadeID = ?"),
                                                   {cidade})));
}

} // namespace

// Each slot opens its own schema database where it needs one, so no slot depends on rows another
// slot wrote.
class TestCadastrosNFe : public QObject {
    Q_OBJECT

private slots:
    // Each row gives what was typed and the expected refusal; an empty field and empty message
    // mean the input must pass.
    void codigosDoItem_data()
    {
        QTest::addColumn<QString>("ncm");
        QTest::addColumn<QString>("cest");
        QTest::addColumn<QString>("gtin");
        QTest::addColumn<int>("origem");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mensagem");
        const QString oitoDigitos = QStringLiteral("O NCM deve ter 8 dígitos.");
        const QString tamanhoGtin = QStringLiteral("O GTIN deve ter 8, 12, 13 ou 14 dígitos, ou ficar vazio (SEM GTIN).");
        // Nothing typed passes: the codes are optional until something asks for the NCM.
        QTest::newRow("nada digitado") << "" << "" << "" << 0 << "" << "";
        // The dots of the printed form are accepted, so punctuation is dropped before the digits
        // are counted.
        QTest::newRow("NCM com pontos") << "9401.31.00" << "" << "" << 0 << "" << "";
        QTest::newRow("NCM de 7 dígitos") << "9401310" << "" << "" << 0 << "NCM" << oitoDigitos;
        QTest::newRow("NCM de 9 dígitos") << "940131000" << "" << "" << 0 << "NCM" << oitoDigitos;
        QTest::newRow("NCM com letra") << "9401310A" << "" << "" << 0 << "NCM" << oitoDigitos;
        // A GTIN or an origin other than 0 makes the NCM required, with its own message rather
        // than the length one.
        QTest::newRow("GTIN sem NCM") << "" << "" << "7890000000017" << 0 << "NCM"
                                      << "Informe o NCM do item (8 dígitos).";
        QTest::newRow("origem sem NCM") << "" << "" << "" << 2 << "NCM" << "Informe o NCM do item (8 dígitos).";
        QTest::newRow("CEST de 6 dígitos") << "94013100" << "090050" << "" << 0 << "CEST"
                                           << "O CEST deve ter 7 dígitos.";
        QTest::newRow("CEST com pontos") << "94013100" << "09.005.00" << "" << 0 << "" << "";
        QTest::newRow("GTIN de 11 dígitos") << "94013100" << "" << "78900000000" << 0 << "GTIN" << tamanhoGtin;
        QTest::newRow("GTIN com letra") << "94013100" << "" << "789000000001X" << 0 << "GTIN" << tamanhoGtin;
        // Under the standard GTIN mod-10 check, 789000000001 weighs 7·1+8·3+9·1+1·3 = 43, so its
        // check digit is 7: the row ending in 7 passes and this one, ending in 8, is refused.
        QTest::newRow("GTIN com dígito errado") << "94013100" << "" << "7890000000018" << 0 << "GTIN"
                                                << "O dígito verificador do GTIN não confere.";
        QTest::newRow("EAN-8") << "94013100" << "" << "96385074" << 0 << "" << "";
        QTest::newRow("UPC de 12") << "94013100" << "" << "036000291452" << 0 << "" << "";
        QTest::newRow("EAN-13") << "94013100" << "" << "7890000000017" << 0 << "" << "";
        QTest::newRow("GTIN-14") << "94013100" << "" << "17890000000014" << 0 << "" << "";
        // The lowercase "sem gtin" passes, so the SEM GTIN marker is matched without regard to
        // case.
        QTest::newRow("SEM GTIN digitado") << "94013100" << "" << "sem gtin" << 0 << "" << "";
        // 8 is the upper bound of the range and -1 and 9 fall just outside it on either side.
        QTest::newRow("origem 8") << "94013100" << "" << "" << 8 << "" << "";
        QTest::newRow("origem 9") << "94013100" << "" << "" << 9 << "Origem"
                                  << "A origem da mercadoria deve ser de 0 a 8.";
        QTest::newRow("origem -1") << "94013100" << "" << "" << -1 << "Origem"
                                   << "A origem da mercadoria deve ser de 0 a 8.";
    }

    // Each refusal names its field, with the message that says what to fix.
    void codigosDoItem()
    {
        QFETCH(QString, ncm);
        QFETCH(QString, cest);
        QFETCH(QString, gtin);
        QFETCH(int, origem);
        QFETCH(QString, campo);
        QFETCH(QString, mensagem);
        // The four columns fill the fields in declaration order: ncm, cest, gtin, origem.
        const nfe::FiscalProduto digitado{ncm, cest, gtin, origem};
        const Resultado r = nfe::verificarFiscalProduto(digitado);
        // Acceptance is read from the field alone: an empty campo must come with ok(), and a named
        // one with a refusal.
        QCOMPARE(r.ok(), campo.isEmpty());
        QCOMPARE(r.campo, campo);
        QCOMPARE(r.mensagem, mensagem);
    }

    // Through a document on a real database: what passes is written as
    // digits and read back as written (nothing typed: no row); a refused
    // write leaves the stored codes as they were.
    void codigosDoItemGravados()
    {
        // The macro declares `test`, which owns the database for this slot.
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        Database& banco = test.db();
        QVERIFY(preencherDadosDemo(banco));
        // contar works for any single-value query, here the id of the item coded CAD-01.
        const qint64 produto = contar(banco, QStringLiteral("SELECT ProdutoID FROM Produto WHERE Codigo = 'CAD-01'"));
        const nfe::FiscalProduto antes{QStringLiteral("94013100"), QString(), QStringLiteral("7890000000017"), 1};
        // Each write runs in its own document through gravarDocumento, so a refused write can be
        // checked for leaving nothing behind.
        const auto gravar = [&](const nfe::FiscalProduto& f) {
            return gravarDocumento(contextoDeTeste(&banco),
                                   [&](Escrita& e) { return nfe::escreverFiscalProduto(e, produto, f); });
        };
        // In order: nothing typed, punctuation plus SEM GTIN and origin 8, a valid GTIN-14, then
        // three refusals (a 7-digit NCM, a wrong GTIN check digit, origin 9).
        const QList<nfe::FiscalProduto> casos{
            {QString(), QString(), QString(), 0},
            {QStringLiteral("9401.31.00"), QStringLiteral("09.005.00"), QStringLiteral("SEM GTIN"), 8},
            {QStringLiteral("94013100"), QString(), QStringLiteral("17890000000014"), 2},
            {QStringLiteral("9401310"), QString(), QString(), 0},
            {QStringLiteral("94013100"), QString(), QStringLiteral("7890000000018"), 0},
            {QStringLiteral("94013100"), QString(), QString(), 9}};
        for (const nfe::FiscalProduto& digitado : casos) {
            // The known codes are written again before each case, so a refused case is compared
            // against `antes` and not against what the previous case left.
            QVERIFY(gravar(antes).ok());
            // The verdict of the pure check decides what the stored row must look like, tying the
            // write to the same rules.
            const bool aceito = nfe::verificarFiscalProduto(digitado).ok();
            QCOMPARE(gravar(digitado).ok(), aceito);
            const Lido<std::optional<nfe::FiscalProduto>> lido = nfe::lerFiscalProduto(banco, produto);
            QVERIFY(lido);
            // Refused: the earlier codes stay; empty: the row is gone; accepted: the row holds the
            // normalized form, not the text as typed.
            if (!aceito)
                QCOMPARE(lido->value_or(nfe::FiscalProduto()), antes);
            else if (digitado.vazio())
                QVERIFY(!lido->has_value());
            else
                QCOMPARE(lido->value_or(nfe::FiscalProduto()), nfe::fiscalNormalizado(digitado));
        }
    }

    void codigoDoMunicipio_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("uf");
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("São Paulo") << "3550308" << "SP" << qint64(3550308) << "";
        // Surrounding blanks in the code and a lowercase UF are accepted.
        QTest::newRow("uf minúscula") << " 3550308 " << "sp" << qint64(3550308) << "";
        // The row's name says this code does not fit the digit rule; it must still pass and come
        // back as its own number.
        QTest::newRow("fora da regra do dígito") << "2201919" << "PI" << qint64(2201919) << "";
        QTest::newRow("vazio") << "" << "SP" << qint64(0) << "";
        QTest::newRow("dígito errado") << "3550309" << "SP" << qint64(0)
                                       << "O dígito verificador do código IBGE não confere.";
        // The message quotes the prefix the UF requires, 35 for SP, taken from the expected text.
        QTest::newRow("de outra UF") << "3304557" << "SP" << qint64(0)
                                     << "O código 3304557 não é de um município de SP: o código de SP começa por 35.";
        QTest::newRow("6 dígitos") << "355030" << "SP" << qint64(0) << "O código IBGE do município deve ter 7 dígitos.";
        QTest::newRow("com letra") << "35503O8" << "SP" << qint64(0) << "O código IBGE do município deve ter 7 dígitos.";
        // An empty UF is refused even with a valid code, since there is nothing to check the
        // prefix against.
        QTest::newRow("cidade sem UF") << "3550308" << "" << qint64(0)
                                       << "A cidade não tem a UF do estado: preencha-a no cadastro de estados.";
    }

    void codigoDoMunicipio()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, uf);
        QFETCH(qint64, codigo);
        QFETCH(QString, mensagem);
        const Resultado r = nfe::verificarCodigoMunicipio(digitado, uf);
        QCOMPARE(r.mensagem, mensagem);
        // On success the code comes back in r.id as a number; on a refusal the field named is
        // CodigoIBGE.
        QCOMPARE(r.ok(), mensagem.isEmpty());
        if (r.ok())
            QCOMPARE(r.id, codigo);
        else
            QCOMPARE(r.campo, QStringLiteral("CodigoIBGE"));
    }

    void tributacaoDaNatureza_data()
    {
        QTest::addColumn<QString>("cst");
        QTest::addColumn<QString>("csosn");
        QTest::addColumn<QString>("pis");
        QTest::addColumn<QString>("cofins");
        QTest::addColumn<int>("aliquotaPIS");
        QTest::addColumn<int>("aliquotaCOFINS");
        QTest::addColumn<QString>("campo");
        // The rates go through Quantidade::de with two decimals, so 165 and 760 stand for 1.65 and
        // 7.60.
        QTest::newRow("regime normal") << "00" << "" << "01" << "01" << 165 << 760 << "";
        QTest::newRow("simples") << "" << "102" << "07" << "07" << 0 << 0 << "";
        // A row may carry a CST and a CSOSN together.
        QTest::newRow("os dois regimes") << "41" << "400" << "08" << "08" << 0 << 0 << "";
        QTest::newRow("nem CST nem CSOSN") << "" << "" << "01" << "01" << 165 << 760 << "CSTICMS";
        // CST 10 and CSOSN 201 are refused as codes the lists do not offer, and so is PIS CST 03.
        QTest::newRow("CST de substituição") << "10" << "" << "01" << "01" << 165 << 760 << "CSTICMS";
        QTest::newRow("CSOSN fora da lista") << "" << "201" << "01" << "01" << 165 << 760 << "CSOSN";
        QTest::newRow("sem CST do PIS") << "00" << "" << "" << "01" << 165 << 760 << "CSTPIS";
        QTest::newRow("PIS por quantidade") << "00" << "" << "03" << "01" << 165 << 760 << "CSTPIS";
        QTest::newRow("sem CST da COFINS") << "00" << "" << "01" << "" << 165 << 760 << "CSTCOFINS";
        // 10001 at two decimals is 100.01, just past the 100% limit; -1 on COFINS is below zero.
        QTest::newRow("PIS acima de 100%") << "00" << "" << "01" << "01" << 10001 << 760 << "AliquotaPIS";
        QTest::newRow("COFINS negativa") << "00" << "" << "01" << "01" << 165 << -1 << "AliquotaCOFINS";
    }

    // Each row refused on its field, the codes offered by the lists only.
    void tributacaoDaNatureza()
    {
        QFETCH(QString, cst);
        QFETCH(QString, csosn);
        QFETCH(QString, pis);
        QFETCH(QString, cofins);
        QFETCH(int, aliquotaPIS);
        QFETCH(int, aliquotaCOFINS);
        QFETCH(QString, campo);
        nfe::TributacaoItemNFe linha;
        linha.cstICMS = cst;
        linha.csosn = csosn;
        linha.cstPIS = pis;
        linha.cstCOFINS = cofins;
        linha.aliquotaPIS = Quantidade::de(aliquotaPIS, 2);
        linha.aliquotaCOFINS = Quantidade::de(aliquotaCOFINS, 2);
        const Resultado r = nfe::verificarTributacaoItem(linha);
        // The field is compared before ok(), so a failure shows which field was named.
        QCOMPARE(r.campo, campo);
        QCOMPARE(r.ok(), campo.isEmpty());
    }

    // The nature's rows through a document: the rows for every item and an
    // exception written and read back; a refused exception leaves the
    // stored rows as they were.
    void tributacaoGravada()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        Database& banco = test.db();
        QVERIFY(preencherDadosDemo(banco));
        // The nature coded 5102 and the item LUM-01 come from the demo rows; both must exist
        // before writing.
        const qint64 natureza = contar(banco, QStringLiteral("SELECT MIN(NaturezaID) FROM Natureza WHERE Codigo = '5102'"));
        const qint64 luminaria = contar(banco, QStringLiteral("SELECT ProdutoID FROM Produto WHERE Codigo = 'LUM-01'"));
        QVERIFY(natureza > 0 && luminaria > 0);
        nfe::TributacaoNatureza antes;
        // The fields run produto, referência, descrição, CST ICMS, CSOSN, CST PIS, CST COFINS,
        // then the two rates; produto 0 marks the row that applies to every item.
        antes.todos = {0, {}, {}, QStringLiteral("00"), QStringLiteral("102"), QStringLiteral("01"), QStringLiteral("01"),
                       Quantidade::de(165, 2), Quantidade::de(760, 2)};
        const auto gravar = [&](const nfe::TributacaoNatureza& t) {
            return gravarDocumento(contextoDeTeste(&banco),
                                   [&](Escrita& e) { return nfe::escreverTributacaoNatureza(e, natureza, t); });
        };
        QVERIFY(gravar(antes).ok());
        nfe::TributacaoNatureza nova = antes;
        nfe::TributacaoItemNFe excecao{luminaria, QStringLiteral("LUM-01"), QStringLiteral("Luminária de mesa"), QStringLiteral("60"), QStringLiteral("500"), QStringLiteral("06"),
                                       QStringLiteral("06"), Quantidade::de(0, 2), Quantidade::de(0, 2)};
        nova.excecoes = {excecao};
        // Only the stored copy in `nova` gets PIS CST 03, leaving `excecao` valid for the retry
        // below.
        nova.excecoes.first().cstPIS = QStringLiteral("03");
        const Resultado recusada = gravar(nova);
        QCOMPARE(recusada.campo, QStringLiteral("CSTPIS"));
        // The refusal of an exception begins with the item's description, so the clerk knows which
        // row to fix.
        QCOMPARE(recusada.mensagem, QStringLiteral("Item Luminária de mesa: o CST do PIS \"03\" não vale: escolha um da lista."));
        Lido<nfe::TributacaoNatureza> lida = nfe::lerTributacaoNatureza(banco, natureza);
        QVERIFY2(lida, qPrintable(lida.erro()));
        // After the refused write the whole nature reads back equal to `antes`: no exception half
        // written.
        QCOMPARE(*lida, antes);
        // The exception is restored from the unspoilt copy, so this write must pass.
        nova.excecoes = {excecao};
        QVERIFY(gravar(nova).ok());
        lida = nfe::lerTributacaoNatureza(banco, natureza);
        QVERIFY(lida);
        QCOMPARE(lida->todos, antes.todos);
        QCOMPARE(lida->excecoes.size(), 1);
        QCOMPARE(lida->excecoes.first().produto, luminaria);
        QCOMPARE(lida->excecoes.first().referencia, QStringLiteral("LUM-01"));
        QCOMPARE(lida->excecoes.first().descricaoProduto, QStringLiteral("Luminária de mesa"));
        QCOMPARE(lida->excecoes.first().cstICMS, QStringLiteral("60"));
        QCOMPARE(lida->excecoes.first().cstPIS, QStringLiteral("06"));
        // Nothing chosen for every item: only the exception's row stays.
        nova.todos = nfe::TributacaoItemNFe();
        QVERIFY(gravar(nova).ok());
        // The count of 1 shows the row for every item was removed and only the exception's row
        // remains.
        QCOMPARE(contar(banco, QStringLiteral("SELECT COUNT(*) FROM NFeTributacao WHERE NaturezaID = %1").arg(natureza)),
                 qint64(1));
    }

    // An exception needs its item, and an item has one exception.
    void excecoesDaNatureza()
    {
        nfe::TributacaoItemNFe linha;
        linha.cstICMS = QStringLiteral("00");
        // A valid row otherwise, so the only refusal left is the missing item.
        linha.cstPIS = linha.cstCOFINS = QStringLiteral("01");
        nfe::TributacaoNatureza t;
        t.excecoes = {linha};
        Resultado r = nfe::verificarTributacaoNatureza(t);
        QCOMPARE(r.campo, QStringLiteral("ProdutoID"));
        QCOMPARE(r.mensagem, QStringLiteral("Escolha o item da exceção."));
        // An item is set so that the missing-item refusal no longer applies, and the duplicate is
        // the next refusal.
        linha.produto = 5;
        linha.descricaoProduto = QStringLiteral("Mesa de reunião");
        // The duplicate check names the item by its description, as the message shows.
        t.excecoes = {linha, linha};
        r = nfe::verificarTributacaoNatureza(t);
        QCOMPARE(r.mensagem, QStringLiteral("O item Mesa de reunião já tem uma exceção nesta natureza."));
        t.excecoes = {linha};
        QVERIFY(nfe::verificarTributacaoNatureza(t).ok()); // nothing for every item: only the exception
    }

    // At the start, the cities without a code get the national list's; one
    // the list does not know stays listed without a code; a city that has a
    // code keeps it, even one the list would give otherwise.
    void codigosCompletadosNaAbertura()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        Database& banco = test.db();
        QVERIFY(preencherDadosDemo(banco));
        const qint64 campinas = contar(banco, QStringLiteral("SELECT MIN(CidadeID) FROM Cidade WHERE Descricao = 'Campinas'"));
        // Campinas is given the code the São Paulo row uses, to show that completion does not
        // overwrite a code already stored.
        QVERIFY(banco.exec(SqlStatement(QStringLiteral("INSERT INTO NFeCidade (CidadeID, CodigoIBGE) VALUES (?, 3550308)"),
                                        {campinas}))
                    .ok);
        // Two cities without codes: one the national list knows, one it does not.
        const qint64 santaBarbara = cidadeNova(banco, QStringLiteral("Santa Bárbara d'Oeste"), QStringLiteral("SP"));
        const qint64 inventada = cidadeNova(banco, QStringLiteral("Cidade Inventada"), QStringLiteral("MG"));
        QVERIFY(santaBarbara && inventada);

        // r.id carries how many cities got a code on this run.
        const Resultado r = nfe::completarCodigosIBGE(banco);
        QVERIFY2(r.ok(), qPrintable(r.mensagem + u' ' + r.detalhe));
        QCOMPARE(r.id, qint64(4)); // São Paulo, Rio de Janeiro, Belo Horizonte, Santa Bárbara d'Oeste
        QCOMPARE(codigoDaCidade(banco, santaBarbara), qint64(3545803));
        QCOMPARE(codigoDaCidade(banco, campinas), qint64(3550308));
        QCOMPARE(codigoDaCidade(banco, inventada), qint64(0));
        // The second argument true limits the read to the cities still without a code.
        const Lido<QList<nfe::CidadeIBGE>> semCodigo = nfe::lerCidadesIBGE(banco, true);
        QVERIFY(semCodigo);
        QCOMPARE(semCodigo->size(), 1);
        QCOMPARE(semCodigo->first().nome, QStringLiteral("Cidade Inventada"));
        QCOMPARE(semCodigo->first().uf, QStringLiteral("MG"));
        // Again: nothing left that the list knows.
        QCOMPARE(nfe::completarCodigosIBGE(banco).id, qint64(0));
        // The four codes filled plus the one given to Campinas make 5; the unknown city has no
        // row.
        QCOMPARE(contar(banco, QStringLiteral("SELECT COUNT(*) FROM NFeCidade")), qint64(5));
    }

    // The code window's write: checked against the city's stored state, all
    // the cities of one save or none.
    void codigosGravadosJuntos()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        Database& banco = test.db();
        QVERIFY(preencherDadosDemo(banco));
        // The third argument filters by name; "Camp" finds Campinas only.
        const Lido<QList<nfe::CidadeIBGE>> cidades = nfe::lerCidadesIBGE(banco, false, QStringLiteral("Camp"));
        QVERIFY(cidades && cidades->size() == 1);
        // The filter's % and _ are letters like the others, not wildcards.
        for (const QString& curinga : {QStringLiteral("_"), QStringLiteral("%"), QStringLiteral("Camp_nas")})
            QCOMPARE(nfe::lerCidadesIBGE(banco, false, curinga)->size(), 0);
        // Campinas is taken from the read with no code yet, which the failed save below confirms
        // by reading 0.
        nfe::CidadeIBGE campinas = cidades->first();
        const qint64 saoPaulo = contar(banco, QStringLiteral("SELECT MIN(CidadeID) FROM Cidade WHERE Descricao = 'São Paulo'"));
        campinas.codigo = 3509502;
        // `rio` holds São Paulo's id with a code from another UF, so the pair is refused on its
        // second city.
        nfe::CidadeIBGE rio{saoPaulo, QStringLiteral("São Paulo"), QStringLiteral("SP"), 3304557};
        const Resultado recusado = nfe::gravarCodigosIBGE(contextoDeTeste(&banco), {campinas, rio});
        QVERIFY(!recusado.ok());
        QCOMPARE(recusado.mensagem,
                 QStringLiteral("São Paulo (SP): O código 3304557 não é de um município de SP: o código de SP começa por 35."));
        // Campinas's valid code was not kept either: the save writes all cities or none.
        QCOMPARE(codigoDaCidade(banco, campinas.cidade), qint64(0));
        rio.codigo = 3550308;
        QVERIFY(nfe::gravarCodigosIBGE(contextoDeTeste(&banco), {campinas, rio}).ok());
        QCOMPARE(codigoDaCidade(banco, campinas.cidade), qint64(3509502));
        QCOMPARE(codigoDaCidade(banco, saoPaulo), qint64(3550308));
        // A code of 0 removes the city's stored code rather than storing 0.
        campinas.codigo = 0; // taken away
        QVERIFY(nfe::gravarCodigosIBGE(contextoDeTeste(&banco), {campinas}).ok());
        QCOMPARE(codigoDaCidade(banco, campinas.cidade), qint64(0));
    }

    // The NF-e's data of a city, a nature and an item belong to them: deleting
    // the record takes them along (a later record that takes the same key
    // starts without them), and they keep no record from being deleted.
    void dadosDaNFeSaemComORegistro()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        Database& banco = test.db();
        QVERIFY(preencherDadosDemo(banco));
        // One context serves all the deletes and writes of this slot.
        const ContextoOperacao contexto = contextoDeTeste(&banco);

        const qint64 cidade = cidadeNova(banco, QStringLiteral("Santa Bárbara d'Oeste"), QStringLiteral("SP"));
        QVERIFY(nfe::gravarCodigosIBGE(contexto, {{cidade, {}, {}, 3545803}}).ok());
        // The register rules are found by the window's name, and the delete goes through them as
        // the window would.
        const cadastros::RegrasCadastro cidades(*cadastros::descricaoCadastro(QString::fromLatin1(janelas::frmcidad)));
        const Resultado cidadeApagada = cidades.excluir(cidade, contexto);
        QVERIFY2(cidadeApagada.ok(), qPrintable(cidadeApagada.mensagem));
        QCOMPARE(codigoDaCidade(banco, cidade), qint64(0));
        // No NFeCidade row remains, so a later city given the same id by cidadeNova starts without
        // a code.
        QCOMPARE(contar(banco, QStringLiteral("SELECT COUNT(*) FROM NFeCidade WHERE CidadeID = %1").arg(cidade)), qint64(0));

        // A new nature copying SensoID and PlanoContaID from the one coded 5102, so it can be
        // deleted without touching the demo's sale nature.
        const qint64 natureza = contar(banco, QStringLiteral("SELECT MAX(NaturezaID) FROM Natureza")) + 1;
        QVERIFY(banco.exec(SqlStatement(QStringLiteral(
                    "INSERT INTO Natureza (NaturezaID, Descricao, Abreviacao, Codigo, Classificacao, SensoID, "
                    "InfluenciaEstoque, PlanoContaID, FrenteCaixa, ControleEstoqueTerceiro, UnidadeOperacionalID, "
                    "TipoNatureza) SELECT ?, 'Outra saída', 'Outra', '5949', 'Classe', SensoID, 0, PlanoContaID, 0, 0, 7, 2 "
                    "FROM Natureza WHERE Codigo = '5102'"),
                                        {natureza}))
                    .ok);
        nfe::TributacaoNatureza tributacao;
        tributacao.todos = {0, {}, {}, QStringLiteral("41"), QStringLiteral("400"), QStringLiteral("08"),
                            QStringLiteral("08"), Quantidade::de(0, 2), Quantidade::de(0, 2)};
        QVERIFY(gravarDocumento(contexto, [&](Escrita& e) {
                    return nfe::escreverTributacaoNatureza(e, natureza, tributacao);
                }).ok());
        const cadastros::RegrasCadastro naturezas(*cadastros::descricaoCadastro(QString::fromLatin1(janelas::frmNatur)));
        const Resultado naturezaApagada = naturezas.excluir(natureza, contexto);
        QVERIFY2(naturezaApagada.ok(), qPrintable(naturezaApagada.mensagem));
        QCOMPARE(contar(banco, QStringLiteral("SELECT COUNT(*) FROM NFeTributacao WHERE NaturezaID = %1").arg(natureza)),
                 qint64(0));

        // An item saved with its codes and an exception of its own in the sale's nature.
        const Lido<std::optional<cadastros::DadosProduto>> cadeira =
            cadastros::carregarProduto(banco, {0, QStringLiteral("CAD-01"), {}});
        QVERIFY(cadeira && cadeira->has_value());
        // A copy of CAD-01 saved as a new item: id 0, a new code and no bar code.
        cadastros::DadosProduto novo = **cadeira;
        novo.id = 0;
        novo.codigo = QStringLiteral("APG-01");
        novo.descricao = QStringLiteral("Cadeira de visitante");
        novo.codigoBarra.clear();
        const nfe::FiscalProduto codigos{QStringLiteral("94016100"), QString(), QString(), 0};
        // The fiscal codes are written in the same save through the callback, which receives the
        // new item's id; novo.id is read afterwards, so the test relies on the save filling it in.
        QVERIFY(cadastros::gravarProduto(novo, false, contexto, [&](Escrita& e, qint64 produto) {
                    return nfe::escreverFiscalProduto(e, produto, codigos);
                }).ok());
        QCOMPARE(nfe::lerFiscalProduto(banco, novo.id)->value_or(nfe::FiscalProduto()), codigos);
        const qint64 venda = contar(banco, QStringLiteral("SELECT MIN(NaturezaID) FROM Natureza WHERE Codigo = '5102'"));
        // The sale nature's rows are counted before adding the item's exception, to check later
        // that the delete removed only that row.
        const qint64 linhasDaVenda = contar(banco, QStringLiteral("SELECT COUNT(*) FROM NFeTributacao WHERE NaturezaID = %1").arg(venda));
        // The exception row is inserted directly with a fixed NFeTributacaoID.
        QVERIFY(banco.exec(SqlStatement(QStringLiteral("INSERT INTO NFeTributacao (NFeTributacaoID, NaturezaID, ProdutoID, "
                                                       "CSTICMS, CSTPIS, CSTCOFINS) VALUES (9000, ?, ?, '41', '08', '08')"),
                                        {venda, novo.id}))
                    .ok);
        const Resultado itemApagado = cadastros::excluirProduto(novo.id, contexto);
        QVERIFY2(itemApagado.ok(), qPrintable(itemApagado.mensagem));
        // Deleting the item took its fiscal codes and its exception rows along.
        QVERIFY(!nfe::lerFiscalProduto(banco, novo.id)->has_value());
        QCOMPARE(contar(banco, QStringLiteral("SELECT COUNT(*) FROM NFeTributacao WHERE ProdutoID = %1").arg(novo.id)), qint64(0));
        // The sale nature keeps exactly the rows it had before the exception was added.
        QCOMPARE(contar(banco, QStringLiteral("SELECT COUNT(*) FROM NFeTributacao WHERE NaturezaID = %1").arg(venda)),
                 linhasDaVenda);

        // A city still used by a neighbourhood stays, with its code.
        const qint64 saoPaulo = contar(banco, QStringLiteral("SELECT MIN(CidadeID) FROM Cidade WHERE Descricao = 'São Paulo'"));
        QVERIFY(nfe::gravarCodigosIBGE(contexto, {{saoPaulo, {}, {}, 3550308}}).ok());
        // The delete is refused and the code stays, so NF-e data never lets a still-used city go.
        QVERIFY(!cidades.excluir(saoPaulo, contexto).ok());
        QCOMPARE(codigoDaCidade(banco, saoPaulo), qint64(3550308));
    }
};

// QTEST_MAIN builds the application object and runs each private slot in turn, each _data slot
// feeding the slot of the same name.
QTEST_MAIN(TestCadastrosNFe)
#include "tst_cadastrosnfe.moc"
