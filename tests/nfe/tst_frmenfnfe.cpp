// The emission window when the unit's model for the note type is electronic:
// the run makes the chosen sale's NF-e instead of printing on the form (its
// number from the note series, signed, validated and stored) and shows its
// DANFE marked "pré-visualização — não autorizada"; a refusal is told and
// takes no number.
#include "NFeFixture.h"
#include "RespostasSenha.h"

#include "registers/RegistersFixture.h"

#include "common/session/Session.h"
#include "common/ui/AvisoGravacoes.h"
#include "common/ui/WindowRegistry.h"
#include "nfe/chave/ChaveAcesso.h"
#include "nfe/assinatura/SenhaCertificado.h"
#include "nfe/danfe/Danfe.h"
#include "nfe/janelas/EmissaoNFeJanela.h"
#include "notes/RegistrarNotas.h"
#include "notes/windows/frmENF.h"
#include "platform/printing/RecordingPrinter.h"
#include "platform/printing/report/RecordingReportViewer.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

// Runs one statement and reports only whether it succeeded.
bool executar(Database& banco, const QString& texto, const QVariantList& valores = {})
{
    return banco.exec(SqlStatement(texto, valores)).ok;
}

// Every note type of unit 7 electronic.
bool modeloEletronico(Database& banco)
{
    // Unit 7's models are deleted first. The insert then adds one row per TipoNota, with id 1000 +
    // TipoNotaID, at most 30 items and NotaFiscalEletronica 1, leaving exactly one electronic
    // model per type.
    return executar(banco, QStringLiteral("DELETE FROM ModeloNotaUnidadeOperacional WHERE UnidadeOperacionalID = 7"))
        && executar(banco, QStringLiteral("INSERT INTO ModeloNotaUnidadeOperacional (ModeloNotaUnidadeOperacionalID, "
                                          "UnidadeOperacionalID, TipoNotaID, ModeloNFID, NumeroMaximoItens, "
                                          "NotaFiscalEletronica) SELECT 1000 + TipoNotaID, 7, TipoNotaID, 1, 30, 1 FROM TipoNota"));
}

bool escolher(notas::frmENF* janela, qint64 transacao)
{
    // Relies on list row i matching candidatos() entry i. It selects that row, and returns false
    // when the current note type does not list the sale.
    for (int i = 0; i < janela->candidatos().size(); ++i)
        if (janela->candidatos().at(i).transacao == transacao) {
            janela->lstTransacao->item(i)->setSelected(true);
            return true;
        }
    return false;
}

// Chooses the transaction in the list of the first note type that shows it.
void escolherEmAlgumTipo(notas::frmENF* janela, qint64 transacao)
{
    // The current type is tried before any change. After each setCurrentIndex the handler is
    // called, so candidatos() reflects the new type when the loop condition checks it again, and
    // the loop stops as soon as the sale is selected.
    for (int i = 0; i < janela->cmbTipoNF->count() && !escolher(janela, transacao); ++i) {
        janela->cmbTipoNF->setCurrentIndex(i);
        janela->cmbTipoNF_Click();
    }
}

} // namespace

class TestFrmENFNFe : public QObject {
    Q_OBJECT

    QTemporaryDir m_pasta;

private slots:
    void init()
    {
        // Runs before each test, so abrirJanelaComo can open frmENF and its run takes the NF-e
        // path.
        prepararSessaoCadastros();
        registrarJanelasNotas(WindowRegistry::instance());
        nfe::registrarEmissaoNFe();
    }

    void emiteEmVezDeImprimir()
    {
        const QString certificado = m_pasta.filePath(QStringLiteral("demo.pfx"));
        // The password file written by certificadoTeste is left in place here, so no password
        // prompt is expected.
        QVERIFY(certificadoTeste(certificado, QStringLiteral("guardada")));
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararDemoNFe(db.db(), certificado));
        QVERIFY(modeloEletronico(db.db()));
        const qint64 venda = transacaoDemo(db.db(), QStringLiteral("45278123000127"), 1);
        // The remessa is emitted later, after its item LUM-01 loses its NCM.
        const qint64 remessa = transacaoDemo(db.db(), QStringLiteral("60345712000174"), 4);

        ScriptedDialogs dialogs;
        RecordingPrinter impressora;
        RecordingReportViewer previa;
        auto* janela = abrirJanelaComo<notas::frmENF>(QStringLiteral("frmENF"));
        QVERIFY(janela);
        // The window's own preview is turned off, yet one preview is still expected below: the
        // DANFE.
        janela->chkVisualizar->setChecked(false);
        escolherEmAlgumTipo(janela, venda);
        QVERIFY(janela->lstTransacao->selectedItems().size() == 1);

        // The spy is attached before the click, so the signal emitted during the run is caught.
        QSignalSpy avisos(&AvisoGravacoes::instancia(), &AvisoGravacoes::transacoesGravadas);
        // Answers the confirmation prompt whose text is checked next.
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnImprimir->click();
        QCOMPARE(dialogs.texts().value(0), QStringLiteral("Confirma a emissão das Notas Fiscais Eletrônicas (NF-e) ?"));
        // An open sale window is told which sale has its note now.
        QCOMPARE(avisos.size(), 1);
        QCOMPARE(avisos.first().first().value<QList<qint64>>(), QList<qint64>{venda});
        // The recording printer never ends a document, so nothing was printed on the form.
        QCOMPARE(impressora.count(RecordingPrinter::Entry::Kind::EndDoc), 0); // nothing on the form
        const QString chave = gfNuloTexto(db.db().scalar(SqlStatement(
            QStringLiteral("SELECT n.Chave FROM NFeNotaFiscal n, NotaFiscal f WHERE f.NotaFiscalID = n.NotaFiscalID "
                           "AND f.TransacaoID = ?"),
            {venda})));
        QCOMPARE(chave.size(), 44);
        QCOMPARE(previa.shown().size(), 1);
        const QStringList pagina = previa.shown().first().pageTexts().first();
        QVERIFY(pagina.contains(QStringLiteral("DANFE")));
        QVERIFY(pagina.contains(nfe::chaveEmGrupos(chave)));
        QVERIFY(pagina.contains(nfe::avisoSemValorFiscal()));
        QVERIFY(!escolher(janela, venda)); // it has its note now

        // An item without NCM: refused, told, and no number taken.
        QVERIFY(executar(db.db(), QStringLiteral("DELETE FROM NFeProduto WHERE ProdutoID IN "
                                                 "(SELECT ProdutoID FROM Produto WHERE Codigo = 'LUM-01')")));
        escolherEmAlgumTipo(janela, remessa);
        QCOMPARE(janela->lstTransacao->selectedItems().size(), 1);
        {
            const qint64 notas = contar(db.db(), QStringLiteral("SELECT COUNT(*) FROM NotaFiscal"));
            // Cleared so that texts() holds only this run's dialogs.
            dialogs.clear();
            dialogs.queueAnswer(DialogAnswer::Yes);
            janela->btnImprimir->click();
            QVERIFY2(dialogs.texts().join(u'\n').contains(QStringLiteral("Item 1 (Luminária de mesa): o item não tem NCM")), qPrintable(dialogs.texts().join(u'\n')));
            QCOMPARE(contar(db.db(), QStringLiteral("SELECT COUNT(*) FROM NotaFiscal")), notas);
        }
        janela->close();
    }

    // Without a file keeping the password it is asked, in the session, once:
    // a wrong one asked again saying so, the right one kept in memory for
    // the next run; given up, nothing is numbered.
    void senhaPedidaUmaVezPorSessao()
    {
        // The session singleton's passwords are forgotten at the start and at the end, so none
        // carries over between tests.
        nfe::SenhasDaSessao::instancia().esquecerTodas();
        const QString certificado = m_pasta.filePath(QStringLiteral("sessao.pfx"));
        QVERIFY(certificadoTeste(certificado, QStringLiteral("digitada")));
        // Removing the password file forces the password to be asked for.
        QVERIFY(QFile::remove(nfe::caminhoSenha(certificado)));
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararDemoNFe(db.db(), certificado));
        QVERIFY(modeloEletronico(db.db()));
        const qint64 venda = transacaoDemo(db.db(), QStringLiteral("45278123000127"), 1);
        const qint64 remessa = transacaoDemo(db.db(), QStringLiteral("60345712000174"), 4);
        const qint64 outra = transacaoDemo(db.db(), QStringLiteral("12345678909"), 1);

        ScriptedDialogs dialogs;
        RecordingPrinter impressora;
        RecordingReportViewer previa;
        auto* janela = abrirJanelaComo<notas::frmENF>(QStringLiteral("frmENF"));
        QVERIFY(janela);
        janela->chkVisualizar->setChecked(false);
        // Returns false when the sale is not the one selected item, so QVERIFY catches a sale that
        // no note type listed.
        const auto emitir = [&](qint64 transacao) {
            escolherEmAlgumTipo(janela, transacao);
            if (janela->lstTransacao->selectedItems().size() != 1)
                return false;
            dialogs.queueAnswer(DialogAnswer::Yes);
            janela->btnImprimir->click();
            return true;
        };
        const auto notas = [&] { return contar(db.db(), QStringLiteral("SELECT COUNT(*) FROM NFeNotaFiscal")); };

        // Given up at the prompt: told, nothing numbered.
        {
            // With an empty answer list the single prompt is given up.
            RespostasSenha respostas({});
            QVERIFY(emitir(venda));
            QCOMPARE(respostas.pedidos, 1);
            QCOMPARE(notas(), qint64(0));
            QVERIFY2(dialogs.texts().join(u'\n').contains(QString::fromUtf8(nfe::kSenhaNaoInformada)),
                     qPrintable(dialogs.texts().join(u'\n')));
        }
        // Wrong, then right.
        {
            // The first answer is wrong, so a second prompt follows and only the second carries a
            // warning.
            RespostasSenha respostas({QStringLiteral("errada"), QStringLiteral("digitada")});
            QVERIFY(emitir(venda));
            QCOMPARE(respostas.pedidos, 2);
            QCOMPARE(respostas.ultimoTitulo, QStringLiteral("Senha do Certificado Digital"));
            QVERIFY(respostas.ecoSenha);
            QVERIFY(respostas.avisos.at(0).isEmpty());
            QVERIFY2(respostas.avisos.at(1).startsWith(QString::fromUtf8(nfe::kSenhaCertificadoErrada)),
                     qPrintable(respostas.avisos.at(1)));
            QCOMPARE(notas(), qint64(1));
        }
        // The session keeps it: the next runs do not ask.
        {
            // An answer is queued only so that any prompt would show up in pedidos; it must never
            // be used.
            RespostasSenha respostas({QStringLiteral("nao deve ser pedida")});
            QVERIFY(emitir(remessa));
            QVERIFY(emitir(outra));
            QCOMPARE(respostas.pedidos, 0);
            QCOMPARE(notas(), qint64(3));
        }
        // The typed password was never written to a file, nor into any signed XML.
        QVERIFY(!QFile::exists(nfe::caminhoSenha(certificado)));
        QCOMPARE(contar(db.db(), QStringLiteral("SELECT COUNT(*) FROM NFeNotaFiscal WHERE XMLAssinado LIKE '%digitada%'")),
                 qint64(0));
        janela->close();
        nfe::SenhasDaSessao::instancia().esquecerTodas();
    }
};

QTEST_MAIN(TestFrmENFNFe)
#include "tst_frmenfnfe.moc"
