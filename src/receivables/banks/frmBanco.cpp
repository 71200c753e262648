/*
 * Window for the company's banks. It lists the current unit's banks by name, loads a chosen one
 * into the fields, and passes the trimmed values to RegrasBanco to check, save and delete.
 * m_bancoId links these steps: 0 after limpar makes the next save a new bank, while a loaded id
 * makes the save an update and allows the bank to be deleted. There is no on-screen check before
 * the rules; refusals come back as column names and are shown on the matching field.
 */
#include "receivables/banks/frmBanco.h"

#include "common/access/AccessControl.h"
#include "common/checks/FieldChecks.h"
#include "common/checks/LabelColour.h"
#include "common/lookups/UnitList.h"
#include "common/messages/StatusMessage.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/NomesJanelas.h"
#include "receivables/ControlesRecebiveis.h"
#include "receivables/banks/RegrasBanco.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tarvelune::bancos {

frmBanco::frmBanco(QWidget* parent)
    : JanelaRecebiveis(janelas::frmBanco, QStringLiteral("Bancos"), parent)
{
    using namespace recebiveis;
    lblDescricao = novoRotulo("lblDescricao", QStringLiteral("Razão"), this);
    cmbDescricao = novaListaRegistros(30, 300, this);
    lblFantasia = novoRotulo("lblFantasia", QStringLiteral("Fantasia"), this);
    txtFantasia = novoCampo("txtFantasia", this, {.maximo = 50, .enterAvanca = true});
    lblCodigo = novoRotulo("lblCodigo", QStringLiteral("Número"), this);
    txtCodigo = novoCampo("txtCodigo", this, {.maximo = 15, .larguraMaxima = 90, .enterAvanca = true});
    txtCodigo->setPlaceholderText(QStringLiteral("341"));
    auto* lblContato = novoRotulo("lblContato", QStringLiteral("Contato"), this);
    txtContato = novoCampo("txtContato", this, {.maximo = 50, .enterAvanca = true});

    // The name spans the full width, the trade name and the number share row 1, and column 1 takes
    // the extra width.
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
    // Tab leaves the note field instead of inserting a tab.
    txtObservacao->setTabChangesFocus(true);
    txtObservacao->setMaximumHeight(80);
    obs->addWidget(txtObservacao);

    QHBoxLayout* botoes = montarBotoes(this);

    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(grade);
    corpo->addWidget(fraObservacao);
    corpo->addLayout(botoes);

    // Choosing a listed name loads that bank by its item id; an index below 0 is ignored.
    connect(cmbDescricao, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        if (i >= 0)
            carregarBanco(cmbDescricao->itemData(i).toLongLong());
    });
    enterAcionaBotao(txtContato, btnGravar);
    limpar();
}

void frmBanco::montarLista()
{
    // The typed text is kept across the rebuild and put back afterwards. Signals are blocked so
    // the refill loads nothing.
    const QString digitado = cmbDescricao->currentText();
    cmbDescricao->blockSignals(true);
    cmbDescricao->clear();
    // Without a current unit (0) the list shown is that of unit 7.
    for (const BancoListado& b : RegrasBanco::bancosDaUnidade(tarvelune::bancoAtual(), unidadeOperacionalAtual() == 0 ? 7 : unidadeOperacionalAtual()))
        cmbDescricao->addItem(b.nome, b.id);
    cmbDescricao->setCurrentIndex(-1);
    cmbDescricao->setEditText(digitado);
    cmbDescricao->blockSignals(false);
}

void frmBanco::limpar()
{
    gfExibirMensagemStatus(QString());
    m_bancoId = 0;
    // Cleared before montarLista so the text it keeps is empty, and cleared again after it.
    cmbDescricao->setEditText(QString());
    montarLista();
    cmbDescricao->setEditText(QString());
    for (QLineEdit* e : {txtFantasia, txtCodigo, txtContato})
        e->clear();
    txtObservacao->clear();
    for (QWidget* l : {lblDescricao, lblFantasia, lblCodigo})
        marcarRotuloValido(l);
    btnExcluir->setEnabled(false);
    guardarEstado();
}

void frmBanco::carregarBanco(qint64 id)
{
    const std::optional<Banco> b = RegrasBanco::carregar(tarvelune::bancoAtual(), id);
    // An id that cannot be loaded leaves the window and m_bancoId unchanged.
    if (!b)
        return;
    m_bancoId = id;
    cmbDescricao->setEditText(b->nome);
    txtFantasia->setText(b->nomeFantasia);
    txtCodigo->setText(b->codigo);
    txtContato->setText(b->nomeContato);
    txtObservacao->setPlainText(b->observacao);
    btnExcluir->setEnabled(true);
    guardarEstado();
}

void frmBanco::btnGravar_Click()
{
    Banco b;
    b.id = m_bancoId;
    // All values are trimmed here, and RegrasBanco trims the name and number again.
    b.nome = cmbDescricao->currentText().trimmed();
    b.nomeFantasia = txtFantasia->text().trimmed();
    b.codigo = txtCodigo->text().trimmed();
    b.nomeContato = txtContato->text().trimmed();
    b.observacao = txtObservacao->toPlainText().trimmed();
    const QHash<QString, CampoNaTela> campos{{QStringLiteral("Nome"), {cmbDescricao, lblDescricao}},
                                             {QStringLiteral("NomeFantasia"), {txtFantasia, lblFantasia}},
                                             {QStringLiteral("Codigo"), {txtCodigo, lblCodigo}}};
    {
        // The busy pointer covers only the rules' check, including its queries, and ends before
        // the confirmation.
        Ampulheta ampulheta;
        if (const Resultado r = RegrasBanco::verificar(b, contextoDaSessao(permissao())); !r.ok()) {
            mostrarNoCampo(r, campos);
            return;
        }
    }
    // A passed check clears the marks that an earlier refusal left on the labels.
    for (QWidget* l : {lblDescricao, lblFantasia, lblCodigo})
        marcarRotuloValido(l);
    gravarConfirmado([&] { return RegrasBanco::gravar(b, contextoDaSessao(permissao())); }, campos);
}

void frmBanco::btnExcluir_Click()
{
    // m_bancoId is read when the lambda runs, so the bank loaded at that moment is the one
    // deleted.
    excluirConfirmado(m_bancoId, [this] { return RegrasBanco::excluir(m_bancoId, contextoDaSessao(permissao())); });
}

} // namespace tarvelune::bancos
