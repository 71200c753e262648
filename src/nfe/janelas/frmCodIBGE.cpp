/*
 * Lists the database's cities, by default only those without an IBGE municipality code, narrowed
 * by a name filter, and sets or removes one city's 7-digit code, either typed or picked from the
 * national list for its state. montarGrade rereads the grid from the database on every filter
 * change. grdCidade_Click copies the clicked row into m_cidade and the fields, and Gravar and
 * Excluir both write through gravarCodigo, which rereads the grid and clears the choice. The
 * national list is read on first need and kept in m_lista; Buscar na Lista fills every codeless
 * city from it in one write.
 */
#include "nfe/janelas/frmCodIBGE.h"

#include "common/access/AccessControl.h"
#include "common/checks/LabelColour.h"
#include "common/grid/GradeComPainel.h"
#include "common/grid/ModeloGrade.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/Formulario.h"
#include "common/ui/NomesJanelas.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune::nfe {

namespace {

// Code 0 means the city has none and shows as empty text; the grid column, the code field and
// temAlteracoes all use this form, so an empty field and code 0 compare as equal.
QString textoCodigo(const CidadeIBGE& c)
{
    return c.codigo == 0 ? QString() : QString::number(c.codigo);
}

} // namespace

frmCodIBGE::frmCodIBGE(QWidget* parent)
    : JanelaRegistro(QString::fromLatin1(janelas::frmCodIBGE), QStringLiteral("Códigos IBGE dos Municípios"),
                     Opcao::PerguntarAoFechar | Opcao::Centralizar | Opcao::EscapeSai, parent)
{
    auto* filtros = new QWidget(this);
    chkSemCodigo = novaCaixa(QStringLiteral("chkSemCodigo"), QStringLiteral("Somente as cidades sem código"), filtros);
    // Checked at the start, so the window opens on the cities that still need a code.
    chkSemCodigo->setChecked(true);
    lblFiltro = novoRotulo(QStringLiteral("lblFiltro"), QStringLiteral("Cidade"), filtros);
    txtFiltro = novoCampo(QStringLiteral("txtFiltro"), filtros, {.maximo = 50});
    btnBuscarLista = new QPushButton(QStringLiteral("Buscar na Lista do IBGE"), filtros);
    btnBuscarLista->setObjectName(QStringLiteral("btnBuscarLista"));
    btnBuscarLista->setToolTip(
        QStringLiteral("Dá a cada cidade sem código o código do município de mesmo nome e UF da lista nacional"));
    auto* linhaFiltros = new QHBoxLayout(filtros);
    linhaFiltros->setContentsMargins(0, 0, 0, 0);
    linhaFiltros->addWidget(chkSemCodigo);
    linhaFiltros->addSpacing(12);
    linhaFiltros->addWidget(lblFiltro);
    lblFiltro->setBuddy(txtFiltro);
    linhaFiltros->addWidget(txtFiltro, 1);
    linhaFiltros->addWidget(btnBuscarLista);

    auto* parte = new QWidget(this);
    // The code column is computed through textoCodigo, so cities without a code show a blank cell.
    cidades = new ModeloGrade<CidadeIBGE>({coluna("Cidade", &CidadeIBGE::nome).comLargura(300),
                                           coluna("UF", &CidadeIBGE::uf).comLargura(40),
                                           colunaCalculada<CidadeIBGE>("Código IBGE", TipoColuna::Texto, textoCodigo)},
                                          this);
    auto* linhas = new GradeComPainel(parte, GradeComPainel::Disposicao::GradeAcima);
    grdCidade = linhas->novaGrade(QStringLiteral("grdCidade"), cidades);
    lblCidade = novoRotulo(QStringLiteral("lblCidade"), QStringLiteral("Cidade"), parte);
    panCidade = novoRotulo(QStringLiteral("panCidade"), QString(), parte);
    panCidade->setFrameShape(QFrame::Panel);
    panCidade->setFrameShadow(QFrame::Sunken);
    lblCodigoIBGE = novoRotulo(QStringLiteral("lblCodigoIBGE"), QStringLiteral("Código IBGE"), parte);
    txtCodigoIBGE = novoCampo(QStringLiteral("txtCodigoIBGE"), parte, {.maximo = 7, .larguraMaxima = 90});
    txtCodigoIBGE->setPlaceholderText(QStringLiteral("0000000"));
    lblMunicipio = novoRotulo(QStringLiteral("lblMunicipio"), QStringLiteral("Município da Lista do IBGE"), parte);
    cmbMunicipio = new QComboBox(parte);
    cmbMunicipio->setObjectName(QStringLiteral("cmbMunicipio"));
    // Editable so a municipality can be found by typing; NoInsert stops typed text from becoming a
    // new item.
    cmbMunicipio->setEditable(true);
    cmbMunicipio->setInsertPolicy(QComboBox::NoInsert);
    cmbMunicipio->setMinimumWidth(320);
    // The chosen city's fields below the grid; the window's own buttons save them.
    auto* campos = new QGridLayout;
    linhaCampo(campos, 0, 0, lblCidade, panCidade, 2);
    linhaCampo(campos, 1, 0, lblCodigoIBGE, txtCodigoIBGE);
    linhaCampo(campos, 2, 0, lblMunicipio, cmbMunicipio);
    campos->setColumnStretch(2, 1);
    linhas->corpo()->addLayout(campos);
    linhas->ligar(this, &frmCodIBGE::grdCidade_Click, nullptr, nullptr, nullptr);

    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(filtros);
    corpo->addWidget(parte, 1);
    corpo->addLayout(montarBotoes(this));
    enterAcionaBotao(txtCodigoIBGE, btnGravar);
    btnExcluir->setToolTip(QStringLiteral("Tira o código da cidade"));

    // Both filters reread the database, and the text filter does so on every keystroke.
    connect(chkSemCodigo, &QCheckBox::toggled, this, &frmCodIBGE::montarGrade);
    connect(txtFiltro, &QLineEdit::textChanged, this, &frmCodIBGE::montarGrade);
    connect(btnBuscarLista, &QPushButton::clicked, this, &frmCodIBGE::btnBuscarLista_Click);
    connect(cmbMunicipio, &QComboBox::activated, this, &frmCodIBGE::cmbMunicipio_Click);
    resize(640, 520);
    // The window is not in the permission table: it takes the cities' flag,
    // so that a group that may only consult them sees Gravar and Excluir grey.
    definirPermissao(this, permissao());
    // Fills the grid, then clears the choice, so nothing is being edited and Excluir starts
    // disabled.
    montarGrade();
    btnLimpar_Click();
}

bool frmCodIBGE::temAlteracoes() const
{
    // Only the code of the chosen city is typed here.
    return m_cidade && txtCodigoIBGE->text().trimmed() != textoCodigo(*m_cidade);
}

int frmCodIBGE::permissao() const
{
    // The cities' own permission.
    const ConsultaPermissao consulta = consultarPermissao(QString::fromLatin1(janelas::frmcidad), sessao().grupoUsuarioId);
    // A failed lookup, or any permission short of Gravacao, gives 0; the permission is asked again
    // for each write through contextoDaSessao.
    return consulta.ok && consulta.permissao == PermissaoTela::Gravacao ? 1 : 0;
}

const ListaMunicipios* frmCodIBGE::lista()
{
    // Read once and cached; after a failed read the error is shown, nullptr is returned, and the
    // next call tries again.
    if (!m_lista) {
        const Lido<ListaMunicipios> lida = lerListaMunicipios();
        if (!lida) {
            mostrarResultado(Resultado::falhou(lida.erro()));
            return nullptr;
        }
        m_lista = *lida;
    }
    return &*m_lista;
}

void frmCodIBGE::montarGrade()
{
    const Lido<QList<CidadeIBGE>> lidas = lerCidadesIBGE(bancoAtual(), chkSemCodigo->isChecked(), txtFiltro->text());
    // On failure, the grid keeps its previous rows.
    if (!lidas) {
        mostrarResultado(lidas.resultado());
        return;
    }
    cidades->definirLinhas(*lidas);
    gfExibirMensagemStatus(QStringLiteral("Cidades listadas: %1.").arg(lidas->size()));
}

void frmCodIBGE::grdCidade_Click(int linha)
{
    // Clicks outside the rows are ignored.
    if (linha < 0 || linha >= cidades->rowCount())
        return;
    m_cidade = cidades->linha(linha);
    panCidade->setText(QStringLiteral("%1 (%2)").arg(m_cidade->nome, m_cidade->uf));
    txtCodigoIBGE->setText(textoCodigo(*m_cidade));
    marcarRotuloValido(lblCodigoIBGE);
    // The municipalities of its state, the one of the nearest name first chosen.
    cmbMunicipio->clear();
    // If the national list cannot be read, the combo stays empty and the code can still be typed.
    if (const ListaMunicipios* l = lista()) {
        const QString procurado = nomeMunicipioNormalizado(m_cidade->nome);
        int melhor = -1;
        qsizetype comum = 0;
        // Preselects the municipality whose name shares the longest run of leading characters with
        // the normalized city name; ties go to the first, since the test is strict. A municipality
        // whose code equals the city's current code wins outright, because comum then exceeds any
        // possible prefix. For "SANTA RITA", "SANTA MARIA" shares 6 characters and "SANTA RITA"
        // shares 10, so the latter is chosen. If none shares even the first character, melhor
        // stays -1 and nothing is selected.
        for (const MunicipioIBGE& m : municipiosDaUF(*l, m_cidade->uf)) {
            cmbMunicipio->addItem(QStringLiteral("%1 - %2").arg(m.nome).arg(m.codigo), m.codigo);
            qsizetype n = 0;
            while (n < m.nome.size() && n < procurado.size() && m.nome.at(n) == procurado.at(n))
                ++n;
            if (n > comum || m.codigo == m_cidade->codigo) {
                comum = m.codigo == m_cidade->codigo ? procurado.size() + 1 : n;
                melhor = cmbMunicipio->count() - 1;
            }
        }
        cmbMunicipio->setCurrentIndex(melhor);
    }
    // Excluir is enabled only for a city that has a code, and neither button is enabled for a
    // read-only group.
    btnExcluir->setEnabled(!somenteLeitura() && m_cidade->codigo != 0);
    btnGravar->setEnabled(!somenteLeitura());
    txtCodigoIBGE->setFocus();
}

void frmCodIBGE::cmbMunicipio_Click(int indice)
{
    if (indice < 0)
        return;
    // Picking a municipality only fills the code field; nothing is written until Gravar.
    txtCodigoIBGE->setText(QString::number(cmbMunicipio->itemData(indice).toLongLong()));
    marcarRotuloValido(lblCodigoIBGE);
    txtCodigoIBGE->setFocus();
}

void frmCodIBGE::gravarCodigo(qint64 codigo)
{
    // Writes a single city with the new code; a code of 0 removes it.
    CidadeIBGE c = *m_cidade;
    c.codigo = codigo;
    Resultado r;
    {
        Ampulheta ampulheta;
        r = gravarCodigosIBGE(contextoDaSessao(permissao()), {c});
    }
    if (!mostrarGravacao(r, txtCodigoIBGE, lblCodigoIBGE))
        return;
    // The name is saved before btnLimpar_Click resets m_cidade, for use in the status message.
    const QString nome = m_cidade->nome;
    montarGrade();
    btnLimpar_Click();
    gfExibirMensagemStatus(codigo == 0 ? QStringLiteral("Código de %1 retirado.").arg(nome)
                                       : QStringLiteral("Código de %1 gravado.").arg(nome));
}

void frmCodIBGE::btnGravar_Click()
{
    if (!m_cidade) {
        mostrarResultado(Resultado::recusado(QString(), QStringLiteral("Escolha na lista a cidade.")));
        return;
    }
    // The returned id holds the code checked against the city's UF; an id of 0 passes that check
    // but is refused here, because removal goes through Excluir.
    const Resultado conferido = verificarCodigoMunicipio(txtCodigoIBGE->text(), m_cidade->uf);
    if (!mostrarResultado(conferido, txtCodigoIBGE, lblCodigoIBGE))
        return;
    if (conferido.id == 0) {
        mostrarResultado(Resultado::recusado(QStringLiteral("CodigoIBGE"),
                                             QStringLiteral("Informe o código IBGE do município (7 dígitos).")),
                         txtCodigoIBGE, lblCodigoIBGE);
        return;
    }
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    gravarCodigo(conferido.id);
}

void frmCodIBGE::btnExcluir_Click()
{
    // Only a city that has a code can lose it.
    if (!m_cidade || m_cidade->codigo == 0 || !confirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    gravarCodigo(0);
}

void frmCodIBGE::btnLimpar_Click()
{
    // Drops the choice and empties its fields, so Gravar then asks for a city.
    m_cidade.reset();
    panCidade->clear();
    txtCodigoIBGE->clear();
    cmbMunicipio->clear();
    marcarRotuloValido(lblCodigoIBGE);
    btnExcluir->setEnabled(false);
    grdCidade->setFocus();
}

void frmCodIBGE::btnBuscarLista_Click()
{
    const ListaMunicipios* l = lista();
    if (!l)
        return;
    QStringList semCodigo;
    Resultado r;
    {
        Ampulheta ampulheta;
        // semCodigo receives the cities the list has no match for, and r.id the number of cities
        // that received a code.
        r = preencherCodigosIBGE(contextoDaSessao(permissao()), *l, &semCodigo);
    }
    if (!mostrarGravacao(r))
        return;
    // The grid is reread so that cities that were filled leave the codeless filter.
    montarGrade();
    const QString texto = semCodigo.isEmpty()
                              ? QStringLiteral("Cidades que receberam o código: %1. Todas as cidades têm código.").arg(r.id)
                              : QStringLiteral("Cidades que receberam o código: %1. Sem código na lista do IBGE: %2.")
                                    .arg(r.id)
                                    .arg(semCodigo.size());
    gfExibirMensagemStatus(texto);
}

} // namespace tarvelune::nfe
