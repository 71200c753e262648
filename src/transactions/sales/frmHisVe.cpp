/*
 * Shows the item lines of a client's most recent transactions, leaving out the transaction given
 * as current. The constructor reads the client's name for the title, sets the count to 1 and
 * searches at once. Pesquisar checks the typed count, clamps it and reloads the grid from
 * historicoDoCliente.
 */
#include "transactions/sales/frmHisVe.h"

#include "common/checks/FieldChecks.h"
#include "common/grid/GradeLinhas.h"
#include "common/grid/ModeloGrade.h"
#include "common/messages/MostrarResultado.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/Botao.h"
#include "common/ui/FieldServices.h"
#include "common/ui/Formulario.h"
#include "common/ui/NomesJanelas.h"
#include "transactions/sales/ControlesVenda.h"
#include "transactions/sales/PadroesCliente.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune::transacoes {

frmHisVe::frmHisVe(qint64 cliente, qint64 transacaoAtual, QWidget* parent)
    : QDialog(parent), m_cliente(cliente), m_transacao(transacaoAtual)
{
    setObjectName(janelas::frmHisVe);
    // If the person can't be read or isn't found, the title is just "Histórico de Vendas".
    const Lido<std::optional<PessoaResumo>> pessoa = lerPessoaResumo(bancoAtual(), cliente);
    setWindowTitle(QStringLiteral("Histórico de Vendas")
                   + (pessoa && pessoa->has_value() ? QStringLiteral(" - ") + (*pessoa)->nome : QString()));
    lblQuantidade = novoRotulo(QStringLiteral("lblQuantidade"), QStringLiteral("Últimas transações"), this);
    txtQuantidade = novoNumero(QStringLiteral("txtQuantidade"), this, 60, false);
    // A count of 1 means the dialog opens on the client's latest transaction.
    txtQuantidade->setText(QStringLiteral("1"));
    btnPesquisar = novoBotao(QStringLiteral("btnPesquisar"), QStringLiteral("&Pesquisar"), this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(lblQuantidade);
    topo->addWidget(txtQuantidade);
    topo->addWidget(btnPesquisar);
    topo->addStretch();
    m_itens = new ModeloGrade<ItemHistorico>(
        {
            coluna(QStringLiteral("Número NF"), &ItemHistorico::transacao).comLargura(80),
            coluna(QStringLiteral("Valor Total"), &ItemHistorico::total).comLargura(100),
            coluna(QStringLiteral("Data"), &ItemHistorico::data).comLargura(85),
            coluna(QStringLiteral("Descrição do Item"), &ItemHistorico::descricao).comLargura(260),
            coluna(QStringLiteral("Quantidade"), &ItemHistorico::quantidade).comCasas(2).comLargura(85),
            coluna(QStringLiteral("Valor Unitário"), &ItemHistorico::valorUnitario).comCasas(2),
        },
        this);
    m_itens->definirSomenteLeitura(true);
    grdHistorico = novaGradeLinhas(QStringLiteral("grdHistorico"), m_itens, this);
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSair);
    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(topo);
    corpo->addWidget(grdHistorico, 1);
    corpo->addLayout(botoes);
    resize(760, 380);
    enterAcionaBotao(txtQuantidade, btnPesquisar);
    connect(btnPesquisar, &QPushButton::clicked, this, &frmHisVe::btnPesquisar_Click);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    btnPesquisar_Click();
}

void frmHisVe::btnPesquisar_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    // The count must be filled in and numeric before any read runs.
    if (!gfCampoInformado(txtQuantidade, lblQuantidade, nivel) || !gfCampoNumerico(txtQuantidade, lblQuantidade, nivel))
        return;
    // Reads the typed number with 0 decimals and takes its units; if nothing parses, it falls back
    // to one.
    const int quantas = static_cast<int>(numeroDigitado(txtQuantidade, 0).value_or(Quantidade::inteiro(1)).unidades());
    const Lido<QList<ItemHistorico>> itens = historicoDoCliente(bancoAtual(), m_cliente, m_transacao,
                                                                std::clamp(quantas, 1, 999));
    // If the read fails, the error is shown and the grid keeps its previous lines.
    if (!itens) {
        mostrarResultado(itens.resultado());
        return;
    }
    m_itens->definirLinhas(*itens);
    // Focus returns to the count so another number can be typed and searched with Enter.
    txtQuantidade->setFocus();
}

} // namespace tarvelune::transacoes
