/*
 * Edits a transaction's transport data: the carrier, the volume fields, the plate and the
 * insurance and other expense values. The carrier is found either by typing a CPF/CNPJ and
 * pressing Enter or by choosing from a lookup list of class "6" people. The constructor loads
 * every field from the header. Preencher, enabled only when a stored transaction is given, fills
 * the volume fields from volumesDaTransacao, and can run on opening. Continuar requires a carrier
 * and numeric values; copiarPara writes the fields back.
 */
#include "transactions/sales/frmTrVen.h"

#include "common/checks/FieldChecks.h"
#include "common/checks/LabelColour.h"
#include "common/format/Documents.h"
#include "common/lookups/CodeLookups.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/RecordField.h"
#include "common/messages/MostrarResultado.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/Botao.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/Formulario.h"
#include "common/ui/NomesJanelas.h"
#include "registers/items/MontagemTela.h"
#include "registers/pattern/ListaPesquisa.h"
#include "transactions/sales/ConsultasVenda.h"
#include "transactions/sales/ControlesVenda.h"
#include "transactions/sales/PadroesCliente.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune::transacoes {

using cadastros::ListaPesquisa;

// gravada may be null. It is kept as a pointer and read later by Preencher, so it must stay valid
// while the dialog is open.
frmTrVen::frmTrVen(const CabecalhoTransacao& c, const Transacao* gravada, bool preencherAoAbrir, QWidget* parent)
    : QDialog(parent), m_gravada(gravada)
{
    setObjectName(janelas::frmTrVen);
    setWindowTitle(QStringLiteral("Transporte da Transação"));
    auto* g = new QGridLayout;
    lblTransportador = novoRotulo(QStringLiteral("lblTransportador"), QStringLiteral("Transportadora"), this);
    txtTransportador = novoCampo(QStringLiteral("txtTransportador"), this, {.maximo = 20, .larguraMaxima = 170});
    txtTransportador->setMinimumWidth(150);
    cmbTransportador = cadastros::novaLista(QStringLiteral("cmbTransportador"), this, true);
    auto* transportador = new QHBoxLayout;
    transportador->addWidget(txtTransportador);
    transportador->addWidget(cmbTransportador, 1);
    g->addWidget(lblTransportador, 0, 0);
    g->addLayout(transportador, 0, 1, 1, 5);
    lblTransportador->setBuddy(txtTransportador);

    // Each label's name comes from its field's name with "txt" replaced by "lbl", for example
    // "txtPesoBruto" gives "lblPesoBruto". Continuar relies on this to find the labels of the
    // value fields. Numeric fields use the number widget, 120 wide.
    const auto campo = [&](const char* nome, const QString& legenda, int linha, int coluna, bool numero, int maximo) {
        auto* r = novoRotulo(QStringLiteral("lbl") + QString::fromLatin1(nome).mid(3), legenda, this);
        QLineEdit* e = numero ? novoNumero(QString::fromLatin1(nome), this, 120)
                              : novoCampo(QString::fromLatin1(nome), this, {.maximo = maximo, .enterAvanca = true});
        if (!numero)
            e->setMaxLength(maximo);
        linhaCampo(g, linha, coluna, r, e);
        return e;
    };
    txtQuantidade = campo("txtQuantidade", QStringLiteral("Qtde."), 1, 0, false, 20);
    txtEspecie = campo("txtEspecie", QStringLiteral("Espécie"), 1, 2, false, 20);
    txtMarca = campo("txtMarca", QStringLiteral("Marca"), 1, 4, false, 20);
    txtNumeroVolume = campo("txtNumeroVolume", QStringLiteral("Número"), 2, 0, false, 20);
    txtPesoBruto = campo("txtPesoBruto", QStringLiteral("Peso Bruto"), 2, 2, false, 20);
    txtPesoLiquido = campo("txtPesoLiquido", QStringLiteral("Peso Líq."), 2, 4, false, 20);
    txtPlaca = campo("txtPlaca", QStringLiteral("Placa"), 3, 0, false, 10);
    txtUF = campo("txtUF", QStringLiteral("Estado (UF)"), 3, 2, false, 2);
    txtSeguro = campo("txtSeguro", QStringLiteral("Valor do Seguro"), 4, 0, true, 20);
    txtOutrasDespesas = campo("txtOutrasDespesas", QStringLiteral("Outras Despesas"), 4, 2, true, 20);
    for (int coluna : {1, 3, 5})
        g->setColumnStretch(coluna, 1);

    btnContinuar = novoBotao(QStringLiteral("btnContinuar"), QStringLiteral("&Continuar"), this);
    btnLimpar = novoBotao(QStringLiteral("btnLimpar"), QStringLiteral("&Limpar"), this);
    btnPreencher = novoBotao(QStringLiteral("btnPreencher"), QStringLiteral("&Preencher"), this);
    // Without a stored transaction there are no volumes to read, so Preencher starts disabled.
    btnPreencher->setEnabled(gravada != nullptr);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnContinuar);
    botoes->addWidget(btnLimpar);
    botoes->addWidget(btnPreencher);
    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(g);
    corpo->addLayout(botoes);
    resize(680, 220);

    // Enter on an empty carrier field just moves on. Otherwise it looks up a class "6" person by
    // the typed CPF/CNPJ: when one is found, it is shown and focus jumps to the quantity; when
    // none is found, the label is marked invalid.
    aoPressionarEnter(txtTransportador, [this] {
        if (txtTransportador->text().trimmed().isEmpty())
            focarProximoCampo(txtTransportador);
        else if (gfBuscarPessoaCPFCNPJ(txtTransportador->text(), txtTransportador, cmbTransportador,
                                       QStringLiteral("6"))) {
            // The search filled the list, so the carrier is shown again from the list's id to get
            // the formatted document and the name.
            mostrarTransportador(tagCampoId(cmbTransportador));
            txtQuantidade->setFocus();
        } else
            marcarRotuloInvalido(lblTransportador);
        return true;
    });
    // The list is refilled on each opening with class "6" people only.
    connect(cmbTransportador, &ListaPesquisa::abrindo, this, [this] {
        cmbTransportador->substituirEntradas(
            [](QComboBox* c) { gfMontarComboPessoa(c, nullptr, QStringLiteral("6"), false, false); });
    });
    connect(cmbTransportador, &ListaPesquisa::escolhida, this, [this](int i) {
        mostrarTransportador(cmbTransportador->itemData(i).toLongLong());
        txtQuantidade->setFocus();
    });
    connect(btnContinuar, &QPushButton::clicked, this, &frmTrVen::btnContinuar_Click);
    connect(btnLimpar, &QPushButton::clicked, this, &frmTrVen::btnLimpar_Click);
    connect(btnPreencher, &QPushButton::clicked, this, &frmTrVen::btnPreencher_Click);

    // A header carrier of 0 leaves both the document field and the list empty.
    mostrarTransportador(c.transportador);
    txtQuantidade->setText(c.quantidade);
    txtEspecie->setText(c.especie);
    txtMarca->setText(c.marca);
    txtNumeroVolume->setText(c.numeroVolume);
    txtPesoBruto->setText(c.pesoBruto);
    txtPesoLiquido->setText(c.pesoLiquido);
    txtPlaca->setText(c.placaVeiculo);
    txtUF->setText(c.ufPlacaVeiculo);
    // Money values are shown formatted, so Continuar checks them as numbers and copiarPara parses
    // them back.
    txtSeguro->setText(c.valorSeguro.formatar());
    txtOutrasDespesas->setText(c.valorOutrasDespesas.formatar());
    // Preencher runs on opening only when asked for and a stored transaction exists; it overwrites
    // the volume fields that were just loaded from the header.
    if (preencherAoAbrir && gravada)
        btnPreencher_Click();
}

void frmTrVen::mostrarTransportador(qint64 pessoa)
{
    const Lido<std::optional<PessoaResumo>> p = lerPessoaResumo(bancoAtual(), pessoa);
    // The read runs before the zero check. An id of 0, a failed read or a missing person all clear
    // the document field and the list.
    if (pessoa == 0 || !p || !p->has_value()) {
        txtTransportador->clear();
        limparRegistro(cmbTransportador);
        return;
    }
    // The document is formatted for the person's type, and the label is set back to valid to undo
    // an earlier invalid mark from the Enter handler.
    txtTransportador->setText(gfFormatarCPFCNPJ((*p)->cpfCnpj, (*p)->tipoPessoa));
    mostrarRegistro(cmbTransportador, (*p)->id, (*p)->nome);
    marcarRotuloValido(lblTransportador);
}

void frmTrVen::btnContinuar_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    // A carrier must be chosen before the dialog can be accepted.
    if (!gfCampoEscolhido(cmbTransportador, lblTransportador, nivel))
        return;
    for (QLineEdit* valor : {txtSeguro, txtOutrasDespesas})
        if (!gfCampoNumerico(valor, findChild<QLabel*>(QStringLiteral("lbl") + valor->objectName().mid(3)), nivel))
            return;
    // The plate's state is trimmed and uppercased before accepting: " sp " becomes "SP".
    txtUF->setText(txtUF->text().trimmed().toUpper());
    accept();
}

void frmTrVen::btnLimpar_Click()
{
    // Clearing the carrier goes through mostrarTransportador(0), which empties the document field
    // and the list together.
    mostrarTransportador(0);
    for (QLineEdit* e : {txtQuantidade, txtEspecie, txtMarca, txtNumeroVolume, txtPesoBruto, txtPesoLiquido, txtPlaca,
                         txtUF, txtSeguro, txtOutrasDespesas})
        e->clear();
    txtTransportador->setFocus();
}

void frmTrVen::btnPreencher_Click()
{
    if (!m_gravada)
        return;
    // Reads the volumes of the stored transaction; if the read fails, the error is shown and no
    // field changes.
    const Lido<VolumesTransporte> v = volumesDaTransacao(bancoAtual(), *m_gravada);
    if (!v) {
        mostrarResultado(v.resultado());
        return;
    }
    // Only quantity, species, brand and the two weights are filled; the volume number, plate,
    // state and values keep what they hold.
    txtQuantidade->setText(v->quantidade);
    txtEspecie->setText(v->especie);
    txtMarca->setText(v->marca);
    txtPesoBruto->setText(v->pesoBruto);
    txtPesoLiquido->setText(v->pesoLiquido);
}

void frmTrVen::copiarPara(CabecalhoTransacao& c) const
{
    c.transportador = tagCampoId(cmbTransportador);
    c.quantidade = txtQuantidade->text().trimmed();
    c.especie = txtEspecie->text().trimmed();
    c.marca = txtMarca->text().trimmed();
    c.numeroVolume = txtNumeroVolume->text().trimmed();
    c.pesoBruto = txtPesoBruto->text().trimmed();
    c.pesoLiquido = txtPesoLiquido->text().trimmed();
    c.placaVeiculo = txtPlaca->text().trimmed();
    // The state is uppercased here too, since copiarPara does not depend on Continuar having run.
    c.ufPlacaVeiculo = txtUF->text().trimmed().toUpper();
    // An empty or unparsable value is stored as a default Dinheiro.
    c.valorSeguro = Dinheiro::ler(txtSeguro->text().trimmed()).value_or(Dinheiro());
    c.valorOutrasDespesas = Dinheiro::ler(txtOutrasDespesas->text().trimmed()).value_or(Dinheiro());
}

} // namespace tarvelune::transacoes
