/*
 * Loads and saves the note-details layout of the current operating unit for one note type, under
 * the note type and permission passed in at construction. The constructor builds the controls,
 * wires the slots and then calls carregar, which reads the details with lerDetalhesNota and fills
 * every control. The slots keep the installment grouping consistent: "lado a lado" enables the
 * group, and only the "Separados" option enables the three grid fields. btnGravar_Click checks the
 * fields in a fixed order, asks for confirmation, collects a DetalhesNota and writes it with
 * gravarDetalhesNota. The dialog stays open after a save.
 */
#include "notes/windows/frmDNF.h"

#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/lookups/UnitList.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/ComboServices.h"
#include "common/ui/FieldServices.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowPlacement.h"
#include "notes/layout/DetalhesNota.h"
#include "notes/layout/LinhaLayout.h"
#include "notes/windows/CamposInteiros.h"
#include "notes/windows/MontagemJanelaNota.h"
#include "platform/db/Database.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tarvelune::notas {

// Services and unified notes have their own captions; any other value, product notes included,
// gets the products caption.
QString frmDNF::tituloPara(int tipoNota)
{
    switch (tipoNota) {
    case kNotaServicos:
        return QStringLiteral("Detalhes da Nota Fiscal de Serviços");
    case kNotaUnificada:
        return QStringLiteral("Detalhes da Nota Fiscal Mista");
    default:
        return QStringLiteral("Detalhes da Nota Fiscal de Produtos");
    }
}

frmDNF::frmDNF(const ParametrosLayoutNota& parametros, QWidget* parent)
    : QDialog(parent), m_tipoNota(parametros.tipoNota), m_permissao(parametros.permissao)
{
    setObjectName(janelas::frmDNF);
    setWindowTitle(tituloPara(m_tipoNota));
    auto* grade = new QGridLayout;
    int linha = 0;
    // Only creates and names the label; placing it in a layout is left to the caller.
    auto rotulo = [&](QLabel*& r, const char* nome, const QString& texto, QWidget* dono) {
        r = new QLabel(texto, dono);
        r->setObjectName(QLatin1String(nome));
    };
    // Appends a labelled numeric field at the grid's next free row (rowCount), so the order of
    // these calls fixes the row order; maximo is 8 unless given, and the number format passes 20.
    auto campo = [&](QLabel*& r, QLineEdit*& edit, const char* nomeRotulo, const char* nome, const QString& texto,
                     QGridLayout* onde, QWidget* dono, int maximo = 8) {
        edit = campoNumeroNota(onde, onde->rowCount(), r, nomeRotulo, nome, texto, dono, maximo);
    };

    // The first two rows are placed with the local counter; later rows come from rowCount, which
    // is why linha is read again before the font row.
    rotulo(lblModeloNF, "lblModeloNF", QStringLiteral("Modelo/Tipo  NF"), this);
    cmbModeloNF = new QComboBox(this);
    cmbModeloNF->setObjectName(QStringLiteral("cmbModeloNF"));
    lblModeloNF->setBuddy(cmbModeloNF);
    grade->addWidget(lblModeloNF, linha, 0);
    grade->addWidget(cmbModeloNF, linha++, 1);
    // The checkbox text follows the note type: NFSe for services, NFe for every other type.
    chkNota = new QCheckBox(m_tipoNota == kNotaServicos ? QStringLiteral("Nota Fiscal de Serviço Eletrônica - NFSe")
                                                      : QStringLiteral("Nota Fiscal Eletrônica - NFe"),
                            this);
    chkNota->setObjectName(QStringLiteral("chkNota"));
    grade->addWidget(chkNota, linha++, 1);
    campo(lblMaximoItens, txtMaximoItens, "lblMaximoItens", "txtMaximoItens", QStringLiteral("Número Máximo de Itens"),
          grade, this);
    campo(lblFormatacao, txtFormatacao, "lblFormatacao", "txtFormatacao", QStringLiteral("Formatação Numérica"), grade,
          this, 20);
    txtFormatacao->setToolTip(QStringLiteral("Um zero por dígito do número da nota, por exemplo 000000."));
    rotulo(lblFonte, "lblFonte", QStringLiteral("Nome da Fonte"), this);
    cmbFonte = new QComboBox(this);
    cmbFonte->setObjectName(QStringLiteral("cmbFonte"));
    lblFonte->setBuddy(cmbFonte);
    // The campo calls added rows without touching linha, so linha is resynchronised here;
    // lblModelo takes the row under the font combo, and the next campo call lands below it because
    // rowCount already counts that row.
    linha = grade->rowCount();
    grade->addWidget(lblFonte, linha, 0);
    grade->addWidget(cmbFonte, linha, 1);
    lblModelo = new QLabel(QStringLiteral("Modelo"), this);
    lblModelo->setObjectName(QStringLiteral("lblModelo"));
    grade->addWidget(lblModelo, linha + 1, 1);
    campo(lblSaltoItem, txtSaltoItem, "lblSaltoItem", "txtSaltoItem", QStringLiteral("Salto de linha entre Itens"), grade,
          this);
    campo(lblSaltoLancamento, txtSaltoLancamento, "lblSaltoLancamento", "txtSaltoLancamento",
          QStringLiteral("Salto de linha entre Lançamentos"), grade, this);
    chkLadoLado = new QCheckBox(QStringLiteral("Impressão de Lançamentos com Valores e Vencimentos lado a lado"), this);
    chkLadoLado->setObjectName(QStringLiteral("chkLadoLado"));
    grade->addWidget(chkLadoLado, grade->rowCount(), 0, 1, 2);

    fraAgrupamento = new QGroupBox(QStringLiteral("Agrupamento dos Campos"), this);
    fraAgrupamento->setObjectName(QStringLiteral("fraAgrupamento"));
    auto* gradeAgrupamento = new QGridLayout(fraAgrupamento);
    // Button ids follow the order of opcoes, so 0 is "Unificados" and 1 is "Separados"; button(0),
    // checkedId() == 0 and indice == 1 elsewhere in this file rely on that.
    optCampo = new QButtonGroup(this);
    optCampo->setObjectName(QStringLiteral("optCampo"));
    const QStringList opcoes{QStringLiteral("Unificados"), QStringLiteral("Separados")};
    auto* linhaOpcoes = new QHBoxLayout;
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* opcao = new QRadioButton(opcoes[i], fraAgrupamento);
        opcao->setObjectName(QStringLiteral("optCampo(%1)").arg(i));
        optCampo->addButton(opcao, i);
        linhaOpcoes->addWidget(opcao);
    }
    linhaOpcoes->addStretch();
    gradeAgrupamento->addLayout(linhaOpcoes, 0, 0, 1, 2);
    // The group's grid already holds the option row, so these three fields start at row 1 beneath
    // it.
    campo(lblEspacamento, txtEspacamento, "lblEspacamento", "txtEspacamento",
          QStringLiteral("Espaçamento entre Lançamentos"), gradeAgrupamento, fraAgrupamento);
    campo(lblQtdeLinha, txtlQtdeLinha, "lblQtdeLinha", "txtlQtdeLinha", QStringLiteral("Quantidade Lançamentos p/ linha"),
          gradeAgrupamento, fraAgrupamento);
    campo(lblTotal, txtTotal, "lblTotal", "txtTotal", QStringLiteral("Quantidade Total de Lançamentos"),
          gradeAgrupamento, fraAgrupamento);

    auto* botoes = botoesGravarSair(this, btnGravar, btnSairProduto);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grade);
    layout->addWidget(fraAgrupamento);
    layout->addLayout(botoes);

    // findChildren searches recursively, so the fields inside the group also select their text on
    // focus and submit with Enter.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        selecionarTextoAoFocar(edit);
        enterAcionaBotao(edit, btnGravar);
    }
    connect(chkLadoLado, &QCheckBox::clicked, this, &frmDNF::chkLadoLado_Click);
    connect(optCampo, &QButtonGroup::idClicked, this, &frmDNF::optCampo_Click);
    // currentIndexChanged also fires on programmatic changes, which is why carregar blocks this
    // combo while it fills it.
    connect(cmbFonte, &QComboBox::currentIndexChanged, this, &frmDNF::cmbFonte_Click);
    connect(btnGravar, &QPushButton::clicked, this, &frmDNF::btnGravar_Click);
    connect(btnSairProduto, &QPushButton::clicked, this, &QDialog::reject);
    // Loading runs after the connections; setChecked does not emit clicked or idClicked, and the
    // font combo is blocked while it is filled, so no slot fires during the load except the
    // explicit cmbFonte_Click.
    carregar();
}

void frmDNF::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centres the dialog on its first show only, so a later show keeps wherever the user moved it.
    if (!m_posicionada) {
        m_posicionada = true;
        gfCentralizarTela(this);
    }
}

// Disabling also clears the three fields, so values from a hidden grid are never kept; enabling
// leaves their text as it is.
void frmDNF::habilitarGrade(bool habilitar)
{
    for (QLineEdit* edit : {txtEspacamento, txtlQtdeLinha, txtTotal}) {
        if (!habilitar)
            edit->clear();
        edit->setEnabled(habilitar);
    }
}

void frmDNF::carregar()
{
    const qint64 unidade = unidadeOperacionalAtual();
    const DetalhesNota d = lerDetalhesNota(bancoAtual(), unidade, m_tipoNota);

    // Each item's data is its ModeloNFID; a zero id, or one not in the list (findData returns -1),
    // leaves nothing selected.
    Rows modelos = bancoAtual().query(SqlStatement("SELECT ModeloNFID, Descricao FROM ModeloNF ORDER BY ModeloNFID"));
    while (modelos.next())
        cmbModeloNF->addItem(gfNuloTexto(modelos.value("Descricao")), gfNuloInteiro(modelos.value("ModeloNFID")));
    cmbModeloNF->setCurrentIndex(d.modeloNFId ? cmbModeloNF->findData(d.modeloNFId) : -1);
    chkNota->setChecked(d.notaFiscalEletronica);
    txtMaximoItens->setText(d.numeroMaximoItens ? QString::number(*d.numeroMaximoItens) : QString());

    txtFormatacao->setText(d.formatacaoNumero);
    // Absent values show as an empty field.
    auto texto = [](const std::optional<int>& v) { return v ? QString::number(*v) : QString(); };
    txtSaltoItem->setText(texto(d.saltoLinhaItem));
    txtSaltoLancamento->setText(texto(d.saltoLinhaDuplicata));

    {
        // The blocker keeps filling and selecting from calling cmbFonte_Click several times; it is
        // called once after the block ends.
        const QSignalBlocker bloqueio(cmbFonte);
        gfMontarComboFontes(cmbFonte);
        if (!d.nomeFonte.isEmpty() && cmbFonte->findText(d.nomeFonte) < 0)
            cmbFonte->addItem(d.nomeFonte); // the layout's font, even when this printer lacks it
        cmbFonte->setCurrentIndex(d.nomeFonte.isEmpty() ? -1 : cmbFonte->findText(d.nomeFonte));
    }
    cmbFonte_Click();

    chkLadoLado->setChecked(d.duplicataLadoLado);
    // An exclusive group cannot reach the all-unchecked state, so exclusivity is dropped while
    // both options are cleared and then restored.
    optCampo->setExclusive(false);
    for (QAbstractButton* b : optCampo->buttons())
        b->setChecked(false);
    optCampo->setExclusive(true);
    fraAgrupamento->setEnabled(d.duplicataLadoLado);
    // For example, lado a lado with unified grouping checks option 0 and leaves the grid disabled
    // and empty; with separate grouping it checks option 1, enables the grid and fills it from the
    // saved values.
    if (d.duplicataLadoLado) {
        optCampo->button(d.agrupamentoUnificado ? 0 : 1)->setChecked(true);
        habilitarGrade(!d.agrupamentoUnificado);
        if (!d.agrupamentoUnificado) {
            txtEspacamento->setText(texto(d.espacamentoDuplicata));
            txtlQtdeLinha->setText(texto(d.quantidadeDuplicataPorLinha));
            txtTotal->setText(texto(d.maximoDuplicata));
        }
    } else {
        habilitarGrade(false);
    }
}

void frmDNF::cmbFonte_Click()
{
    // Shows the chosen font on the lblModelo sample; an empty name, or a family not installed here
    // (compared case-insensitively), falls back to "MS Sans Serif", which covers a layout font
    // that carregar added to the list.
    const QString nome = cmbFonte->currentText().trimmed();
    QFont fonte = font();
    const bool conhecida = !nome.isEmpty() && QFontDatabase::families().contains(nome, Qt::CaseInsensitive);
    fonte.setFamily(conhecida ? nome : QStringLiteral("MS Sans Serif"));
    lblModelo->setFont(fonte);
}

void frmDNF::chkLadoLado_Click()
{
    // Turning this on enables the group and picks "Unificados"; turning it off clears both
    // options. Either way the grid is disabled and cleared, so after choosing "Separados" its
    // values must be typed again.
    const bool ladoLado = chkLadoLado->isChecked();
    fraAgrupamento->setEnabled(ladoLado);
    if (ladoLado) {
        optCampo->button(0)->setChecked(true);
    } else {
        optCampo->setExclusive(false);
        for (QAbstractButton* b : optCampo->buttons())
            b->setChecked(false);
        optCampo->setExclusive(true);
    }
    habilitarGrade(false);
}

void frmDNF::optCampo_Click(int indice)
{
    // Only id 1 ("Separados") enables the grid; choosing "Unificados" disables and clears it.
    habilitarGrade(indice == 1);
}

// Checks run in order: a model chosen, a format filled in and accepted, the three integer fields,
// then the grid fields. The first failure returns, and nothing is written unless the user
// confirms.
void frmDNF::btnGravar_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    if (!gfComboEscolhido(cmbModeloNF, lblModeloNF, nivel))
        return;
    if (!gfCampoInformado(txtFormatacao, lblFormatacao, nivel))
        return;
    // A format that fails formatacaoValida is refused with its own message; one that passes has
    // its label approved before the integer checks run.
    if (!formatacaoValida(txtFormatacao->text()))
        return void(reprovarCampo(txtFormatacao, lblFormatacao,
                                  QStringLiteral("O campo Formatação Numérica deve ser uma sequência de zeros."), nivel,
                                  true));
    aprovarCampo(lblFormatacao);
    if (!campoInteiro(txtMaximoItens, lblMaximoItens, nivel) || !campoInteiro(txtSaltoItem, lblSaltoItem, nivel)
        || !campoInteiro(txtSaltoLancamento, lblSaltoLancamento, nivel))
        return;
    for (auto [edit, r] : {std::pair{txtEspacamento, lblEspacamento}, std::pair{txtlQtdeLinha, lblQtdeLinha},
                           std::pair{txtTotal, lblTotal}}) {
        // Grid fields are checked only while enabled, which is when "Separados" is chosen.
        if (edit->isEnabled() && !campoInteiro(edit, r, nivel))
            return;
    }
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;

    DetalhesNota d;
    d.formatacaoNumero = txtFormatacao->text().trimmed();
    d.saltoLinhaItem = inteiroDe(txtSaltoItem);
    d.saltoLinhaDuplicata = inteiroDe(txtSaltoLancamento);
    d.duplicataLadoLado = chkLadoLado->isChecked();
    // With lado a lado off no option is checked and checkedId() is -1, so the value is stored as
    // false.
    d.agrupamentoUnificado = optCampo->checkedId() == 0;
    d.espacamentoDuplicata = inteiroDe(txtEspacamento);
    d.quantidadeDuplicataPorLinha = inteiroDe(txtlQtdeLinha);
    d.maximoDuplicata = inteiroDe(txtTotal);
    d.nomeFonte = cmbFonte->currentText().trimmed();
    // Taken from the item data, which the check at the top requires to be chosen.
    d.modeloNFId = cmbModeloNF->currentData().toLongLong();
    d.numeroMaximoItens = inteiroDe(txtMaximoItens);
    d.notaFiscalEletronica = chkNota->isChecked();

    // The busy pointer covers only the write and is released before the result is shown.
    Ampulheta ampulheta;
    const Resultado feita = gravarDetalhesNota(m_tipoNota, d, contextoDaSessao(m_permissao));
    ampulheta.liberar();
    mostrarGravacao(feita);
    // The dialog stays open after the save; focus returns to the font combo.
    cmbFonte->setFocus();
}

} // namespace tarvelune::notas
