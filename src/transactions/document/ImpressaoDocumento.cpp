/*
 * Prints a saved transaction from its window. After the user confirms, the document data is built
 * under a busy pointer and turned into a report shown in preview. Report errors go to a message
 * dialog that carries the window's caption as its title.
 */
#include "transactions/document/ImpressaoDocumento.h"

#include "common/messages/MostrarResultado.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/session/TextoZelvarin.h"
#include "common/ui/BusyPointer.h"
#include "platform/printing/report/ReportDocument.h"
#include "platform/ui/Dialogs.h"
#include "transactions/document/DocumentoTransacao.h"
#include "transactions/document/rptRvenda.h"

#include <QWidget>

namespace tarvelune::transacoes {

void imprimirDocumentoTransacao(QWidget* janela, const ContextoOperacao& contexto, qint64 transacao)
{
    // A transaction id of zero or less returns at once, without asking the user anything.
    if (transacao <= 0 || !confirmar(QStringLiteral("Confirma a impressão ?")))
        return;
    DocumentoTransacao dados;
    Resultado r;
    {
        // The pointer shows busy only while the data is built; the scope closes before any message
        // or preview appears.
        const Ampulheta ampulheta;
        r = gerarDocumentoTransacao(contexto, transacao, janela->windowTitle(), dados);
    }
    if (!r.ok()) {
        mostrarResultado(r);
        return;
    }
    const QString tag = janela->windowTitle();
    auto documento = documentoRvenda(dados, textoZelvarin(sessao().tituloSistema, sessao().versaoBase), tag);
    QObject::connect(documento.get(), &ReportDocument::errorOccurred, documento.get(), [tag](const QString& erro) {
        dialogs().message(QStringLiteral("Erro ao gerar o relatório - ") + erro, tag, DialogIcon::Error);
    });
    documento->show();
    janela->activateWindow();
    janela->setFocus();
}

} // namespace tarvelune::transacoes
