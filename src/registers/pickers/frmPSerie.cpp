/*
 * Builds a fixed-size dialog that lists the serial numbers available for one item line and lets
 * the user mark some of them. The rows come from seriesDisponiveis for the product, transaction
 * and party, and serials already on the transaction start marked. The grid is read-only, so a
 * double click on a row is the only way to change a mark. Requisitar collects the marked serials
 * and checks them against the line's quantity with conferirSeries. If nothing is marked it does
 * nothing, if the check refuses it shows the reason, and otherwise it returns the choice and
 * closes.
 */
#include "registers/pickers/frmPSerie.h"

#include "common/grid/GradeLinhas.h"
#include "common/grid/ModeloGrade.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "registers/items/MontagemTela.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune::cadastros {

namespace {

using Linha = frmPSerie::Linha;

// Every column is computed from a Linha, so redrawing after a change to marcada updates the Sel
// column with no extra work.
QList<Coluna<Linha>> colunasSerie()
{
    const auto texto = [](const QString& titulo, auto calcular) {
        return colunaCalculada<Linha>(titulo, TipoColuna::Texto, calcular);
    };
    const auto data = [](const QString& titulo, auto calcular) {
        return colunaCalculada<Linha>(titulo, TipoColuna::Data, calcular).comLargura(80);
    };
    return {
        texto(QStringLiteral("Sel"), [](const Linha& l) { return l.marcada ? QStringLiteral("X") : QString(); })
            .alinhada(Qt::AlignCenter)
            .comLargura(35),
        texto(QStringLiteral("Nº Lote"), [](const Linha& l) {
            // A lot of 0 or below shows as a blank cell rather than as a number.
            return l.serie.lote > 0 ? QString::number(l.serie.lote) : QString();
        }).comLargura(80),
        data(QStringLiteral("Data Inicio"), [](const Linha& l) { return l.serie.inicio; }),
        data(QStringLiteral("Data Final"), [](const Linha& l) { return l.serie.termino; }),
        texto(QStringLiteral("Número de Série"), [](const Linha& l) { return l.serie.numero; }),
    };
}

} // namespace

frmPSerie::frmPSerie(const ParametrosSerie& parametros, QWidget* parent)
    : QDialog(parent), m_parametros(parametros)
{
    setObjectName(janelas::frmPSerie);
    setWindowTitle(QStringLiteral("Controle de Séries do Item"));
    panProduto = novoRotulo(QStringLiteral("panProduto"), parametros.descricaoProduto, this);
    panProduto->setFrameShape(QFrame::Panel);
    panProduto->setFrameShadow(QFrame::Sunken);
    series = new ModeloGrade<Linha>(colunasSerie(), this);
    // With the grid read-only, marks change only through grdProduto_DblClick.
    series->definirSomenteLeitura(true);
    grdProduto = novaGradeLinhas(QStringLiteral("grdProduto"), series, this);
    grdProduto->setToolTip(QStringLiteral("Duplo clique para selecionar o(s) item(ns)."));
    btnRequisitar = novoBotao(QStringLiteral("btnRequisitar"), QStringLiteral("&Requisitar"), this);
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnRequisitar);
    botoes->addWidget(btnSair);
    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(panProduto);
    corpo->addWidget(grdProduto);
    corpo->addLayout(botoes);
    setFixedSize(560, 360);

    QList<Linha> linhas;
    // Those already on this transaction come marked.
    for (const SerieDisponivel& s : seriesDisponiveis(bancoAtual(), parametros.produto, parametros.transacao, parametros.cliente))
        linhas.append({s, s.daTransacao()});
    series->definirLinhas(linhas);
    connect(grdProduto, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& indice) { grdProduto_DblClick(indice.row()); });
    connect(btnRequisitar, &QPushButton::clicked, this, &frmPSerie::btnRequisitar_Click);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

void frmPSerie::grdProduto_DblClick(int linha)
{
    if (linha < 0 || linha >= series->rowCount())
        return;
    // The row is copied, toggled and written back with substituir, so the model's stored row
    // changes and the grid redraws it.
    Linha marcada = series->linha(linha);
    marcada.marcada = !marcada.marcada;
    series->substituir(linha, marcada);
}

void frmPSerie::btnRequisitar_Click()
{
    // The busy pointer lasts for the whole click unless it is released early below.
    Ampulheta ampulheta;
    QList<SerieDisponivel> marcadas;
    for (const Linha& l : series->linhas())
        if (l.marcada)
            marcadas.append(l.serie);
    const ConferenciaSerie c = conferirSeries(marcadas, m_parametros.quantidade);
    // With nothing marked the dialog stays open and shows no message.
    if (c.nadaMarcado)
        return;
    if (!c.recusa.isEmpty()) {
        // The pointer is released before the refusal appears, so it is not busy while the user
        // reads the message.
        ampulheta.liberar();
        exibirOrientacao(c.recusa, sessao().nivelExperiencia);
        return;
    }
    emit escolhido(c.escolha);
    WindowRegistry::devolverEscolha(this, QVariant::fromValue(c.escolha));
    accept();
}

} // namespace tarvelune::cadastros
