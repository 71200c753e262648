#include "nfe/janelas/EmissaoNFeJanela.h"

#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/ui/BusyPointer.h"
#include "nfe/danfe/Danfe.h"
#include "nfe/emissao/EmissaoNFe.h"
#include "notes/windows/EmissaoEletronica.h"
#include "platform/printing/report/ReportDocument.h"

namespace tarvelune::nfe {

void registrarEmissaoNFe()
{
    notas::definirEmissaoEletronica([](const ContextoOperacao& contexto, const QList<qint64>& transacoes, QWidget*) {
        QList<NFeEmitida> emitidas;
        Resultado falha = Resultado::sucesso();
        {
            Ampulheta ampulheta;
            for (const qint64 transacao : transacoes) {
                NFeEmitida emitida;
                falha = emitirNFe(contexto, transacao, std::nullopt, emitida);
                if (!falha.ok())
                    break;
                emitidas.append(emitida);
            }
        }
        if (!emitidas.isEmpty())
            gfExibirMensagemStatus(QStringLiteral("NF-e emitidas e assinadas: %1.").arg(emitidas.size()));
        for (const NFeEmitida& emitida : std::as_const(emitidas)) {
            const Lido<Danfe> danfe = danfeDaNFe(emitida.xml, QString(), avisoSemValorFiscal());
            if (!danfe) {
                mostrarResultado(Resultado::falhou(danfe.erro()));
                continue;
            }
            ReportDocument documento(danfe->desenho);
            documento.setDataSource(danfe->itens);
            documento.setTag(QStringLiteral("DANFE - NF-e %1").arg(emitida.numero));
            documento.show();
        }
        if (!falha.ok())
            mostrarResultado(falha);
    });
}

} // namespace tarvelune::nfe
