#include "receivables/banks/frmBanco.h"

#include "common/access/AccessControl.h"
#include "common/checks/FieldChecks.h"
#include "common/checks/LabelColour.h"
#include "common/lookups/UnitList.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/messages/MostrarResultado.h"
#include "common/session/Session.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/WindowPlacement.h"
#include "receivables/ControlesRecebiveis.h"
#include "receivables/banks/RegrasBanco.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune::bancos {

frmBanco::frmBanco(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmBanco"));
    setWindowTitle(QStringLiteral("Bancos"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    using namespace recebiveis;
    lblDescricao = novoRotulo("lblDescricao", QStringLiteral("Razão"), this);
    cmbDescricao = novaListaRegistros(30, 300, this);
    lblFantasia = novoRotulo("lblFantasia", QStringLiteral("Fantasia"), this);
    txtFantasia = novoCampo("txtFantasia", 50, this);
    lblCodigo = novoRotulo("lblCodigo", QStringLiteral("Número"), this);
    txtCodigo = novoCampo("txtCodigo", 15, this, 90);
    txtCodigo->setPlaceholderText(QStringLiteral("341"));
    auto* lblContato = novoRotulo("lblContato", QStringLiteral("Contato"), this);
    txtContato = novoCampo("txtContato", 50, this);

    auto* grade = new QGridLayout;
    grade->addWidget(lblDescricao, 0, 0);
    grade->addWidget(cmbDescricao, 0, 1, 1, 3);
    grade->addWidget(lblFantasia, 1, 0);
    grade->addWidget(txtFantasia, 1, 1);
    grade->addWidget(lblCodigo, 1, 2);
    grade->addWidget(txtCodigo, 1, 3);
    grade->addWidget(lblContato, 2, 0);
    grade->addWidget(txtContato, 2, 1, 1, 3);
    grade->setColumnStretch(1, 1);

    auto* fraObservacao = new QGroupBox(QStringLiteral("Observação"), this);
    auto* obs = new QVBoxLayout(fraObservacao);
    txtObservacao = new QPlainTextEdit(fraObservacao);
    txtObservacao->setObjectName(QStringLiteral("txtObservacao"));
    txtObservacao->setTabChangesFocus(true);
    txtObservacao->setMaximumHeight(80);
    obs->addWidget(txtObservacao);

    const BotoesCadastro botoes = novosBotoesCadastro(this);
    btnGravar = botoes.gravar;
    btnExcluir = botoes.excluir;
    btnLimpar = botoes.limpar;
    btnSair = botoes.sair;

    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(grade);
    corpo->addWidget(fraObservacao);
    corpo->addLayout(botoes.linha);

    connect(cmbDescricao, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        if (i >= 0)
            carregarBanco(cmbDescricao->itemData(i).toLongLong());
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmBanco::btnGravar_Click);
    connect(btnExcluir, &QPushButton::clicked, this, &frmBanco::btnExcluir_Click);
    connect(btnLimpar, &QPushButton::clicked, this, &frmBanco::btnLimpar_Click);
    enterAcionaBotao(txtContato, btnGravar);
    limpar();
}

void frmBanco::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_posicionada) {
        m_posicionada = true;
        gfCentralizarTela(qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this);
    }
}

void frmBanco::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        btnSair->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmBanco::montarLista()
{
    const QString digitado = cmbDescricao->currentText();
    cmbDescricao->blockSignals(true);
    cmbDescricao->clear();
    for (const BancoListado& b : RegrasBanco::bancosDaUnidade(contextoBancoAtual(0).unidade))
        cmbDescricao->addItem(b.nome, b.id);
    cmbDescricao->setCurrentIndex(-1);
    cmbDescricao->setEditText(digitado);
    cmbDescricao->blockSignals(false);
}

void frmBanco::limpar()
{
    gfExibirMensagemStatus(QString());
    m_bancoId = 0;
    cmbDescricao->setEditText(QString());
    montarLista();
    cmbDescricao->setEditText(QString());
    for (QLineEdit* e : {txtFantasia, txtCodigo, txtContato})
        e->clear();
    txtObservacao->clear();
    for (QWidget* l : {lblDescricao, lblFantasia, lblCodigo})
        marcarRotuloValido(l);
    btnExcluir->setEnabled(false);
}

void frmBanco::btnLimpar_Click()
{
    limpar();
    cmbDescricao->setFocus();
}

void frmBanco::carregarBanco(qint64 id)
{
    const std::optional<Banco> b = RegrasBanco::carregar(id);
    if (!b)
        return;
    m_bancoId = id;
    cmbDescricao->setEditText(b->nome);
    txtFantasia->setText(b->nomeFantasia);
    txtCodigo->setText(b->codigo);
    txtContato->setText(b->nomeContato);
    txtObservacao->setPlainText(b->observacao);
    btnExcluir->setEnabled(true);
}

void frmBanco::btnGravar_Click()
{
    Banco b;
    b.id = m_bancoId;
    b.nome = cmbDescricao->currentText().trimmed();
    b.nomeFantasia = txtFantasia->text().trimmed();
    b.codigo = txtCodigo->text().trimmed();
    b.nomeContato = txtContato->text().trimmed();
    b.observacao = txtObservacao->toPlainText().trimmed();
    const QHash<QString, CampoNaTela> campos{{QStringLiteral("Nome"), {cmbDescricao, lblDescricao}},
                                             {QStringLiteral("NomeFantasia"), {txtFantasia, lblFantasia}},
                                             {QStringLiteral("Codigo"), {txtCodigo, lblCodigo}}};
    const auto marcar = [&campos](const Resultado& r) {
        const CampoNaTela campo = campos.value(r.campo);
        mostrarGravacao(r, campo.campo, campo.rotulo);
    };
    {
        Ampulheta ampulheta;
        if (const Resultado r = RegrasBanco::verificar(b); !r.ok()) {
            marcar(r);
            return;
        }
    }
    for (QWidget* l : {lblDescricao, lblFantasia, lblCodigo})
        marcarRotuloValido(l);
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    const Resultado r = RegrasBanco::gravar(b, contextoBancoAtual(permissaoDe(this)));
    if (!r.ok()) {
        marcar(r);
        return;
    }
    mostrarGravacao(r);
    limpar();
    cmbDescricao->setFocus();
}

void frmBanco::btnExcluir_Click()
{
    if (m_bancoId == 0 || !confirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    if (!mostrarGravacao(RegrasBanco::excluir(m_bancoId, permissaoDe(this)), nullptr, nullptr, true))
        return;
    limpar();
    cmbDescricao->setFocus();
}

} // namespace tarvelune::bancos
