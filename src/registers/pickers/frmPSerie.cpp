#include "registers/pickers/frmPSerie.h"

#include "common/format/BrDate.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/WindowRegistry.h"
#include "registers/items/MontagemTela.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tarvelune::cadastros {

namespace {
const QString kMarca = QStringLiteral(" X");
enum Coluna { Chave, Sel, Lote, Inicio, Final, Numero };
} // namespace

frmPSerie::frmPSerie(const ParametrosSerie& parametros, QWidget* parent)
    : QDialog(parent), m_parametros(parametros)
{
    setObjectName(QStringLiteral("frmPSerie"));
    setWindowTitle(QStringLiteral("Controle de Séries do Item"));
    panProduto = novoRotulo(QStringLiteral("panProduto"), parametros.descricaoProduto, this);
    panProduto->setFrameShape(QFrame::Panel);
    panProduto->setFrameShadow(QFrame::Sunken);
    grdProduto = novaGrade(QStringLiteral("grdProduto"),
                           {QString(), QStringLiteral("Sel"), QStringLiteral("Nº Lote"), QStringLiteral("Data Inicio"),
                            QStringLiteral("Data Final"), QStringLiteral("Número de Série")},
                           {0, 400, 1200, 1200, 1200, 2550}, this);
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

    m_series = seriesDisponiveis(parametros.produto, parametros.transacao, parametros.cliente);
    for (const SerieDisponivel& s : m_series) {
        adicionarLinha(grdProduto,
                       {QString::number(s.id), s.daTransacao() ? kMarca : QString(),
                        s.lote > 0 ? QString::number(s.lote) : QString(), formatDataBr(s.inicio),
                        formatDataBr(s.termino), s.numero});
        const int linha = grdProduto->rowCount() - 1;
        for (const int c : {Sel, Inicio, Final})
            grdProduto->item(linha, c)->setTextAlignment(Qt::AlignCenter);
    }
    connect(grdProduto, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { grdProduto_DblClick(linha); });
    connect(btnRequisitar, &QPushButton::clicked, this, &frmPSerie::btnRequisitar_Click);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

void frmPSerie::grdProduto_DblClick(int linha)
{
    if (chaveDaLinha(grdProduto, linha) == 0)
        return;
    QTableWidgetItem* marca = grdProduto->item(linha, Sel);
    marca->setText(marca->text().trimmed() == QLatin1String("X") ? QString() : kMarca);
}

void frmPSerie::btnRequisitar_Click()
{
    Ampulheta ampulheta;
    QList<SerieDisponivel> marcadas;
    for (int linha = 0; linha < grdProduto->rowCount(); ++linha) {
        QTableWidgetItem* marca = grdProduto->item(linha, Sel);
        if (marca->text().trimmed() == QLatin1String("X"))
            marcadas.append(m_series.at(linha));
        else
            marca->setText(QString());
    }
    const ConferenciaSerie c = conferirSeries(marcadas, m_parametros.quantidade);
    if (c.nadaMarcado)
        return;
    if (!c.recusa.isEmpty()) {
        ampulheta.liberar();
        exibirOrientacao(c.recusa, sessao().nivelExperiencia);
        return;
    }
    emit escolhido(c.escolha);
    WindowRegistry::devolverEscolha(this, QVariant::fromValue(c.escolha));
    accept();
}

} // namespace tarvelune::cadastros
