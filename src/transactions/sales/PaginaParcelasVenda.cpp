/*
 * Shows a transaction's installments in a grid above an edit panel holding emission and due dates,
 * value and document number. mostrarParcelas fills the grid and the two totals. A chosen row is
 * only forwarded as parcelaEscolhida, so the receiver decides whether Excluir is allowed and then
 * calls carregarParcela. The panel's Gravar, Excluir and Sair are re-emitted unchanged. The
 * receiver reads the typed installment through verificar and parcelaDigitada, whose number comes
 * from the row loaded last, or 0 after limpar.
 */
#include "transactions/sales/PaginaParcelasVenda.h"

#include "common/checks/FieldChecks.h"
#include "common/checks/LabelColour.h"
#include "common/grid/GradeComPainel.h"
#include "common/grid/GradeLinhas.h"
#include "common/grid/ModeloGrade.h"
#include "common/grid/PainelLinha.h"
#include "common/sql/Statements.h"
#include "common/ui/FieldServices.h"
#include "common/ui/Formulario.h"
#include "common/ui/MaskedFields.h"
#include "transactions/sales/ConsultasVenda.h"
#include "transactions/sales/ControlesVenda.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvelune::transacoes {

PaginaParcelasVenda::PaginaParcelasVenda(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pagPagamentos"));
    // Widths are integer divisions: 1300 / 15 gives 86, 1500 / 15 gives 100, 2150 / 15 gives 143
    // and 1200 / 15 gives 80. The type and status columns look up m_tipos and m_situacoes, so a
    // missing key shows empty text, and so does every key before mostrarParcelas first loads them.
    // Pagamento shows the date of the first settlement, or an empty date when there is none.
    m_parcelas = new ModeloGrade<Parcela>(
        {
            coluna(QStringLiteral("Emissão"), &Parcela::emissao).comLargura(1300 / 15),
            coluna(QStringLiteral("Vencimento"), &Parcela::vencimento).comLargura(1300 / 15),
            coluna(QStringLiteral("Valor à Pagar"), &Parcela::valor).comLargura(1500 / 15),
            colunaCalculada<Parcela>(QStringLiteral("Tipo de Pagamento"), TipoColuna::Texto,
                                     [this](const Parcela& p) { return m_tipos.value(p.tipoLancamento); })
                .comLargura(2150 / 15),
            coluna(QStringLiteral("Número do Documento"), &Parcela::numeroDocumento).comLargura(170),
            colunaCalculada<Parcela>(QStringLiteral("Situação"), TipoColuna::Texto,
                                     [this](const Parcela& p) { return m_situacoes.value(p.situacao); })
                .comLargura(1200 / 15),
            colunaCalculada<Parcela>(QStringLiteral("Pagamento"), TipoColuna::Data,
                                     [](const Parcela& p) { return p.baixas.isEmpty() ? QDate() : p.baixas.first().data; })
                .comLargura(1300 / 15),
        },
        this);
    auto* partes = new GradeComPainel(this, GradeComPainel::Disposicao::GradeAcima);
    grdPagamento = partes->novaGrade(QStringLiteral("grdPagamento"), m_parcelas);
    panPagamento = partes->novoPainel(QStringLiteral("Pagamento"), true);
    QWidget* p = panPagamento;
    QGridLayout* g = panPagamento->campos();

    lblDataEmissao = novoRotulo(QStringLiteral("lblDataEmissao"), QStringLiteral("Emissão"), p);
    txtDataEmissao = novoCampoData(QStringLiteral("txtDataEmissao"), p);
    lblDataVencimento = novoRotulo(QStringLiteral("lblDataVencimento"), QStringLiteral("Vencimento"), p);
    txtDataVencimento = novoCampoData(QStringLiteral("txtDataVencimento"), p);
    lblValorOriginal = novoRotulo(QStringLiteral("lblValorOriginal"), QStringLiteral("Valor à Pagar"), p);
    txtValorOriginal = novoNumero(QStringLiteral("txtValorOriginal"), p, 110, false);
    lblNumeroDocumento = novoRotulo(QStringLiteral("lblNumeroDocumento"), QStringLiteral("Documento"), p);
    txtNumeroDocumento = novoCampo(QStringLiteral("txtNumeroDocumento"), p, {.maximo = 30, .larguraMaxima = 160});
    linhaCampo(g, 0, 0, lblDataEmissao, txtDataEmissao);
    linhaCampo(g, 0, 2, lblDataVencimento, txtDataVencimento);
    linhaCampo(g, 0, 4, lblValorOriginal, txtValorOriginal);
    linhaCampo(g, 0, 6, lblNumeroDocumento, txtNumeroDocumento);
    panTotalTransacaoPagamento = novoTotal(QStringLiteral("TotalTransacaoPagamento"),
                                           QStringLiteral("Valor Total da Transação"), g, 1, 0, p);
    panTotalPagamentos =
        novoTotal(QStringLiteral("TotalPagamentos"), QStringLiteral("Valor Total dos Pagamentos"), g, 1, 4, p);
    // Only these columns stretch, so spare width is shared equally among 1, 3, 5 and 7, while 0,
    // 2, 4 and 6 keep their natural width.
    for (int c : {1, 3, 5, 7})
        g->setColumnStretch(c, 1);
    // Enter in any of the four fields saves.
    for (QLineEdit* e : {static_cast<QLineEdit*>(txtDataEmissao), static_cast<QLineEdit*>(txtDataVencimento),
                         txtValorOriginal, txtNumeroDocumento})
        enterAcionaBotao(e, panPagamento->btnGravar);
    QWidget* ordem[] = {grdPagamento, txtDataEmissao, txtDataVencimento, txtValorOriginal, txtNumeroDocumento,
                        panPagamento->btnGravar, panPagamento->btnExcluir, panPagamento->btnLimpar,
                        panPagamento->btnSair};
    // Chains each widget to the next, from the grid through the fields to the four buttons.
    for (size_t i = 1; i < std::size(ordem); ++i)
        QWidget::setTabOrder(ordem[i - 1], ordem[i]);

    connect(panPagamento, &PainelLinha::gravar, this, &PaginaParcelasVenda::gravar);
    connect(panPagamento, &PainelLinha::excluir, this, &PaginaParcelasVenda::excluir);
    connect(panPagamento, &PainelLinha::limpar, this, [this] {
        limpar();
        txtDataEmissao->setFocus();
    });
    connect(panPagamento, &PainelLinha::sair, this, &PaginaParcelasVenda::sair);
    // Forwarded signal to signal, because the page does not load the row itself.
    connect(grdPagamento, &GradeLinhas::linhaEscolhida, this, &PaginaParcelasVenda::parcelaEscolhida);
    limpar();
}

void PaginaParcelasVenda::mostrarParcelas(const Transacao& t)
{
    // The descriptions are read only on the first call. If a read fails, its hash is left empty,
    // and an empty type hash makes the next call read both tables again.
    if (m_tipos.isEmpty()) {
        const Lido<QHash<qint64, QString>> tipos = descricoesDaTabela(bancoAtual(), QStringLiteral("TipoLancamento"));
        const Lido<QHash<qint64, QString>> situacoes = descricoesDaTabela(bancoAtual(), QStringLiteral("Situacao"));
        m_tipos = tipos ? *tipos : QHash<qint64, QString>{};
        m_situacoes = situacoes ? *situacoes : QHash<qint64, QString>{};
    }
    // The grid and the payments total come from the installments, while the other total comes from
    // the header. For example, installments of 50,00 and 30,00 show 80,00 beside a transaction of
    // 100,00.
    m_parcelas->definirLinhas(t.parcelas);
    Dinheiro soma;
    for (const Parcela& p : t.parcelas)
        soma += p.valor;
    panTotalPagamentos->setText(soma.formatar());
    panTotalTransacaoPagamento->setText(t.cabecalho.totais.transacao.formatar());
}

void PaginaParcelasVenda::limpar()
{
    m_numeroAtual = 0;
    // Only labels left in the invalid colour are reset; labels of any other colour keep it.
    for (QLabel* rotulo : findChildren<QLabel*>())
        if (corRotulo(rotulo).rgb() == kCorRotuloInvalido)
            marcarRotuloValido(rotulo);
    txtDataEmissao->definirData(QDate());
    txtDataVencimento->definirData(QDate());
    txtValorOriginal->clear();
    txtNumeroDocumento->clear();
    panPagamento->definirEditando(false);
    grdPagamento->clearSelection();
}

void PaginaParcelasVenda::carregarParcela(int indice, bool podeExcluir)
{
    // An out-of-range row is ignored, and the fields keep what they held.
    if (indice < 0 || indice >= m_parcelas->rowCount())
        return;
    // limpar comes first because it zeroes m_numeroAtual and resets label colours, so the number
    // must be set after it.
    limpar();
    const Parcela& p = m_parcelas->linha(indice);
    m_numeroAtual = p.numero;
    txtDataEmissao->definirData(p.emissao);
    txtDataVencimento->definirData(p.vencimento);
    txtValorOriginal->setText(p.valor.formatar());
    txtNumeroDocumento->setText(p.numeroDocumento);
    // The editing state follows podeExcluir, whereas the service page always passes true.
    panPagamento->definirEditando(podeExcluir);
    grdPagamento->selecionarLinha(indice);
}

bool PaginaParcelasVenda::verificar(NivelExperiencia nivel)
{
    // The checks run in field order and stop at the first failure, so the value is tested as
    // numeric only once it has been informed.
    return gfDataInformada(txtDataEmissao, lblDataEmissao, nivel)
           && gfDataInformada(txtDataVencimento, lblDataVencimento, nivel)
           && gfCampoInformado(txtValorOriginal, lblValorOriginal, nivel)
           && gfCampoNumerico(txtValorOriginal, lblValorOriginal, nivel);
}

Parcela PaginaParcelasVenda::parcelaDigitada() const
{
    Parcela p;
    p.numero = m_numeroAtual;
    // A date or value that can't be read becomes an empty date or a zero Dinheiro instead of
    // failing, so verificar should pass first. The balance starts equal to the value, and type,
    // status and settlements keep their defaults.
    p.emissao = txtDataEmissao->data().value_or(QDate());
    p.vencimento = txtDataVencimento->data().value_or(QDate());
    p.valor = Dinheiro::ler(txtValorOriginal->text().trimmed()).value_or(Dinheiro());
    p.saldo = p.valor;
    p.numeroDocumento = txtNumeroDocumento->text().trimmed();
    return p;
}

} // namespace tarvelune::transacoes
