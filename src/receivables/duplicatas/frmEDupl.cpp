/*
 * Lists the unit's unprinted duplicata installments as fixed-width lines under a matching header,
 * each line checkable and carrying its entry id. msImprimir takes the checked ids and prints them.
 * A test run stops after printing; a real run, once the user confirms the print, marks them
 * printed, announces the ids, reports any another workstation had already printed and rebuilds the
 * list.
 */
#include "receivables/duplicatas/frmEDupl.h"

#include "common/access/AccessControl.h"
#include "common/lookups/UnitList.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/UserMessages.h"
#include "common/session/ContextoOperacao.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/AvisoGravacoes.h"
#include "common/ui/Botao.h"
#include "common/ui/FecharJanela.h"
#include "common/ui/WindowPlacement.h"
#include "platform/ui/Dialogs.h"
#include "receivables/duplicatas/ImpressaoDuplicatas.h"
#include "receivables/duplicatas/ParcelasDuplicata.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

namespace tarvelune::duplicatas {

namespace {

// The header and the list share this monospace font, so character-padded columns line up.
QFont fonteFixa()
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(8.25);
    return f;
}

QString cabecalho()
{
    // The five columns pad to 12, 43, 16, 6 and 16 characters, 93 in all; the value title is
    // right-justified.
    return QStringLiteral("Número NF").leftJustified(12) + QStringLiteral("Cliente").leftJustified(43)
           + QStringLiteral("Data Vencimento").leftJustified(16) + QStringLiteral("Ordem").leftJustified(6)
           + QStringLiteral("Valor da Parcela").rightJustified(16);
}

} // namespace

frmEDupl::frmEDupl(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmEDupl"));
    setWindowTitle(QStringLiteral("Emissão de Duplicatas"));
    lblCabecalho = new QLabel(cabecalho(), this);
    lblCabecalho->setObjectName(QStringLiteral("lblCabecalho"));
    lblCabecalho->setFont(fonteFixa());
    // Over the entries' text, past their check boxes.
    lblCabecalho->setIndent(style()->pixelMetric(QStyle::PM_IndicatorWidth) + 8);
    lstVenda = new QListWidget(this);
    lstVenda->setObjectName(QStringLiteral("lstVenda"));
    lstVenda->setFont(fonteFixa());
    // The minimum width fits 106 characters of the fixed font.
    lstVenda->setMinimumSize(QFontMetrics(fonteFixa()).horizontalAdvance(QString(106, QLatin1Char('0'))), 260);
    chkTodas = new QCheckBox(QStringLiteral("Marcar/Desmarcar todas as Transações abaixo"), this);
    chkTodas->setObjectName(QStringLiteral("chkTodas"));
    btnGravar = novoBotao(QStringLiteral("btnGravar"), QStringLiteral("&Imprimir"), this);
    btnTestar = novoBotao(QStringLiteral("btnTestar"), QStringLiteral("&Testar"), this);
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), this);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(chkTodas, 1);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnTestar);
    botoes->addWidget(btnSair);
    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(lblCabecalho);
    corpo->addWidget(lstVenda, 1);
    corpo->addLayout(botoes);

    connect(chkTodas, &QCheckBox::clicked, this, &frmEDupl::chkTodas_Click);
    connect(btnGravar, &QPushButton::clicked, this, &frmEDupl::btnGravar_Click);
    connect(btnTestar, &QPushButton::clicked, this, &frmEDupl::btnTestar_Click);
    connect(btnSair, &QPushButton::clicked, this, [this] { fecharJanela(this); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { fecharJanela(this); });
    // Built once here; montarLista is also a public slot for rebuilding it later.
    montarLista();
}

void frmEDupl::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_posicionada) {
        m_posicionada = true;
        gfCentralizarTela(qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this);
    }
}

void frmEDupl::montarLista()
{
    lstVenda->clear();
    const auto parcelas = parcelasNaoImpressas(bancoAtual(), unidadeOperacionalAtual());
    if (!parcelas)
        mostrarResultado(parcelas.resultado());
    for (const ParcelaDuplicata& p : *parcelas) {
        auto* item = new QListWidgetItem(linhaParcela(p), lstVenda);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        // The entry id goes in the user role, and escolhidas reads it back from each checked row.
        item->setData(Qt::UserRole, p.lancamentoId);
    }
    chkTodas->setChecked(false);
    // With no entries, both print buttons are disabled.
    const bool comEntradas = lstVenda->count() > 0;
    btnGravar->setEnabled(comEntradas);
    btnTestar->setEnabled(comEntradas);
}

void frmEDupl::chkTodas_Click()
{
    for (int i = 0; i < lstVenda->count(); ++i)
        lstVenda->item(i)->setCheckState(chkTodas->isChecked() ? Qt::Checked : Qt::Unchecked);
    // Row 0 becomes current after a bulk toggle.
    if (lstVenda->count() > 0)
        lstVenda->setCurrentRow(0);
}

QList<qint64> frmEDupl::escolhidas() const
{
    QList<qint64> ids;
    for (int i = 0; i < lstVenda->count(); ++i)
        if (lstVenda->item(i)->checkState() == Qt::Checked)
            ids << lstVenda->item(i)->data(Qt::UserRole).toLongLong();
    return ids;
}

void frmEDupl::msImprimir(bool teste)
{
    const QList<qint64> ids = escolhidas();
    if (ids.isEmpty()) {
        dialogs().beep();
        exibirOrientacao(QStringLiteral("Nenhuma duplicata foi selecionada na lista."), sessao().nivelExperiencia);
        return;
    }
    const ContextoOperacao contexto = contextoDaSessao(permissaoDe(this));
    // A run that could not be marked is not printed.
    if (!teste && !contexto.podeGravar()) {
        mostrarResultado(Resultado::semPermissao(textoRecusaGravacao(false)));
        return;
    }
    if (!confirmarImpressaoDuplicatas())
        return;
    QList<DadosDuplicata> duplicatas;
    for (const qint64 id : ids) {
        // Each id is read in list order; an id with no data is skipped, and any read failure stops
        // everything before printing.
        const auto dados = dadosDaParcela(contexto.conexao(), id, contexto.unidade, contexto.data);
        if (!dados) {
            mostrarResultado(dados.resultado());
            return;
        }
        if (dados->has_value())
            duplicatas.append(**dados);
    }
    // A test run ends after printing, with nothing marked and the list left as it is.
    if (!imprimirDuplicatas(duplicatas, windowTitle()) || teste)
        return;
    if (impressasCorretamente()) {
        // jaImpressas holds the numbers another workstation had already marked; every id is still
        // announced after a successful marking.
        const MarcacaoImpressao marcacao = marcarImpressas(contexto, ids);
        if (!mostrarResultado(marcacao.resultado))
            return;
        AvisoGravacoes::instancia().avisarLancamentos(ids);
        if (!marcacao.jaImpressas.isEmpty())
            dialogs().message(QStringLiteral("As duplicatas %1 já haviam sido impressas em outra estação de trabalho.")
                                  .arg(marcacao.jaImpressas.join(QStringLiteral(", "))),
                              tituloUsuario(), DialogIcon::Information);
    }
    // Reached after a real print whether or not the user confirmed it; the list is rebuilt and the
    // check-all box reset.
    montarLista();
}

} // namespace tarvelune::duplicatas
