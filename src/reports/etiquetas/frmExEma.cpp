/*
 * Shows a folder chooser with Exportar and Sair buttons, and on Exportar reads the e-mail
 * addresses matching the filter received when the window was built, then writes them to the chosen
 * folder. The filter is held by value in m_parametros, so later changes to the checkboxes of the
 * window that opened this one do not affect it. Each failing step shows its result and stops
 * before the status message.
 */
#include "reports/etiquetas/frmExEma.h"

#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/sql/Statements.h"
#include "common/ui/Botao.h"
#include "common/ui/EscolhaPasta.h"
#include "common/ui/FecharJanela.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowPlacement.h"
#include "registers/services/JanelaApoio.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune::relatorios {

frmExEma::frmExEma(const ParametrosExportacaoEmails& parametros, QWidget* parent)
    : QWidget(parent), m_parametros(parametros)
{
    setObjectName(janelas::frmExEma);
    setWindowTitle(QStringLiteral("Exportação de E-mails"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* moldura = new QGroupBox(QStringLiteral("Local de gravação do arquivo"), this);
    moldura->setObjectName(QStringLiteral("fraLocal"));
    auto* dentro = new QVBoxLayout(moldura);
    pasta = new EscolhaPasta(moldura);
    dentro->addWidget(pasta);
    btnExportar = novoBotao(QStringLiteral("btnExportar"), QStringLiteral("&Exportar"), this);
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnExportar);
    botoes->addWidget(btnSair);
    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(moldura);
    corpo->addLayout(botoes);
    servicos::escapeFecha(this);
    connect(btnExportar, &QPushButton::clicked, this, &frmExEma::btnExportar_Click);
    // Sair closes through fecharJanela rather than QWidget::close.
    connect(btnSair, &QPushButton::clicked, this, [this] { fecharJanela(this); });
    gfCentralizarTela(this);
}

void frmExEma::btnExportar_Click()
{
    // The path shown for confirmation comes from the chooser's panCaminho label, while the export
    // itself uses pastaEscolhida().
    if (!confirmar(QStringLiteral("Confirma a Exportação de E-mails para o local: ") + pasta->panCaminho->text()
                   + QStringLiteral(" ?")))
        return;
    // If the read fails, the failure is shown and nothing is written.
    const Lido<QStringList> emails = emailsMala(bancoAtual(), m_parametros.filtro);
    if (!emails) {
        mostrarResultado(emails.resultado());
        return;
    }
    // mostrarResultado returns false on a failed export, so the success message appears only after
    // a good write.
    if (!mostrarResultado(exportarEmails(pasta->pastaEscolhida(), *emails)))
        return;
    gfExibirMensagemStatus(QStringLiteral("Exportação efetuada com êxito."));
}

} // namespace tarvelune::relatorios
