/*
 * Gives every report window its frame and the shared course of a print. montarRodape creates the
 * progress and buttons that gerarLinhas and mostrar later use, so it has to run before either of
 * them. gerarLinhas runs the build of the rows under the progress and turns its outcome into a
 * message or the rows. mostrar then shows the document and hands the focus back to the window.
 */
#include "reports/comum/JanelaRelatorio.h"

#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/ui/Botao.h"
#include "common/ui/FecharJanela.h"
#include "common/ui/WindowPlacement.h"
#include "platform/printing/report/ReportDocument.h"
#include "platform/ui/Dialogs.h"
#include "registers/services/JanelaApoio.h"
#include "reports/comum/DocumentoRelatorio.h"
#include "reports/comum/ProgressoRelatorio.h"

#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune::relatorios {

JanelaRelatorio::JanelaRelatorio(const QString& nome, const QString& titulo, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    // CustomizeWindowHint shows only the hints listed, so the window has no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    servicos::escapeFecha(this);
}

void JanelaRelatorio::montarRodape(QVBoxLayout* corpo, bool comLimpar)
{
    progresso = new ProgressoRelatorio(this);
    btnImprimir = novoBotao(QStringLiteral("btnImprimir"), QStringLiteral("&Imprimir"), this);
    // Without comLimpar, btnLimpar stays nullptr; the later code checks it before adding it to the
    // buttons handed to the progress.
    if (comLimpar)
        btnLimpar = novoBotao(QStringLiteral("btnLimpar"), QStringLiteral("&Limpar"), this);
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), this);
    auto* botoes = new QHBoxLayout;
    // The progress takes the spare width (stretch 1), keeping the buttons at their own size on the
    // right.
    botoes->addWidget(progresso, 1);
    botoes->addWidget(btnImprimir);
    if (btnLimpar)
        botoes->addWidget(btnLimpar);
    botoes->addWidget(btnSair);
    corpo->addLayout(botoes);
    connect(btnSair, &QPushButton::clicked, this, [this] { fecharJanela(this); });
}

bool JanelaRelatorio::confirmarImpressao()
{
    return confirmar(QStringLiteral("Confirma a impressão ?"));
}

std::optional<Geracao> JanelaRelatorio::gerarLinhas(const QString& aviso,
                                                    const std::function<Geracao(const Progresso&)>& gerar,
                                                    QWidget* campo, QWidget* rotulo)
{
    gfExibirMensagemStatus(aviso);
    QList<QWidget*> bloqueados{btnImprimir, btnSair};
    if (btnLimpar)
        bloqueados << btnLimpar;
    // The buttons go to the progress for the length of the run; the status text is cleared as soon
    // as the run ends, before the outcome is told.
    const Geracao g = gerar(progresso->iniciar(bloqueados));
    progresso->concluir();
    gfExibirMensagemStatus(QString());
    // The checks run in order: failure, then cancel, then empty. gerarNaUnidade reports a stopped
    // run as success with cancelado set, so a cancel reaches the second check rather than the
    // failure message.
    if (!g.resultado.ok()) {
        mostrarResultado(g.resultado, campo, rotulo);
        return std::nullopt;
    }
    if (g.cancelado) {
        gfExibirMensagemStatus(QStringLiteral("Impressão cancelada."));
        return std::nullopt;
    }
    // With imprimeVazio an empty selection goes on and prints an empty document.
    if (g.vazia() && !imprimeVazio) {
        gfExibirMensagemStatus(kNadaEncontrado);
        dialogs().message(kNadaEncontrado, tituloUsuario(), DialogIcon::Information);
        return std::nullopt;
    }
    return g;
}

void JanelaRelatorio::mostrar(ReportDocument& documento, int linhas)
{
    if (linhas > 0) {
        QList<QWidget*> bloqueados{btnImprimir, btnSair};
        if (btnLimpar)
            bloqueados << btnLimpar;
        const Progresso p = progresso->iniciar(bloqueados);
        // The read count is capped at the total: with linhas 100 and 130 rows read, the progress
        // shows 100 of 100.
        documento.setProgress([p, linhas](qint64 lidas) { return p(int(std::min<qint64>(lidas, linhas)), linhas); });
    }
    documento.show();
    if (linhas > 0) {
        // A progress run is open only when a count was given; without one, cancel is not checked.
        const bool cancelado = progresso->cancelado();
        progresso->concluir();
        if (cancelado)
            gfExibirMensagemStatus(QStringLiteral("Impressão cancelada."));
    }
    // After the preview closes, the window is activated again so the keyboard returns to it.
    activateWindow();
    setFocus();
}

void JanelaRelatorio::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window is centred on its first show only, so later shows, such as after a restore, keep
    // the place the user chose. Inside an MDI subwindow the subwindow frame is centred, not the
    // inner widget.
    if (!m_posicionada) {
        m_posicionada = true;
        gfCentralizarTela(qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this);
    }
}

} // namespace tarvelune::relatorios
