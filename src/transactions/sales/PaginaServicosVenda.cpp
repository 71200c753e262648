/*
 * Edits the service lines of a transaction: a grid of lines above a panel with service, quantity,
 * unit price, ISS rate and complement, plus the header's service totals and retentions. The
 * constructor runs montar, ligar and limpar in that order. Choosing a service, by code or from the
 * list, reads its defaults into m_base, which carries whatever the line holds beyond the visible
 * fields; linhaDigitada then lays the typed fields over m_base. definirContexto must supply a
 * transaction before any service can be chosen. The ISS panel is recomputed from the typed line
 * whenever quantity, price or rate change.
 */
#include "transactions/sales/PaginaServicosVenda.h"

#include "common/checks/FieldChecks.h"
#include "common/checks/LabelColour.h"
#include "common/grid/GradeComPainel.h"
#include "common/grid/GradeLinhas.h"
#include "common/grid/ModeloGrade.h"
#include "common/grid/PainelLinha.h"
#include "common/lookups/CodeLookups.h"
#include "common/lookups/RecordField.h"
#include "common/lookups/SpecificLists.h"
#include "common/messages/MostrarResultado.h"
#include "common/sql/Statements.h"
#include "common/ui/Botao.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/Formulario.h"
#include "registers/items/MontagemTela.h"
#include "registers/pattern/ListaPesquisa.h"
#include "transactions/sales/ControlesVenda.h"
#include "transactions/sales/ImpostosServico.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvelune::transacoes {

using cadastros::ListaPesquisa;

// montar must run first, because ligar connects and limpar clears the widgets it creates.
PaginaServicosVenda::PaginaServicosVenda(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pagServicos"));
    montar();
    ligar();
    limpar();
}

void PaginaServicosVenda::montar()
{
    // Code and description come from m_descricoes, which mostrarLinhas fills, so a service missing
    // there shows blank. The ISS value column shows the line's stored values, while panValorISS
    // recomputes from the fields.
    m_linhas = new ModeloGrade<LinhaServico>(
        {
            colunaCalculada<LinhaServico>(QStringLiteral("Código"), TipoColuna::Texto,
                                          [this](const LinhaServico& l) { return m_descricoes.value(l.servico).codigo; })
                .comLargura(80),
            colunaCalculada<LinhaServico>(QStringLiteral("Serviço"), TipoColuna::Texto,
                                          [this](const LinhaServico& l) {
                                              return m_descricoes.value(l.servico).descricao;
                                          })
                .comLargura(300),
            coluna(QStringLiteral("Valor Unitário"), &LinhaServico::valorUnitario).comCasas(2).comLargura(110),
            coluna(QStringLiteral("Qtde"), &LinhaServico::quantidade).comCasas(2).comLargura(60),
            colunaCalculada<LinhaServico>(QStringLiteral("% ISS"), TipoColuna::Quantidade,
                                          [](const LinhaServico& l) { return l.tributacao.iss; })
                .comCasas(2)
                .comLargura(60),
            colunaCalculada<LinhaServico>(QStringLiteral("Valor ISS"), TipoColuna::Dinheiro,
                                          [](const LinhaServico& l) { return l.valores.iss(); })
                .comLargura(85),
            colunaCalculada<LinhaServico>(QStringLiteral("Sub-Total"), TipoColuna::Dinheiro,
                                          [](const LinhaServico& l) { return l.subtotal(); }),
        },
        this);
    auto* partes = new GradeComPainel(this, GradeComPainel::Disposicao::GradeAcima);
    grdServico = partes->novaGrade(QStringLiteral("grdServico"), m_linhas);
    panServico = partes->novoPainel(QStringLiteral("Servico"), true);
    QWidget* p = panServico;
    QGridLayout* g = panServico->campos();
    g->setVerticalSpacing(3);

    lblServico = novoRotulo(QStringLiteral("lblServico"), QStringLiteral("Código"), p);
    txtServico = novoCampo(QStringLiteral("txtServico"), p, {.maximo = 50, .larguraMaxima = 120});
    btnBuscarServico = novoBotao(QStringLiteral("btnBuscarServico"), QStringLiteral("..."), p);
    btnBuscarServico->setToolTip(QStringLiteral("Consultar o serviço pelo código"));
    btnBuscarServico->setMaximumWidth(28);
    auto* lblNomeServico = novoRotulo(QStringLiteral("lblNomeServico"), QStringLiteral("Serviço"), p);
    cmbServico = cadastros::novaLista(QStringLiteral("cmbServico"), p, true);
    // Code, search button, name label and list share row 0 across columns 1 to 7, with the list
    // taking the spare width through its stretch of 1.
    auto* servico = new QHBoxLayout;
    servico->setSpacing(3);
    servico->addWidget(txtServico);
    servico->addWidget(btnBuscarServico);
    servico->addWidget(lblNomeServico);
    servico->addWidget(cmbServico, 1);
    g->addWidget(lblServico, 0, 0);
    g->addLayout(servico, 0, 1, 1, 7);
    lblServico->setBuddy(txtServico);
    lblNomeServico->setBuddy(cmbServico);

    lblQuantidadeServico = novoRotulo(QStringLiteral("lblQuantidadeServico"), QStringLiteral("Quantidade"), p);
    txtQuantidadeServico = novoNumero(QStringLiteral("txtQuantidadeServico"), p, 90, false);
    lblValorServico = novoRotulo(QStringLiteral("lblValorServico"), QStringLiteral("Valor Unitário"), p);
    txtValorServico = novoNumero(QStringLiteral("txtValorServico"), p, 110, false);
    lblPercentualISS = novoRotulo(QStringLiteral("lblPercentualISS"), QStringLiteral("Percentual do ISS"), p);
    txtPercentualISS = novoNumero(QStringLiteral("txtPercentualISS"), p, 80, false);
    auto* lblValorISS = novoRotulo(QStringLiteral("lblValorISS"), QStringLiteral("Valor do ISS"), p);
    panValorISS = novoPainel(QStringLiteral("panValorISS"), p);
    linhaCampo(g, 1, 0, lblQuantidadeServico, txtQuantidadeServico);
    linhaCampo(g, 1, 2, lblValorServico, txtValorServico);
    linhaCampo(g, 1, 4, lblPercentualISS, txtPercentualISS);
    g->addWidget(lblValorISS, 1, 6);
    g->addWidget(panValorISS, 1, 7);

    lblComplemento = novoRotulo(QStringLiteral("lblComplemento"), QStringLiteral("Complemento/Histórico do Serviço"), p);
    txtComplemento = novoCampo(QStringLiteral("txtComplemento"), p, {.maximo = 50});
    g->addWidget(lblComplemento, 2, 0, 1, 2);
    g->addWidget(txtComplemento, 2, 2, 1, 6);
    lblComplemento->setBuddy(txtComplemento);

    panTotalServicosServico = novoTotal(QStringLiteral("TotalServicosServico"), QStringLiteral("Total dos Serviços"), g,
                                        3, 0, p);
    panTotalISSRetidoServico = novoTotal(QStringLiteral("TotalISSRetidoServico"), QStringLiteral("Total ISS Retido"), g,
                                         3, 2, p);
    panTotalISSPagarServico = novoTotal(QStringLiteral("TotalISSPagarServico"), QStringLiteral("Total ISS à Pagar"), g,
                                        3, 4, p);
    panTotalPisServico =
        novoTotal(QStringLiteral("TotalPisServico"), QStringLiteral("Pis, Cofins e CSSL"), g, 4, 0, p);
    panTotalIRRFServico = novoTotal(QStringLiteral("TotalIRRFServico"), QStringLiteral("Retenção IRRF"), g, 4, 2, p);
    panTotalINSSServico =
        novoTotal(QStringLiteral("TotalINSSServico"), QStringLiteral("Total Retenção INSS"), g, 4, 4, p);
    // Spare width goes equally to the odd columns.
    for (int c : {1, 3, 5, 7})
        g->setColumnStretch(c, 1);

    QWidget* ordem[] = {grdServico,           txtServico,           btnBuscarServico,      cmbServico,
                        txtQuantidadeServico, txtValorServico,      txtPercentualISS,      txtComplemento,
                        panServico->btnGravar, panServico->btnExcluir, panServico->btnLimpar, panServico->btnSair};
    // Chains each widget to the next: the grid first, then the fields, then the four buttons.
    for (size_t i = 1; i < std::size(ordem); ++i)
        QWidget::setTabOrder(ordem[i - 1], ordem[i]);
}

void PaginaServicosVenda::ligar()
{
    connect(panServico, &PainelLinha::gravar, this, &PaginaServicosVenda::gravar);
    connect(panServico, &PainelLinha::excluir, this, &PaginaServicosVenda::excluir);
    connect(panServico, &PainelLinha::limpar, this, [this] {
        limpar();
        txtServico->setFocus();
    });
    connect(panServico, &PainelLinha::sair, this, &PaginaServicosVenda::sair);
    connect(grdServico, &GradeLinhas::linhaEscolhida, this, &PaginaServicosVenda::carregarLinha);

    // A blank code does nothing, so clicking the button or pressing Enter on an empty field leaves
    // the line as it is. escolherPorCodigo trims the text itself.
    const auto porCodigo = [this] {
        if (!txtServico->text().trimmed().isEmpty())
            escolherPorCodigo(txtServico->text());
    };
    connect(btnBuscarServico, &QPushButton::clicked, this, porCodigo);
    aoPressionarEnter(txtServico, [porCodigo] {
        porCodigo();
        return true;
    });
    // The entries are rebuilt each time the list opens, so they follow the current register.
    connect(cmbServico, &ListaPesquisa::abrindo, this,
            [this] { cmbServico->substituirEntradas([](QComboBox* c) { gfMontarComboServico(c); }); });
    connect(cmbServico, &ListaPesquisa::escolhida, this,
            [this](int i) { escolherServico(cmbServico->itemData(i).toLongLong()); });
    // Quantity, price and rate show the ISS as they change; Enter in them saves.
    for (QLineEdit* e : {txtQuantidadeServico, txtValorServico, txtPercentualISS}) {
        // textChanged also fires on setText, so each field that escolherServico or carregarLinha
        // fills recomputes the ISS too, each time from whatever the other fields hold at that
        // moment.
        connect(e, &QLineEdit::textChanged, this, &PaginaServicosVenda::mostrarISS);
        enterAcionaBotao(e, panServico->btnGravar);
    }
    enterMoveParaProximo(txtComplemento);
}

bool PaginaServicosVenda::escolherPorCodigo(const QString& codigo)
{
    // When the code finds no service, this returns false and the line stays as it was; otherwise
    // the key is taken from the list.
    if (!gfBuscarServicoCodigo(codigo.trimmed(), txtServico, lblServico, cmbServico))
        return false;
    escolherServico(tagCampoId(cmbServico));
    return true;
}

void PaginaServicosVenda::escolherServico(qint64 servico)
{
    // Without a transaction, or with key 0, nothing is read or changed.
    if (!m_transacao || servico == 0)
        return;
    const Lido<LinhaServico> padroes = padroesDoServico(bancoAtual(), *m_transacao, servico);
    // On a failed read the result is shown, and the fields keep their values.
    if (!padroes) {
        mostrarResultado(padroes.resultado());
        return;
    }
    const Lido<QHash<qint64, Descrito>> descrito = descricoesDosServicos(bancoAtual(), {servico});
    // A failed description read leaves the code and the list text empty, though the service is
    // still chosen.
    const Descrito d = descrito ? descrito->value(servico) : Descrito{};
    txtServico->setText(d.codigo);
    mostrarRegistro(cmbServico, servico, d.descricao);
    marcarRotuloValido(lblServico);
    // m_base is replaced by the service's defaults, but the stored key and the typed complement
    // are kept, so a loaded line whose service changes still carries the same key. The quantity is
    // kept too and set to 1 only when empty, so a line with 3 stays at 3.
    const qint64 id = m_base.id;
    const QString complemento = txtComplemento->text();
    m_base = *padroes;
    m_base.id = id;
    txtValorServico->setText(m_base.valorUnitario.comCasas(2).formatar());
    txtPercentualISS->setText(m_base.tributacao.iss.comCasas(2).formatar());
    if (txtQuantidadeServico->text().trimmed().isEmpty())
        txtQuantidadeServico->setText(QStringLiteral("1"));
    txtComplemento->setText(complemento);
    mostrarISS();
    txtQuantidadeServico->setFocus();
}

void PaginaServicosVenda::mostrarISS()
{
    // Works on the typed line, so unreadable or empty fields count as zero.
    const LinhaServico l = linhaDigitada();
    panValorISS->setText(impostosDoServico(brutoTributavel(l), l.tributacao).iss().formatar());
}

void PaginaServicosVenda::mostrarLinhas(const Transacao& t)
{
    // Descriptions for all the lines' services are read in one call before the rows are set, so
    // the computed columns find them. A failed read leaves every code and description blank.
    QList<qint64> servicos;
    for (const LinhaServico& l : t.servicos)
        servicos << l.servico;
    const Lido<QHash<qint64, Descrito>> descricoes = descricoesDosServicos(bancoAtual(), servicos);
    m_descricoes = descricoes ? *descricoes : QHash<qint64, Descrito>{};
    m_linhas->definirLinhas(t.servicos);
    // The totals are taken from the header as stored, not summed from the lines here.
    const TotaisCabecalho& totais = t.cabecalho.totais;
    panTotalServicosServico->setText(totais.servicos.formatar());
    panTotalISSRetidoServico->setText(totais.issRetido.formatar());
    panTotalISSPagarServico->setText(totais.issDevido.formatar());
    panTotalPisServico->setText(totais.pisRetido.formatar());
    panTotalIRRFServico->setText(totais.irrfRetido.formatar());
    panTotalINSSServico->setText(totais.inssRetido.formatar());
}

void PaginaServicosVenda::limpar()
{
    // Resetting m_base drops the key, rates and retentions of the line loaded last, and -1 marks
    // the next save as a new line.
    m_base = LinhaServico{};
    m_linhaAtual = -1;
    for (QLabel* rotulo : findChildren<QLabel*>())
        if (corRotulo(rotulo).rgb() == kCorRotuloInvalido)
            marcarRotuloValido(rotulo);
    txtServico->clear();
    limparRegistro(cmbServico);
    cmbServico->setEditText(QString());
    for (QLineEdit* e : {txtQuantidadeServico, txtValorServico, txtPercentualISS, txtComplemento})
        e->clear();
    // Set directly instead of through mostrarISS, since the fields are empty.
    panValorISS->setText(QStringLiteral("0,00"));
    panServico->definirEditando(false);
    grdServico->clearSelection();
}

void PaginaServicosVenda::carregarLinha(int indice)
{
    if (indice < 0 || indice >= m_linhas->rowCount())
        return;
    // limpar comes first because it resets m_linhaAtual and m_base, so both are set after it.
    limpar();
    const LinhaServico l = m_linhas->linha(indice);
    m_linhaAtual = indice;
    m_base = l;
    // The service's rates and retentions as registered now.
    if (m_transacao) {
        const Lido<LinhaServico> doServico = padroesDoServico(bancoAtual(), *m_transacao, l.servico);
        if (doServico) {
            // Only the ISS rate stays as stored, and the rest of tributacao is replaced. For
            // example, a line stored at 5,00 keeps 5,00 even when the service now registers 2,00.
            // Without a transaction, or when the read fails, the stored tributacao stays whole.
            const Quantidade iss = m_base.tributacao.iss;
            m_base.tributacao = doServico->tributacao;
            m_base.tributacao.iss = iss;
        }
    }
    const Descrito d = m_descricoes.value(l.servico);
    txtServico->setText(d.codigo);
    mostrarRegistro(cmbServico, l.servico, d.descricao);
    txtQuantidadeServico->setText(l.quantidade.comCasas(2).formatar());
    txtValorServico->setText(l.valorUnitario.comCasas(2).formatar());
    txtPercentualISS->setText(l.tributacao.iss.comCasas(2).formatar());
    txtComplemento->setText(l.complemento);
    mostrarISS();
    // The editing state is always on for a loaded line.
    panServico->definirEditando(true);
    grdServico->selecionarLinha(indice);
    txtQuantidadeServico->setFocus();
}

bool PaginaServicosVenda::verificar(NivelExperiencia nivel)
{
    // The service is checked first, then price, quantity and rate, each for being informed and
    // numeric; the first failure stops the rest.
    if (!gfCampoEscolhido(cmbServico, lblServico, nivel))
        return false;
    for (const auto& [campo, rotulo] : {std::pair{txtValorServico, lblValorServico},
                                        std::pair{txtQuantidadeServico, lblQuantidadeServico},
                                        std::pair{txtPercentualISS, lblPercentualISS}})
        if (!gfCampoInformado(campo, rotulo, nivel) || !gfCampoNumerico(campo, rotulo, nivel))
            return false;
    return true;
}

LinhaServico PaginaServicosVenda::linhaDigitada() const
{
    // Starting from m_base keeps the key, the other taxes and the line's remaining fields, while
    // guardada is always cleared. Each number is read with two places and set to two, and a number
    // that can't be read becomes zero.
    LinhaServico l = m_base;
    l.guardada = false;
    l.servico = tagCampoId(cmbServico);
    l.quantidade = numeroDigitado(txtQuantidadeServico, 2).value_or(Quantidade()).comCasas(2);
    l.valorUnitario = numeroDigitado(txtValorServico, 2).value_or(Quantidade()).comCasas(2);
    l.tributacao.iss = numeroDigitado(txtPercentualISS, 2).value_or(Quantidade()).comCasas(2);
    l.complemento = txtComplemento->text().trimmed();
    return l;
}

} // namespace tarvelune::transacoes
