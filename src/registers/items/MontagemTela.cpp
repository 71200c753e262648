#include "registers/items/MontagemTela.h"

#include "common/format/BrNumber.h"
#include "common/grid/GradeLinhas.h"
#include "common/ui/FieldServices.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace tarvelune::cadastros {

QPushButton* novoBotao(const QString& nome, const QString& legenda, QWidget* pai)
{
    auto* botao = new QPushButton(legenda, pai);
    botao->setObjectName(nome);
    botao->setAutoDefault(false);
    return botao;
}

QLabel* novoRotulo(const QString& nome, const QString& legenda, QWidget* pai)
{
    auto* rotulo = new QLabel(legenda, pai);
    rotulo->setObjectName(nome);
    return rotulo;
}

QLineEdit* novoCampo(const QString& nome, QWidget* pai, bool numero, int maximo)
{
    auto* campo = new QLineEdit(pai);
    campo->setObjectName(nome);
    if (numero)
        campo->setAlignment(Qt::AlignRight);
    if (maximo > 0)
        campo->setMaxLength(maximo);
    selecionarTextoAoFocar(campo);
    return campo;
}

QCheckBox* novaCaixa(const QString& nome, const QString& legenda, QWidget* pai)
{
    auto* caixa = new QCheckBox(legenda, pai);
    caixa->setObjectName(nome);
    return caixa;
}

ListaPesquisa* novaLista(const QString& nome, QWidget* pai, bool editavel)
{
    auto* lista = new ListaPesquisa(pai, editavel);
    lista->setObjectName(nome);
    lista->setMinimumContentsLength(12);
    lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return lista;
}

GradeLinhas* novaGradeLinhas(const QString& nome, ModeloGradeBase* modelo, QWidget* pai)
{
    auto* grade = new GradeLinhas(pai);
    grade->setObjectName(nome);
    grade->definirModelo(modelo);
    grade->horizontalHeader()->setStretchLastSection(true);
    return grade;
}

void linhaCampo(QGridLayout* grade, int linha, int coluna, QLabel* rotulo, QWidget* campo, int largura)
{
    grade->addWidget(rotulo, linha, coluna);
    grade->addWidget(campo, linha, coluna + 1, 1, largura);
    rotulo->setBuddy(campo);
}

namespace {

class F5Aciona : public QObject {
public:
    F5Aciona(QWidget* campo, QPushButton* botao)
        : QObject(campo), m_botao(botao)
    {
        campo->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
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
    new F5Aciona(campo, botao);
}

double numeroDe(const QLineEdit* campo)
{
    return parseBr(campo->text()).value_or(0);
}

Quantidade quantidadeDe(const QLineEdit* campo, int casas)
{
    return Quantidade::ler(campo->text(), casas).value_or(Quantidade::de(0, casas));
}

} // namespace tarvelune::cadastros
