/*
 * A currency register window that adds a second tab holding the currency's rates. The constructor
 * moves the standard record panel into a "Moeda" tab, builds a grid-plus-panel rates page, and
 * puts the tabs at the top of the layout. The rates page stays disabled until a currency is
 * loaded: aposCarregar enables it and fills the grid, and aoLimpar empties it and disables it
 * again. The key of the selected rate is kept as the tag of txtData, and 0 there means the next
 * save inserts. Saving checks the fields, checks the date is unique, asks for confirmation,
 * writes, reloads the grid and clears the panel.
 */
#include "registers/currencies/frmtmoed.h"

#include "common/checks/FieldChecks.h"
#include "common/checks/LabelColour.h"
#include "common/format/BrDate.h"
#include "common/format/BrNumber.h"
#include "common/grid/GradeComPainel.h"
#include "common/lookups/UnitList.h"
#include "common/messages/StatusMessage.h"
#include "common/sql/Statements.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/Formulario.h"
#include "common/ui/MaskedFields.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "registers/catalog/Catalogo.h"
#include "registers/currencies/RegrasIndice.h"
#include "registers/pricing/ParametrosAtualizacaoValores.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tarvelune::cadastros {

namespace {

// Twips of the grid's columns, in pixels of a 96-dpi screen.
constexpr int kLarguraData = 1500 / 15;
// Integer division gives 100 pixels for the date column and 133 for the value column.
constexpr int kLarguraValor = 2000 / 15;

} // namespace

frmtmoed::frmtmoed(QWidget* parent)
    : frmCadastro(*descricaoCadastro(janelas::frmtmoed), parent)
{
    tabMoeda = new QTabWidget(this);
    tabMoeda->setObjectName(QStringLiteral("tabMoeda"));
    // Taken out of the base layout before it goes into the tab, so it is not laid out in two
    // places.
    layout()->removeWidget(painelPadrao);
    tabMoeda->addTab(painelPadrao, QStringLiteral("Moeda"));
    auto* pagina = new QWidget(tabMoeda);
    montarPaginaIndices(pagina);
    tabMoeda->addTab(pagina, QStringLiteral("Cotações"));
    // Casts the base layout to QVBoxLayout and inserts at index 0, so the tabs sit above
    // everything else in it.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, tabMoeda);
    // Runs once tabMoeda and indices exist, so the rates page starts empty and disabled.
    aoLimpar();
}

void frmtmoed::montarPaginaIndices(QWidget* pagina)
{
    indices = new ModeloGrade<IndiceMonetario>({coluna("Data", &IndiceMonetario::data).comLargura(kLarguraData),
                                                coluna("Valor em Reais", &IndiceMonetario::valor).comLargura(kLarguraValor)},
                                               this);
    auto* linhas = new GradeComPainel(pagina, GradeComPainel::Disposicao::GradeAcima);
    // The grid shows the ModeloGrade rows built from the two columns above.
    grdIndice = linhas->novaGrade(QStringLiteral("grdIndice"), indices, false);

    lblData = novoRotulo(QStringLiteral("lblData"), QStringLiteral("Data"), pagina);
    txtData = new CampoData(pagina);
    txtData->setObjectName(QStringLiteral("txtData"));
    lblValorReais = novoRotulo(QStringLiteral("lblValorReais"), QStringLiteral("Valor em Reais"), pagina);
    txtValorReais = new QLineEdit(pagina);
    txtValorReais->setObjectName(QStringLiteral("txtValorReais"));
    txtValorReais->setAlignment(Qt::AlignRight);

    panIndice = linhas->novoPainel(QStringLiteral("Indice"), true);
    panIndice->adicionarCampo(lblData, txtData);
    panIndice->adicionarCampo(lblValorReais, txtValorReais);
    // Aliases of the panel's buttons under the names the slots below use.
    btnGravarIndice = panIndice->btnGravar;
    btnExcluirIndice = panIndice->btnExcluir;
    btnLimparIndice = panIndice->btnLimpar;
    btnSairIndice = panIndice->btnSair;

    selecionarTextoAoFocar(txtValorReais);
    enterMoveParaProximo(txtData);
    enterAcionaBotao(txtValorReais, btnGravarIndice);
    // Connects grid clicks and the panel buttons to the slots; Sair uses the window's own exit
    // slot.
    linhas->ligar(this, &frmtmoed::grdIndice_Click, &frmtmoed::btnGravarIndice_Click, &frmtmoed::btnExcluirIndice_Click,
                  &frmtmoed::btnLimparIndice_Click, &frmtmoed::btnSair_Click);
}

qint64 frmtmoed::indiceAtual() const
{
    // btnExcluirIndice_Click treats 0 here as no rate selected.
    return tagCampoId(txtData);
}

void frmtmoed::aposCarregar(qint64, const QVariantMap&)
{
    // Page 1 is the rates page added in the constructor.
    tabMoeda->widget(1)->setEnabled(true);
    limparIndice();
    // The panel is cleared first, so no rate of a previous currency stays selected.
    montarGrade();
}

void frmtmoed::aoLimpar()
{
    // Rates belong to a stored currency: the page waits until one is loaded.
    if (!tabMoeda)
        return;
    indices->limpar();
    limparIndice();
    tabMoeda->widget(1)->setEnabled(false);
}

CampoNaTela frmtmoed::campoNaTela(const QString& coluna) const
{
    // Lets a Duplicado result on "Data" mark lblData; any other column falls back to the standard
    // panel's fields.
    if (coluna == QLatin1String("Data"))
        return {txtData, lblData};
    return frmCadastro::campoNaTela(coluna);
}

void frmtmoed::montarGrade()
{
    QList<IndiceMonetario> lidos;
    // On a failed read, mostrar reports it and lidos stays empty, so the grid empties.
    mostrar(indicesDaMoeda(bancoAtual(), registroAtual(), lidos));
    indices->definirLinhas(lidos);
}

void frmtmoed::limparIndice()
{
    marcarRotuloValido(lblData);
    marcarRotuloValido(lblValorReais);
    txtData->clear();
    // With the tag cleared, the next save inserts a new rate instead of updating the last one
    // shown.
    definirTagCampo(txtData, QString());
    txtValorReais->clear();
    panIndice->definirEditando(false);
}

void frmtmoed::grdIndice_Click(int linha)
{
    // Ignores clicks outside the model's rows, such as a header or empty area.
    if (linha < 0 || linha >= indices->rowCount())
        return;
    std::optional<IndiceMonetario> indice;
    // Rereads the rate from the database by key; if it is gone, the panel stays as it was.
    if (!mostrar(lerIndice(bancoAtual(), indices->linha(linha).id, indice)) || !indice)
        return;
    definirTagCampo(txtData, QString::number(indice->id));
    txtData->definirData(indice->data);
    txtValorReais->setText(indice->valor.formatar());
    panIndice->definirEditando(true);
}

void frmtmoed::btnGravarIndice_Click()
{
    const qint64 moeda = registroAtual();
    // No currency is loaded yet, so the rate would have nothing to belong to.
    if (moeda == 0)
        return;
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    // The checks run in order and stop at the first failure, so the numeric check only sees a
    // value that was entered.
    if (!gfDataInformada(txtData, lblData, nivel) || !gfCampoInformado(txtValorReais, lblValorReais, nivel)
        || !gfCampoNumerico(txtValorReais, lblValorReais, nivel))
        return;
    const QDate data = *txtData->data();
    const Dinheiro valor = Dinheiro::ler(txtValorReais->text()).value_or(Dinheiro());
    Resultado gravado;
    {
        // Scoped so the busy pointer ends before the confirmation dialog opens.
        Ampulheta ampulheta;
        // Checked before confirming, so the user is not asked to confirm a duplicate date;
        // gravarIndice repeats the check when it writes.
        Resultado unico = verificarIndice(bancoAtual(), moeda, data, indiceAtual());
        if (unico.ok())
            unico.campo = QStringLiteral("Data"); // its label turns black again
        if (!mostrar(unico))
            return;
    }
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    {
        Ampulheta ampulheta;
        gravado = gravarIndice(indiceAtual(), moeda, data, valor, contextoDaSessao(permissao()));
    }
    mostrar(gravado, textoSucessoGravacao(false));
    // The grid reloads and the panel clears even when the write failed.
    montarGrade();
    limparIndice();
    // Ready for the next rate: an Enter pressed out of habit only moves on.
    txtData->setFocus();
    // The item values in this currency follow the new rate, where that window exists.
    if (gravado.ok() && WindowRegistry::instance().contains(janelas::frmAtVal)) {
        // Opened modally with the currency key, only after a successful save.
        AberturaJanela abertura;
        abertura.modal = true;
        abertura.parametros = QVariant::fromValue(ParametrosAtualizacaoValores{moeda});
        WindowRegistry::instance().open(janelas::frmAtVal, abertura);
    }
}

void frmtmoed::btnExcluirIndice_Click()
{
    const qint64 indice = indiceAtual();
    if (indice == 0)
        return;
    if (!confirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    // textoSucessoGravacao(true) is the delete wording; the save uses false.
    mostrar(excluirIndice(indice, contextoDaSessao(permissao())), textoSucessoGravacao(true));
    montarGrade();
    limparIndice();
}

void frmtmoed::btnLimparIndice_Click()
{
    // Clears any status message left by an earlier check.
    gfExibirMensagemStatus(QString());
    limparIndice();
    txtData->setFocus();
}

} // namespace tarvelune::cadastros
