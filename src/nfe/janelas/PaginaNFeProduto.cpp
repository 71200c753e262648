/*
 * Builds the NF-e page of the items window: NCM, CEST and GTIN fields, an origin list, and a
 * button that copies the NCM from the item's fiscal classification. carregar reads the stored
 * codes into m_carregado and the classification's NCM into m_ncmClassificacao, then mostrar puts
 * them on screen. fiscalDaTela gathers the fields back into a FiscalProduto for verificar, escrita
 * and alterado. Each field is checked on its own as editing ends, while verificar checks all of
 * them together before the item is saved.
 */
#include "nfe/janelas/PaginaNFeProduto.h"

#include "common/checks/LabelColour.h"
#include "common/messages/StatusMessage.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/Botao.h"
#include "common/ui/Formulario.h"
#include "nfe/cadastros/CodigosTributarios.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune::nfe {

PaginaNFeProduto::PaginaNFeProduto(QWidget* parent)
    : ComplementoCadastro(parent)
{
    setObjectName(QStringLiteral("paginaNFe"));
    auto* moldura = new QGroupBox(QStringLiteral("Nota Fiscal Eletrônica (NF-e)"), this);
    moldura->setObjectName(QStringLiteral("fraNFe"));
    lblNCM = novoRotulo(QStringLiteral("lblNCM"), QStringLiteral("NCM"), moldura);
    // Ten characters fit the dotted form in the placeholder: eight digits plus two dots.
    txtNCM = novoCampo(QStringLiteral("txtNCM"), moldura, {.maximo = 10, .larguraMaxima = 120, .enterAvanca = true});
    txtNCM->setPlaceholderText(QStringLiteral("0000.00.00"));
    btnNCMClassificacao = novoBotao(QStringLiteral("btnNCMClassificacao"), QStringLiteral("Usar a C. Fiscal"), moldura);
    btnNCMClassificacao->setToolTip(QStringLiteral("Copia para o NCM o código da Classificação Fiscal do item"));
    lblCEST = novoRotulo(QStringLiteral("lblCEST"), QStringLiteral("CEST"), moldura);
    // Nine characters fit the dotted CEST form: seven digits plus two dots.
    txtCEST = novoCampo(QStringLiteral("txtCEST"), moldura, {.maximo = 9, .larguraMaxima = 120, .enterAvanca = true});
    txtCEST->setPlaceholderText(QStringLiteral("00.000.00"));
    auto* lblCESTNota = novoRotulo(QStringLiteral("lblCESTNota"), QStringLiteral("somente quando o item exige"), moldura);
    lblGTIN = novoRotulo(QStringLiteral("lblGTIN"), QStringLiteral("GTIN (EAN)"), moldura);
    // Fourteen characters fit the longest of the GTIN lengths named in the note beside the field.
    txtGTIN = novoCampo(QStringLiteral("txtGTIN"), moldura, {.maximo = 14, .larguraMaxima = 160, .enterAvanca = true});
    txtGTIN->setPlaceholderText(QStringLiteral("SEM GTIN"));
    auto* lblGTINNota =
        novoRotulo(QStringLiteral("lblGTINNota"), QStringLiteral("8, 12, 13 ou 14 dígitos; vazio: SEM GTIN"), moldura);
    lblOrigem = novoRotulo(QStringLiteral("lblOrigem"), QStringLiteral("Origem da Mercadoria"), moldura);
    cmbOrigem = new QComboBox(moldura);
    cmbOrigem->setObjectName(QStringLiteral("cmbOrigem"));
    for (const CodigoDescrito& origem : origensMercadoria())
        cmbOrigem->addItem(origem.texto(), origem.codigo.toInt());
    cmbOrigem->setMinimumContentsLength(40);
    cmbOrigem->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    auto* grade = new QGridLayout(moldura);
    linhaCampo(grade, 0, 0, lblNCM, txtNCM);
    grade->addWidget(btnNCMClassificacao, 0, 2, Qt::AlignLeft);
    linhaCampo(grade, 1, 0, lblCEST, txtCEST);
    grade->addWidget(lblCESTNota, 1, 2);
    linhaCampo(grade, 2, 0, lblGTIN, txtGTIN);
    grade->addWidget(lblGTINNota, 2, 2);
    linhaCampo(grade, 3, 0, lblOrigem, cmbOrigem, 3);
    grade->setColumnStretch(3, 1);

    auto* lblAviso = novoRotulo(QStringLiteral("lblAviso"),
                                QStringLiteral("Sem NCM, o item não entra em NF-e. Os códigos são gravados com o item."),
                                this);
    lblAviso->setWordWrap(true);
    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(moldura);
    corpo->addWidget(lblAviso);
    corpo->addStretch(1);
    corpo->addLayout(montarBotoesPagina());

    // The field pointer is captured, so one slot serves all three fields and conferirDigitado
    // knows which one was edited.
    for (QLineEdit* campo : {txtNCM, txtCEST, txtGTIN})
        connect(campo, &QLineEdit::editingFinished, this, [this, campo] { conferirDigitado(campo); });
    // The copied NCM is checked like a typed one, so its label colour is updated at once.
    connect(btnNCMClassificacao, &QPushButton::clicked, this, [this] {
        txtNCM->setText(m_ncmClassificacao);
        conferirDigitado(txtNCM);
        txtNCM->setFocus();
    });
    // Starts blank, as for a new item; carregar(0) does not touch the database.
    carregar(0);
}

QString PaginaNFeProduto::titulo() const
{
    return QStringLiteral("NF-e");
}

void PaginaNFeProduto::mostrar(const FiscalProduto& f)
{
    txtNCM->setText(f.ncm);
    txtCEST->setText(f.cest);
    txtGTIN->setText(f.gtin);
    const int indice = cmbOrigem->findData(f.origem);
    // An origin not found in the list falls back to the first entry rather than leaving no choice.
    cmbOrigem->setCurrentIndex(indice < 0 ? 0 : indice);
    // Labels are reset to valid so marks left from the previous item are cleared.
    for (QWidget* rotulo : {static_cast<QWidget*>(lblNCM), static_cast<QWidget*>(lblCEST),
                            static_cast<QWidget*>(lblGTIN), static_cast<QWidget*>(lblOrigem)})
        marcarRotuloValido(rotulo);
}

void PaginaNFeProduto::carregar(qint64 produto)
{
    // Both are reset first, so a new item or a failed read leaves empty codes and a disabled copy
    // button.
    m_carregado = FiscalProduto();
    m_ncmClassificacao.clear();
    if (produto != 0) {
        const Lido<std::optional<FiscalProduto>> lido = lerFiscalProduto(bancoAtual(), produto);
        if (!lido)
            mostrarResultado(lido.resultado());
        else if (*lido)
            m_carregado = **lido;
        // A failed classification read shows nothing and just leaves the button disabled.
        const Lido<QString> classificacao = ncmDaClassificacao(bancoAtual(), produto);
        if (classificacao)
            m_ncmClassificacao = *classificacao;
    }
    mostrar(m_carregado);
    // Enabled only when the classification yields an NCM; the tooltip then says why the button is
    // off.
    btnNCMClassificacao->setEnabled(!m_ncmClassificacao.isEmpty());
    btnNCMClassificacao->setToolTip(
        m_ncmClassificacao.isEmpty()
            ? QStringLiteral("A Classificação Fiscal gravada do item não é um NCM de 8 dígitos")
            : QStringLiteral("Copia para o NCM o código da Classificação Fiscal do item (%1)").arg(m_ncmClassificacao));
}

FiscalProduto PaginaNFeProduto::fiscalDaTela() const
{
    FiscalProduto f;
    // The texts are taken exactly as typed; alterado compares them only after fiscalNormalizado.
    f.ncm = txtNCM->text();
    f.cest = txtCEST->text();
    f.gtin = txtGTIN->text();
    f.origem = cmbOrigem->currentData().toInt();
    return f;
}

void PaginaNFeProduto::conferirDigitado(QLineEdit* campo)
{
    // Only what was typed in this field: the others may still be empty.
    FiscalProduto parcial;
    // When another field was edited, the NCM gets eight zeros and CEST and GTIN are left empty.
    // The check therefore sees only the edited field's own value.
    parcial.ncm = campo == txtNCM ? txtNCM->text() : QStringLiteral("00000000");
    parcial.cest = campo == txtCEST ? txtCEST->text() : QString();
    parcial.gtin = campo == txtGTIN ? txtGTIN->text() : QString();
    // An NCM that normalises to empty clears the mark without calling the check.
    if (campo == txtNCM && fiscalNormalizado(parcial).ncm.isEmpty()) {
        marcarRotuloValido(lblNCM);
        return;
    }
    const Resultado r = verificarFiscalProduto(parcial);
    // The refusal names a column, and its label is the one marked. That label may differ from the
    // edited field's.
    QWidget* rotulo = campoNaTela(r.campo).rotulo;
    // A pass, or a refusal naming no column of this page, marks the edited field's label valid
    // instead.
    if (r.ok() || !rotulo) {
        marcarRotuloValido(campoNaTela(campo == txtNCM ? QStringLiteral("NCM")
                                       : campo == txtCEST ? QStringLiteral("CEST")
                                                          : QStringLiteral("GTIN"))
                               .rotulo);
        return;
    }
    marcarRotuloInvalido(rotulo);
    gfExibirMensagemStatus(r.mensagem);
}

bool PaginaNFeProduto::verificar()
{
    // All four codes are checked together; the refusal's column picks the field and label that
    // mostrarResultado highlights.
    const Resultado r = verificarFiscalProduto(fiscalDaTela());
    if (r.ok())
        return true;
    mostrarResultado(r, [this](const QString& coluna) { return campoNaTela(coluna); });
    return false;
}

cadastros::EscritaComplementar PaginaNFeProduto::escrita() const
{
    // The field values are captured when escrita is called, not when the item is written.
    return [fiscal = fiscalDaTela()](Escrita& escrita, qint64 produto) {
        return escreverFiscalProduto(escrita, produto, fiscal);
    };
}

bool PaginaNFeProduto::alterado() const
{
    // Both sides are normalised, so texts that normalise to the same codes do not count as a
    // change.
    return fiscalNormalizado(fiscalDaTela()) != fiscalNormalizado(m_carregado);
}

CampoNaTela PaginaNFeProduto::campoNaTela(const QString& coluna) const
{
    // Maps column names from the checks' results to this page's widgets. Unknown names give an
    // empty CampoNaTela, which conferirDigitado treats as having no label.
    if (coluna == u"NCM")
        return {txtNCM, lblNCM};
    if (coluna == u"CEST")
        return {txtCEST, lblCEST};
    if (coluna == u"GTIN")
        return {txtGTIN, lblGTIN};
    if (coluna == u"Origem")
        return {cmbOrigem, lblOrigem};
    return {};
}

} // namespace tarvelune::nfe
