/*
 * Edits a transaction's delivery address. The constructor copies the header's address into the
 * fields and shows its district. Picking a district from the lookup list fills the read-only city,
 * state and DDD through lerLocalBairro. Continuar checks the required fields in screen order and
 * accepts only when all of them pass. copiarPara writes the trimmed fields back into a
 * CabecalhoTransacao.
 */
#include "transactions/sales/frmEndVe.h"

#include "common/checks/FieldChecks.h"
#include "common/lookups/RecordField.h"
#include "common/lookups/SpecificLists.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/Botao.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/Formulario.h"
#include "common/ui/NomesJanelas.h"
#include "registers/items/MontagemTela.h"
#include "registers/pattern/ListaPesquisa.h"
#include "transactions/sales/PadroesCliente.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune::transacoes {

using cadastros::ListaPesquisa;

frmEndVe::frmEndVe(const CabecalhoTransacao& c, QWidget* parent) : QDialog(parent)
{
    setObjectName(janelas::frmEndVe);
    setWindowTitle(QStringLiteral("Endereço da Transacao"));
    auto* g = new QGridLayout;
    // Builds a label and a line edit with the given maximum length and Enter moving to the next
    // field, and places them at the grid row and column, with the field spanning largura columns.
    const auto campo = [&](const char* rotulo, const QString& legenda, const char* nome, int maximo, int linha,
                           int coluna, QLabel*& r, QLineEdit*& e, int largura = 1) {
        r = novoRotulo(QString::fromLatin1(rotulo), legenda, this);
        e = novoCampo(QString::fromLatin1(nome), this, {.maximo = maximo, .enterAvanca = true});
        linhaCampo(g, linha, coluna, r, e, largura);
    };
    campo("lblLogradouro", QStringLiteral("Logradouro"), "txtLogradouro", 100, 0, 0, lblLogradouro, txtLogradouro, 3);
    campo("lblNumero", QStringLiteral("Número"), "txtNumero", 20, 1, 0, lblNumero, txtNumero);
    campo("lblComplemento", QStringLiteral("Complemento"), "txtComplemento", 30, 1, 2, lblComplemento, txtComplemento);
    campo("lblCep", QStringLiteral("Cep"), "txtCep", 9, 2, 0, lblCep, txtCep);
    lblBairro = novoRotulo(QStringLiteral("lblBairro"), QStringLiteral("Bairro"), this);
    cmbBairro = cadastros::novaLista(QStringLiteral("cmbBairro"), this, true);
    linhaCampo(g, 2, 2, lblBairro, cmbBairro);
    // The labels of city, state and DDD are not kept, so r only receives them in turn.
    QLabel* r = nullptr;
    campo("lblCidade", QStringLiteral("Cidade"), "txtCidade", 50, 3, 0, r, txtCidade);
    campo("lblEstado", QStringLiteral("Estado"), "txtEstado", 2, 3, 2, r, txtEstado);
    campo("lblDDD", QStringLiteral("DDD"), "txtDDD", 10, 4, 0, r, txtDDD);
    // These three only show what the chosen district gives. They are read-only and take no focus,
    // so Enter and Tab pass over them.
    for (QLineEdit* e : {txtCidade, txtEstado, txtDDD}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    campo("lblTelefone", QStringLiteral("Telefone"), "txtTelefone", 50, 4, 2, lblTelefone, txtTelefone);
    campo("lblPontoReferencia", QStringLiteral("Ponto Ref"), "txtPontoReferencia", 150, 5, 0, lblPontoReferencia,
          txtPontoReferencia, 3);
    // Only the field columns (1 and 3) stretch; the label columns keep their width.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    btnContinuar = novoBotao(QStringLiteral("btnContinuar"), QStringLiteral("&Continuar"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnContinuar);
    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(g);
    corpo->addLayout(botoes);
    resize(620, 240);

    // The district list is refilled each time it opens.
    connect(cmbBairro, &ListaPesquisa::abrindo, this,
            [this] { cmbBairro->substituirEntradas([](QComboBox* c) { gfMontarComboBairroCidade(c, true); }); });
    // Choosing a district shows its city, state and DDD, then moves focus to the telephone, past
    // the read-only fields.
    connect(cmbBairro, &ListaPesquisa::escolhida, this, [this](int i) {
        mostrarBairro(cmbBairro->itemData(i).toLongLong());
        txtTelefone->setFocus();
    });
    connect(btnContinuar, &QPushButton::clicked, this, &frmEndVe::btnContinuar_Click);
    enterAcionaBotao(txtPontoReferencia, btnContinuar);

    txtLogradouro->setText(c.logradouro);
    txtNumero->setText(c.numero);
    txtComplemento->setText(c.complemento);
    txtCep->setText(c.cep);
    txtTelefone->setText(c.telefone1);
    txtPontoReferencia->setText(c.pontoDeReferencia);
    // The header's district is shown through the same lookup; an id with no row clears the list
    // and the derived fields.
    mostrarBairro(c.bairro);
}

void frmEndVe::mostrarBairro(qint64 bairro)
{
    const Lido<std::optional<LocalBairro>> local = lerLocalBairro(bancoAtual(), bairro);
    // A failed read and a district that isn't found are handled alike: the list is emptied and
    // city, state and DDD are cleared, so no stale city stays shown.
    if (!local || !local->has_value()) {
        limparRegistro(cmbBairro);
        for (QLineEdit* e : {txtCidade, txtEstado, txtDDD})
            e->clear();
        return;
    }
    // Fills the list with the district's key and description, then fills the derived fields from
    // the same row.
    mostrarRegistro(cmbBairro, (*local)->bairro, (*local)->descricao);
    txtCidade->setText((*local)->cidadeDescricao);
    txtEstado->setText((*local)->uf);
    txtDDD->setText((*local)->ddd);
}

void frmEndVe::btnContinuar_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    // Checks stop at the first missing field, following the layout: street, number and postal
    // code, then the district, then telephone and reference point. Complemento is optional.
    for (const auto& [campo, rotulo] : {std::pair{txtLogradouro, lblLogradouro}, std::pair{txtNumero, lblNumero},
                                        std::pair{txtCep, lblCep}})
        if (!gfCampoInformado(campo, rotulo, nivel))
            return;
    if (!gfCampoEscolhido(cmbBairro, lblBairro, nivel, janelas::frmbairr))
        return;
    for (const auto& [campo, rotulo] :
         {std::pair{txtTelefone, lblTelefone}, std::pair{txtPontoReferencia, lblPontoReferencia}})
        if (!gfCampoInformado(campo, rotulo, nivel))
            return;
    // Accepting only closes the dialog; the fields are written to the header only when copiarPara
    // is called.
    accept();
}

void frmEndVe::copiarPara(CabecalhoTransacao& c) const
{
    c.logradouro = txtLogradouro->text().trimmed();
    c.numero = txtNumero->text().trimmed();
    c.complemento = txtComplemento->text().trimmed();
    // The postal code is stored without its hyphen: "12345-678" becomes "12345678". The field
    // allows 9 characters so that the hyphen can be typed.
    c.cep = txtCep->text().trimmed().remove(QLatin1Char('-'));
    // The district id comes from the list's record, not from the text shown in it.
    c.bairro = tagCampoId(cmbBairro);
    c.telefone1 = txtTelefone->text().trimmed();
    c.pontoDeReferencia = txtPontoReferencia->text().trimmed();
}

} // namespace tarvelune::transacoes
