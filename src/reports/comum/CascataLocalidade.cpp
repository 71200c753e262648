/*
 * Builds and wires the four-level locality cascade of the report windows and reads the ids chosen
 * in it. Each level is addressed by its index 0 to 3 through lista, rotulo and limpar, so the
 * constructor's loop, habilitarNivel and desabilitarAbaixo treat every level alike. A choice in
 * one list enables the next through the callback given to novaListaEscolha. The id read from the
 * list above, from its field tag, is what fills the list below when it opens. m_primeiro is fixed
 * at construction and decides whether level 0 is laid out and which level habilitar turns on.
 */
#include "reports/comum/CascataLocalidade.h"

#include "common/lookups/GeneralLists.h"
#include "common/lookups/SpecificLists.h"
#include "common/ui/FieldValues.h"
#include "common/ui/Formulario.h"
#include "registers/pattern/ListaPesquisa.h"
#include "reports/comum/ListasRelatorio.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace tarvelune::relatorios {

using cadastros::ListaPesquisa;

// m_primeiro is set before any widget is made, as the fill of cmbUF and the grid rows below both
// depend on it.
CascataLocalidade::CascataLocalidade(QWidget* pai, QGridLayout* grade, int linha, bool comPais)
    : QObject(pai), m_primeiro(comPais ? 0 : 1)
{
    lblPais = novoRotulo(QStringLiteral("lblPais"), QStringLiteral("País"), pai);
    lblUF = novoRotulo(QStringLiteral("lblUF"), QStringLiteral("Unidade Federativa"), pai);
    lblCidade = novoRotulo(QStringLiteral("lblCidade"), QStringLiteral("Cidade"), pai);
    lblBairro = novoRotulo(QStringLiteral("lblBairro"), QStringLiteral("Bairro"), pai);
    cmbPais = novaListaEscolha(
        QStringLiteral("cmbPais"), pai,
        [this](QComboBox* c) {
            gfMontarComboPesquisa(c, lblPais, QStringLiteral("Pais"), QStringLiteral("PaisID"), QStringLiteral("Descricao"));
        },
        [this] {
            habilitarNivel(1, true);
            cmbUF->setFocus();
        });
    cmbUF = novaListaEscolha(
        QStringLiteral("cmbUF"), pai,
        [this](QComboBox* c) {
            // Without the country level every state is listed; with it, the states are filled
            // using the id chosen in cmbPais.
            if (m_primeiro > 0)
                gfMontarComboPesquisa(c, lblUF, QStringLiteral("Estado"), QStringLiteral("EstadoID"), QStringLiteral("Nome"));
            else
                gfMontarComboEstado(c, pais());
        },
        [this] {
            habilitarNivel(2, true);
            cmbCidade->setFocus();
        });
    cmbCidade = novaListaEscolha(
        QStringLiteral("cmbCidade"), pai, [this](QComboBox* c) { gfMontarComboCidade(c, estado()); },
        [this] {
            habilitarNivel(3, true);
            cmbBairro->setFocus();
        });
    cmbBairro = novaListaEscolha(QStringLiteral("cmbBairro"), pai,
                                 [this](QComboBox* c) { gfMontarComboBairro(c, cidade()); });
    btnLimparPais = novoBotaoLimpar(QStringLiteral("btnLimparPais"), pai);
    btnLimparUF = novoBotaoLimpar(QStringLiteral("btnLimparUF"), pai);
    btnLimparCidade = novoBotaoLimpar(QStringLiteral("btnLimparCidade"), pai);
    btnLimparBairro = novoBotaoLimpar(QStringLiteral("btnLimparBairro"), pai);
    // Without the country its widgets are hidden and never added to the grid, but they are still
    // made and wired in the loop below, so level indices stay 0 to 3.
    if (m_primeiro > 0) {
        lblUF->setText(QStringLiteral("Estado"));
        for (QWidget* w : QList<QWidget*>{lblPais, cmbPais, btnLimparPais})
            w->hide();
    }
    for (int nivel = 0; nivel < 4; ++nivel) {
        if (nivel >= m_primeiro) {
            // Rows start at `linha` for the first level shown: with comPais false (m_primeiro 1)
            // and linha 2, state, city and district take rows 2, 3 and 4.
            grade->addWidget(rotulo(nivel), linha + nivel - m_primeiro, 0);
            grade->addWidget(lista(nivel), linha + nivel - m_primeiro, 1);
            grade->addWidget(limpar(nivel), linha + nivel - m_primeiro, 2);
        }
        rotulo(nivel)->setBuddy(lista(nivel));
        // The stored lists are all ListaPesquisa, so the cast gives back the type that carries the
        // abrindo signal.
        auto* l = static_cast<ListaPesquisa*>(lista(nivel));
        // Opening a list leaves the levels below it to be chosen again.
        connect(l, &ListaPesquisa::abrindo, this, [this, nivel] { desabilitarAbaixo(nivel + 1); });
        // Clearing empties the level itself and disables those below it; for the district (nivel
        // 3) the loop in desabilitarAbaixo starts at 4 and does nothing.
        connect(limpar(nivel), &QPushButton::clicked, this, [this, nivel] {
            esvaziarEscolha(lista(nivel));
            desabilitarAbaixo(nivel + 1);
            lista(nivel)->setFocus();
        });
    }
}

// QList::value gives nullptr for an index outside 0 to 3 rather than failing.
QComboBox* CascataLocalidade::lista(int nivel) const
{
    const QList<QComboBox*> listas{cmbPais, cmbUF, cmbCidade, cmbBairro};
    return listas.value(nivel);
}

QLabel* CascataLocalidade::rotulo(int nivel) const
{
    const QList<QLabel*> rotulos{lblPais, lblUF, lblCidade, lblBairro};
    return rotulos.value(nivel);
}

QPushButton* CascataLocalidade::limpar(int nivel) const
{
    const QList<QPushButton*> botoes{btnLimparPais, btnLimparUF, btnLimparCidade, btnLimparBairro};
    return botoes.value(nivel);
}

void CascataLocalidade::habilitarNivel(int nivel, bool sim)
{
    habilitarEscolha(lista(nivel), rotulo(nivel), limpar(nivel), sim);
}

void CascataLocalidade::desabilitarAbaixo(int nivel)
{
    for (int n = nivel; n < 4; ++n)
        habilitarNivel(n, false);
}

void CascataLocalidade::habilitar(bool sim)
{
    // Level 0 is disabled even when hidden, then all levels below it, so every list ends empty
    // before the first shown level is turned back on.
    habilitarNivel(0, false);
    desabilitarAbaixo(1);
    if (sim)
        habilitarNivel(m_primeiro, true);
}

// Each id comes from the field tag that novaListaEscolha sets when an entry is chosen and resets
// when the text is edited.
qint64 CascataLocalidade::pais() const
{
    return tagCampoId(cmbPais);
}

qint64 CascataLocalidade::estado() const
{
    return tagCampoId(cmbUF);
}

qint64 CascataLocalidade::cidade() const
{
    return tagCampoId(cmbCidade);
}

qint64 CascataLocalidade::bairro() const
{
    return tagCampoId(cmbBairro);
}

} // namespace tarvelune::relatorios
