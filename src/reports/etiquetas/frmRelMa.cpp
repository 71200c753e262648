/*
 * Builds the "Mala Direta" form and turns its state into a FiltroMala through filtro(), which
 * printing and exporting both use. conferir() checks that filter with validarFiltroMala and checks
 * the copy count before either action. Printing picks a label geometry: the A4255 one by default,
 * or the one read from the database when the model is "Personalizada". It then generates the rows
 * with progress and shows the document. Exportar opens frmExEma with the filter, and Detalhes
 * opens frmConMa modally so the custom sheet can be edited.
 */
#include "reports/etiquetas/frmRelMa.h"

#include "common/access/AccessControl.h"
#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/format/BrNumber.h"
#include "common/lookups/CodeLookups.h"
#include "common/lookups/GeneralLists.h"
#include "common/messages/MostrarResultado.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/Botao.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/Formulario.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "platform/printing/report/ReportDocument.h"
#include "registers/pattern/ListaPesquisa.h"
#include "reports/comum/CascataLocalidade.h"
#include "reports/comum/DocumentoRelatorio.h"
#include "reports/comum/ListasRelatorio.h"
#include "reports/etiquetas/DocumentoEtiquetas.h"
#include "reports/etiquetas/ParametrosExportacaoEmails.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune::relatorios {

namespace {

// Makes a titled frame holding one row of checkboxes, writing each new box through its pointer so
// the caller's fields are set. Object names are Latin-1, and captions are UTF-8 so accented text
// such as "Física" survives.
QGroupBox* molduraCaixas(const QString& nome, const QString& legenda, QWidget* pai,
                         const QList<std::pair<QCheckBox**, std::pair<const char*, const char*>>>& caixas)
{
    auto* m = new QGroupBox(legenda, pai);
    m->setObjectName(nome);
    auto* linha = new QHBoxLayout(m);
    for (const auto& [caixa, nomes] : caixas) {
        *caixa = novaCaixa(QString::fromLatin1(nomes.first), QString::fromUtf8(nomes.second), m);
        linha->addWidget(*caixa);
    }
    return m;
}

} // namespace

frmRelMa::frmRelMa(QWidget* parent)
    : JanelaRelatorio(janelas::frmRelMa, QStringLiteral("Mala Direta"), parent)
{
    lblModelo = novoRotulo(QStringLiteral("lblModelo"), QStringLiteral("Modelo de Etiqueta"), this);
    cmbModelo = new QComboBox(this);
    cmbModelo->setObjectName(QStringLiteral("cmbModelo"));
    // The item data drives the model choice: 1 means custom, and the code compares currentData()
    // with 1 both when the index changes and when printing.
    cmbModelo->addItem(QStringLiteral("Personalizada"), 1);
    cmbModelo->addItem(QStringLiteral("Pimaco A4 Inkjet + Laser Mod A4255 (31,0 x 63,5 mm)"), 2);
    btnDetalhe = novoBotao(QStringLiteral("btnDetalhe"), QStringLiteral("&Detalhes"), this);
    auto* linhaModelo = new QHBoxLayout;
    linhaModelo->addWidget(lblModelo);
    linhaModelo->addWidget(cmbModelo, 1);
    linhaModelo->addWidget(btnDetalhe);

    // These frame object names must equal the field name that validarFiltroMala reports, because
    // conferir matches the failure to a frame by objectName().
    fraTipo = molduraCaixas(QStringLiteral("fraTipo"), QStringLiteral("Tipo"), this,
                            {{&chkFisica, {"chkFisica", "Física"}}, {&chkJuridica, {"chkJuridica", "Jurídica"}}});
    fraClasse = molduraCaixas(QStringLiteral("fraClasse"), QStringLiteral("Classe"), this,
                              {{&chkCliente, {"chkCliente", "Cliente"}},
                               {&chkFornecedor, {"chkFornecedor", "Fornecedor"}},
                               {&chkTransportador, {"chkTransportador", "Transportador"}}});
    fraEndereco = molduraCaixas(QStringLiteral("fraEndereco"), QStringLiteral("Endereço"), this,
                                {{&chkResidencial, {"chkResidencial", "Residencial"}},
                                 {&chkComercial, {"chkComercial", "Comercial"}},
                                 {&chkCobranca, {"chkCobranca", "Cobrança"}},
                                 {&chkEntrega, {"chkEntrega", "Entrega"}}});
    // Only the Tipo and Classe frames share this row; fraEndereco goes on its own line in the
    // body.
    auto* linhaCaixas = new QHBoxLayout;
    linhaCaixas->addWidget(fraTipo);
    linhaCaixas->addWidget(fraClasse);

    auto* grade = new QGridLayout;
    lblAtividade = novoRotulo(QStringLiteral("lblAtividade"), QStringLiteral("Atividade Comercial"), this);
    // The filler lambda reads lblAtividade, which is why the label is created on the line before.
    cmbAtividade = novaListaEscolha(QStringLiteral("cmbAtividade"), this, [this](QComboBox* c) {
        gfMontarComboPesquisa(c, lblAtividade, QStringLiteral("AtividadeComercial"),
                              QStringLiteral("AtividadeComercialID"), QStringLiteral("Descricao"));
    });
    btnLimparAtividade = novoBotaoLimpar(QStringLiteral("btnLimparAtividade"), this);
    grade->addWidget(lblAtividade, 0, 0);
    grade->addWidget(cmbAtividade, 0, 1, 1, 3);
    grade->addWidget(btnLimparAtividade, 0, 4);
    lblPessoa = novoRotulo(QStringLiteral("lblPessoa"), QStringLiteral("Pessoa"), this);
    // Text typed here is looked up by gfBuscarPessoaCPFCNPJ; the field takes at most 20
    // characters.
    txtCliente = novoCampo(QStringLiteral("txtCliente"), this, {.maximo = 20, .larguraMaxima = 140});
    btnRaioCliente = novoBotao(QStringLiteral("btnRaioCliente"), QStringLiteral("..."), this);
    btnRaioCliente->setFixedWidth(28);
    // The list is filled with the same "1,4,6" code that the CPF/CNPJ search uses, so the two
    // should change together. The second lambda moves focus to the message field.
    cmbCliente = novaListaEscolha(
        QStringLiteral("cmbCliente"), this,
        [this](QComboBox* c) { gfMontarComboPessoa(c, lblPessoa, QStringLiteral("1,4,6"), false, false); },
        [this] { txtMensagem->setFocus(); });
    btnLimparPessoa = novoBotaoLimpar(QStringLiteral("btnLimparPessoa"), this);
    grade->addWidget(lblPessoa, 1, 0);
    grade->addWidget(txtCliente, 1, 1);
    grade->addWidget(btnRaioCliente, 1, 2);
    grade->addWidget(cmbCliente, 1, 3);
    grade->addWidget(btnLimparPessoa, 1, 4);

    fraLocalidade = new QGroupBox(QStringLiteral("Localidade"), this);
    fraLocalidade->setObjectName(QStringLiteral("fraLocalidade"));
    localidade = new CascataLocalidade(fraLocalidade, new QGridLayout(fraLocalidade), 0);

    fraMensagem = new QGroupBox(QStringLiteral("Mensagem do Rodapé da Etiqueta"), this);
    fraMensagem->setObjectName(QStringLiteral("fraMensagem"));
    txtMensagem = novoCampo(QStringLiteral("txtMensagem"), fraMensagem, {.maximo = 100});
    (new QHBoxLayout(fraMensagem))->addWidget(txtMensagem);
    lblQuantidade = novoRotulo(QStringLiteral("lblQuantidade"), QStringLiteral("Quantidade de Cópias"), this);
    // The field is numeric and limited to four characters, so at most 9999 copies can be entered.
    txtQuantidade = novoCampo(QStringLiteral("txtQuantidade"), this, {.maximo = 4, .numero = true, .larguraMaxima = 70});
    auto* linhaQuantidade = new QHBoxLayout;
    linhaQuantidade->addWidget(lblQuantidade);
    linhaQuantidade->addWidget(txtQuantidade);
    linhaQuantidade->addStretch();

    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(linhaModelo);
    corpo->addLayout(linhaCaixas);
    corpo->addWidget(fraEndereco);
    corpo->addLayout(grade);
    corpo->addWidget(fraLocalidade);
    corpo->addWidget(fraMensagem);
    corpo->addLayout(linhaQuantidade);
    montarRodape(corpo, true);
    btnExportar = novoBotao(QStringLiteral("btnExportar"), QStringLiteral("&Exportar"), this);
    // This assumes the last item of the body is the QHBoxLayout of footer buttons made by
    // montarRodape. If it is not, btnExportar stays parented but is not placed in any layout. If
    // btnImprimir is missing from that row, indexOf gives -1 and the button goes first.
    if (auto* botoes = qobject_cast<QHBoxLayout*>(corpo->itemAt(corpo->count() - 1)->layout()))
        botoes->insertWidget(botoes->indexOf(btnImprimir) + 1, btnExportar);

    // Enter in the fields prints.
    for (QWidget* campo : QList<QWidget*>{cmbModelo, chkFisica, chkJuridica, chkCliente, chkFornecedor, chkTransportador,
                                          chkResidencial, chkComercial, chkCobranca, chkEntrega, txtMensagem,
                                          txtQuantidade})
        enterAcionaBotao(campo, btnImprimir);
    // In the person field, Enter runs the search instead of printing.
    enterAcionaBotao(txtCliente, btnRaioCliente);
    // Detalhes edits only the custom sheet, so it is enabled only while model 1 is selected.
    connect(cmbModelo, &QComboBox::currentIndexChanged, this,
            [this] { btnDetalhe->setEnabled(cmbModelo->currentData().toInt() == 1); });
    connect(btnDetalhe, &QPushButton::clicked, this, &frmRelMa::btnDetalhe_Click);
    // Focus moves on only when the search finds a person.
    connect(btnRaioCliente, &QPushButton::clicked, this, [this] {
        if (gfBuscarPessoaCPFCNPJ(txtCliente->text(), txtCliente, cmbCliente, QStringLiteral("1,4,6")))
            txtMensagem->setFocus();
    });
    connect(btnLimparPessoa, &QPushButton::clicked, this, [this] {
        txtCliente->clear();
        esvaziarEscolha(cmbCliente);
        txtCliente->setFocus();
    });
    connect(btnLimparAtividade, &QPushButton::clicked, this, [this] {
        esvaziarEscolha(cmbAtividade);
        cmbAtividade->setFocus();
    });
    connect(btnImprimir, &QPushButton::clicked, this, &frmRelMa::btnImprimir_Click);
    connect(btnExportar, &QPushButton::clicked, this, &frmRelMa::btnExportar_Click);
    connect(btnLimpar, &QPushButton::clicked, this, &frmRelMa::btnLimpar_Click);
    // Runs the reset once so the form opens in its default state.
    btnLimpar_Click();
}

void frmRelMa::btnLimpar_Click()
{
    cmbModelo->setCurrentIndex(0);
    // Index 0 is already "Personalizada". When the index does not change, setCurrentIndex emits no
    // currentIndexChanged, so the button is enabled here explicitly.
    btnDetalhe->setEnabled(true);
    // Every box starts checked, giving the widest selection.
    for (QCheckBox* c : {chkFisica, chkJuridica, chkCliente, chkFornecedor, chkTransportador, chkResidencial,
                         chkComercial, chkCobranca, chkEntrega})
        c->setChecked(true);
    txtCliente->clear();
    esvaziarEscolha(cmbCliente);
    esvaziarEscolha(cmbAtividade);
    txtMensagem->clear();
    localidade->habilitar(true);
    txtQuantidade->setText(QStringLiteral("1"));
}

// Collects the checkboxes, the ids of the chosen activity and person, and the four locality levels
// into one value.
FiltroMala frmRelMa::filtro() const
{
    FiltroMala f;
    f.fisica = chkFisica->isChecked();
    f.juridica = chkJuridica->isChecked();
    f.cliente = chkCliente->isChecked();
    f.fornecedor = chkFornecedor->isChecked();
    f.transportador = chkTransportador->isChecked();
    f.residencial = chkResidencial->isChecked();
    f.comercial = chkComercial->isChecked();
    f.cobranca = chkCobranca->isChecked();
    f.entrega = chkEntrega->isChecked();
    f.atividade = tagCampoId(cmbAtividade);
    f.pessoa = tagCampoId(cmbCliente);
    f.pais = localidade->pais();
    f.estado = localidade->estado();
    f.cidade = localidade->cidade();
    f.bairro = localidade->bairro();
    return f;
}

bool frmRelMa::conferir()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    // The filter is validated once. The frames are then walked in window order: the one named by a
    // failure is reproved with focus on its first box, and each earlier frame is marked as
    // checked.
    const Resultado r = validarFiltroMala(filtro());
    const QList<std::pair<QGroupBox*, QCheckBox*>> molduras{
        {fraTipo, chkFisica}, {fraClasse, chkCliente}, {fraEndereco, chkResidencial}};
    for (const auto& [moldura, primeira] : molduras) {
        if (!r.ok() && r.campo == moldura->objectName())
            return reprovarCampo(primeira, moldura, r.mensagem, nivel, false);
        marcarMolduraConferida(moldura);
    }
    // The && stops at the first failing check, so only one message is shown for the quantity.
    return gfCampoInformado(txtQuantidade, lblQuantidade, nivel) && gfCampoNumerico(txtQuantidade, lblQuantidade, nivel);
}

void frmRelMa::btnImprimir_Click()
{
    if (!conferir() || !confirmarImpressao())
        return;
    Ampulheta ampulheta;
    const FiltroMala f = filtro();
    // After conferir the text is numeric, and the scale 0 gives a whole number, for example "12"
    // gives 12. Text that cannot be parsed gives 0.
    const int copias = int(parseBrScaled(txtQuantidade->text().trimmed(), 0).value_or(0));
    const QString mensagem = txtMensagem->text().trimmed();
    const ContextoOperacao contexto = contextoDaSessao(permissaoDe(this));
    const bool personalizada = cmbModelo->currentData().toInt() == 1;
    // A4255 is the default. It is replaced only after the custom configuration is read
    // successfully.
    GeometriaEtiquetas geometria = geometriaA4255();
    if (personalizada) {
        const Lido<ConfiguracaoMala> configuracao = lerConfiguracaoMala(contexto.conexao());
        if (!configuracao) {
            // The hourglass is released before the error message so the pointer is normal while
            // the message is shown.
            ampulheta.liberar();
            mostrarResultado(configuracao.resultado());
            return;
        }
        geometria = geometriaPersonalizada(*configuracao);
    }
    // Passes the same geometry to the custom generator and, below, to the document design. An
    // empty optional ends the print with nothing shown.
    const std::optional<Geracao> g = gerarLinhas(
        QStringLiteral("Processando Relatório. Aguarde..."),
        [&](const Progresso& p) {
            return personalizada ? gerarEtiquetasPersonalizadas(contexto, f, copias, mensagem, geometria, {}, p)
                                 : gerarEtiquetasA4255(contexto, f, copias, mensagem, p);
        },
        btnDetalhe);
    ampulheta.liberar();
    if (!g)
        return;
    std::unique_ptr<ReportDocument> documento =
        novoDocumento(desenhoEtiquetas(geometria, personalizada ? QStringLiteral("rptEtiqueta") : QStringLiteral("rptP4255")),
                      g->tabela, this, 1, 0);
    mostrar(*documento);
}

void frmRelMa::btnExportar_Click()
{
    // Export runs the same checks as printing, including the copy count.
    if (!conferir())
        return;
    AberturaJanela abertura;
    // The filter travels to frmExEma inside a QVariant, and the window opens non-modally.
    abertura.parametros = QVariant::fromValue(ParametrosExportacaoEmails{filtro()});
    WindowRegistry::instance().open(janelas::frmExEma, abertura);
}

void frmRelMa::btnDetalhe_Click()
{
    AberturaJanela abertura;
    // Detalhes opens frmConMa modally and passes it no parameters.
    abertura.modal = true;
    WindowRegistry::instance().open(janelas::frmConMa, abertura);
}

} // namespace tarvelune::relatorios
