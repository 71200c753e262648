/*
 * Builds, part by part, the person controls a window keeps on its main page, and switches them
 * between the physical and the legal kind. Each montar method creates its labels and fields as
 * members of the panel, and the window lays most of them out; only montarDocumento places its own
 * row in the grid it is given. The captions first follow the kind passed at construction, and
 * aplicarTipo later rewrites the option, document mask and captions for the kind chosen. The
 * activity list has no fixed entries: it refills itself from the table of the kind checked each
 * time it opens.
 */
#include "registers/parties/PainelPessoa.h"

#include "common/lookups/GeneralLists.h"
#include "common/ui/Formulario.h"
#include "registers/parties/ControlesPessoa.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

namespace tarvelune::pessoas {

namespace {

// A legal person gets the 14-digit CNPJ mask and any other kind the 11-digit CPF mask; the ";_"
// part of a Qt input mask shows blank positions as underscores.
QString mascaraDocumento(int tipoPessoa)
{
    return tipoPessoa == kPessoaJuridica ? QStringLiteral("99.999.999/9999-99;_") : QStringLiteral("999.999.999-99;_");
}

// Each caption pair below is read once at build time for the initial kind and again by aplicarTipo
// whenever the kind changes.
QString legendaIE(bool juridica)
{
    return juridica ? QStringLiteral("I.E.") : QStringLiteral("R.G.");
}

QString legendaNome(bool juridica)
{
    return juridica ? QStringLiteral("Razão") : QStringLiteral("Nome");
}

QString legendaAtividade(bool juridica)
{
    return juridica ? QStringLiteral("Atividade") : QStringLiteral("Est. Civil");
}

// The list that is "Atividade" for a legal person and "Est. Civil" for a
// physical one, read again keeping the entry chosen.
void montarListaAtividade(cadastros::ListaPesquisa* lista, bool juridica)
{
    // The chosen id is read before the entries are replaced, so it can be positioned again once
    // the other kind's table is in.
    const qint64 atual = escolhidoEm(lista);
    // The lambda captures only the flag, so it fills the list from AtividadeComercial or from
    // EstadoCivil without touching the panel.
    lista->substituirEntradas([juridica](QComboBox* c) {
        if (juridica)
            gfMontarComboFixaPesquisa(c, nullptr, "AtividadeComercial", "AtividadeComercialID", "Descricao", false);
        else
            gfMontarComboFixaPesquisa(c, nullptr, "EstadoCivil", "EstadoCivilID", "Descricao", false);
    });
    gfPosicionarComboFixa(lista, atual);
}

} // namespace

QGroupBox* PainelPessoa::montarTipo(QWidget* pagina, QObject* dono)
{
    auto* fraTipo = new QGroupBox(QStringLiteral("Tipo"), pagina);
    auto* tipo = new QHBoxLayout(fraTipo);
    optFisica = new QRadioButton(QStringLiteral("Física"), fraTipo);
    // The indexed object names match the ids the group gives the two options below.
    optFisica->setObjectName(QStringLiteral("optTipoPessoa(0)"));
    optJuridica = new QRadioButton(QStringLiteral("Jurídica"), fraTipo);
    optJuridica->setObjectName(QStringLiteral("optTipoPessoa(1)"));
    tipo->addWidget(optFisica);
    tipo->addWidget(optJuridica);
    // A QButtonGroup is not a widget, so it belongs to dono rather than to the frame; being
    // exclusive, it keeps at most one option checked.
    grupoTipo = new QButtonGroup(dono);
    grupoTipo->addButton(optFisica, 0);
    grupoTipo->addButton(optJuridica, 1);
    return fraTipo;
}

void PainelPessoa::montarDocumento(QWidget* pagina, QGridLayout* grade, int linha)
{
    lblCNPJ = novoRotulo(QStringLiteral("lblCNPJ"), legendaDocumento(m_tipoInicial), pagina);
    // No maximum length is set for the document field; what can be typed comes from the mask that
    // aplicarTipo applies.
    txtCNPJ = novoCampo(QStringLiteral("txtCNPJ"), pagina, {.enterAvanca = true});
    btnBuscarCnpj = novoBotaoBusca("btnBuscarCnpj", QStringLiteral("Buscar pelo CPF/CNPJ (F5)"), pagina);
    lblCodigo = novoRotulo(QStringLiteral("lblCodigo"), QStringLiteral("Código"), pagina);
    txtCodigo = novoCampo(QStringLiteral("txtCodigo"), pagina, {.maximo = 15, .enterAvanca = true});
    btnBuscarCodigo = novoBotaoBusca("btnBuscarCodigo", QStringLiteral("Buscar pelo código (F5)"), pagina);
    // Each field shares a row with its button, and stretch 1 gives the field the spare width. The
    // four cells fill columns 0 to 3 of row linha.
    auto* documento = new QHBoxLayout;
    documento->addWidget(txtCNPJ, 1);
    documento->addWidget(btnBuscarCnpj);
    auto* codigo = new QHBoxLayout;
    codigo->addWidget(txtCodigo, 1);
    codigo->addWidget(btnBuscarCodigo);
    grade->addWidget(lblCNPJ, linha, 0);
    grade->addLayout(documento, linha, 1);
    grade->addWidget(lblCodigo, linha, 2);
    grade->addLayout(codigo, linha, 3);
}

void PainelPessoa::montarNome(QWidget* pagina, int maximo)
{
    lblRazao = novoRotulo(QStringLiteral("lblRazao"), legendaNome(juridicaNoInicio()), pagina);
    cmbRazao = novaLista("cmbRazao", pagina, true);
    // The limit is set on the list's line edit, where a new name is typed.
    cmbRazao->lineEdit()->setMaxLength(maximo);
}

void PainelPessoa::montarDados(QWidget* pagina)
{
    lblFantasia = novoRotulo(QStringLiteral("lblFantasia"), QStringLiteral("Fantasia"), pagina);
    txtFantasia = novoCampo(QStringLiteral("txtFantasia"), pagina, {.maximo = 50, .enterAvanca = true});
    lblIE = novoRotulo(QStringLiteral("lblIE"), legendaIE(juridicaNoInicio()), pagina);
    txtIE = novoCampo(QStringLiteral("txtIE"), pagina, {.maximo = 30, .enterAvanca = true});
    lblCCM = novoRotulo(QStringLiteral("lblCCM"), QStringLiteral("I.Munic."), pagina);
    txtCCM = novoCampo(QStringLiteral("txtCCM"), pagina, {.maximo = 30, .enterAvanca = true});
    lblContato = novoRotulo(QStringLiteral("lblContato"), QStringLiteral("Contato"), pagina);
    txtContato = novoCampo(QStringLiteral("txtContato"), pagina, {.maximo = 50, .enterAvanca = true});
}

void PainelPessoa::montarAtividade(QWidget* pagina)
{
    lblAtividade = novoRotulo(QStringLiteral("lblAtividade"), legendaAtividade(juridicaNoInicio()), pagina);
    cmbAtividade = novaLista("cmbAtividade", pagina);
    // The list itself is the receiver, so the connection ends with it. The kind is read from
    // optJuridica at each opening, so the entries follow the option checked at that moment.
    QObject::connect(cmbAtividade, &cadastros::ListaPesquisa::abrindo, cmbAtividade,
                     [this] { montarListaAtividade(cmbAtividade, optJuridica->isChecked()); });
}

void PainelPessoa::montarEmail(QWidget* pagina)
{
    lblEmail = novoRotulo(QStringLiteral("lblEmail"), QStringLiteral("E-mail"), pagina);
    txtEmail = novoCampo(QStringLiteral("txtEmail"), pagina, {.maximo = 200, .enterAvanca = true});
}

void PainelPessoa::aplicarTipo(int tipoPessoa)
{
    const bool juridica = tipoPessoa == kPessoaJuridica;
    (juridica ? optJuridica : optFisica)->setChecked(true);
    // The text is reduced with normalizarDocumento before the mask changes and is written back
    // afterwards. This keeps the digits, not the old mask's punctuation, when they are laid into
    // the new mask.
    const QString digitos = normalizarDocumento(txtCNPJ->text());
    txtCNPJ->setInputMask(mascaraDocumento(tipoPessoa));
    txtCNPJ->setText(digitos);
    lblCNPJ->setText(legendaDocumento(tipoPessoa));
    lblIE->setText(legendaIE(juridica));
    lblRazao->setText(legendaNome(juridica));
    lblAtividade->setText(legendaAtividade(juridica));
    // The list changes its table: what was chosen no longer applies.
    limparRegistro(cmbAtividade);
}

} // namespace tarvelune::pessoas
