/*
 * Builds the repeated widgets of the item windows: searchable lists, label/field/button rows in
 * grid layouts and small register buttons. It also covers the glue around them: opening a register
 * window and refreshing afterwards, F5 as a button shortcut, and reading numbers typed in
 * Brazilian notation. The only state is the event filter object, owned by the field it watches.
 */
#include "registers/items/MontagemTela.h"

#include "common/format/BrNumber.h"
#include "common/ui/FieldServices.h"
#include "common/ui/WindowRegistry.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace tarvelune::cadastros {

ListaPesquisa* novaLista(const QString& nome, QWidget* pai, bool editavel)
{
    auto* lista = new ListaPesquisa(pai, editavel);
    lista->setObjectName(nome);
    // At least 12 characters wide; the policy keeps to that minimum instead of growing to the
    // longest entry.
    lista->setMinimumContentsLength(12);
    lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return lista;
}

void linhaReferencia(QGridLayout* grade, int linha, QLabel* rotulo, QWidget* campo, QPushButton* botao)
{
    auto* referencia = new QHBoxLayout;
    referencia->addWidget(campo);
    referencia->addWidget(botao);
    grade->addWidget(rotulo, linha, 0);
    grade->addLayout(referencia, linha, 1);
}

void linhaLista(QGridLayout* grade, int linha, int coluna, QLabel* rotulo, QWidget* lista, QPushButton* botao,
                int largura)
{
    auto* caixa = new QHBoxLayout;
    caixa->setSpacing(2);
    // Stretch 1 gives the list the spare width while the button keeps its fixed size.
    caixa->addWidget(lista, 1);
    caixa->addWidget(botao);
    grade->addWidget(rotulo, linha, coluna);
    grade->addLayout(caixa, linha, coluna + 1, 1, largura);
    // The buddy makes the label's mnemonic move focus to the list.
    rotulo->setBuddy(lista);
}

QPushButton* novoBotaoCadastro(const QString& nome, const QString& janela, const QString& dica, QWidget* pai)
{
    QPushButton* botao = novoBotao(nome, QStringLiteral("..."), pai);
    botao->setToolTip(dica);
    botao->setFixedWidth(28);
    botao->setFocusPolicy(Qt::NoFocus); // Tab goes from list to field, as the clerk types
    if (!WindowRegistry::instance().contains(janela))
        botao->hide();
    return botao;
}

void abrirCadastroDaLista(const QString& janela, bool modal, QObject* contexto, const std::function<void()>& aoFechar)
{
    AberturaJanela abertura;
    abertura.modal = modal;
    QWidget* aberta = WindowRegistry::instance().open(janela, abertura);
    if (modal) {
        // Back here once the window has closed (or was refused).
        aoFechar();
        return;
    }
    // A refused non-modal open returns null, and then aoFechar never runs. Using contexto as the
    // receiver drops the call if contexto is destroyed first.
    if (aberta)
        QObject::connect(aberta, &QObject::destroyed, contexto, aoFechar);
}

namespace {

class F5Aciona : public QObject {
public:
    // Parented to the field, so the filter is deleted with it; the button is not owned.
    F5Aciona(QWidget* campo, QPushButton* botao)
        : QObject(campo), m_botao(botao)
    {
        campo->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // F5 is consumed (true) so the field never sees it; every other event passes on.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F5) {
            m_botao->click();
            return true;
        }
        return false;
    }

private:
    QPushButton* m_botao;
};

} // namespace

void f5AcionaBotao(QWidget* campo, QPushButton* botao)
{
    // No pointer is kept; the field, as parent, frees the filter.
    new F5Aciona(campo, botao);
}

qint64 inteiroDe(const QLineEdit* campo)
{
    // Uses zero decimals; anything parseBrScaled rejects gives 0.
    return parseBrScaled(campo->text(), 0).value_or(0);
}

Quantidade quantidadeDe(const QLineEdit* campo, int casas)
{
    // The fallback keeps the requested scale, so a blank field still yields a quantity of casas
    // decimals.
    return Quantidade::ler(campo->text(), casas).value_or(Quantidade::de(0, casas));
}

} // namespace tarvelune::cadastros
