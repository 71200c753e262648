#include "registers/items/MontagemTela.h"

#include "common/format/BrNumber.h"
#include "common/ui/FieldServices.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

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

QTableWidget* novaGrade(const QString& nome, const QStringList& titulos, const QList<int>& largurasTwips, QWidget* pai)
{
    auto* grade = new QTableWidget(0, static_cast<int>(titulos.size()), pai);
    grade->setObjectName(nome);
    grade->setHorizontalHeaderLabels(titulos);
    QFont negrito = grade->horizontalHeader()->font();
    negrito.setBold(true);
    grade->horizontalHeader()->setFont(negrito);
    for (int c = 0; c < largurasTwips.size(); ++c) {
        if (largurasTwips.at(c) == 0)
            grade->setColumnHidden(c, true);
        else
            grade->setColumnWidth(c, std::max(largurasTwips.at(c) / 15,
                                              grade->horizontalHeader()->sectionSizeHint(c)));
    }
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->hide();
    return grade;
}

void adicionarLinha(QTableWidget* grade, const QStringList& textos, const QList<int>& aDireita)
{
    const int linha = grade->rowCount();
    grade->setRowCount(linha + 1);
    for (int c = 0; c < textos.size() && c < grade->columnCount(); ++c) {
        auto* celula = new QTableWidgetItem(textos.at(c));
        if (aDireita.contains(c))
            celula->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grade->setItem(linha, c, celula);
    }
}

qint64 chaveDaLinha(const QTableWidget* grade, int linha)
{
    const QTableWidgetItem* celula = grade->item(linha, 0);
    return celula ? celula->text().toLongLong() : 0;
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

} // namespace tarvelune::cadastros
