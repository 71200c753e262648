/*
 * Adds to the cities window a frame holding the city's seven-digit IBGE municipality code.
 * carregar fills the field from the stored code and remembers that text, so alterado can compare
 * what is typed against it. Both verificar and the check run when editing ends test the code
 * against the UF of the state picked in the window's cmbEstado list. escrita captures the typed
 * code in a closure that writes it with the city when the window saves.
 */
#include "nfe/janelas/CodigoIBGECidade.h"

#include "common/checks/LabelColour.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/FieldServices.h"
#include "common/ui/Formulario.h"
#include "nfe/localidades/CodigoMunicipio.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tarvelune::nfe {

CodigoIBGECidade::CodigoIBGECidade(QWidget* parent)
    : ComplementoCadastro(parent)
{
    setObjectName(QStringLiteral("fraNFe"));
    auto* moldura = new QGroupBox(QStringLiteral("Nota Fiscal Eletrônica (NF-e)"), this);
    lblCodigoIBGE = novoRotulo(QStringLiteral("lblCodigoIBGE"), QStringLiteral("Código IBGE do Município"), moldura);
    // At most seven characters, the length the note beside the field gives for the code.
    txtCodigoIBGE = novoCampo(QStringLiteral("txtCodigoIBGE"), moldura, {.maximo = 7, .larguraMaxima = 90});
    txtCodigoIBGE->setPlaceholderText(QStringLiteral("0000000"));
    auto* lblNota = novoRotulo(QStringLiteral("lblNotaIBGE"), QStringLiteral("7 dígitos; os dois primeiros são os da UF"),
                               moldura);
    auto* grade = new QGridLayout(moldura);
    linhaCampo(grade, 0, 0, lblCodigoIBGE, txtCodigoIBGE);
    grade->addWidget(lblNota, 0, 2);
    grade->setColumnStretch(2, 1);
    auto* corpo = new QVBoxLayout(this);
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->addWidget(moldura);
    // Focus given to the frame goes straight to the code field.
    setFocusProxy(txtCodigoIBGE);
    // Enter in the code saves the city, as in the window's last field.
    aoPressionarEnter(txtCodigoIBGE, [this] {
        emit gravar();
        return true;
    });
    // On leaving the field only the label's colour changes; the message itself is shown by
    // verificar when the city is saved.
    connect(txtCodigoIBGE, &QLineEdit::editingFinished, this, [this] {
        const Resultado r = verificarCodigoMunicipio(txtCodigoIBGE->text(), ufEscolhida());
        if (r.ok())
            marcarRotuloValido(lblCodigoIBGE);
        else
            marcarRotuloInvalido(lblCodigoIBGE);
    });
}

QString CodigoIBGECidade::titulo() const
{
    return QStringLiteral("NF-e");
}

QString CodigoIBGECidade::ufEscolhida() const
{
    // The state list is looked up by name anywhere in the window. With no such list, or nothing
    // chosen, the UF is empty and the check receives an empty UF.
    const auto* estado = window()->findChild<QComboBox*>(QStringLiteral("cmbEstado"));
    if (!estado || estado->currentIndex() < 0)
        return QString();
    const Lido<QString> uf = ufDoEstado(bancoAtual(), estado->currentData().toLongLong());
    // A failed read also yields an empty UF, with no message shown.
    return uf ? *uf : QString();
}

void CodigoIBGECidade::carregar(qint64 cidade)
{
    // Cleared first, so a new city (0) or a failed read leaves the field empty and alterado
    // compares against empty.
    m_carregado.clear();
    if (cidade != 0) {
        const Lido<std::optional<CidadeIBGE>> lida = lerCidadeIBGE(bancoAtual(), cidade);
        // A read failure is reported and leaves the field empty. A city with no row, or with a
        // stored code of 0, also shows empty.
        if (!lida)
            mostrarResultado(lida.resultado());
        else if (*lida && (*lida)->codigo != 0)
            m_carregado = QString::number((*lida)->codigo);
    }
    txtCodigoIBGE->setText(m_carregado);
    // The label is reset so a red mark left from the previous city does not carry over.
    marcarRotuloValido(lblCodigoIBGE);
}

bool CodigoIBGECidade::verificar()
{
    const Resultado r = verificarCodigoMunicipio(txtCodigoIBGE->text(), ufEscolhida());
    return mostrarResultado(r, txtCodigoIBGE, lblCodigoIBGE);
}

cadastros::EscritaComplementar CodigoIBGECidade::escrita() const
{
    // The text is read when escrita is called, not when the closure runs. An empty or unreadable
    // text becomes 0 through toLongLong.
    return [codigo = txtCodigoIBGE->text().trimmed().toLongLong()](Escrita& escrita, qint64 cidade) {
        return escreverCodigoIBGE(escrita, cidade, codigo);
    };
}

bool CodigoIBGECidade::alterado() const
{
    // Trimmed, so surrounding spaces alone don't count as a change; m_carregado already holds the
    // plain number text.
    return txtCodigoIBGE->text().trimmed() != m_carregado;
}

CampoNaTela CodigoIBGECidade::campoNaTela(const QString& coluna) const
{
    // Only the CodigoIBGE column maps to this frame; any other name gives an empty CampoNaTela.
    if (coluna == u"CodigoIBGE")
        return {txtCodigoIBGE, lblCodigoIBGE};
    return {};
}

} // namespace tarvelune::nfe
