/*
 * The export window collects the options for exportarLoja: file types, all sub-groups or chosen
 * ones, cheapest items only, and the folder. A single sub-group chosen from the list and several
 * picked through the generic search both leave their keys in the list's tag, which
 * subgruposEscolhidos parses; the sub-group and cheapest options count only while Itens is
 * checked. btnGravar validates, confirms and runs the export on the session context, driving the
 * progress bar from its callback.
 */
#include "webstore/exportacao/frmExportacaoProdutoWebTray.h"

#include "common/access/AccessControl.h"
#include "common/checks/FieldChecks.h"
#include "common/checks/LabelColour.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/ParametrosPesquisaGenerica.h"
#include "common/lookups/RecordField.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/ContextoOperacao.h"
#include "common/session/Session.h"
#include "common/ui/Botao.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/EscolhaPasta.h"
#include "common/ui/FecharJanela.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/Formulario.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/WindowRegistry.h"
#include "registers/items/MontagemTela.h"
#include "registers/pattern/ListaPesquisa.h"
#include "registers/services/JanelaApoio.h"
#include "webstore/exportacao/ExportacaoLoja.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarvelune::loja {

namespace {
// Shown in the list when the search returned several sub-groups; their keys sit in the tag, not in
// this text.
const QString kVariosSubgrupos = QStringLiteral("<<<<<<<<< VÁRIOS SUBGRUPOS >>>>>>>>>>");
}

frmExportacaoProdutoWebTray::frmExportacaoProdutoWebTray(QWidget* parent) : QWidget(parent)
{
    setObjectName(janelas::frmExportacaoProdutoWebTray);
    setWindowTitle(QStringLiteral("Exportação de Itens - Tray Commerce"));
    // Only a title and a close button; minimise and maximise are left out.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    fraTipoArquivo = new QGroupBox(QStringLiteral("Tipo de Arquivo"), this);
    fraTipoArquivo->setObjectName(QStringLiteral("fraTipoArquivo"));
    chkItem = novaCaixa(QStringLiteral("chkItem"), QStringLiteral("Itens"), fraTipoArquivo);
    chkEstoque = novaCaixa(QStringLiteral("chkEstoque"), QStringLiteral("Estoque"), fraTipoArquivo);
    auto* tipos = new QHBoxLayout(fraTipoArquivo);
    tipos->addWidget(chkItem);
    tipos->addWidget(chkEstoque);
    tipos->addStretch();

    fraSubgrupo = new QGroupBox(QStringLiteral("Subgrupo/Categoria"), this);
    fraSubgrupo->setObjectName(QStringLiteral("fraSubgrupo"));
    optSubgrupoTodos = new QRadioButton(QStringLiteral("Todos"), fraSubgrupo);
    optSubgrupoTodos->setObjectName(QStringLiteral("optSubgrupoTodos"));
    optSubgrupo = new QRadioButton(QStringLiteral("Subgrupo(s)"), fraSubgrupo);
    optSubgrupo->setObjectName(QStringLiteral("optSubgrupo"));
    cmbSubgrupo = cadastros::novaLista(QStringLiteral("cmbSubgrupo"), fraSubgrupo, true);
    btnPesquisarSubGrupo = novoBotao(QStringLiteral("btnPesquisarSubGrupo"), QStringLiteral("..."), fraSubgrupo);
    btnPesquisarSubGrupo->setMaximumWidth(30);
    auto* subgrupos = new QGridLayout(fraSubgrupo);
    subgrupos->addWidget(optSubgrupoTodos, 0, 0);
    subgrupos->addWidget(optSubgrupo, 0, 1);
    subgrupos->addWidget(cmbSubgrupo, 1, 0, 1, 2);
    subgrupos->addWidget(btnPesquisarSubGrupo, 1, 2);
    subgrupos->setColumnStretch(1, 1);
    chkGerarProdutos = novaCaixa(QStringLiteral("chkGerarProdutos"),
                                 QStringLiteral("Gerar somente os produtos mais baratos de cada subgrupo por fornecedor."),
                                 this);

    auto* fraLocal = new QGroupBox(QStringLiteral("Local de gravação do arquivo de Exportação"), this);
    fraLocal->setObjectName(QStringLiteral("fraLocal"));
    pasta = new EscolhaPasta(fraLocal);
    pgbProgresso = new QProgressBar(fraLocal);
    pgbProgresso->setObjectName(QStringLiteral("pgbProgresso"));
    auto* local = new QVBoxLayout(fraLocal);
    local->addWidget(pasta);
    local->addWidget(pgbProgresso);

    btnGravar = novoBotao(QStringLiteral("btnGravar"), QStringLiteral("&Exportar"), this);
    btnLimpar = novoBotao(QStringLiteral("btnLimpar"), QStringLiteral("&Limpar"), this);
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnLimpar);
    botoes->addWidget(btnSair);

    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(fraTipoArquivo);
    corpo->addWidget(fraSubgrupo);
    corpo->addWidget(chkGerarProdutos);
    corpo->addWidget(fraLocal);
    corpo->addLayout(botoes);

    servicos::escapeFecha(this);
    connect(chkItem, &QCheckBox::clicked, this, &frmExportacaoProdutoWebTray::chkItem_Click);
    connect(optSubgrupoTodos, &QRadioButton::clicked, this, [this] {
        limparRegistro(cmbSubgrupo);
        cmbSubgrupo->setEditText(QString());
        habilitarLista(false);
    });
    connect(optSubgrupo, &QRadioButton::clicked, this, [this] {
        limparRegistro(cmbSubgrupo);
        habilitarLista(true);
    });
    // Entries are rebuilt from SubGrupoProduto each time the list signals it is opening.
    connect(cmbSubgrupo, &cadastros::ListaPesquisa::abrindo, this, [this] {
        cmbSubgrupo->substituirEntradas([](QComboBox* c) {
            gfMontarComboPesquisa(c, nullptr, QStringLiteral("SubGrupoProduto"), QStringLiteral("SubGrupoProdutoID"),
                                  QStringLiteral("Descricao"));
        });
    });
    // The chosen entry's key becomes the tag, the same place the search leaves its keys.
    connect(cmbSubgrupo, &cadastros::ListaPesquisa::escolhida, this,
            [this](int i) { definirTagCampo(cmbSubgrupo, cmbSubgrupo->itemData(i)); });
    // Enter in the list presses Exportar; F5 presses the search button.
    enterAcionaBotao(cmbSubgrupo, btnGravar);
    cadastros::f5AcionaBotao(cmbSubgrupo, btnPesquisarSubGrupo);
    connect(btnPesquisarSubGrupo, &QPushButton::clicked, this, &frmExportacaoProdutoWebTray::btnPesquisarSubGrupo_Click);
    connect(btnGravar, &QPushButton::clicked, this, &frmExportacaoProdutoWebTray::btnGravar_Click);
    connect(btnLimpar, &QPushButton::clicked, this, &frmExportacaoProdutoWebTray::btnLimpar_Click);
    connect(btnSair, &QPushButton::clicked, this, [this] { fecharJanela(this); });
    btnLimpar_Click();
    gfCentralizarTela(this);
}

void frmExportacaoProdutoWebTray::habilitarLista(bool habilitar)
{
    cmbSubgrupo->setEnabled(habilitar);
    btnPesquisarSubGrupo->setEnabled(habilitar);
}

void frmExportacaoProdutoWebTray::btnLimpar_Click()
{
    gfExibirMensagemStatus(QString());
    chkItem->setChecked(true);
    chkEstoque->setChecked(true);
    // Resets the sub-group frame through the same path as a click on Itens.
    chkItem_Click();
    marcarRotuloValido(fraTipoArquivo);
    marcarRotuloValido(optSubgrupo);
    pgbProgresso->setValue(0);
    pgbProgresso->hide();
}

void frmExportacaoProdutoWebTray::chkItem_Click()
{
    const bool itens = chkItem->isChecked();
    optSubgrupoTodos->setEnabled(itens);
    optSubgrupo->setEnabled(itens);
    optSubgrupoTodos->setChecked(itens);
    if (!itens) {
        // Neither option stays chosen while the frame is off.
        optSubgrupoTodos->setAutoExclusive(false);
        optSubgrupoTodos->setChecked(false);
        optSubgrupo->setChecked(false);
        optSubgrupoTodos->setAutoExclusive(true);
        chkGerarProdutos->setChecked(false);
    }
    chkGerarProdutos->setEnabled(itens);
    // Any previous sub-group choice is dropped on every call, turning Itens on included.
    limparRegistro(cmbSubgrupo);
    cmbSubgrupo->setEditText(QString());
    habilitarLista(false);
}

void frmExportacaoProdutoWebTray::btnPesquisarSubGrupo_Click()
{
    AberturaJanela abertura;
    abertura.parametros = QVariant::fromValue(ParametrosPesquisaGenerica{QStringLiteral("SubgrupoProduto")});
    // The generic search over SubgrupoProduto returns its choice as text, kept as it is in the
    // tag.
    const QString escolhidos = WindowRegistry::instance().escolher(janelas::frmPGene, abertura).toString();
    // Blank text, spaces only included, clears the field and keeps no choice.
    if (escolhidos.trimmed().isEmpty()) {
        limparRegistro(cmbSubgrupo);
        cmbSubgrupo->setEditText(QString());
        return;
    }
    cmbSubgrupo->setEditText(kVariosSubgrupos);
    definirTagCampo(cmbSubgrupo, escolhidos);
}

QList<qint64> frmExportacaoProdutoWebTray::subgruposEscolhidos() const
{
    QList<qint64> ids;
    // Empty unless Itens and Subgrupo(s) are both checked, which exportarLoja takes as every
    // sub-group.
    if (!chkItem->isChecked() || !optSubgrupo->isChecked())
        return ids;
    // Comma-separated keys, trimmed, with parts that are not integers skipped: "3, 7,,x" gives {3,
    // 7}.
    for (const QString& parte : tagCampo(cmbSubgrupo).toString().split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = parte.trimmed().toLongLong(&ok);
        if (ok)
            ids.append(id);
    }
    return ids;
}

void frmExportacaoProdutoWebTray::btnGravar_Click()
{
    // The user's experience level decides the orientation message shown when no file type is
    // chosen.
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    // A list of several sub-groups is a choice too (its tag holds their keys).
    if (chkItem->isChecked() && optSubgrupo->isChecked() && subgruposEscolhidos().isEmpty()
        && !gfCampoEscolhido(cmbSubgrupo, optSubgrupo, NivelExperiencia(0)))
        return;
    // Reached when Subgrupo(s) has keys or gfCampoEscolhido accepted the field, so the option's
    // label goes back to valid.
    marcarRotuloValido(optSubgrupo);
    // The same check exportarLoja makes, done here first to mark the frame and move focus to
    // Itens.
    if (!chkItem->isChecked() && !chkEstoque->isChecked()) {
        marcarRotuloInvalido(fraTipoArquivo);
        gfExibirMensagemStatus(QString::fromUtf8(kTipoArquivo));
        exibirOrientacao(QString::fromUtf8(kTipoArquivo), nivel);
        chkItem->setFocus();
        return;
    }
    marcarRotuloValido(fraTipoArquivo);
    // The folder is not checked here; exportarLoja refuses an empty or missing one and the refusal
    // comes back in the result.
    const QString destino = pasta->pastaEscolhida();
    if (!confirmar(QStringLiteral("Confirma a Exportação para o local: ") + destino + QStringLiteral(" ?")))
        return;
    OpcoesExportacao opcoes;
    opcoes.pasta = destino;
    opcoes.itens = chkItem->isChecked();
    opcoes.estoque = chkEstoque->isChecked();
    opcoes.subgrupos = subgruposEscolhidos();
    opcoes.somenteMaisBaratos = chkGerarProdutos->isChecked();
    // Lives until the method returns, over the whole export.
    Ampulheta ampulheta;
    pgbProgresso->setValue(0);
    pgbProgresso->show();
    // Context of the session with this window's permission; the written names are not asked for.
    // The callback sets the maximum on each call and processes pending events without handling
    // user input, so the bar repaints but no click reaches the window mid-export.
    const Resultado r = exportarLoja(contextoDaSessao(permissaoDe(this)), opcoes, nullptr, [this](int feitos, int total) {
        pgbProgresso->setMaximum(total);
        pgbProgresso->setValue(feitos);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // Hidden after success and failure alike, before the result is shown.
    pgbProgresso->hide();
    mostrarResultado(r, LocalizarCampo{}, QStringLiteral("Exportação efetuada com êxito."));
}

} // namespace tarvelune::loja
