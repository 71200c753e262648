/*
 * Issues one duplicata either replacing checked open duplicatas of a party or standing alone
 * (avulsa), then writes it only after the print is confirmed. A party reaches the form by the
 * CPF/CNPJ field or the search list; escolherCliente then rebuilds the list through montarLista,
 * and checking rows keeps the panel total current through atualizarTotal. The list rows and
 * m_abertas are filled together in the same order, because marcadas pairs them by position.
 * Imprimir runs camposConferidos, builds the request with pedido, prepares it without writing,
 * previews and prints it, and only calls gravarDuplicata once the user confirms the print came out
 * right.
 */
#include "receivables/duplicatas/frmDPUni.h"

#include "common/access/AccessControl.h"
#include "common/checks/FieldChecks.h"
#include "common/format/BrDate.h"
#include "common/format/Documents.h"
#include "common/lookups/CodeLookups.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/UnitList.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/UserMessages.h"
#include "common/session/ContextoOperacao.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/AvisoGravacoes.h"
#include "common/ui/Botao.h"
#include "common/ui/FecharJanela.h"
#include "common/ui/FieldValues.h"
#include "common/ui/Formulario.h"
#include "common/ui/MaskedFields.h"
#include "common/ui/WindowPlacement.h"
#include "platform/ui/Dialogs.h"
#include "receivables/duplicatas/ImpressaoDuplicatas.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarvelune::duplicatas {

namespace {

// Indices follow the header labels' order, and ColValor is last, so a loop up to ColValor covers
// all six columns.
enum Coluna { ColSel, ColDuplicata, ColCliente, ColEmissao, ColVencimento, ColValor };

// The column widths in twips, at 12 to the pixel (the screen font is wider than the twips assumed).
int pixels(int twips)
{
    // Integer division truncates, so the client column's 3850 twips become 320 pixels (3850 / 12 =
    // 320.8).
    return twips / 12;
}

// Digits with the marks of a CPF or CNPJ (dots, slash, hyphen, blanks) and nothing else.
bool digitosComMarcas(const QString& texto)
{
    // Blank text or marks alone, such as "./-", return false because no digit was seen;
    // "123.456-7" returns true.
    bool algumDigito = false;
    for (const QChar c : texto) {
        if (c >= u'0' && c <= u'9')
            algumDigito = true;
        else if (c != u'.' && c != u'/' && c != u'-' && c != u' ')
            return false;
    }
    return algumDigito;
}

} // namespace

frmDPUni::frmDPUni(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDPUni"));
    setWindowTitle(QStringLiteral("Emissão de Duplicatas Unificada / Avulsas"));

    // Unified mode is the default; the mudarModo call at the end of the constructor applies it to
    // the fields.
    optTipoGeracao0 = new QRadioButton(QStringLiteral("Duplicatas Emitidas"), this);
    optTipoGeracao0->setObjectName(QStringLiteral("optTipoGeracao0"));
    optTipoGeracao1 = new QRadioButton(QStringLiteral("Avulsa"), this);
    optTipoGeracao1->setObjectName(QStringLiteral("optTipoGeracao1"));
    optTipoGeracao0->setChecked(true);
    lblCusto = novoRotulo(QStringLiteral("lblCusto"), QStringLiteral("Centro de Custo"), this);
    cmbCusto = new QComboBox(this);
    cmbCusto->setObjectName(QStringLiteral("cmbCusto"));
    lblCliente = novoRotulo(QStringLiteral("lblCliente"), QStringLiteral("CNPJ/CPF"), this);
    txtCliente = novoCampo(QStringLiteral("txtCliente"), this, {.maximo = 20});
    // Wide enough for a punctuated CNPJ whole.
    txtCliente->setMinimumWidth(txtCliente->fontMetrics().horizontalAdvance(QStringLiteral("00.000.000/0000-00 ")) + 16);
    btnRaioCliente = novoBotao(QStringLiteral("btnRaioCliente"), QStringLiteral("..."), this);
    btnRaioCliente->setFixedWidth(30);
    cmbCliente = new cadastros::ListaPesquisa(this);
    cmbCliente->setObjectName(QStringLiteral("cmbCliente"));
    cmbCliente->setMinimumWidth(320);

    lstLancamentos = new QTreeWidget(this);
    lstLancamentos->setObjectName(QStringLiteral("lstLancamentos"));
    lstLancamentos->setRootIsDecorated(false);
    lstLancamentos->setHeaderLabels({QStringLiteral("Sel"), QStringLiteral("Duplicata"), QStringLiteral("Cliente"),
                                     QStringLiteral("Emissão"), QStringLiteral("Vencimento"),
                                     QStringLiteral("Valor Duplicata")});
    // These are twips, converted column by column through pixels; the list's minimum width is
    // pixels(9950) + 30, which is 859 pixels.
    const int larguras[] = {500, 900, 3850, 1100, 1100, 1400};
    for (int c = 0; c <= ColValor; ++c)
        lstLancamentos->setColumnWidth(c, pixels(larguras[c]));
    lstLancamentos->headerItem()->setTextAlignment(ColValor, Qt::AlignRight | Qt::AlignVCenter);
    lstLancamentos->setMinimumSize(pixels(9950) + 30, 220);
    chkSelecionaTodos = new QCheckBox(QStringLiteral("Marcar/Desmarcar todas as Duplicatas abaixo"), this);
    chkSelecionaTodos->setObjectName(QStringLiteral("chkSelecionaTodos"));

    fraNovaDp = new QGroupBox(QStringLiteral("Dados da Nova Duplicata"), this);
    fraNovaDp->setObjectName(QStringLiteral("fraNovaDp"));
    lblDataEmissao = novoRotulo(QStringLiteral("lblDataEmissao"), QStringLiteral("Emissão"), fraNovaDp);
    txtDataEmissao = new CampoData(fraNovaDp);
    txtDataEmissao->setObjectName(QStringLiteral("txtDataEmissao"));
    lblDataVencimento = novoRotulo(QStringLiteral("lblDataVencimento"), QStringLiteral("Vencimento"), fraNovaDp);
    txtDataVencimento = new CampoData(fraNovaDp);
    txtDataVencimento->setObjectName(QStringLiteral("txtDataVencimento"));
    lblNumeroDuplicata = novoRotulo(QStringLiteral("lblNumeroDuplicata"), QStringLiteral("Nº Duplicata"), fraNovaDp);
    txtNumeroDuplicata = novoCampo(QStringLiteral("txtNumeroDuplicata"), fraNovaDp, {.maximo = 20});
    lblValorDuplicata = novoRotulo(QStringLiteral("lblValorDuplicata"), QStringLiteral("Valor Duplicata"), fraNovaDp);
    txtValorDuplicata = novoCampo(QStringLiteral("txtValorDuplicata"), fraNovaDp, {.maximo = 18});
    txtValorDuplicata->setAlignment(Qt::AlignRight);
    // The panel and txtValorDuplicata share grid cell (1, 3); mudarModo shows only one of them at
    // a time.
    panValorDuplicata = new QLabel(fraNovaDp);
    panValorDuplicata->setObjectName(QStringLiteral("panValorDuplicata"));
    panValorDuplicata->setFrameShape(QFrame::Panel);
    panValorDuplicata->setFrameShadow(QFrame::Sunken);
    panValorDuplicata->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    panValorDuplicata->setMinimumWidth(120);
    auto* grade = new QGridLayout(fraNovaDp);
    grade->addWidget(lblDataEmissao, 0, 0);
    grade->addWidget(lblDataVencimento, 0, 1);
    grade->addWidget(lblNumeroDuplicata, 0, 2);
    grade->addWidget(lblValorDuplicata, 0, 3);
    grade->addWidget(txtDataEmissao, 1, 0);
    grade->addWidget(txtDataVencimento, 1, 1);
    grade->addWidget(txtNumeroDuplicata, 1, 2);
    grade->addWidget(txtValorDuplicata, 1, 3);
    grade->addWidget(panValorDuplicata, 1, 3);

    btnImprimir = novoBotao(QStringLiteral("btnImprimir"), QStringLiteral("&Imprimir"), this);
    btnLimpar = novoBotao(QStringLiteral("btnLimpar"), QStringLiteral("&Limpar"), this);
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), this);

    auto* modos = new QHBoxLayout;
    modos->addWidget(optTipoGeracao0);
    modos->addWidget(optTipoGeracao1);
    modos->addStretch();
    modos->addWidget(lblCusto);
    modos->addWidget(cmbCusto, 1);
    auto* cliente = new QHBoxLayout;
    cliente->addWidget(lblCliente);
    cliente->addWidget(txtCliente);
    cliente->addWidget(btnRaioCliente);
    cliente->addWidget(cmbCliente, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnLimpar);
    botoes->addWidget(btnSair);
    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(modos);
    corpo->addLayout(cliente);
    corpo->addWidget(lstLancamentos, 1);
    corpo->addWidget(chkSelecionaTodos);
    corpo->addWidget(fraNovaDp);
    corpo->addLayout(botoes);

    connect(optTipoGeracao0, &QRadioButton::clicked, this, &frmDPUni::mudarModo);
    connect(optTipoGeracao1, &QRadioButton::clicked, this, &frmDPUni::mudarModo);
    // Opening the search list clears the whole form before refilling it, so nothing built for an
    // earlier party stays on screen.
    connect(cmbCliente, &cadastros::ListaPesquisa::abrindo, this, [this] {
        limpar();
        gfMontarComboPessoa(cmbCliente, lblCliente, QStringLiteral("1"), false, false);
    });
    // The signal gives a row index, and the party id is read from that row's item data.
    connect(cmbCliente, &cadastros::ListaPesquisa::escolhida, this,
            [this](int indice) { escolherCliente(cmbCliente->itemData(indice).toLongLong()); });
    connect(btnRaioCliente, &QPushButton::clicked, this, &frmDPUni::btnRaioCliente_Click);
    // Enter in the CPF/CNPJ field runs the same search as the "..." button.
    connect(txtCliente, &QLineEdit::returnPressed, btnRaioCliente, &QPushButton::click);
    // itemChanged fires on every check toggle, so the total follows the checks; bulk fills block
    // it and recompute once.
    connect(lstLancamentos, &QTreeWidget::itemChanged, this, &frmDPUni::atualizarTotal);
    connect(chkSelecionaTodos, &QCheckBox::clicked, this, &frmDPUni::chkSelecionaTodos_Click);
    // The casts let the two CampoData fields join the QLineEdit list, so Enter in any of the four
    // new-duplicata fields prints.
    for (QLineEdit* campo : {static_cast<QLineEdit*>(txtDataEmissao), static_cast<QLineEdit*>(txtDataVencimento),
                             txtNumeroDuplicata, txtValorDuplicata})
        connect(campo, &QLineEdit::returnPressed, btnImprimir, &QPushButton::click);
    connect(btnImprimir, &QPushButton::clicked, this, &frmDPUni::btnImprimir_Click);
    connect(btnLimpar, &QPushButton::clicked, this, &frmDPUni::limpar);
    connect(btnSair, &QPushButton::clicked, this, [this] { fecharJanela(this); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { fecharJanela(this); });

    // mudarModo calls limpar, which also fills the cost-center combo, so the window opens with
    // that combo filled.
    mudarModo();
}

void frmDPUni::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window is centered only on its first show; in an MDI area the subwindow is the widget
    // moved.
    if (!m_posicionada) {
        m_posicionada = true;
        gfCentralizarTela(qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this);
    }
}

ModoDuplicata frmDPUni::modo() const
{
    // The mode is never stored; it is read from the radio button on each call.
    return optTipoGeracao1->isChecked() ? ModoDuplicata::Avulsa : ModoDuplicata::Unificada;
}

void frmDPUni::mudarModo()
{
    // Switching mode discards the party, the list and every typed field.
    limpar();
    const bool avulsa = modo() == ModoDuplicata::Avulsa;
    // In unified mode the value is the read-only sum of the checks and the number is not typed; in
    // avulsa mode both are typed.
    panValorDuplicata->setVisible(!avulsa);
    txtValorDuplicata->setVisible(avulsa);
    txtNumeroDuplicata->setEnabled(avulsa);
}

void frmDPUni::limpar()
{
    // The combo is rebuilt on each clear, and its first entry is selected when there is one.
    gfMontarComboFixaPesquisa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                              QStringLiteral("Descricao"), false);
    if (cmbCusto->count() > 0)
        cmbCusto->setCurrentIndex(0);
    txtDataEmissao->clear();
    txtDataVencimento->clear();
    txtNumeroDuplicata->clear();
    txtValorDuplicata->clear();
    txtCliente->clear();
    // A tag of 0 means no party chosen; montarLista and pedido read the party from the cmbCliente
    // tag.
    definirTagCampo(txtCliente, 0);
    cmbCliente->setEditText(QString());
    definirTagCampo(cmbCliente, 0);
    m_abertas.clear();
    lstLancamentos->clear();
    chkSelecionaTodos->setChecked(false);
    panValorDuplicata->setText(Dinheiro().formatar());
}

void frmDPUni::escolherCliente(qint64 pessoa)
{
    // Both fields carry the party id before the lookup, so it stays tagged even if the read fails
    // and returns early.
    definirTagCampo(cmbCliente, pessoa);
    definirTagCampo(txtCliente, pessoa);
    const auto lida = lerPessoaDuplicata(bancoAtual(), pessoa);
    if (!lida) {
        mostrarResultado(lida.resultado());
        return;
    }
    // Shown punctuated, as everywhere else; the search takes it back as it is.
    txtCliente->setText(lida->has_value() ? gfFormatarCPFCNPJ((*lida)->cpfCnpj, (*lida)->tipoPessoa) : QString());
    // Puts the cursor at the start so a long punctuated number shows from its first digits.
    txtCliente->setCursorPosition(0);
    montarLista();
    txtDataEmissao->setFocus();
}

void frmDPUni::btnRaioCliente_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    if (!gfCampoInformado(txtCliente, lblCliente, nivel))
        return;
    // Digits, punctuated or not (as the window shows a party found): the
    // numeric check is for anything else typed.
    const QString digitado = txtCliente->text();
    // Text that normalizarCPFCNPJ accepts, or digits with marks only, passes; "123.456.789-09"
    // never reaches the numeric check, which only decides the remaining cases.
    if (!normalizarCPFCNPJ(digitado) && !digitosComMarcas(digitado) && !gfCampoNumerico(txtCliente, lblCliente, nivel))
        return;
    // On success the search leaves the party id in the cmbCliente tag, which the next line reads.
    if (!gfBuscarPessoaCPFCNPJ(txtCliente->text().trimmed(), txtCliente, cmbCliente, QStringLiteral("1")))
        return;
    escolherCliente(tagCampoId(cmbCliente));
}

void frmDPUni::montarLista()
{
    // Emptied first, so the list stays empty in avulsa mode or when no party is tagged.
    m_abertas.clear();
    lstLancamentos->clear();
    const qint64 pessoa = tagCampoId(cmbCliente);
    if (modo() == ModoDuplicata::Unificada && pessoa != 0) {
        const auto abertas = duplicatasAbertas(bancoAtual(), pessoa, unidadeOperacionalAtual());
        if (!abertas)
            mostrarResultado(abertas.resultado());
        m_abertas = *abertas;
    }
    // Blocks itemChanged while rows are added, so atualizarTotal runs once at the end rather than
    // once per row.
    const QSignalBlocker bloqueio(lstLancamentos);
    for (const DuplicataAberta& d : m_abertas) {
        auto* item = new QTreeWidgetItem(lstLancamentos);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(ColSel, Qt::Unchecked);
        item->setText(ColDuplicata, numeroNaLista(d.numeroDocumento));
        item->setText(ColCliente, d.nome);
        item->setText(ColEmissao, formatDataBr(d.emissao));
        item->setText(ColVencimento, formatDataBr(d.vencimento));
        item->setText(ColValor, d.valor.formatar());
        item->setTextAlignment(ColValor, Qt::AlignRight | Qt::AlignVCenter);
        // Stores "P" plus the entry id, e.g. "P42"; marcadas does not read it and pairs rows with
        // m_abertas by position instead.
        item->setData(ColSel, Qt::UserRole, QStringLiteral("P") + QString::number(d.lancamentoId));
    }
    atualizarTotal();
}

QList<DuplicataAberta> frmDPUni::marcadas() const
{
    QList<DuplicataAberta> lista;
    // Row i matches m_abertas[i] because montarLista fills both in one pass; the bound on both
    // counts keeps the index within each.
    for (int i = 0; i < lstLancamentos->topLevelItemCount() && i < m_abertas.size(); ++i)
        if (lstLancamentos->topLevelItem(i)->checkState(ColSel) == Qt::Checked)
            lista << m_abertas.at(i);
    return lista;
}

void frmDPUni::atualizarTotal()
{
    // Unified mode shows the exact sum of the checked rows, e.g. 100,00 and 50,50 give 150,50;
    // avulsa mode shows a default Dinheiro in the hidden panel.
    panValorDuplicata->setText(
        (modo() == ModoDuplicata::Unificada ? somaDuplicatas(marcadas()) : Dinheiro()).formatar());
}

void frmDPUni::chkSelecionaTodos_Click()
{
    {
        // The blocker's scope ends before atualizarTotal, so the total is computed once after
        // every row has been set.
        const QSignalBlocker bloqueio(lstLancamentos);
        for (int i = 0; i < lstLancamentos->topLevelItemCount(); ++i)
            lstLancamentos->topLevelItem(i)->setCheckState(ColSel, chkSelecionaTodos->isChecked() ? Qt::Checked
                                                                                                   : Qt::Unchecked);
    }
    atualizarTotal();
}

bool frmDPUni::camposConferidos()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    // The checks run in a fixed order: cost center, emission date, due date, the avulsa number and
    // value, party, then the selection; the first failure stops the rest.
    if (!gfComboEscolhido(cmbCusto, lblCusto, nivel))
        return false;
    if (!gfDataInformada(txtDataEmissao, lblDataEmissao, nivel) || !gfDataValida(txtDataEmissao, lblDataEmissao, nivel))
        return false;
    if (!gfDataInformada(txtDataVencimento, lblDataVencimento, nivel)
        || !gfDataValida(txtDataVencimento, lblDataVencimento, nivel))
        return false;
    if (modo() == ModoDuplicata::Avulsa
        && (!gfCampoInformado(txtNumeroDuplicata, lblNumeroDuplicata, nivel)
            || !gfCampoInformado(txtValorDuplicata, lblValorDuplicata, nivel)
            || !gfCampoNumerico(txtValorDuplicata, lblValorDuplicata, nivel)))
        return false;
    if (!gfCampoEscolhido(cmbCliente, lblCliente, nivel))
        return false;
    // Unified mode needs at least one checked row to replace.
    if (modo() == ModoDuplicata::Unificada && marcadas().isEmpty()) {
        dialogs().beep();
        exibirOrientacao(QStringLiteral("Nenhuma duplicata foi selecionada na lista."), nivel);
        return false;
    }
    return true;
}

NovaDuplicata frmDPUni::pedido() const
{
    NovaDuplicata n;
    n.modo = modo();
    n.centroCusto = cmbCusto->currentData().toLongLong();
    n.pessoa = tagCampoId(cmbCliente);
    // An unreadable date becomes a null QDate, but camposConferidos has already required both
    // dates to be valid.
    n.emissao = txtDataEmissao->data().value_or(QDate());
    n.vencimento = txtDataVencimento->data().value_or(QDate());
    n.numeroAvulsa = txtNumeroDuplicata->text().trimmed();
    // An unreadable value becomes a default Dinheiro; in unified mode this field is hidden.
    n.valorAvulsa = Dinheiro::ler(txtValorDuplicata->text()).value_or(Dinheiro());
    // In avulsa mode the list holds no rows, so substituidas stays empty.
    for (const DuplicataAberta& d : marcadas())
        n.substituidas << d.lancamentoId;
    return n;
}

void frmDPUni::btnImprimir_Click()
{
    if (!camposConferidos())
        return;
    const ContextoOperacao contexto = contextoDaSessao(permissaoDe(this));
    // A duplicata that could not be written is not printed.
    if (!contexto.podeGravar()) {
        mostrarResultado(Resultado::semPermissao(textoRecusaGravacao(false)));
        return;
    }
    const NovaDuplicata nova = pedido();
    // Nothing is written here; the refusal, if any, and the form come back together in preparo.
    const PreparoDuplicata preparo = prepararDuplicata(contexto.conexao(), nova, contexto.unidade, contexto.data);
    // Maps field names in a refusal to widgets so the message can point at the number or value
    // field; any other name gets an empty CampoNaTela.
    const LocalizarCampo campos = [this](const QString& campo) -> CampoNaTela {
        if (campo == QLatin1String("txtValorDuplicata"))
            return {txtValorDuplicata, lblValorDuplicata};
        if (campo == QLatin1String("txtNumeroDuplicata"))
            return {txtNumeroDuplicata, lblNumeroDuplicata};
        return {};
    };
    // Returning before limpar here, or at either of the next two steps, leaves the form filled so
    // the user can correct it and retry.
    if (!mostrarResultado(preparo.resultado, campos))
        return;
    if (!confirmarImpressaoDuplicatas())
        return;
    if (!imprimirDuplicatas({preparo.duplicata.dados}, windowTitle()))
        return;
    // The write happens only when the user confirms the print came out right, and the replaced
    // entries' ids are announced only when it succeeds.
    if (impressasCorretamente() && mostrarGravacao(gravarDuplicata(contexto, nova, preparo.duplicata)))
        AvisoGravacoes::instancia().avisarLancamentos(nova.substituidas);
    // The form is cleared after any print, whether the write succeeded, was refused or was skipped
    // because the print was reported wrong.
    limpar();
}

} // namespace tarvelune::duplicatas
