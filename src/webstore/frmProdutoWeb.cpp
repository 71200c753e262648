/*
 * A small top-level window for picking the web-store service, which then passes the parameters it
 * was built with on to the next window. The constructor builds a framed one-entry list and two
 * buttons. Enter and a double-click on the list both press Continuar, and Sair and Escape close
 * the window. btnContinuar_Click closes this window first and then opens the next one through the
 * window registry, choosing the target by the parameters' kind.
 */
#include "webstore/frmProdutoWeb.h"

#include "common/ui/Botao.h"
#include "common/ui/FecharJanela.h"
#include "common/ui/FieldServices.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/WindowRegistry.h"
#include "registers/services/JanelaApoio.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune::loja {

using cadastros::TipoProdutoWeb;

frmProdutoWeb::frmProdutoWeb(const cadastros::ParametrosProdutoWeb& parametros, QWidget* parent)
    : QWidget(parent), m_parametros(parametros)
{
    setObjectName(janelas::frmProdutoWeb);
    setWindowTitle(QStringLiteral("Web"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* moldura = new QGroupBox(QStringLiteral("Comércio Eletrônico"), this);
    moldura->setObjectName(QStringLiteral("fraComercio"));
    lstComercio = new QListWidget(moldura);
    lstComercio->setObjectName(QStringLiteral("lstComercio"));
    lstComercio->addItem(QStringLiteral("Tray Commerce"));
    // The only service starts selected, so the list never shows an empty choice.
    lstComercio->setCurrentRow(0);
    lstComercio->setMaximumHeight(80);
    auto* dentro = new QVBoxLayout(moldura);
    dentro->addWidget(lstComercio);
    btnContinuar = novoBotao(QStringLiteral("btnContinuar"), QStringLiteral("&Continuar"), this);
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnContinuar);
    botoes->addWidget(btnSair);
    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(moldura);
    corpo->addLayout(botoes);
    servicos::escapeFecha(this);
    aoPressionarEnter(lstComercio, [this] {
        btnContinuar->click();
        return true;
    });
    connect(lstComercio, &QListWidget::itemDoubleClicked, this, [this] { btnContinuar->click(); });
    connect(btnContinuar, &QPushButton::clicked, this, &frmProdutoWeb::btnContinuar_Click);
    connect(btnSair, &QPushButton::clicked, this, [this] { fecharJanela(this); });
    gfCentralizarTela(this);
}

void frmProdutoWeb::btnContinuar_Click()
{
    // The parameters are copied to a local first, so nothing after fecharJanela reads a member of
    // the window being closed.
    const cadastros::ParametrosProdutoWeb parametros = m_parametros;
    fecharJanela(this);
    AberturaJanela abertura;
    switch (parametros.tipo) {
    case TipoProdutoWeb::DadosItem:
        // Only the item-data window receives the parameters, wrapped in a QVariant; the export and
        // import windows open without them.
        abertura.parametros = QVariant::fromValue(parametros);
        WindowRegistry::instance().open(janelas::frmProdutoWebTray, abertura);
        break;
    case TipoProdutoWeb::Exportacao:
        WindowRegistry::instance().open(janelas::frmExportacaoProdutoWebTray);
        break;
    case TipoProdutoWeb::Importacao:
        WindowRegistry::instance().open(janelas::frmImportacaoProdutoWebTray);
        break;
    }
}

} // namespace tarvelune::loja
