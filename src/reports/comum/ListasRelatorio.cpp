/*
 * Makes and drives the selection widgets of the report windows: search lists that fill when they
 * open, small clear buttons, and the cost-centre line. The id of the chosen entry is kept in the
 * list's field tag, which novaListaEscolha writes and esvaziarEscolha resets. textoEscolhido and
 * the readers in CascataLocalidade rely on that tag rather than on the current text.
 * habilitarEscolha enables or disables a list together with its label and button, and empties the
 * list when it disables it.
 */
#include "reports/comum/ListasRelatorio.h"

#include "common/lookups/GeneralLists.h"
#include "common/lookups/ListFill.h"
#include "common/sql/NullValues.h"
#include "common/ui/Botao.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/Formulario.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace tarvelune::relatorios {

using cadastros::ListaPesquisa;

ListaPesquisa* novaListaEscolha(const QString& nome, QWidget* pai, std::function<void(QComboBox*)> preencher,
                                std::function<void()> aoEscolher)
{
    auto* lista = new ListaPesquisa(pai);
    lista->setObjectName(nome);
    lista->setMinimumWidth(220);
    selecionarTextoAoFocar(lista);
    // The entries are rebuilt by `preencher` each time the list opens, so they follow the choices
    // made above at that moment.
    QObject::connect(lista, &ListaPesquisa::abrindo, lista,
                     [lista, preencher] { lista->substituirEntradas(preencher); });
    QObject::connect(lista, &ListaPesquisa::escolhida, lista, [lista, aoEscolher](int indice) {
        // The tag is set to "0" first, so a choice of no entry (index -1) leaves "0" and
        // aoEscolher is not called.
        definirTagCampo(lista, QString::number(0));
        if (indice < 0)
            return;
        definirTagCampo(lista, QString::number(gfNuloInteiro(lista->itemData(indice))));
        if (aoEscolher)
            aoEscolher();
    });
    // Typing clears the tag until an entry is picked again, so the id never belongs to a text
    // changed by hand.
    QObject::connect(lista->lineEdit(), &QLineEdit::textEdited, lista, [lista] { definirTagCampo(lista, QString()); });
    return lista;
}

QPushButton* novoBotaoLimpar(const QString& nome, QWidget* pai)
{
    QPushButton* botao = novoBotao(nome, QStringLiteral("..."), pai);
    botao->setToolTip(QStringLiteral("Limpar"));
    botao->setFixedWidth(28);
    // With TabFocus the button can be reached by Tab but does not take the focus when clicked.
    botao->setFocusPolicy(Qt::TabFocus);
    return botao;
}

void esvaziarEscolha(QComboBox* lista)
{
    esvaziarLista(lista);
    definirTagCampo(lista, QString());
}

void habilitarEscolha(QComboBox* lista, QLabel* rotulo, QPushButton* limpar, bool habilitada)
{
    // A list being disabled is emptied first, so it never keeps a choice it cannot show.
    if (!habilitada)
        esvaziarEscolha(lista);
    QPalette cores = lista->palette();
    // Enabled lists take the text-field background of their top-level window; disabled ones take
    // the parent's window colour and so blend into it.
    cores.setColor(QPalette::Base, habilitada ? lista->window()->palette().color(QPalette::Base)
                                              : lista->parentWidget()->palette().color(QPalette::Window));
    lista->setPalette(cores);
    lista->setEnabled(habilitada);
    if (rotulo)
        rotulo->setEnabled(habilitada);
    if (limpar)
        limpar->setEnabled(habilitada);
}

QString textoEscolhido(const QComboBox* lista)
{
    // The text is returned only when an entry with a positive id was chosen.
    return tagCampoId(lista) > 0 ? lista->currentText().trimmed() : QString();
}

LinhaCentroCusto novaLinhaCentroCusto(QWidget* pai)
{
    LinhaCentroCusto c;
    c.rotulo = novoRotulo(QStringLiteral("lblCusto"), QStringLiteral("Centro de Custo"), pai);
    c.lista = new QComboBox(pai);
    c.lista->setObjectName(QStringLiteral("cmbCusto"));
    c.limpar = novoBotaoLimpar(QStringLiteral("btnLimparCusto"), pai);
    c.linha = new QHBoxLayout;
    c.linha->addWidget(c.rotulo);
    c.linha->addWidget(c.lista, 1);
    c.linha->addWidget(c.limpar);
    QComboBox* lista = c.lista;
    QObject::connect(c.limpar, &QPushButton::clicked, lista, [lista] {
        lista->setCurrentIndex(-1);
        lista->setFocus();
    });
    // The cost centres are filled once here, unlike the search lists; index -1 then leaves none
    // chosen, so centroCustoEscolhido reads 0.
    gfMontarComboFixaPesquisa(c.lista, c.rotulo, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                              QStringLiteral("Codigo"), false);
    c.lista->setCurrentIndex(-1);
    return c;
}

qint64 centroCustoEscolhido(const QComboBox* lista)
{
    // No current entry gives 0; otherwise the entry's data as an integer.
    return lista->currentIndex() >= 0 ? gfNuloInteiro(lista->currentData()) : 0;
}

void marcarMolduraConferida(QWidget* moldura)
{
    QPalette cores = moldura->palette();
    // WindowText is the colour of the frame's title, drawn here in blue.
    cores.setColor(QPalette::WindowText, QColor(0, 0, 255));
    moldura->setPalette(cores);
}

} // namespace tarvelune::relatorios
