/*
 * Builds and reads the small widgets shared by the transaction window's pages. Panels show values
 * right-aligned in a sunken frame; number fields come from novoCampo and are read back as
 * Quantidade at a given number of decimals; values are written with their own formatting.
 */
#include "transactions/sales/ControlesVenda.h"

#include "common/ui/Formulario.h"
#include "common/ui/MaskedFields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace tarvelune::transacoes {

qint64 idDaLista(const QComboBox* lista)
{
    // A null list or no selection (index -1) gives 0, as does entry data that is not a number.
    const int i = lista ? lista->currentIndex() : -1;
    return i >= 0 ? lista->itemData(i).toLongLong() : 0;
}

QLabel* novoPainel(const QString& nome, QWidget* pai)
{
    auto* painel = new QLabel(pai);
    painel->setObjectName(nome);
    painel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    painel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    painel->setMinimumWidth(90);
    return painel;
}

CampoData* novoCampoData(const QString& nome, QWidget* pai, int larguraMaxima)
{
    auto* campo = new CampoData(pai);
    campo->setObjectName(nome);
    campo->setMaximumWidth(larguraMaxima);
    return campo;
}

QLabel* novoTotal(const QString& nome, const QString& legenda, QGridLayout* grade, int linha, int coluna, QWidget* pai)
{
    auto* rotulo = novoRotulo(QStringLiteral("lbl") + nome, legenda, pai);
    QLabel* painel = novoPainel(QStringLiteral("pan") + nome, pai);
    painel->setText(QStringLiteral("0,00"));
    // The caption goes in the given column and the panel in the one to its right.
    grade->addWidget(rotulo, linha, coluna);
    grade->addWidget(painel, linha, coluna + 1);
    return painel;
}

QLineEdit* novoNumero(const QString& nome, QWidget* pai, int largura, bool enterAvanca)
{
    QLineEdit* campo = novoCampo(nome, pai, {.maximo = 20, .numero = true, .larguraMaxima = largura,
                                             .enterAvanca = enterAvanca});
    // The minimum width is capped at 70 so it never exceeds a narrower maximum.
    campo->setMinimumWidth(std::min(largura, 70));
    return campo;
}

std::optional<Quantidade> numeroDigitado(const QLineEdit* campo, int casas)
{
    const QString texto = campo->text().trimmed();
    // An empty or blank field gives no value without being parsed, so it is told apart from a
    // typed zero.
    if (texto.isEmpty())
        return std::nullopt;
    return Quantidade::ler(texto, casas);
}

void mostrarValor(QLineEdit* campo, const Dinheiro& valor)
{
    campo->setText(valor.formatar());
}

void mostrarValor(QLineEdit* campo, const Quantidade& valor)
{
    campo->setText(valor.formatar());
}

} // namespace tarvelune::transacoes
