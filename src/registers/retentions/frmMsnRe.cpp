/*
 * The window for the four retention messages. The constructor builds one labelled line edit per
 * message, wires Enter navigation and the two buttons, then loads the stored row. Gravar checks
 * that every field is filled, asks for confirmation and saves. A successful save, like the load,
 * records the current texts as the unchanged state that closing compares against.
 */
#include "registers/retentions/frmMsnRe.h"

#include "common/access/AccessControl.h"
#include "common/checks/FieldChecks.h"
#include "common/lookups/UnitList.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/AlteracoesPendentes.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowPlacement.h"
#include "registers/retentions/MensagensRetencao.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune::cadastros {

frmMsnRe::frmMsnRe(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(janelas::frmMsnRe);
    // Closing the window asks first when the texts differ from the last state recorded with
    // guardar().
    m_alteracoes.perguntarAoFechar(this);
    setWindowTitle(QStringLiteral("Mensagens de Retenções dos Impostos"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    auto* grade = new QGridLayout;
    // Each call appends one label and edit pair as the next row of the grid, so the call order
    // below fixes the row order.
    auto campo = [&](QLabel*& rotulo, QLineEdit*& texto, const QString& nome, const QString& legenda) {
        rotulo = new QLabel(legenda, this);
        rotulo->setObjectName(QStringLiteral("lbl") + nome);
        texto = new QLineEdit(this);
        texto->setObjectName(QStringLiteral("txt") + nome);
        texto->setMaxLength(50);
        texto->setMinimumWidth(360);
        // The buddy lets the label's mnemonic move focus to its edit.
        rotulo->setBuddy(texto);
        const int linha = grade->rowCount();
        grade->addWidget(rotulo, linha, 0);
        grade->addWidget(texto, linha, 1);
    };
    campo(lblIss, txtIss, QStringLiteral("Iss"), QStringLiteral("ISS"));
    campo(lblInss, txtInss, QStringLiteral("Inss"), QStringLiteral("INSS"));
    campo(lblPis, txtPis, QStringLiteral("Pis"), QStringLiteral("Pis, Cofins e CSSL"));
    campo(lblIrrf, txtIrrf, QStringLiteral("Irrf"), QStringLiteral("IRRF"));

    btnGravar = new QPushButton(QStringLiteral("&Gravar"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnSair);

    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(grade);
    corpo->addLayout(botoes);

    for (QLineEdit* texto : {txtIss, txtInss, txtPis, txtIrrf})
        selecionarTextoAoFocar(texto);
    // Enter moves from message to message; on the last it saves.
    for (QLineEdit* texto : {txtIss, txtInss, txtPis})
        enterMoveParaProximo(texto);
    enterAcionaBotao(txtIrrf, btnGravar);
    connect(btnGravar, &QPushButton::clicked, this, &frmMsnRe::btnGravar_Click);
    connect(btnSair, &QPushButton::clicked, this, &frmMsnRe::btnSair_Click);
    // Runs last, after every edit exists, since it writes into them.
    carregar();
}

void frmMsnRe::carregar()
{
    const std::optional<MensagensRetencao> lidas = lerMensagensRetencao(bancoAtual());
    if (lidas) {
        txtIss->setText(lidas->iss);
        txtInss->setText(lidas->inss);
        txtPis->setText(lidas->pis);
        txtIrrf->setText(lidas->irrf);
    }
    // Recorded after the texts are set, so the loaded values are not seen as pending changes. When
    // there is no row yet, the empty fields are recorded instead.
    m_alteracoes.guardar();
}


void frmMsnRe::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centred only on the first show; later shows keep the position the user left.
    if (!m_posicionada) {
        m_posicionada = true;
        // Inside an MDI area the sub-window frame is centred, not the inner widget.
        gfCentralizarTela(qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this);
    }
}

void frmMsnRe::btnGravar_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    const QList<QPair<QLineEdit*, QLabel*>> campos{{txtIss, lblIss}, {txtInss, lblInss}, {txtPis, lblPis},
                                                   {txtIrrf, lblIrrf}};
    // Stops at the first field that fails the check, in grid order, and saves nothing.
    for (const auto& [texto, rotulo] : campos)
        if (!gfCampoInformado(texto, rotulo, nivel))
            return;
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    Ampulheta ampulheta;
    const Resultado feito = gravarMensagensRetencao({txtIss->text(), txtInss->text(), txtPis->text(), txtIrrf->text()},
                                                    contextoDaSessao(permissaoDe(this)));
    // The busy pointer is released before mostrarGravacao, so any message it shows appears with
    // the normal cursor.
    ampulheta.liberar();
    // The state is recorded only when mostrarGravacao returns true, so after a failed save closing
    // still asks.
    if (mostrarGravacao(feito))
        m_alteracoes.guardar();
}

void frmMsnRe::btnSair_Click()
{
    // Closing the MDI sub-window takes its frame away as well. Outside an MDI area the widget
    // closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

} // namespace tarvelune::cadastros
