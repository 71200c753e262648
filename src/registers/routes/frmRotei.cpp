/*
 * The route register window on the frmCadastro pattern, with a grid of the route's neighbourhoods.
 * That grid is enabled only once a route is loaded. Clicking a row loads the entry into the combo
 * and the sequence field, and the entry id goes into the combo's tag. Saving checks the fields,
 * pre-checks duplicates and calls gravarBairroRoteiro, which rechecks inside the write. After a
 * save or delete the grid is reread and the fields cleared.
 */
#include "registers/routes/frmRotei.h"

#include "common/checks/FieldChecks.h"
#include "common/format/BrNumber.h"
#include "common/grid/GradeComPainel.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/SpecificLists.h"
#include "common/lookups/UnitList.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/Formulario.h"
#include "common/ui/NomesJanelas.h"
#include "registers/catalog/Catalogo.h"
#include "registers/pattern/ListaPesquisa.h"
#include "registers/routes/RegrasRoteiro.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvelune::cadastros {

frmRotei::frmRotei(QWidget* parent)
    : frmCadastro(*descricaoCadastro(janelas::frmRotei), parent)
{
    auto* moldura = new QGroupBox(QStringLiteral("Bairros"), this);
    moldura->setObjectName(QStringLiteral("fraBairros"));
    bairros = new ModeloGrade<BairroRoteiro>(
        {coluna("Sequência", &BairroRoteiro::posicao), coluna("Bairro", &BairroRoteiro::descricao)}, this);
    // The grid sits above the panel that holds the entry's fields and buttons.
    auto* linhas = new GradeComPainel(moldura, GradeComPainel::Disposicao::GradeAcima);
    grdBairro = linhas->novaGrade(QStringLiteral("grdBairro"), bairros);

    lblBairro = novoRotulo(QStringLiteral("lblBairro"), QStringLiteral("Bairro"), moldura);
    cmbBairro = new ListaPesquisa(moldura);
    cmbBairro->setObjectName(QStringLiteral("cmbBairro"));
    lblSequencia = novoRotulo(QStringLiteral("lblSequencia"), QStringLiteral("Sequência"), moldura);
    txtSequencia = new QLineEdit(moldura);
    txtSequencia->setObjectName(QStringLiteral("txtSequencia"));
    txtSequencia->setMaxLength(9);
    panBairro = linhas->novoPainel(QStringLiteral("Bairro"));
    panBairro->adicionarCampo(lblBairro, cmbBairro);
    panBairro->adicionarCampo(lblSequencia, txtSequencia);
    btnGravarBairro = panBairro->btnGravar;
    btnExcluirBairro = panBairro->btnExcluir;
    btnLimparBairro = panBairro->btnLimpar;
    areaExtra->addWidget(moldura);

    // The neighbourhood list is rebuilt each time it opens, so new neighbourhoods show without
    // reopening the window.
    connect(cmbBairro, &ListaPesquisa::abrindo, this, [this] {
        cmbBairro->substituirEntradas([](QComboBox* lista) { gfMontarComboBairroCidade(lista, true); });
    });
    linhas->ligar(this, &frmRotei::grdBairro_Click, &frmRotei::btnGravarBairro_Click, &frmRotei::btnExcluirBairro_Click,
                  &frmRotei::btnLimparBairro_Click);
    // Starts with the neighbourhood area disabled, since no route is loaded yet.
    aoLimpar();
}

qint64 frmRotei::bairroAtual() const
{
    return tagCampoId(cmbBairro);
}

void frmRotei::aposCarregar(qint64, const QVariantMap&)
{
    grdBairro->parentWidget()->setEnabled(true);
    limparBairro();
    montarGrade();
}

void frmRotei::aoLimpar()
{
    // The neighbourhoods belong to a stored route.
    if (!grdBairro)
        return;
    bairros->limpar();
    limparBairro();
    grdBairro->parentWidget()->setEnabled(false);
}

CampoNaTela frmRotei::campoNaTela(const QString& coluna) const
{
    // Errors on BairroID, such as Duplicado, are shown on the neighbourhood combo and its label.
    if (coluna == QLatin1String("BairroID"))
        return {cmbBairro, lblBairro};
    return frmCadastro::campoNaTela(coluna);
}

void frmRotei::montarGrade()
{
    QList<BairroRoteiro> lidos;
    // The outcome is shown, and the grid still takes whatever was read; after a failure that is an
    // empty list.
    mostrar(bairrosDoRoteiro(bancoAtual(), registroAtual(), lidos));
    bairros->definirLinhas(lidos);
}

void frmRotei::limparBairro()
{
    // An empty tag makes bairroAtual() return 0, so the next save inserts a new entry.
    definirTagCampo(cmbBairro, QString());
    cmbBairro->clear();
    cmbBairro->setEditText(QString());
    txtSequencia->clear();
    panBairro->definirEditando(false);
}

void frmRotei::grdBairro_Click(int linha)
{
    // A click outside the rows, such as a header or -1, does nothing.
    if (linha < 0 || linha >= bairros->rowCount())
        return;
    std::optional<BairroRoteiro> bairro;
    // When the entry is gone or the read fails, the fields keep their state.
    if (!mostrar(lerBairroRoteiro(bancoAtual(), bairros->linha(linha).id, bairro)) || !bairro)
        return;
    // The tag holds the RoteiroBairro id; the neighbourhood id goes to the combo as its chosen
    // item.
    definirTagCampo(cmbBairro, QString::number(bairro->id));
    gfMontarComboItem(cmbBairro, lblBairro, QStringLiteral("Bairro"), QStringLiteral("BairroID"),
                      QStringLiteral("Descricao"), bairro->bairro);
    txtSequencia->setText(QString::number(bairro->posicao));
    panBairro->definirEditando(true);
}

void frmRotei::btnGravarBairro_Click()
{
    const qint64 roteiro = registroAtual();
    // Does nothing when no route is loaded, since an entry needs a stored route.
    if (roteiro == 0)
        return;
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    if (!gfComboEscolhido(cmbBairro, lblBairro, nivel, CadastroOferecido(janelas::frmbairr))
        || !gfCampoInformado(txtSequencia, lblSequencia, nivel) || !gfCampoNumerico(txtSequencia, lblSequencia, nivel))
        return;
    const qint64 bairro = gfNuloInteiro(cmbBairro->currentData());
    // Read with zero decimals; text that does not parse becomes position 0.
    const qint64 posicao = parseBrScaled(txtSequencia->text(), 0).value_or(0);
    Resultado gravado;
    {
        Ampulheta ampulheta;
        // Gives immediate feedback on the combo before the write; gravarBairroRoteiro repeats the
        // check under the route's reservation.
        Resultado unico = verificarBairroRoteiro(bancoAtual(), roteiro, bairro, bairroAtual());
        if (unico.ok())
            unico.campo = QStringLiteral("BairroID"); // its label turns black again
        if (!mostrar(unico))
            return;
        gravado = gravarBairroRoteiro(bairroAtual(), roteiro, bairro, posicao, contextoDaSessao(permissao()));
    }
    // The grid is reread and the fields cleared even when the save failed.
    mostrar(gravado, textoSucessoGravacao(false));
    montarGrade();
    limparBairro();
    cmbBairro->setFocus();
}

void frmRotei::btnExcluirBairro_Click()
{
    const qint64 id = bairroAtual();
    // Only a loaded entry can be deleted.
    if (id == 0)
        return;
    if (!confirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    mostrar(excluirBairroRoteiro(id, contextoDaSessao(permissao())), textoSucessoGravacao(true));
    montarGrade();
    limparBairro();
}

void frmRotei::btnLimparBairro_Click()
{
    gfExibirMensagemStatus(QString());
    limparBairro();
    cmbBairro->setFocus();
}

} // namespace tarvelune::cadastros
