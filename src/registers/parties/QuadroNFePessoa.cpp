/*
 * Builds the NF-e recipient group box, with an indicator combo and an e-mail field, and moves
 * those two values between the widgets and a DadosPessoa. The m_escolhido flag records whether the
 * indicator should stop following the data. A user activation sets it, limpar clears it, and
 * mostrar sets it unless indicadorIESegueDados holds for the stored values. sugerir overwrites the
 * combo only while the flag is false. The methods here select an item only through
 * definirIndicador.
 */
#include "registers/parties/QuadroNFePessoa.h"

#include "common/messages/MostrarResultado.h"
#include "common/ui/Formulario.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace tarvelune::pessoas {

QuadroNFePessoa::QuadroNFePessoa(QWidget* parent) : QGroupBox(QStringLiteral("NF-e (destinatário)"), parent)
{
    setObjectName(QStringLiteral("fraNFe"));
    lblIndicadorIE = novoRotulo(QStringLiteral("lblIndicadorIE"), QStringLiteral("Indicador da I.E."), this);
    cmbIndicadorIE = new QComboBox(this);
    cmbIndicadorIE->setObjectName(QStringLiteral("cmbIndicadorIE"));
    // The item data is the indicator code, and indicador() reads it back through currentData, so
    // the code is what is saved, not the text.
    cmbIndicadorIE->addItem(QStringLiteral("1 - Contribuinte do ICMS"), kIndicadorContribuinte);
    cmbIndicadorIE->addItem(QStringLiteral("2 - Contribuinte isento de inscrição"), kIndicadorIsento);
    cmbIndicadorIE->addItem(QStringLiteral("9 - Não contribuinte"), kIndicadorNaoContribuinte);
    lblEmailNFe = novoRotulo(QStringLiteral("lblEmailNFe"), QStringLiteral("E-mail da NF-e"), this);
    // The limit of 60 matches the 60-character limit verificarNFe puts on the NF-e e-mail.
    txtEmailNFe = novoCampo(QStringLiteral("txtEmailNFe"), this, {.maximo = 60, .enterAvanca = true});
    txtEmailNFe->setToolTip(QStringLiteral("Endereço para onde vai o XML da NF-e; em branco, vai para o E-mail do cadastro"));
    auto* grade = new QGridLayout(this);
    linhaCampo(grade, 0, 0, lblIndicadorIE, cmbIndicadorIE);
    linhaCampo(grade, 0, 2, lblEmailNFe, txtEmailNFe);
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 2);
    // QComboBox::activated fires only on a user choice, not on setCurrentIndex, so
    // definirIndicador calls never set the flag.
    connect(cmbIndicadorIE, &QComboBox::activated, this, [this] { m_escolhido = true; });
}

void QuadroNFePessoa::sugerir(int tipoPessoa, const QString& ieRg)
{
    if (!m_escolhido)
        definirIndicador(indicadorIEPadrao(tipoPessoa, ieRg));
}

void QuadroNFePessoa::limpar()
{
    // The flag is cleared as well, so the next sugerir may suggest again.
    definirIndicador(kIndicadorNaoContribuinte);
    m_escolhido = false;
    txtEmailNFe->clear();
}

void QuadroNFePessoa::mostrar(const DadosPessoa& d)
{
    // A stored 0 means no NF-e data was stated, so the default from kind and registration is shown
    // instead.
    definirIndicador(d.indicadorIE != 0 ? d.indicadorIE : indicadorIEPadrao(d.tipoPessoa, d.ieRg));
    txtEmailNFe->setText(d.emailNFe.trimmed());
    m_escolhido = !indicadorIESegueDados(d.indicadorIE, d.tipoPessoa, d.ieRg);
}

void QuadroNFePessoa::ler(DadosPessoa& d) const
{
    d.indicadorIE = indicador();
    d.emailNFe = txtEmailNFe->text().trimmed();
}

int QuadroNFePessoa::indicador() const { return cmbIndicadorIE->currentData().toInt(); }

void QuadroNFePessoa::definirIndicador(int indicador)
{
    const int i = cmbIndicadorIE->findData(indicador);
    // Unknown codes, 0 included, fall back to non-contributor. For example, definirIndicador(5)
    // gets -1 from findData and selects the kIndicadorNaoContribuinte item.
    cmbIndicadorIE->setCurrentIndex(i >= 0 ? i : cmbIndicadorIE->findData(kIndicadorNaoContribuinte));
}

CampoNaTela QuadroNFePessoa::campoNaTela(const QString& coluna) const
{
    if (coluna == u"IndicadorIE")
        return {cmbIndicadorIE, lblIndicadorIE};
    if (coluna == u"EmailNFe")
        return {txtEmailNFe, lblEmailNFe};
    return {};
}

} // namespace tarvelune::pessoas
