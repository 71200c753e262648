#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/format/BrNumber.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/UnitList.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "registers/items/LinhasProduto.h"
#include "registers/items/MontagemTela.h"
#include "registers/items/PaginasProduto.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace tarvelune::cadastros {

PaginaAliquotasProduto::PaginaAliquotasProduto(QWidget* parent)
    : PaginaProduto(QStringLiteral("ICMS"), parent)
{
    lblEstado = novoRotulo(QStringLiteral("lblEstado"), QStringLiteral("Unidade Federativa/UF"), this);
    cmbEstado = novaLista(QStringLiteral("cmbEstado"), this);
    lblICMS = novoRotulo(QStringLiteral("lblICMS"), QStringLiteral("Alíquota de ICMS (%)"), this);
    txtICMS = novoCampo(QStringLiteral("txtICMS"), this, true);
    grdICMS = novaGrade(QStringLiteral("grdICMS"),
                        {QString(), QStringLiteral("Estado/UF"), QStringLiteral("Alíquota de ICMS (%)")},
                        {0, 7750, 2500}, this);
    linhaCampo(campos, 0, 0, lblEstado, cmbEstado);
    linhaCampo(campos, 1, 0, lblICMS, txtICMS);
    campos->setColumnStretch(1, 1);
    montarCorpo(grdICMS);
    connect(cmbEstado, &ListaPesquisa::abrindo, this, [this] {
        const QVariant atual = cmbEstado->currentData();
        cmbEstado->substituirEntradas([this](QComboBox* l) {
            gfMontarComboFixaPesquisa(l, lblEstado, QStringLiteral("Estado"), QStringLiteral("EstadoID"),
                                      QStringLiteral("Nome"), false);
        });
        if (atual.isValid())
            gfPosicionarComboFixa(cmbEstado, atual.toLongLong());
    });
    enterAcionaBotao(txtICMS, btnGravar);
    connect(grdICMS, &QTableWidget::cellClicked, this, [this](int linha, int) { grdICMS_Click(linha); });
    connect(btnGravar, &QPushButton::clicked, this, &PaginaAliquotasProduto::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &PaginaAliquotasProduto::excluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        gfExibirMensagemStatus(QString());
        limpar();
    });
}

void PaginaAliquotasProduto::carregar(qint64 produto)
{
    m_produto = produto;
    btnGravar->setEnabled(produto != 0);
    limpar();
    montarGrade();
}

void PaginaAliquotasProduto::montarGrade()
{
    grdICMS->setRowCount(0);
    if (m_produto == 0)
        return;
    for (const AliquotaProduto& a : aliquotasDoProduto(m_produto))
        adicionarLinha(grdICMS, {QString::number(a.id), a.nomeEstado, formatBr(a.aliquota, 2)}, {2});
}

void PaginaAliquotasProduto::limpar()
{
    m_linha = 0;
    cmbEstado->clear();
    txtICMS->clear();
    btnExcluir->setEnabled(false);
}

void PaginaAliquotasProduto::grdICMS_Click(int linha)
{
    const qint64 chave = chaveDaLinha(grdICMS, linha);
    const std::optional<AliquotaProduto> a = chave ? lerAliquotaProduto(chave) : std::nullopt;
    if (!a)
        return;
    m_linha = a->id;
    gfMontarComboItem(cmbEstado, lblEstado, QStringLiteral("Estado"), QStringLiteral("EstadoID"),
                      QStringLiteral("Nome"), a->estado);
    txtICMS->setText(formatBr(a->aliquota, 2));
    btnExcluir->setEnabled(true);
}

void PaginaAliquotasProduto::gravar()
{
    if (m_produto == 0)
        return;
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    if (!gfComboEscolhido(cmbEstado, lblEstado, nivel) || !gfCampoInformado(txtICMS, lblICMS, nivel)
        || !gfCampoNumerico(txtICMS, lblICMS, nivel))
        return;
    const qint64 estado = cmbEstado->currentData().toLongLong();
    const std::optional<bool> duplicada = aliquotaDuplicada(m_produto, estado, m_linha);
    if (!duplicada)
        return;
    if (*duplicada) {
        reprovarCampo(cmbEstado, lblEstado, QStringLiteral("Registro já existe no banco de dados central."), nivel,
                      true);
        return;
    }
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    Ampulheta ampulheta;
    const bool insercao = m_linha == 0;
    if (gravarAliquotaProduto(m_linha, m_produto, estado, numeroDe(txtICMS), unidadeOperacionalAtual(), permissao())
            .resultado
        != 0)
        return;
    montarGrade();
    if (insercao)
        limpar();
    cmbEstado->setFocus();
}

void PaginaAliquotasProduto::excluir()
{
    if (m_linha == 0 || !confirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    Ampulheta ampulheta;
    excluirAliquotaProduto(m_linha, permissao());
    limpar();
    montarGrade();
}

} // namespace tarvelune::cadastros
