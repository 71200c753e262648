/*
 * Base window for the receipt and batch-file windows. From a Desenho it builds the shared widgets:
 * selection and document options, the period dates, the municipality and next-number fields, the
 * transaction list with its bar and check-all box, and Sair. It reads the unit's number format and
 * the provider's municipality once, during construction. Subclasses arrange the widgets in their
 * own layouts, using linhaTopo and the public pointers, and fill the list by implementing
 * preencherLista, always reached through montarLista's re-entry guard.
 */
#include "rps/janelas/JanelaRPS.h"

#include "common/lookups/UnitList.h"
#include "common/sql/Statements.h"
#include "common/ui/Botao.h"
#include "common/ui/FecharJanela.h"
#include "common/ui/Formulario.h"
#include "common/ui/MaskedFields.h"
#include "rps/emissao/TiposRPS.h"
#include "rps/numeros/NumeroNota.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace tarvelune::rps {

namespace {

// These helpers create a child widget and give it its object name at once.
QRadioButton* opcao(const QString& nome, const QString& legenda, QWidget* pai)
{
    auto* o = new QRadioButton(legenda, pai);
    o->setObjectName(nome);
    return o;
}

QGroupBox* moldura(const QString& nome, const QString& legenda, QWidget* pai)
{
    auto* m = new QGroupBox(legenda, pai);
    m->setObjectName(nome);
    return m;
}

CampoData* campoData(const QString& nome, QWidget* pai)
{
    auto* c = new CampoData(pai);
    c->setObjectName(nome);
    return c;
}

} // namespace

JanelaRPS::JanelaRPS(const Desenho& desenho, QWidget* parent) : QWidget(parent)
{
    setObjectName(desenho.nome);
    setWindowTitle(desenho.titulo);
    Database& banco = bancoAtual();
    const qint64 unidade = unidadeOperacionalAtual();
    // When the format cannot be read, m_formatacao stays empty and the error is not shown.
    if (const Lido<QString> lida = notas::formatacaoNumeroNota(banco, unidade))
        m_formatacao = *lida;

    fraTipoSelecao = moldura(QStringLiteral("fraTipoSelecao"), QStringLiteral("Tipo Seleção"), this);
    auto* selecao = new QVBoxLayout(fraTipoSelecao);
    for (int i = 0; i < 2; ++i) {
        // Named optTipoSelecao0 and optTipoSelecao1, captioned from the Desenho.
        m_selecao[i] = opcao(QStringLiteral("optTipoSelecao%1").arg(i), desenho.selecoes[i], fraTipoSelecao);
        selecao->addWidget(m_selecao[i]);
    }

    fraPeriodo = moldura(QStringLiteral("fraPeriodo"), QStringLiteral("Período das Transações"), this);
    lblDataInicial = novoRotulo(QStringLiteral("lblDataInicial"), QStringLiteral("Inicial"), fraPeriodo);
    txtDataInicial = campoData(QStringLiteral("txtDataInicial"), fraPeriodo);
    lblDataFinal = novoRotulo(QStringLiteral("lblDataFinal"), QStringLiteral("Final"), fraPeriodo);
    txtDataFinal = campoData(QStringLiteral("txtDataFinal"), fraPeriodo);
    auto* periodo = new QGridLayout(fraPeriodo);
    periodo->addWidget(lblDataInicial, 0, 0);
    periodo->addWidget(txtDataInicial, 0, 1);
    periodo->addWidget(lblDataFinal, 1, 0);
    periodo->addWidget(txtDataFinal, 1, 1);

    fraTipoDocumento = moldura(QStringLiteral("fraTipoDocumento"), QStringLiteral("Tipo de Documento"), this);
    auto* documentos = new QVBoxLayout(fraTipoDocumento);
    for (int i = 0; i < 3; ++i) {
        // Named nomeTipos plus the index, e.g. optNFS0 to optNFS2.
        m_tipos[i] = opcao(desenho.nomeTipos + QString::number(i), desenho.tipos[i], fraTipoDocumento);
        documentos->addWidget(m_tipos[i]);
    }
    // Created without a parent; a subclass must add it to its own layout, which then owns it.
    m_linhaTopo = new QHBoxLayout;
    m_linhaTopo->addWidget(fraTipoSelecao);
    m_linhaTopo->addWidget(fraPeriodo);
    // Stretch 1 gives the document frame the spare width.
    m_linhaTopo->addWidget(fraTipoDocumento, 1);

    lblMunicipio = novoRotulo(QStringLiteral("lblMunicipio"), QStringLiteral("Municipio do Prestador: "), this);
    // A failed query and a unit without an address both leave the default caption, without a
    // message.
    if (const Lido<std::optional<QString>> municipio = lerMunicipioPrestador(banco, unidade); municipio && municipio->has_value())
        lblMunicipio->setText(**municipio);
    lblNota = novoRotulo(QStringLiteral("lblNota"), desenho.legendaNota, this);
    panNota = novoCampo(QStringLiteral("panNota"), this, {.maximo = desenho.maximoNota, .numero = true});
    // Receives the address of m_formatacao, already read above, so the number column formats with
    // it whenever rows are built.
    lstItens = new ListaTransacoesRPS(desenho.colunas(&m_formatacao), this);
    prgProgresso = new QProgressBar(this);
    prgProgresso->setObjectName(QStringLiteral("prgProgresso"));
    // Stays hidden until a fill with entries shows it.
    prgProgresso->setVisible(false);
    chkTodas = novaCaixaTodas(lstItens, this);
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), this);

    // editingFinished comes on Enter or when focus leaves. The list is rebuilt only when the field
    // holds a valid date.
    for (CampoData* data : {txtDataInicial, txtDataFinal})
        connect(data, &QLineEdit::editingFinished, this, [this, data] {
            if (data->data())
                montarLista();
        });
    connect(btnSair, &QPushButton::clicked, this, [this] { fecharJanela(this); });
}

void JanelaRPS::montarLista()
{
    if (m_montando)
        return;
    // The rollback restores false on any return path. A call that arrives while filling is
    // dropped, not queued.
    const QScopedValueRollback<bool> montando(m_montando, true);
    preencherLista();
}

void definirOpcao(QRadioButton* opcao, bool habilitada, bool marcada)
{
    opcao->setEnabled(habilitada);
    // Out of its group for a moment, so that it can end unchecked.
    opcao->setAutoExclusive(false);
    opcao->setChecked(marcada);
    opcao->setAutoExclusive(true);
}

} // namespace tarvelune::rps
