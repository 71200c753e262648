#include "registers/items/PaginasProduto.h"

#include "common/access/AccessControl.h"
#include "common/checks/CheckCourse.h"
#include "common/grid/GradeLinhas.h"
#include "common/grid/PainelLinha.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/ui/BusyPointer.h"
#include "registers/pattern/GravacaoTransacional.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune::cadastros {

PaginaProduto::PaginaProduto(const QString& sufixo, QWidget* parent)
    : QWidget(parent)
{
    painel = new PainelLinha(sufixo, this, true);
    btnGravar = painel->btnGravar;
    btnExcluir = painel->btnExcluir;
    btnLimpar = painel->btnLimpar;
    btnSair = painel->btnSair;
    campos = painel->campos();
    connect(painel, &PainelLinha::sair, this, &PaginaProduto::sair);
    connect(painel, &PainelLinha::limpar, this, [this] {
        gfExibirMensagemStatus(QString());
        limpar();
    });
}

int PaginaProduto::permissao() const
{
    return permissaoDe(this);
}

void PaginaProduto::montarCorpo(GradeLinhas* grade)
{
    auto* corpo = new QVBoxLayout(this);
    if (grade)
        corpo->addWidget(grade, 1);
    corpo->addWidget(painel);
    if (!grade)
        corpo->addStretch();
}

void PaginaProduto::carregar(qint64 produto)
{
    m_produto = produto;
    btnGravar->setEnabled(produto != 0);
    limpar();
    montarGrade();
}

void PaginaProduto::limpar()
{
    m_linha = 0;
    painel->definirEditando(false);
    limparCampos();
}

void PaginaProduto::editando(qint64 linha)
{
    m_linha = linha;
    painel->definirEditando(true);
}

void PaginaProduto::gravarLinha(const std::optional<bool>& duplicada, QWidget* campo, QWidget* rotulo,
                                const std::function<Resultado()>& gravar, QWidget* foco)
{
    if (!duplicada)
        return;
    if (*duplicada) {
        reprovarCampo(campo, rotulo, kRegistroJaExiste, sessao().nivelExperiencia, true);
        return;
    }
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    const bool insercao = m_linha == 0;
    Resultado feito;
    {
        Ampulheta ampulheta;
        feito = gravar();
    }
    if (!mostrarGravacao(feito))
        return;
    montarGrade();
    if (insercao)
        limpar();
    else
        painel->definirEditando(true);
    foco->setFocus();
}

void PaginaProduto::excluirLinha(const std::function<Resultado()>& excluir)
{
    if (m_linha == 0 || !confirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    Resultado feito;
    {
        Ampulheta ampulheta;
        feito = excluir();
    }
    if (!mostrarGravacao(feito, nullptr, nullptr, true))
        return;
    limpar();
    montarGrade();
}

} // namespace tarvelune::cadastros
