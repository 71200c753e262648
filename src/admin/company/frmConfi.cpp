/*
 * The company-parameters dialog. montar builds the widgets and signal wiring. preencher loads the
 * stored values and runs the aplicar* rules that tick, untick, enable or grey dependent boxes and
 * fields. valores gathers the widgets into a ParametrosEmpresa, verificar marks the first bad
 * field, and salvar writes and updates the session. In first-start mode "Continuar" accepts after
 * saving, and "Sair", Escape or closing the window end the program. In menu mode "Gravar" saves,
 * and closing compares the saved values with those read to decide whether to offer a restart.
 * m_encerrando stops closeEvent from repeating its work.
 */
#include "admin/company/frmConfi.h"

#include "admin/company/ReinicioPrograma.h"
#include "admin/ui/ExibirResultado.h"
#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/format/BrNumber.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/SpecificLists.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/Formulario.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/ProgramEnd.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tarvelune::admin {

namespace {

// A largura of 0 leaves the width unbounded. The object name set here is the same one
// verificarParametrosEmpresa uses in campo.
QLineEdit* campo(const QString& nome, QWidget* pai, int largura = 0)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    if (largura > 0)
        e->setMaximumWidth(largura);
    return e;
}

QGroupBox* moldura(const QString& nome, const QString& legenda, QWidget* pai)
{
    auto* m = new QGroupBox(legenda, pai);
    m->setObjectName(nome);
    return m;
}

// Pages are appended, so tabs appear in the order of the calls in montar.
QWidget* pagina(QTabWidget* abas, const QString& nome, const QString& legenda)
{
    auto* p = new QWidget(abas);
    p->setObjectName(nome);
    abas->addTab(p, legenda);
    return p;
}

// Unticks before greying, so a greyed box never carries a tick into valores().
void desligar(QCheckBox* c)
{
    c->setChecked(false);
    c->setEnabled(false);
}

// A field the rules turned off: emptied and greyed with the frame's colour.
void desligarCampo(QLineEdit* e, QLabel* l)
{
    // Clearing means numero() reads this field as 0 until the user types again.
    e->clear();
    e->setEnabled(false);
    if (l)
        l->setEnabled(false);
}

// Leaves any text in place. preencher fills the field only after enabling it.
void ligarCampo(QLineEdit* e, QLabel* l)
{
    e->setEnabled(true);
    if (l)
        l->setEnabled(true);
}

// Empty or unreadable text gives zero with the requested places, so valores() never fails.
// verificar checks the text separately with gfCampoNumerico.
Quantidade numero(const QLineEdit* e, int casas)
{
    return Quantidade::ler(e->text(), casas).value_or(Quantidade::de(0, casas));
}

} // namespace

// montar must run before preencher, which fills the widgets montar creates. Centring comes last,
// after adjustSize has fixed the dialog's size.
frmConfi::frmConfi(bool primeiraVez, QWidget* parent) : QDialog(parent), m_primeiraVez(primeiraVez)
{
    setObjectName(janelas::frmConfi);
    setWindowTitle(QStringLiteral("Parâmetros da Empresa (Matriz)"));
    montar();
    preencher();
    adjustSize();
    gfCentralizarTela(this);
}

void frmConfi::montar()
{
    auto* corpo = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    fraNome = moldura(QStringLiteral("fraNome"), QStringLiteral("Nome da Empresa"), this);
    txtNome = campo(QStringLiteral("txtNome"), fraNome);
    txtNome->setMaxLength(100);
    txtNome->setMinimumWidth(360);
    (new QVBoxLayout(fraNome))->addWidget(txtNome);
    fraCNPJ = moldura(QStringLiteral("fraCNPJ"), QStringLiteral("CNPJ"), this);
    txtCNPJ = campo(QStringLiteral("txtCNPJ"), fraCNPJ);
    // 18 characters leave room for a CNPJ typed with its punctuation, 14 digits plus 4 separators.
    // soDigitos strips the punctuation before checking and writing.
    txtCNPJ->setMaxLength(18);
    (new QVBoxLayout(fraCNPJ))->addWidget(txtCNPJ);
    // The name frame takes three parts of the row's width and the CNPJ frame one.
    topo->addWidget(fraNome, 3);
    topo->addWidget(fraCNPJ, 1);
    corpo->addLayout(topo);

    auto* meio = new QHBoxLayout;
    fraTipoEmpresa = moldura(QStringLiteral("fraTipoEmpresa"), QStringLiteral("Tipo de Empresa"), this);
    auto* tipos = new QVBoxLayout(fraTipoEmpresa);
    chkIndustria = novaCaixa(QStringLiteral("chkIndustria"), QStringLiteral("Indústria"), fraTipoEmpresa);
    chkComercio = novaCaixa(QStringLiteral("chkComercio"), QStringLiteral("Comércio"), fraTipoEmpresa);
    chkServico = novaCaixa(QStringLiteral("chkServico"), QStringLiteral("Serviço"), fraTipoEmpresa);
    chkVendaBalcao = novaCaixa(QStringLiteral("chkVendaBalcao"), QStringLiteral("Venda Balcão"), fraTipoEmpresa);
    for (QCheckBox* c : {chkIndustria, chkComercio, chkServico, chkVendaBalcao})
        tipos->addWidget(c);
    meio->addWidget(fraTipoEmpresa);

    auto* fraICMS = moldura(QStringLiteral("fraICMS"), QStringLiteral("ICMS"), this);
    auto* icms = new QGridLayout(fraICMS);
    chkSimplesEstadual = novaCaixa(QStringLiteral("chkSimplesEstadual"), QStringLiteral("Optante do Simples Estadual"), fraICMS);
    lblAliquota = novoRotulo(QStringLiteral("lblAliquota"), QStringLiteral("Alíquota (%)"), fraICMS);
    txtAliquota = campo(QStringLiteral("txtAliquota"), fraICMS, 120);
    txtAliquota->setAlignment(Qt::AlignRight);
    lblFrete = novoRotulo(QStringLiteral("lblFrete"), QStringLiteral("Alíquota sobre Frete (%)"), fraICMS);
    txtFrete = campo(QStringLiteral("txtFrete"), fraICMS, 120);
    txtFrete->setAlignment(Qt::AlignRight);
    lblEstado = novoRotulo(QStringLiteral("lblEstado"), QStringLiteral("Estado (UF)"), fraICMS);
    cmbEstado = new QComboBox(fraICMS);
    cmbEstado->setObjectName(QStringLiteral("cmbEstado"));
    icms->addWidget(chkSimplesEstadual, 0, 0, 1, 2);
    icms->addWidget(lblAliquota, 1, 0);
    icms->addWidget(txtAliquota, 1, 1);
    icms->addWidget(lblFrete, 2, 0);
    icms->addWidget(txtFrete, 2, 1);
    icms->addWidget(lblEstado, 3, 0);
    icms->addWidget(cmbEstado, 3, 1);
    meio->addWidget(fraICMS, 1);
    corpo->addLayout(meio);

    tabParametros = new QTabWidget(this);
    tabParametros->setObjectName(QStringLiteral("tabParametros"));
    {
        QWidget* p = pagina(tabParametros, QStringLiteral("pagTransacoes"), QStringLiteral("Transações"));
        auto* l = new QVBoxLayout(p);
        chkNotaFiscalUnificada = novaCaixa(QStringLiteral("chkNotaFiscalUnificada"),
                                       QStringLiteral("Nota Fiscal Unificada (Produtos + Serviços)"), p);
        chkBloqueioVendaNegativa = novaCaixa(QStringLiteral("chkBloqueioVendaNegativa"),
                                         QStringLiteral("Bloquear Vendas com quantidade negativa de itens"), p);
        chkDescricaoLonga = novaCaixa(
            QStringLiteral("chkDescricaoLonga"),
            QStringLiteral("Utilizar Descrição Longa de Itens na impressão de Orçamentos e Pedidos"), p);
        chkRevendedorConsumidor = novaCaixa(
            QStringLiteral("chkRevendedorConsumidor"),
            QStringLiteral("Valores e ICMS diferenciados entre Consumidor Final e Revendedor"), p);
        chkObrigatoriedadeTransporte = novaCaixa(
            QStringLiteral("chkObrigatoriedadeTransporte"),
            QStringLiteral("Obrigar indicação dos dados de transporte no ato da Transação"), p);
        chkPermiteDuplicidadeItem = novaCaixa(QStringLiteral("chkPermiteDuplicidadeItem"),
                                          QStringLiteral("Permitir duplicidade de Itens na mesma Transação"), p);
        chkImprimirDescontoEspecial = novaCaixa(
            QStringLiteral("chkImprimirDescontoEspecial"),
            QStringLiteral("Imprimir o campo \"Desconto Especial\" na Nota Fiscal de Saída"), p);
        chkAliquotaICMSProduto = novaCaixa(QStringLiteral("chkAliquotaICMSProduto"),
                                       QStringLiteral("Calcular ICMS pela alíquota do produto."), p);
        for (QCheckBox* c : {chkNotaFiscalUnificada, chkBloqueioVendaNegativa, chkDescricaoLonga, chkRevendedorConsumidor,
                             chkObrigatoriedadeTransporte, chkPermiteDuplicidadeItem, chkImprimirDescontoEspecial,
                             chkAliquotaICMSProduto})
            l->addWidget(c);
        l->addStretch();
    }
    {
        QWidget* p = pagina(tabParametros, QStringLiteral("pagCupom"), QStringLiteral("Cupom Fiscal"));
        auto* l = new QVBoxLayout(p);
        chkImpressoraFiscal = novaCaixa(QStringLiteral("chkImpressoraFiscal"), QStringLiteral("Utilizar Impressora Fiscal"), p);
        l->addWidget(chkImpressoraFiscal);
        l->addStretch();
    }
    {
        QWidget* p = pagina(tabParametros, QStringLiteral("pagProducao"), QStringLiteral("Produção Industrial"));
        auto* l = new QVBoxLayout(p);
        chkProdutoLote = novaCaixa(QStringLiteral("chkProdutoLote"),
                               QStringLiteral("Controlar a  produção por lote/número de série."), p);
        l->addWidget(chkProdutoLote);
        l->addStretch();
    }
    {
        QWidget* p = pagina(tabParametros, QStringLiteral("pagFinanceiro"), QStringLiteral("Informações Financeiras"));
        auto* l = new QVBoxLayout(p);
        chkImportarPedidoAprovado = novaCaixa(
            QStringLiteral("chkImportarPedidoAprovado"),
            QStringLiteral("Somente permitir importação para a venda de pedido aprovado."), p);
        chkPedidoPadronizado = novaCaixa(QStringLiteral("chkPedidoPadronizado"),
                                     QStringLiteral("Impressão de pedido padronizado pelo usuário."), p);
        l->addWidget(chkImportarPedidoAprovado);
        l->addWidget(chkPedidoPadronizado);
        auto* fraReceita = moldura(QStringLiteral("fraReceitaFederal"), QStringLiteral("Receita Federal"), p);
        auto* g = new QGridLayout(fraReceita);
        cmbReceitaFederal = new QComboBox(fraReceita);
        cmbReceitaFederal->setObjectName(QStringLiteral("cmbReceitaFederal"));
        // The item data 0–3 is what valores() stores and what findData searches in preencher. Each
        // caption begins with the same digit.
        cmbReceitaFederal->addItem(QStringLiteral("0 - Não Optante pelo Simples Federal nem municipal"), 0);
        cmbReceitaFederal->addItem(QStringLiteral("1 - Optante pelo Simples Federal (Somente Serviços)"), 1);
        cmbReceitaFederal->addItem(QStringLiteral("2 - Optante pelo Simples Federal (Atividade Mista)"), 2);
        cmbReceitaFederal->addItem(QStringLiteral("3 - Optante pelo Simples Municipal"), 3);
        lblSimplesFederal = novoRotulo(QStringLiteral("lblSimplesFederal"), QStringLiteral("Alíquota  do Simples Federal (%)"),
                                   fraReceita);
        txtSimplesFederal = campo(QStringLiteral("txtSimplesFederal"), fraReceita, 120);
        txtSimplesFederal->setAlignment(Qt::AlignRight);
        g->addWidget(cmbReceitaFederal, 0, 0, 1, 2);
        g->addWidget(lblSimplesFederal, 1, 0);
        g->addWidget(txtSimplesFederal, 1, 1);
        l->addWidget(fraReceita);
        l->addStretch();
    }
    {
        QWidget* p = pagina(tabParametros, QStringLiteral("pagEstoque"), QStringLiteral("Controle de Estoque"));
        auto* l = new QVBoxLayout(p);
        chkGerarCodigoProduto = novaCaixa(QStringLiteral("chkGerarCodigoProduto"),
                                      QStringLiteral("Gerar Referência/Código do Produto Automaticamente"), p);
        l->addWidget(chkGerarCodigoProduto);
        l->addStretch();
    }
    {
        QWidget* p = pagina(tabParametros, QStringLiteral("pagLogotipo"), QStringLiteral("Logotipo"));
        auto* l = new QHBoxLayout(p);
        auto* fraArquivo = moldura(QStringLiteral("fraLogo"), QStringLiteral("Arquivo de imagem do Logo"), p);
        auto* a = new QHBoxLayout(fraArquivo);
        panLogo = new QLabel(fraArquivo);
        panLogo->setObjectName(QStringLiteral("panLogo"));
        panLogo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panLogo->setMinimumWidth(260);
        panLogo->setWordWrap(true);
        btnLogo = new QPushButton(QStringLiteral("..."), fraArquivo);
        btnLogo->setObjectName(QStringLiteral("btnLogo"));
        btnLogo->setAutoDefault(false);
        a->addWidget(panLogo, 1);
        a->addWidget(btnLogo);
        auto* fraFigura = moldura(QStringLiteral("fraLogotipo"), QStringLiteral("Logotipo da Empresa"), p);
        auto* f = new QVBoxLayout(fraFigura);
        picLogo = new QLabel(fraFigura);
        picLogo->setObjectName(QStringLiteral("picLogo"));
        picLogo->setFixedSize(160, 100);
        picLogo->setAlignment(Qt::AlignCenter);
        f->addWidget(picLogo);
        l->addWidget(fraArquivo, 1);
        l->addWidget(fraFigura);
    }
    // Every page's caption stays in sight.
    tabParametros->setMinimumWidth(tabParametros->tabBar()->sizeHint().width() + 24);
    corpo->addWidget(tabParametros);

    auto* rodape = new QHBoxLayout;
    // The box is worded as "do not show", so its tick is the inverse of exibirAoIniciar in both
    // preencher and valores.
    chkExibir = novaCaixa(QStringLiteral("chkExibir"), QStringLiteral("Não exibir esta tela ao iniciar o Zelvarin ") + tituloSistemaEmUso(),
                      this);
    btnGravar = new QPushButton(QStringLiteral("&Gravar"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnContinuar = new QPushButton(QStringLiteral("&Continuar"), this);
    btnContinuar->setObjectName(QStringLiteral("btnContinuar"));
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setAutoDefault(false);
    rodape->addWidget(chkExibir);
    rodape->addStretch();
    rodape->addWidget(btnGravar);
    rodape->addWidget(btnContinuar);
    rodape->addWidget(btnSair);
    corpo->addLayout(rodape);

    // Only one of "Gravar" and "Continuar" is visible, depending on the mode. The visible one is
    // the default button and the hidden one loses autoDefault.
    btnGravar->setVisible(!m_primeiraVez);
    btnContinuar->setVisible(m_primeiraVez);
    (m_primeiraVez ? btnContinuar : btnGravar)->setDefault(true);
    (m_primeiraVez ? btnGravar : btnContinuar)->setAutoDefault(false);

    // toggled also fires on setChecked from code, so preencher's ticks run these rules as well as
    // the user's clicks.
    for (QCheckBox* c : {chkIndustria, chkComercio, chkServico, chkVendaBalcao})
        connect(c, &QCheckBox::toggled, this, &frmConfi::aplicarAtividades);
    connect(chkSimplesEstadual, &QCheckBox::toggled, this, &frmConfi::aplicarSimplesEstadual);
    // This also fires when preencher sets the index, but only if the index actually changes, hence
    // the explicit call there.
    connect(cmbReceitaFederal, &QComboBox::currentIndexChanged, this, &frmConfi::aplicarReceitaFederal);
    connect(btnGravar, &QPushButton::clicked, this, &frmConfi::btnGravar_Click);
    connect(btnContinuar, &QPushButton::clicked, this, &frmConfi::btnContinuar_Click);
    connect(btnSair, &QPushButton::clicked, this, &frmConfi::btnSair_Click);
    connect(btnLogo, &QPushButton::clicked, this, &frmConfi::btnLogo_Click);
}

void frmConfi::aplicarAtividades()
{
    const bool industria = chkIndustria->isChecked();
    const bool comercio = chkComercio->isChecked();
    const bool servico = chkServico->isChecked();
    const bool balcao = chkVendaBalcao->isChecked();
    // mercadorias means any goods activity: industry, commerce or counter sales, but not services.
    const bool mercadorias = industria || comercio || balcao;

    // The unified note is unticked on every activity change. It becomes available only when
    // services are ticked together with a goods activity.
    desligar(chkNotaFiscalUnificada);
    chkNotaFiscalUnificada->setEnabled(servico && mercadorias);
    chkDescricaoLonga->setChecked(false);
    chkDescricaoLonga->setEnabled(mercadorias);
    // The reseller/consumer box also needs the state Simples off, the same rule
    // aplicarSimplesEstadual applies.
    chkRevendedorConsumidor->setEnabled(mercadorias && !chkSimplesEstadual->isChecked());
    desligar(chkObrigatoriedadeTransporte);
    // Each activity change re-ticks transport, e.g. ticking Serviço ticks it again after the user
    // cleared it. preencher sets the stored value afterwards.
    if (industria || comercio || servico) {
        chkObrigatoriedadeTransporte->setEnabled(true);
        chkObrigatoriedadeTransporte->setChecked(true);
    }
    // sender() is null when the method is called directly, as in preencher, so both resets run
    // then. A toggle of another box leaves Lote's tick alone, e.g. ticking Comércio keeps a ticked
    // Lote.
    if (sender() == chkIndustria || !sender()) {
        chkProdutoLote->setChecked(false);
        chkProdutoLote->setEnabled(industria);
    }
    if (sender() == chkVendaBalcao || !sender()) {
        chkImpressoraFiscal->setChecked(false);
        chkImpressoraFiscal->setEnabled(balcao);
    }
    // Counter sales, the fiscal printer and long descriptions belong to another edition.
    desligar(chkVendaBalcao);
    desligar(chkImpressoraFiscal);
    desligar(chkDescricaoLonga);
}

// Turning the state Simples on enables the rate field and unticks and greys reseller/consumer.
// Turning it off clears the rate and lets reseller/consumer back only with a goods activity.
void frmConfi::aplicarSimplesEstadual()
{
    if (chkSimplesEstadual->isChecked()) {
        ligarCampo(txtAliquota, lblAliquota);
        desligar(chkRevendedorConsumidor);
    } else {
        desligarCampo(txtAliquota, lblAliquota);
        chkRevendedorConsumidor->setEnabled(chkIndustria->isChecked() || chkComercio->isChecked()
                                            || chkVendaBalcao->isChecked());
    }
}

void frmConfi::aplicarReceitaFederal()
{
    // With no item selected, currentData is invalid and the option counts as -1, which greys the
    // rate field.
    const int opcao = cmbReceitaFederal->currentData().isValid() ? cmbReceitaFederal->currentData().toInt() : -1;
    if (opcao == 1 || opcao == 2)
        ligarCampo(txtSimplesFederal, lblSimplesFederal);
    else
        desligarCampo(txtSimplesFederal, lblSimplesFederal);
}

void frmConfi::preencher()
{
    // The state list is filled before reading, so gfPosicionarComboFixa can later find estadoId in
    // it.
    gfMontarComboEstado(cmbEstado, 1);
    const std::optional<ParametrosEmpresa> lidos = lerParametrosEmpresa(bancoAtual());
    // Without a stored row, the struct's defaults fill the window.
    const ParametrosEmpresa p = lidos.value_or(ParametrosEmpresa{});
    // m_lidos is kept so closeEvent can compare it with what was saved.
    m_lidos = p;
    m_clienteId = p.clienteId;

    chkSimplesEstadual->setChecked(p.simplesEstadual);
    // The box starts unticked, so setChecked(false) emits nothing. The direct call makes sure the
    // rate field starts greyed.
    aplicarSimplesEstadual();
    if (p.simplesEstadual)
        txtAliquota->setText(p.percentualIcms.comCasas(4).formatar());
    txtNome->setText(p.nome);
    txtCNPJ->setText(p.cnpj);
    txtFrete->setText(p.aliquotaFrete.comCasas(2).formatar());

    // Clearing first means the setChecked calls below emit toggled only for ticked activities.
    // Digit 4 is not read back, and aplicarAtividades greys Venda Balcão in any case.
    for (QCheckBox* c : {chkIndustria, chkComercio, chkServico, chkVendaBalcao})
        c->setChecked(false);
    chkIndustria->setChecked(p.tipoEmpresa.contains(u'1'));
    chkComercio->setChecked(p.tipoEmpresa.contains(u'2'));
    chkServico->setChecked(p.tipoEmpresa.contains(u'3'));
    // A direct call, so sender() is null and the Lote and fiscal-printer resets both run.
    aplicarAtividades();

    // These ticks come after aplicarAtividades, which untick and re-tick several of the same
    // boxes. Set earlier, they would be overwritten.
    const auto marcar = [](QCheckBox* c, bool valor) { c->setChecked(valor); };
    marcar(chkNotaFiscalUnificada, p.notaFiscalUnificada);
    marcar(chkBloqueioVendaNegativa, p.bloqueioVendaNegativa);
    marcar(chkExibir, !p.exibirAoIniciar);
    // Reseller/consumer and Lote are ticked only when the rules left them enabled. A stored tick
    // on a greyed box is dropped.
    marcar(chkRevendedorConsumidor, p.utilizarRevendedorConsumidor && chkRevendedorConsumidor->isEnabled());
    marcar(chkObrigatoriedadeTransporte, p.obrigatoriedadeTransporte);
    marcar(chkPermiteDuplicidadeItem, p.permiteDuplicidadeItem);
    marcar(chkImprimirDescontoEspecial, p.imprimirDescontoEspecial);
    marcar(chkAliquotaICMSProduto, p.aliquotaIcmsProduto);
    marcar(chkProdutoLote, p.produtoLote && chkProdutoLote->isEnabled());
    marcar(chkImportarPedidoAprovado, p.importarPedidoAprovado);
    marcar(chkPedidoPadronizado, p.pedidoPadronizado);
    marcar(chkGerarCodigoProduto, p.gerarCodigoProduto);
    gfPosicionarComboFixa(cmbEstado, p.estadoId);
    // findData(-1) finds nothing and returns -1, so a Null option leaves the combo without a
    // selection, and verificar then demands a choice.
    cmbReceitaFederal->setCurrentIndex(cmbReceitaFederal->findData(p.optanteSimplesFederal));
    aplicarReceitaFederal();
    if (p.optanteSimplesFederal == 1 || p.optanteSimplesFederal == 2)
        txtSimplesFederal->setText(p.aliquotaSimplesFederal.comCasas(2).formatar());
    panLogo->setText(p.caminhoLogotipo);
    // An unloadable picture shows an error and clears the path label, so that path is not written
    // on the next save.
    if (!p.caminhoLogotipo.isEmpty())
        carregarLogo(p.caminhoLogotipo);
}

// The picture is scaled to the 160×100 label, keeping its aspect ratio. On failure both labels are
// cleared, and since valores() reads panLogo the bad path is dropped. Both callers ignore the
// returned flag.
bool frmConfi::carregarLogo(const QString& caminho)
{
    QPixmap figura;
    if (!figura.load(caminho)) {
        picLogo->clear();
        panLogo->clear();
        dialogs().message(QStringLiteral("Arquivo de Imagens inválido."), tituloUsuario(), DialogIcon::Error);
        return false;
    }
    picLogo->setPixmap(figura.scaled(picLogo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return true;
}

void frmConfi::btnLogo_Click()
{
    const QString escolhido = dialogs().openFileName(QStringLiteral("Contrato"), QCoreApplication::applicationDirPath(),
                                                     QStringLiteral("Imagens (*.png *.jpg *.jpeg *.bmp *.gif)"));
    // Cancelling the file dialog gives an empty string and leaves the current logo untouched.
    if (escolhido.isEmpty())
        return;
    panLogo->setText(escolhido);
    carregarLogo(escolhido);
}

// Reads the widgets as they stand, with no validation. Greyed, cleared fields become 0 through
// numero. clienteId comes from the row read, since no widget holds it.
ParametrosEmpresa frmConfi::valores() const
{
    ParametrosEmpresa p;
    p.clienteId = m_clienteId;
    p.nome = txtNome->text().trimmed();
    p.cnpj = txtCNPJ->text().trimmed();
    p.tipoEmpresa = tipoEmpresaDe(chkIndustria->isChecked(), chkComercio->isChecked(), chkServico->isChecked(),
                                  chkVendaBalcao->isChecked());
    p.simplesEstadual = chkSimplesEstadual->isChecked();
    p.percentualIcms = numero(txtAliquota, 5);
    p.aliquotaFrete = numero(txtFrete, 2);
    // With no state selected, estadoId is 0.
    p.estadoId = cmbEstado->currentIndex() >= 0 ? cmbEstado->currentData().toLongLong() : 0;
    p.notaFiscalUnificada = chkNotaFiscalUnificada->isChecked();
    p.bloqueioVendaNegativa = chkBloqueioVendaNegativa->isChecked();
    p.exibirAoIniciar = !chkExibir->isChecked();
    p.utilizarImpressoraFiscal = chkImpressoraFiscal->isChecked();
    p.descricaoLongaOrcamentoPedido = chkDescricaoLonga->isChecked();
    p.utilizarRevendedorConsumidor = chkRevendedorConsumidor->isChecked();
    p.obrigatoriedadeTransporte = chkObrigatoriedadeTransporte->isChecked();
    p.permiteDuplicidadeItem = chkPermiteDuplicidadeItem->isChecked();
    p.imprimirDescontoEspecial = chkImprimirDescontoEspecial->isChecked();
    p.aliquotaIcmsProduto = chkAliquotaICMSProduto->isChecked();
    p.produtoLote = chkProdutoLote->isChecked();
    p.importarPedidoAprovado = chkImportarPedidoAprovado->isChecked();
    p.pedidoPadronizado = chkPedidoPadronizado->isChecked();
    p.gerarCodigoProduto = chkGerarCodigoProduto->isChecked();
    // No selection gives -1, which verificarParametrosEmpresa refuses.
    p.optanteSimplesFederal = cmbReceitaFederal->currentIndex() >= 0 ? cmbReceitaFederal->currentData().toInt() : -1;
    p.aliquotaSimplesFederal = numero(txtSimplesFederal, 2);
    p.caminhoLogotipo = panLogo->text().trimmed();
    return p;
}

// Checks in window order: name, CNPJ, type, then ICMS rate, freight, Receita option and Simples
// rate. It stops at the first failure, which reprovarCampo or a gf* check marks.
bool frmConfi::verificar()
{
    const auto recusar = [](QWidget* campo, QWidget* marca, const QString& mensagem) {
        return reprovarCampo(campo, marca, mensagem, NivelExperiencia::Iniciante, false);
    };
    const ParametrosEmpresa p = valores();
    const Resultado regra = verificarParametrosEmpresa(p);
    // A rule failure on the Receita option is passed over here, because gfComboEscolhido checks
    // that combo further down, after the ICMS and freight fields.
    if (!regra.ok() && regra.campo != QLatin1String("cmbReceitaFederal")) {
        if (regra.campo == u"txtNome")
            return recusar(txtNome, fraNome, regra.mensagem);
        if (regra.campo == u"txtCNPJ")
            return recusar(txtCNPJ, fraCNPJ, regra.mensagem);
        // The only remaining rule field is the activity type, marked on its first box and frame.
        return recusar(chkIndustria, fraTipoEmpresa, regra.mensagem);
    }
    // Reached only when the first three rules pass, so any earlier marks on those frames are
    // cleared.
    aprovarCampo(fraNome);
    aprovarCampo(fraCNPJ);
    aprovarCampo(fraTipoEmpresa);
    // The ICMS rate must be filled and numeric only when the state Simples is ticked. Otherwise
    // the field is greyed and empty.
    if (chkSimplesEstadual->isChecked()
        && (!gfCampoInformado(txtAliquota, lblAliquota, NivelExperiencia::Iniciante)
            || !gfCampoNumerico(txtAliquota, lblAliquota, NivelExperiencia::Iniciante)))
        return false;
    if (!gfCampoInformado(txtFrete, lblFrete, NivelExperiencia::Iniciante) || !gfCampoNumerico(txtFrete, lblFrete, NivelExperiencia::Iniciante))
        return false;
    // The combo's parent is the Receita Federal group box, which serves as the frame to mark.
    auto* fraReceita = cmbReceitaFederal->parentWidget();
    if (!gfComboEscolhido(cmbReceitaFederal, fraReceita, NivelExperiencia::Iniciante))
        return false;
    if ((p.optanteSimplesFederal == 1 || p.optanteSimplesFederal == 2)
        && (!gfCampoInformado(txtSimplesFederal, lblSimplesFederal, NivelExperiencia::Iniciante)
            || !gfCampoNumerico(txtSimplesFederal, lblSimplesFederal, NivelExperiencia::Iniciante)))
        return false;
    return true;
}

bool frmConfi::salvar()
{
    const ParametrosEmpresa p = valores();
    Resultado r;
    {
        Ampulheta ampulheta;
        // The busy pointer lasts only for the database write, ending before the result is shown.
        r = gravarParametrosEmpresa(bancoAtual(), p);
    }
    exibirResultado(r, false);
    if (!r.ok())
        return false;
    Session& s = sessao();
    // The activity type reaches the session only at first start. In menu mode the session keeps
    // the old type until a restart, which closeEvent may offer.
    if (m_primeiraVez)
        s.tipoEmpresa = p.tipoEmpresa;
    // The session gets the same -1 marker as the database when the state Simples is off.
    s.percentualIcmsEmpresa = p.simplesEstadual ? p.percentualIcms.comCasas(5) : Quantidade::inteiro(-1);
    s.nomeEmpresa = p.nome;
    s.imprimirDescontoEspecial = p.imprimirDescontoEspecial;
    // Records the last successful save for closeEvent's restart check. A failed save leaves it
    // unchanged.
    m_gravados = p;
    return true;
}

void frmConfi::btnGravar_Click()
{
    // Gravar checks, then asks, then saves, and the dialog stays open either way.
    if (!verificar())
        return;
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    salvar();
}

void frmConfi::btnContinuar_Click()
{
    // Continuar saves without a confirmation question, and accepts the dialog only if the save
    // succeeded.
    if (!verificar())
        return;
    if (!salvar())
        return;
    // Set before accept, so closeEvent treats any close from here as leaving rather than taking
    // the "Sair" path.
    m_encerrando = true;
    accept();
}

void frmConfi::btnSair_Click()
{
    // At first start, leaving ends the whole program: the database is closed, the dialog rejected
    // and encerrarPrograma(0) called. m_encerrando stops closeEvent from calling back here.
    if (m_primeiraVez) {
        m_encerrando = true;
        if (Database* database = Database::current())
            database->close();
        reject();
        encerrarPrograma(0);
        return;
    }
    // In menu mode close() runs closeEvent, which holds the restart check.
    close();
}

void frmConfi::reiniciarSeAceito()
{
    const QString programa = QStringLiteral("Zelvarin ") + tituloSistemaEmUso();
    const bool aceito = confirmar(QStringLiteral("Os novos parâmetros valem a partir do próximo início do ") + programa
                                  + QStringLiteral(". As outras janelas abertas serão fechadas. Deseja reiniciar o ")
                                  + programa + QStringLiteral(" agora ?"));
    // A window that keeps its unsaved work keeps the program running.
    WindowHost* principal = WindowRegistry::instance().host();
    // A refusal, or an open window that will not close, only tells the user when the values take
    // effect. With no main window host, the restart goes ahead without closing anything.
    if (!aceito || (principal && !principal->fecharJanelas())) {
        dialogs().message(QStringLiteral("Os novos parâmetros valerão no próximo início do ") + programa + u'.',
                          tituloUsuario(), DialogIcon::Information);
        return;
    }
    dialogs().message(QStringLiteral("O ") + programa + QStringLiteral(" será reiniciado."), tituloUsuario(),
                      DialogIcon::Information);
    // Reached only after the user agreed and any other windows closed.
    reiniciarPrograma();
}

void frmConfi::keyPressEvent(QKeyEvent* event)
{
    // Escape leaves the way "&Sair" does.
    if (event->key() == Qt::Key_Escape) {
        // Escape follows "Sair", so at first start it ends the program, and in menu mode it goes
        // through close() and closeEvent's restart check.
        btnSair_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmConfi::closeEvent(QCloseEvent* event)
{
    // Menu mode, first close: the flag stops a later close event from asking again. The close is
    // accepted before the restart question, which comes only if a save changed the activities or
    // the unified note, e.g. "12" read and "123" saved.
    if (!m_primeiraVez && !m_encerrando) {
        m_encerrando = true;
        QDialog::closeEvent(event);
        if (m_gravados && exigeReinicio(m_lidos, *m_gravados))
            reiniciarSeAceito();
        return;
    }
    // At first start, a close from the title bar is ignored here and sent to btnSair_Click, which
    // ends the program.
    if (m_primeiraVez && !m_encerrando) {
        // Closing the first-start window is leaving it.
        event->ignore();
        btnSair_Click();
        return;
    }
    // Already leaving, by Continuar or Sair, so the default close handling applies.
    QDialog::closeEvent(event);
}

} // namespace tarvelune::admin
