/*
 * Installs the emission callback used by the notes window and registers the NF-e settings window.
 * The callback first obtains the certificate's password. It then emits the chosen transactions in
 * order under a busy pointer, stopping at the first refusal. It tells open windows which
 * transactions now carry a note and opens a DANFE preview for each note made. Any refusal is shown
 * only after the previews.
 */
#include "nfe/janelas/EmissaoNFeJanela.h"

#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/ui/AvisoGravacoes.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "nfe/assinatura/SenhaCertificado.h"
#include "nfe/documento/DadosNFe.h"
#include "nfe/janelas/frmCNFe.h"
#include "nfe/janelas/frmSenhaCertificado.h"
#include "nfe/danfe/Danfe.h"
#include "nfe/emissao/EmissaoNFe.h"
#include "notes/windows/EmissaoEletronica.h"
#include "platform/printing/report/ReportDocument.h"

namespace tarvelune::nfe {

void registrarEmissaoNFe()
{
    notas::definirEmissaoEletronica([](const ContextoOperacao& contexto, const QList<qint64>& transacoes,
                                       QWidget* janela) {
        // The certificate's password, before anything: the file's, the
        // session's, or typed now (emitirNFe refuses a unit without settings).
        std::optional<QString> senha;
        const Lido<std::optional<ConfiguracaoNFe>> configuracao =
            lerConfiguracaoNFe(contexto.conexao(), contexto.unidade);
        // Without readable settings or a certificate path, senha stays empty and emitirNFe is left
        // to refuse the unit.
        if (configuracao && configuracao->has_value() && !(**configuracao).caminhoCertificado.isEmpty()) {
            const QString caminho = (**configuracao).caminhoCertificado;
            // The window prompt is handed over as the way to ask. A failure here stops everything
            // before any note is emitted.
            const Lido<QString> lida = senhaDoCertificado(caminho, pedirSenhaNaTela(caminho, janela));
            if (!lida) {
                mostrarResultado(Resultado::recusado(QString(), lida.erro()));
                return;
            }
            senha = *lida;
        }
        QList<NFeEmitida> emitidas;
        QList<qint64> comNota;
        // Stays a success if every transaction is emitted; otherwise it holds the refusal that
        // ended the loop.
        Resultado falha = Resultado::sucesso();
        {
            // Scoped so the busy pointer ends before the messages and previews below.
            Ampulheta ampulheta;
            for (const qint64 transacao : transacoes) {
                NFeEmitida emitida;
                falha = emitirNFe(contexto, transacao, senha, emitida);
                if (!falha.ok())
                    break;
                emitidas.append(emitida);
                // comNota runs parallel to emitidas: only the transactions whose note was made.
                comNota.append(transacao);
            }
        }
        if (!emitidas.isEmpty()) {
            gfExibirMensagemStatus(QStringLiteral("NF-e emitidas e assinadas: %1.").arg(emitidas.size()));
            // An open sale window shows its note and locks its lines at once.
            AvisoGravacoes::instancia().avisarTransacoes(comNota);
        }
        for (const NFeEmitida& emitida : std::as_const(emitidas)) {
            // A DANFE that cannot be drawn is reported and skipped; the remaining notes are still
            // shown.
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

void registrarJanelasNFe(WindowRegistry& registry)
{
    // A new frmCNFe is built each time the registry opens the window.
    registry.add(janelas::frmCNFe, [] { return new frmCNFe; });
}

} // namespace tarvelune::nfe
