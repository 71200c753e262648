/*
 * A search dialog for parties that fills a read-only grid in two ways: the Montar button validates
 * the criteria and runs the full query, while typing in Localizar restarts a 250 ms single-shot
 * timer whose timeout runs the quick query. Both queries take the class check boxes, the kind and
 * the lookup filters from criterios() and are capped at kLimite rows; mostrar then fills the grid
 * and the count label. Choosing a row, by double click or Enter on the grid or in Localizar, emits
 * escolhido and accepts the dialog. Unless executar() cleared m_abrirCadastro first, it then opens
 * the party window in registration mode.
 */
#include "registers/parties/frmBCli.h"

#include "common/format/Documents.h"
#include "common/grid/GradeLinhas.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/ListFill.h"
#include "common/lookups/SpecificLists.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/WindowRegistry.h"
#include "registers/parties/ParametrosCadastroPessoa.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tarvelune::pessoas {

namespace {

// The identifier kept as item data of the current entry, or 0 when nothing is current (index -1),
// so an untouched or empty list adds no filter.
qint64 escolhidoEm(const QComboBox* lista)
{
    const int i = lista->currentIndex();
    return i >= 0 ? lista->itemData(i).toLongLong() : 0;
}

} // namespace

frmBCli::frmBCli(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(janelas::frmBCli);
    setWindowTitle(QStringLiteral("Pesquisar Clientes / Fornecedores / Transportadores"));

    auto* fraClasse = new QGroupBox(QStringLiteral("Classe"), this);
    auto* classes = new QHBoxLayout(fraClasse);
    chkCliente = new QCheckBox(QStringLiteral("Cliente"), fraClasse);
    chkCliente->setObjectName(QStringLiteral("chkCliente"));
    chkCliente->setChecked(true);
    chkFornecedor = new QCheckBox(QStringLiteral("Fornecedor"), fraClasse);
    chkFornecedor->setObjectName(QStringLiteral("chkFornecedor"));
    chkTransportador = new QCheckBox(QStringLiteral("Transportador"), fraClasse);
    chkTransportador->setObjectName(QStringLiteral("chkTransportador"));
    // The three class boxes sit side by side; only Cliente starts checked, so a first search looks
    // among clients.
    for (QCheckBox* c : {chkCliente, chkFornecedor, chkTransportador})
        classes->addWidget(c);

    auto* fraTipo = new QGroupBox(QStringLiteral("Tipo"), this);
    auto* tipo = new QHBoxLayout(fraTipo);
    m_tipo = new QButtonGroup(this);
    optFisica = new QRadioButton(QStringLiteral("Física"), fraTipo);
    optFisica->setObjectName(QStringLiteral("optTipoPessoa(0)"));
    optJuridica = new QRadioButton(QStringLiteral("Jurídica"), fraTipo);
    optJuridica->setObjectName(QStringLiteral("optTipoPessoa(1)"));
    optTodas = new QRadioButton(QStringLiteral("Ambas"), fraTipo);
    optTodas->setObjectName(QStringLiteral("optTipoPessoa(2)"));
    // The button ids 0, 1 and 2 match the indexes in the object names. criterios() reads the
    // buttons themselves, not these ids.
    m_tipo->addButton(optFisica, 0);
    m_tipo->addButton(optJuridica, 1);
    m_tipo->addButton(optTodas, 2);
    for (QRadioButton* o : {optFisica, optJuridica, optTodas})
        tipo->addWidget(o);
    // The search as one types looks among both kinds; a kind narrows it.
    optTodas->setChecked(true);

    auto* fraDados = new QGroupBox(QStringLiteral("Dados"), this);
    auto* dados = new QGridLayout(fraDados);
    m_dados = new QButtonGroup(this);
    const QStringList grupos{QStringLiteral("Dados Gerais"),       QStringLiteral("Endereço Residencial"),
                             QStringLiteral("Endereço Comercial"), QStringLiteral("Endereço Cobrança"),
                             QStringLiteral("Endereço Entrega"),   QStringLiteral("Preferências")};
    // Six groups laid out three per row: index i goes to row i / 3, column i % 3, so Endereço
    // Entrega (4) lands at row 1, column 1. The group ids are the indexes that optDados_Click and
    // criterios() receive.
    for (int i = 0; i < grupos.size(); ++i) {
        auto* o = new QRadioButton(grupos.at(i), fraDados);
        o->setObjectName(QStringLiteral("optDados(%1)").arg(i));
        m_dados->addButton(o, i);
        optDados.append(o);
        dados->addWidget(o, i / 3, i % 3);
    }
    optDados.first()->setChecked(true);

    auto* filtros = new QGridLayout;
    auto* lblCampo = new QLabel(QStringLiteral("Campo"), this);
    cmbCampoDados = new QComboBox(this);
    cmbCampoDados->setObjectName(QStringLiteral("cmbCampoDados"));
    lblPalavra = new QLabel(QStringLiteral("Palavra-chave"), this);
    lblPalavra->setObjectName(QStringLiteral("lblPalavra"));
    txtCampo = new QLineEdit(this);
    txtCampo->setObjectName(QStringLiteral("txtCampo"));
    filtros->addWidget(lblCampo, 0, 0);
    filtros->addWidget(cmbCampoDados, 0, 1);
    filtros->addWidget(lblPalavra, 0, 2);
    filtros->addWidget(txtCampo, 0, 3);
    // Each filter is a label and a ListaPesquisa placed in adjacent columns of the same row, so
    // two filters fit per row, at columns 0–1 and 2–3.
    auto filtroLista = [&](const char* nome, const QString& texto, int linha, int coluna) {
        auto* l = new QLabel(texto, this);
        auto* c = new cadastros::ListaPesquisa(this);
        c->setObjectName(QString::fromLatin1(nome));
        filtros->addWidget(l, linha, coluna);
        filtros->addWidget(c, linha, coluna + 1);
        return c;
    };
    cmbAtividade = filtroLista("cmbAtividade", QStringLiteral("Atividade"), 1, 0);
    cmbEstado = filtroLista("cmbEstado", QStringLiteral("UF"), 1, 2);
    cmbCidade = filtroLista("cmbCidade", QStringLiteral("Cidade"), 2, 0);
    cmbBairro = filtroLista("cmbBairro", QStringLiteral("Bairro"), 2, 2);
    cmbTipoPagamento = filtroLista("cmbTipoPagamento", QStringLiteral("Tipo Pagamento"), 3, 0);
    cmbCondicao = filtroLista("cmbCondicao", QStringLiteral("Cond. Pagamento"), 3, 2);
    cmbVendedor = filtroLista("cmbVendedor", QStringLiteral("Vendedor"), 4, 0);
    cmbTransportador = filtroLista("cmbTransportador", QStringLiteral("Transportador"), 4, 2);
    filtros->setColumnStretch(1, 1);
    filtros->setColumnStretch(3, 1);

    auto* lblLocalizar = new QLabel(QStringLiteral("Localizar"), this);
    lblLocalizar->setObjectName(QStringLiteral("lblLocalizar"));
    txtLocalizar = new QLineEdit(this);
    txtLocalizar->setObjectName(QStringLiteral("txtLocalizar"));
    txtLocalizar->setPlaceholderText(
        QStringLiteral("Parte do nome, fantasia, código, CPF/CNPJ ou cidade; Enter abre o primeiro"));
    btnMontar = new QPushButton(QStringLiteral("&Montar"), this);
    btnMontar->setObjectName(QStringLiteral("btnMontar"));
    // With auto-default off, Enter in a line edit is not turned by the dialog into a press of
    // Montar or Sair. txtCampo's returnPressed runs Montar on its own instead.
    btnMontar->setAutoDefault(false);
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setAutoDefault(false);
    auto* linhaLocalizar = new QHBoxLayout;
    linhaLocalizar->addWidget(lblLocalizar);
    linhaLocalizar->addWidget(txtLocalizar, 1);
    linhaLocalizar->addWidget(btnMontar);
    linhaLocalizar->addWidget(btnSair);

    pessoas = new ModeloGrade<PessoaEncontrada>(
        {coluna("ID", &PessoaEncontrada::id).escondida(),
         coluna("Classe", &PessoaEncontrada::classes).comLargura(80),
         colunaCalculada<PessoaEncontrada>(QStringLiteral("Tipo"), TipoColuna::Texto,
                                           [](const PessoaEncontrada& p) {
                                               // Kind 1 shows F; every other value, including 0,
                                               // shows J.
                                               return p.tipoPessoa == 1 ? QStringLiteral("  F") : QStringLiteral("  J");
                                           })
             .comLargura(45),
         colunaCalculada<PessoaEncontrada>(QStringLiteral("Cnpj/Cpf"), TipoColuna::Texto,
                                           [](const PessoaEncontrada& p) {
                                               return gfFormatarCPFCNPJ(p.cpfCnpj, p.tipoPessoa == 1 ? 1 : 2);
                                           })
             .comLargura(150),
         coluna("Código", &PessoaEncontrada::codigo).comLargura(90),
         coluna("Razão Social/Nome", &PessoaEncontrada::nome)},
        this);
    // A read-only model; choosing happens only through grdPessoa_DblClick.
    pessoas->definirSomenteLeitura(true);
    grdPessoa = new GradeLinhas(this);
    grdPessoa->setObjectName(QStringLiteral("grdPessoa"));
    grdPessoa->definirModelo(pessoas);
    grdPessoa->horizontalHeader()->setStretchLastSection(true);
    // A click only selects: a double click or Enter chooses.
    grdPessoa->installEventFilter(this);
    lblQuantidade = new QLabel(this);
    lblQuantidade->setObjectName(QStringLiteral("lblQuantidade"));

    auto* topo = new QHBoxLayout;
    topo->addWidget(fraClasse);
    topo->addWidget(fraTipo);
    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(topo);
    corpo->addWidget(fraDados);
    corpo->addLayout(filtros);
    corpo->addLayout(linhaLocalizar);
    corpo->addWidget(grdPessoa, 1);
    corpo->addWidget(lblQuantidade);
    resize(760, 640);

    // Single-shot and restarted on each edit, so the quick search runs once, 250 ms after the last
    // keystroke. textEdited fires only on user edits, so setting the text in code does not search.
    m_digitacao = new QTimer(this);
    m_digitacao->setSingleShot(true);
    m_digitacao->setInterval(250);
    connect(m_digitacao, &QTimer::timeout, this, &frmBCli::localizar);
    connect(txtLocalizar, &QLineEdit::textEdited, m_digitacao, qOverload<>(&QTimer::start));
    connect(txtLocalizar, &QLineEdit::returnPressed, this, [this] {
        // A pending timer means the last keystrokes have not searched yet. The search runs now so
        // that Enter chooses from results that match the text.
        if (m_digitacao->isActive()) {
            m_digitacao->stop();
            localizar();
        }
        // Nothing happens when the grid is empty. With no current row, the first row is chosen.
        if (pessoas->rowCount() > 0) {
            if (grdPessoa->linhaAtual() < 0)
                grdPessoa->selecionarLinha(0);
            grdPessoa_DblClick();
        }
    });
    connect(txtCampo, &QLineEdit::returnPressed, this, &frmBCli::btnMontar_Click);
    connect(btnMontar, &QPushButton::clicked, this, &frmBCli::btnMontar_Click);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdPessoa, &QAbstractItemView::doubleClicked, this, [this] { grdPessoa_DblClick(); });
    connect(cmbCampoDados, &QComboBox::currentIndexChanged, this, &frmBCli::cmbCampoDados_Click);
    connect(m_dados, &QButtonGroup::idClicked, this, &frmBCli::optDados_Click);
    // Each lookup list is refilled through substituirEntradas every time it signals abrindo, so
    // its entries are read from the database at that moment.
    connect(cmbAtividade, &cadastros::ListaPesquisa::abrindo, this, [this] {
        cmbAtividade->substituirEntradas([](QComboBox* c) {
            gfMontarComboPesquisa(c, nullptr, "AtividadeComercial", "AtividadeComercialID", "Descricao");
        });
    });
    connect(cmbCidade, &cadastros::ListaPesquisa::abrindo, this, [this] {
        cmbCidade->substituirEntradas(
            [](QComboBox* c) { gfMontarComboPesquisa(c, nullptr, "Cidade", "CidadeID", "Descricao"); });
    });
    connect(cmbEstado, &cadastros::ListaPesquisa::abrindo, this, [this] {
        cmbEstado->substituirEntradas([](QComboBox* c) { gfMontarComboPesquisa(c, nullptr, "Estado", "EstadoID", "Nome"); });
    });
    connect(cmbBairro, &cadastros::ListaPesquisa::abrindo, this, [this] {
        cmbBairro->substituirEntradas([](QComboBox* c) { gfMontarComboBairroCidade(c, true); });
    });
    connect(cmbTipoPagamento, &cadastros::ListaPesquisa::abrindo, this, [this] {
        cmbTipoPagamento->substituirEntradas([](QComboBox* c) {
            gfMontarComboPesquisa(c, nullptr, "TipoLancamento", "TipoLancamentoID", "Descricao");
        });
    });
    connect(cmbVendedor, &cadastros::ListaPesquisa::abrindo, this, [this] {
        cmbVendedor->substituirEntradas([](QComboBox* c) { gfMontarComboPessoa(c, nullptr, "2", false, false); });
    });
    connect(cmbTransportador, &cadastros::ListaPesquisa::abrindo, this, [this] {
        cmbTransportador->substituirEntradas([](QComboBox* c) { gfMontarComboPessoa(c, nullptr, "6", false, false); });
    });
    connect(cmbCondicao, &cadastros::ListaPesquisa::abrindo, this, [this] {
        cmbCondicao->substituirEntradas([](QComboBox* c) {
            gfMontarComboPesquisa(c, nullptr, "CondicaoPagamento", "CondicaoPagamentoID", "Descricao");
        });
    });
    // Called after the connections: it fills the field list for Dados Gerais and sets which
    // filters are enabled. The refill also fires cmbCampoDados_Click, which sets the date hint for
    // the first field.
    optDados_Click(0);
    txtLocalizar->setFocus();
}

void frmBCli::executar()
{
    // Cleared before exec(), so a choice made in this run only emits escolhido and accepts,
    // without opening the party window.
    m_abrirCadastro = false;
    exec();
}

void frmBCli::keyPressEvent(QKeyEvent* event)
{
    // Enter on the grid was its choice already; it does not close the window.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && grdPessoa->hasFocus())
        return;
    // Every other key, and Enter outside the grid, gets the dialog's usual handling.
    QDialog::keyPressEvent(event);
}

bool frmBCli::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on the grid is consumed here and runs the choice, so the grid never sees it.
    if (watched == grdPessoa && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            grdPessoa_DblClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmBCli::cmbCampoDados_Click()
{
    // The date field takes a whole date, a month or a year.
    const bool data = m_dados->checkedId() == 0 && cmbCampoDados->currentIndex() + 1 == kCampoData;
    txtCampo->setPlaceholderText(data ? QStringLiteral("dd/mm/aaaa, mm/aaaa ou aaaa") : QString());
}

void frmBCli::optDados_Click(int grupo)
{
    // The list of fields is rebuilt for the group; clearing and refilling changes the current
    // index, which updates the date hint. Lookup filters outside the group are disabled: Atividade
    // for group 0, UF, Cidade and Bairro for groups 1 to 4, and the payment, seller and carrier
    // lists for group 5.
    cmbCampoDados->clear();
    cmbCampoDados->addItems(camposDoGrupo(grupo));
    cmbAtividade->setEnabled(grupo == 0);
    for (QComboBox* l : {cmbEstado, cmbCidade, cmbBairro})
        l->setEnabled(grupo >= 1 && grupo <= 4);
    for (QComboBox* l : {cmbTipoPagamento, cmbCondicao, cmbVendedor, cmbTransportador})
        l->setEnabled(grupo == 5);
}

CriteriosPesquisa frmBCli::criterios() const
{
    CriteriosPesquisa c;
    c.cliente = chkCliente->isChecked();
    c.fornecedor = chkFornecedor->isChecked();
    c.transportador = chkTransportador->isChecked();
    // Física becomes 1, Jurídica 2 and Ambas 0.
    c.tipoPessoa = optFisica->isChecked() ? 1 : (optJuridica->isChecked() ? 2 : 0);
    c.grupo = m_dados->checkedId();
    // 1-based, so the first field of a group is 1; with no field current this gives 0.
    c.campo = cmbCampoDados->currentIndex() + 1;
    c.palavra = txtCampo->text();
    c.atividadeId = escolhidoEm(cmbAtividade);
    c.estadoId = escolhidoEm(cmbEstado);
    c.cidadeId = escolhidoEm(cmbCidade);
    c.bairroId = escolhidoEm(cmbBairro);
    c.tipoLancamentoId = escolhidoEm(cmbTipoPagamento);
    c.condicaoId = escolhidoEm(cmbCondicao);
    c.vendedorId = escolhidoEm(cmbVendedor);
    c.transportadorId = escolhidoEm(cmbTransportador);
    return c;
}

void frmBCli::mostrar(const QList<PessoaEncontrada>& encontradas)
{
    // The first row becomes current so that Enter in Localizar or on the grid has a choice ready.
    pessoas->definirLinhas(encontradas);
    if (!encontradas.isEmpty())
        grdPessoa->selecionarLinha(0);
    // Reaching the cap is taken as a cut result: 200 rows show the refine message, while 57 show
    // "57 registro(s) encontrado(s).".
    lblQuantidade->setText(encontradas.size() >= kLimite
                               ? QStringLiteral("Mostrando os primeiros %1 registros; refine a pesquisa.").arg(kLimite)
                               : QStringLiteral("%1 registro(s) encontrado(s).").arg(encontradas.size()));
}

void frmBCli::btnMontar_Click()
{
    const CriteriosPesquisa c = criterios();
    // A refused set of criteria is shown against txtCampo and its label, and nothing is read.
    if (!mostrarResultado(verificarCriterios(c), txtCampo, lblPalavra))
        return;
    // The busy pointer lasts until the method returns, covering the read and the grid fill.
    Ampulheta ampulheta;
    QList<PessoaEncontrada> encontradas;
    QString erro;
    // On a failed read the grid keeps its previous rows, and the error text goes into the failure
    // message.
    if (!lerPesquisa(bancoAtual(), consultaPesquisa(c, kLimite), encontradas, &erro)) {
        mostrarResultado(Resultado::falhou(QStringLiteral("Erro ao pesquisar as pessoas."), erro));
        return;
    }
    mostrar(encontradas);
}

void frmBCli::localizar()
{
    QList<PessoaEncontrada> encontradas;
    QString erro;
    // The typed text is combined with the same criteria as Montar, so the class boxes and the kind
    // narrow the quick search. A failure only reaches the status bar and leaves the grid
    // unchanged.
    if (!lerPesquisa(bancoAtual(), consultaRapida(txtLocalizar->text(), criterios(), kLimite), encontradas, &erro)) {
        gfExibirMensagemStatus(erro);
        return;
    }
    mostrar(encontradas);
}

void frmBCli::grdPessoa_DblClick()
{
    const int linha = grdPessoa->linhaAtual();
    // The current row may be -1 or out of range once the rows change, so no choice is made then.
    if (linha < 0 || linha >= pessoas->rowCount())
        return;
    const qint64 id = pessoas->linha(linha).id;
    // A row whose identifier is 0 is never chosen.
    if (id == 0)
        return;
    emit escolhido(id);
    // The flag is taken before accept(); after the dialog closes, only this copy decides whether
    // the party window opens.
    const bool abrir = m_abrirCadastro;
    accept();
    if (!abrir)
        return;
    // The party window opens in registration mode with the party chosen.
    AberturaJanela abertura;
    abertura.parametros = QVariant::fromValue(ParametrosCadastroPessoa{ModoPessoa::Cadastro, id});
    WindowRegistry::instance().open(janelas::frmcli, abertura);
}

} // namespace tarvelune::pessoas
