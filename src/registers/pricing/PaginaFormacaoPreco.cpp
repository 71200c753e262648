/*
 * Builds and drives the pricing worksheet page. The constructor lays out groups A to F and
 * registers each numeric input through campo, which lists it in m_campos and has eventFilter watch
 * it, while m_rotulos maps each input to the label that reports it. Each typed edit or focus loss
 * reads the fields into an EntradaFormacaoPreco, runs calcularFormacaoPreco and shows every step
 * through mostrarResultado. carregar fills the page from the stored worksheet; the save button
 * validates, recomputes, writes through gravarPlanilhaPreco and may pass the computed price on
 * through novoPrecoDeVenda. m_produto links the page to the loaded item and must be set by
 * carregar before saving does anything.
 */
#include "registers/pricing/PaginaFormacaoPreco.h"

#include "common/access/AccessControl.h"
#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/checks/LabelColour.h"
#include "common/format/BrNumber.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "registers/items/MontagemTela.h"
#include "registers/pricing/PlanilhaPreco.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune::cadastros {

namespace {

Dinheiro dinheiroDe(const QLineEdit* campo)
{
    // Empty or unreadable text counts as zero, so a cleared field adds nothing to any sum.
    return Dinheiro::ler(campo->text()).value_or(Dinheiro());
}

// A rate as typed: every decimal typed counts (up to five), whatever the
// field shows.
Quantidade taxaDe(const QLineEdit* campo, int casas = Quantidade::maxCasas)
{
    // Unreadable text gives a zero with the asked number of decimals.
    return Quantidade::ler(campo->text(), casas).value_or(Quantidade::de(0, casas));
}

// The "##0.00" and "##0.0000" pictures: no thousands separator.
QString semMilhar(const Quantidade& q, int casas)
{
    const Quantidade r = q.comCasas(casas);
    // Removing every '.' strips the thousands separators while the decimal comma stays, so
    // 1.234,50 becomes 1234,50.
    return formatBrScaled(r.unidades(), casas).remove(QLatin1Char('.'));
}

// The ICMS rate shown with four decimals, or five when the fifth was typed
// (it is stored with five).
QString textoAliquotaICMS(const Quantidade& q)
{
    // A rate equal to itself rounded to four decimals, as 17,1200, shows four; one with a fifth
    // decimal, as 17,12345, shows five.
    return semMilhar(q, (q.comCasas(4) <=> q) == 0 ? 4 : 5);
}

} // namespace

PaginaFormacaoPreco::PaginaFormacaoPreco(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("paginaFormacaoPreco"));
    auto* fraA = new QGroupBox(QStringLiteral("A - Calculo do Custo do  Produto por Unidade"), this);
    auto* a = new QGridLayout(fraA);
    txtAValorCompra = campo("txtAValorCompra", fraA);
    txtAIPI = campo("txtAIPI", fraA);
    txtAValorIPI = campo("txtAValorIPI", fraA);
    txtAICMS = campo("txtAICMS", fraA);
    txtAValorICMS = campo("txtAValorICMS", fraA);
    txtAFrete = campo("txtAFrete", fraA);
    txtAICMSFrete = campo("txtAICMSFrete", fraA);
    txtAValorICMSFrete = campo("txtAValorICMSFrete", fraA);
    txtAOutrosCustos = campo("txtAOutrosCustos", fraA);
    lblATotalCompra = calculado("lblATotalCompra", fraA);
    lblACustoTotal = calculado("lblACustoTotal", fraA);
    auto* lCompra = rotulo("lblAValorCompra", QStringLiteral("Valor da Compra"), fraA);
    auto* lIPI = rotulo("lblAIPI", QStringLiteral("IPI  (+)"), fraA);
    auto* lICMS = rotulo("lblAICMS", QStringLiteral("Crédito do ICMS (-)"), fraA);
    auto* lFrete = rotulo("lblAFrete", QStringLiteral("Frete s/ Compras"), fraA);
    auto* lICMSFrete = rotulo("lblAICMSFrete", QStringLiteral("Crédito do ICMS s/ Frete (-)"), fraA);
    auto* lOutros = rotulo("lblAOutrosCustos", QStringLiteral("Outros Custos (+)"), fraA);
    // Column 3 holds the money values and computed totals, column 1 the rates, with their % sign
    // in column 2.
    a->addWidget(lCompra, 0, 0);
    a->addWidget(txtAValorCompra, 0, 3);
    a->addWidget(lIPI, 1, 0);
    a->addWidget(txtAIPI, 1, 1);
    a->addWidget(new QLabel(QStringLiteral("%"), fraA), 1, 2);
    a->addWidget(txtAValorIPI, 1, 3);
    a->addWidget(rotulo("lblTituloATotalCompra", QStringLiteral("Valor Total da Compra"), fraA), 2, 0);
    a->addWidget(lblATotalCompra, 2, 3);
    a->addWidget(lICMS, 3, 0);
    a->addWidget(txtAICMS, 3, 1);
    a->addWidget(new QLabel(QStringLiteral("%"), fraA), 3, 2);
    a->addWidget(txtAValorICMS, 3, 3);
    a->addWidget(lFrete, 4, 0);
    a->addWidget(txtAFrete, 4, 3);
    a->addWidget(lICMSFrete, 5, 0);
    a->addWidget(txtAICMSFrete, 5, 1);
    a->addWidget(new QLabel(QStringLiteral("%"), fraA), 5, 2);
    a->addWidget(txtAValorICMSFrete, 5, 3);
    a->addWidget(lOutros, 6, 0);
    a->addWidget(txtAOutrosCustos, 6, 3);
    a->addWidget(rotulo("lblTituloACustoTotal", QStringLiteral("Custo total do Produto"), fraA), 7, 0);
    a->addWidget(lblACustoTotal, 7, 3);
    // A rate is reported under its value's label.
    m_rotulos = {{txtAValorCompra, lCompra}, {txtAIPI, lIPI},       {txtAValorIPI, lIPI},
                 {txtAICMS, lICMS},          {txtAValorICMS, lICMS}, {txtAFrete, lFrete},
                 {txtAICMSFrete, lICMSFrete}, {txtAValorICMSFrete, lICMSFrete}, {txtAOutrosCustos, lOutros}};

    auto* fraB = new QGroupBox(QStringLiteral("B - Apuração dos Custos Fixos Mensais (Atualizados)"), this);
    auto* b = new QGridLayout(fraB);
    txtBCustoFixo = campo("txtBCustoFixo", fraB);
    auto* lB = rotulo("lblBCustoFixo", QStringLiteral("Total dos Custos Fixos Mensais  R$"), fraB);
    b->addWidget(lB, 0, 0);
    b->addWidget(txtBCustoFixo, 0, 1);
    auto* fraC = new QGroupBox(QStringLiteral("C - Vendas Médias Mensais (Atualizados)"), this);
    auto* c = new QGridLayout(fraC);
    txCCustoFixo = campo("txCCustoFixo", fraC);
    auto* lC = rotulo("lblCCustoFixo", QStringLiteral("Total de Venda do Produto         R$"), fraC);
    c->addWidget(lC, 0, 0);
    c->addWidget(txCCustoFixo, 0, 1);
    // B and C are reported under their own labels, like the A fields, so verificar can mark them.
    m_rotulos.insert(txtBCustoFixo, lB);
    m_rotulos.insert(txCCustoFixo, lC);

    auto* fraD = new QGroupBox(QStringLiteral("D - Incidências sobre o Preço de Venda (%)"), this);
    auto* d = new QGridLayout(fraD);
    lblDCustoFixo = calculado("lblDCustoFixo", fraD);
    d->addWidget(rotulo("lblTituloDCustoFixo", QStringLiteral("Custo Fixo sobre Venda Mensais"), fraD), 0, 0);
    d->addWidget(lblDCustoFixo, 0, 1);
    const QList<std::pair<const char*, QString>> incidencias = {
        {"txtDIPI", QStringLiteral("Debito do IPI s/ Vendas")},
        {"txtDICMS", QStringLiteral("Debito do ICMS s/ Vendas")},
        {"txtDSimples", QStringLiteral("Simples Federal")},
        {"txtDComissao", QStringLiteral("Comissões s/ Vendas")},
        {"txtDFrete", QStringLiteral("Frete s/ Vendas")},
        {"txtDEncargos", QStringLiteral("Custo Financeiro s/ Vendas")},
        {"txtDLucro", QStringLiteral("Lucro Desejado sobre Vendas")}};
    QList<QLineEdit*> camposD;
    // Each incidence takes the next grid row below the fixed-cost row 0, so the seven land in rows
    // 1 to 7 and the total goes to row 8.
    for (int i = 0; i < incidencias.size(); ++i) {
        QLineEdit* f = campo(incidencias.at(i).first, fraD);
        QLabel* l = rotulo(nullptr, incidencias.at(i).second, fraD);
        // The label's name is the field's with its first three letters replaced, so txtDIPI gives
        // lblDIPI.
        l->setObjectName(QString::fromLatin1(incidencias.at(i).first).replace(0, 3, QStringLiteral("lbl")));
        d->addWidget(l, i + 1, 0);
        d->addWidget(f, i + 1, 1);
        m_rotulos.insert(f, l);
        camposD.append(f);
    }
    // These indices follow the order of the incidencias list; reordering that list changes which
    // field each member points to.
    txtDIPI = camposD.at(0);
    txtDICMS = camposD.at(1);
    txtDSimples = camposD.at(2);
    txtDComissao = camposD.at(3);
    txtDFrete = camposD.at(4);
    txtDEncargos = camposD.at(5);
    txtDLucro = camposD.at(6);
    lblDTotal = calculado("lblDTotal", fraD);
    d->addWidget(rotulo("lblTituloDTotal", QStringLiteral("Total  das Incidências (D)"), fraD), 8, 0);
    d->addWidget(lblDTotal, 8, 1);

    auto* fraE = new QGroupBox(QStringLiteral("E - Cálculo do Mark Up"), this);
    auto* e = new QGridLayout(fraE);
    lblEDivisor = calculado("lblEDivisor", fraE);
    lblEMultiplicador = calculado("lblEMultiplicador", fraE);
    e->addWidget(rotulo("lblTituloEDivisor", QStringLiteral("E1- Mark Up Divisor           (100 - D) / 100"), fraE), 0, 0);
    e->addWidget(lblEDivisor, 0, 1);
    e->addWidget(rotulo("lblTituloEMultiplicador", QStringLiteral("Mark Up Multiplicador      (100 / E1) / 100"), fraE),
                 1, 0);
    e->addWidget(lblEMultiplicador, 1, 1);

    auto* fraF = new QGroupBox(QStringLiteral("F - Cálculo do Preço de Venda"), this);
    auto* f = new QGridLayout(fraF);
    lblFPrecoVenda = calculado("lblFPrecoVenda", fraF);
    // Made with novoCampo rather than campo, the decision field stays out of m_campos: no focus
    // handling, no recalculation on edit and no check by verificar. Being read-only, it changes
    // only through carregar, definirPrecoPraticado and the save.
    txtFPrecoPraticado = novoCampo(QStringLiteral("txtFPrecoPraticado"), fraF, {.numero = true});
    txtFPrecoPraticado->setReadOnly(true);
    lblAlertaPreco = rotulo("lblAlertaPreco", QString(), fraF);
    lblAlertaPreco->setStyleSheet(QStringLiteral("color: rgb(244, 1, 0); font-weight: bold;"));
    f->addWidget(rotulo("lblTituloFPrecoVenda", QStringLiteral("Preço de Venda Calculado"), fraF), 0, 0);
    f->addWidget(lblFPrecoVenda, 0, 1);
    f->addWidget(rotulo("lblTituloFPrecoPraticado", QStringLiteral("Preço de venda a ser Praticado  (Decisão)"), fraF),
                 1, 0);
    f->addWidget(txtFPrecoPraticado, 1, 1);
    f->addWidget(lblAlertaPreco, 2, 0, 1, 2);

    btnGravarFormatacaoPreco = novoBotao(QStringLiteral("btnGravarFormatacaoPreco"), QStringLiteral("&Gravar"), this);
    btnSairFormacaoPreco = novoBotao(QStringLiteral("btnSairFormacaoPreco"), QStringLiteral("&Sair"), this);

    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(fraA);
    esquerda->addWidget(fraB);
    esquerda->addWidget(fraC);
    esquerda->addStretch();
    auto* direita = new QVBoxLayout;
    direita->addWidget(fraD);
    direita->addWidget(fraE);
    direita->addWidget(fraF);
    direita->addStretch();
    auto* colunas = new QHBoxLayout;
    colunas->addLayout(esquerda);
    colunas->addLayout(direita);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnGravarFormatacaoPreco);
    botoes->addWidget(btnSairFormacaoPreco);
    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(colunas);
    corpo->addLayout(botoes);

    // This runs after every campo call, since only then does m_campos hold all inputs. textEdited
    // fires only on typing, not on setText, so values filled by code need an explicit recalcular.
    for (QLineEdit* c : m_campos) {
        enterAcionaBotao(c, btnGravarFormatacaoPreco);
        connect(c, &QLineEdit::textEdited, this, &PaginaFormacaoPreco::recalcular);
    }
    connect(btnGravarFormatacaoPreco, &QPushButton::clicked, this, &PaginaFormacaoPreco::btnGravarFormatacaoPreco_Click);
    connect(btnSairFormacaoPreco, &QPushButton::clicked, this, &PaginaFormacaoPreco::sair);
}

QLineEdit* PaginaFormacaoPreco::campo(const char* nome, QWidget* pai)
{
    // Listing a field in m_campos is what gets it checked, cleared, recalculated on edit and
    // watched by eventFilter.
    QLineEdit* c = novoCampo(QString::fromLatin1(nome), pai, {.numero = true});
    c->setMaximumWidth(130);
    c->installEventFilter(this);
    m_campos.append(c);
    return c;
}

QLabel* PaginaFormacaoPreco::rotulo(const char* nome, const QString& texto, QWidget* pai)
{
    return novoRotulo(nome ? QString::fromLatin1(nome) : QString(), texto, pai);
}

QLabel* PaginaFormacaoPreco::calculado(const char* nome, QWidget* pai)
{
    // A computed figure is a right-aligned sunken panel with no text until a result is shown.
    QLabel* l = novoRotulo(QString::fromLatin1(nome), QString(), pai);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(110);
    l->setMaximumWidth(130);
    return l;
}

bool PaginaFormacaoPreco::eventFilter(QObject* watched, QEvent* event)
{
    auto* c = qobject_cast<QLineEdit*>(watched);
    // Events of anything that is not a registered field pass through untouched.
    if (!c || !m_campos.contains(c))
        return QWidget::eventFilter(watched, event);
    // Each rate field maps to its value field and to the base the rate applies to: the IPI and
    // ICMS rates apply to the purchase, the ICMS-on-freight rate to the freight.
    const std::map<QLineEdit*, std::pair<QLineEdit*, QLineEdit*>> pares = {
        {txtAIPI, {txtAValorIPI, txtAValorCompra}},
        {txtAICMS, {txtAValorICMS, txtAValorCompra}},
        {txtAICMSFrete, {txtAValorICMSFrete, txtAFrete}}};
    if (event->type() == QEvent::FocusIn) {
        // A rate typed anew computes its value again.
        if (auto par = pares.find(c); par != pares.end())
            par->second.first->clear();
    } else if (event->type() == QEvent::FocusOut) {
        // A field left empty is filled with 0,00, so verificar finds a number there.
        if (c->text().trimmed().isEmpty())
            c->setText(QStringLiteral("0,00"));
        // Leaving a rate above 0 rewrites its value from the base. A rate of 0 leaves the value
        // field as the focus-in cleared it, empty, which entrada reads as 0.
        if (auto par = pares.find(c); par != pares.end()) {
            const Quantidade taxa = taxaDe(c);
            if (taxa > Quantidade())
                par->second.first->setText(valorPorAliquota(taxa, dinheiroDe(par->second.second)).formatar());
        }
        // Leaving a value field works the other way: its rate is recomputed from the value and the
        // base, so 20,00 on a purchase of 200,00 writes 10,00 into the IPI rate. With no positive
        // value or base, the rate stays as it was.
        for (const auto& [taxa, par] : pares) {
            if (par.first != c)
                continue;
            if (const std::optional<Quantidade> a = aliquotaPorValor(dinheiroDe(c), dinheiroDe(par.second)))
                taxa->setText(taxa == txtAICMSFrete ? a->comCasas(2).formatar() : semMilhar(*a, 2));
        }
        // Every focus loss recomputes the whole worksheet, so values written by this handler also
        // reach the computed figures.
        recalcular();
    }
    // The event is always passed on, so the field still gets its own focus handling.
    return QWidget::eventFilter(watched, event);
}

EntradaFormacaoPreco PaginaFormacaoPreco::entrada() const
{
    EntradaFormacaoPreco e;
    e.valorCompra = dinheiroDe(txtAValorCompra);
    // The ICMS rate is read with five decimals, as it is stored; every other rate and incidence is
    // read with two.
    e.aliquotaIPI = taxaDe(txtAIPI, 2);
    e.valorIPI = dinheiroDe(txtAValorIPI);
    e.aliquotaICMS = taxaDe(txtAICMS, 5);
    e.valorICMS = dinheiroDe(txtAValorICMS);
    e.frete = dinheiroDe(txtAFrete);
    e.aliquotaICMSFrete = taxaDe(txtAICMSFrete, 2);
    e.valorICMSFrete = dinheiroDe(txtAValorICMSFrete);
    e.outrosCustos = dinheiroDe(txtAOutrosCustos);
    e.custosFixosMensais = dinheiroDe(txtBCustoFixo);
    e.vendasMensais = dinheiroDe(txCCustoFixo);
    e.dIPI = taxaDe(txtDIPI, 2);
    e.dICMS = taxaDe(txtDICMS, 2);
    e.dSimples = taxaDe(txtDSimples, 2);
    e.dComissao = taxaDe(txtDComissao, 2);
    e.dFrete = taxaDe(txtDFrete, 2);
    e.dCustoFinanceiro = taxaDe(txtDEncargos, 2);
    e.dLucro = taxaDe(txtDLucro, 2);
    return e;
}

void PaginaFormacaoPreco::mostrarResultado(const ResultadoFormacaoPreco& r)
{
    lblATotalCompra->setText(r.totalCompra.formatar());
    lblACustoTotal->setText(r.custoTotal.formatar());
    lblDCustoFixo->setText(semMilhar(r.custoFixoSobreVenda, 2));
    lblDTotal->setText(semMilhar(r.totalIncidencias, 2));
    // With D at or above 100, the markup steps show a dash. With D at 0 or below there is no
    // divisor, and the E and F panels keep whatever they showed before, such as the figures
    // carregar put there.
    if (r.incidenciasExcessivas) {
        lblEDivisor->setText(QStringLiteral("-"));
        lblEMultiplicador->setText(QStringLiteral("-"));
        lblFPrecoVenda->setText(QStringLiteral("-"));
    } else if (r.divisor) {
        lblEDivisor->setText(semMilhar(*r.divisor, 4));
        lblEMultiplicador->setText(semMilhar(*r.multiplicador, 4));
        lblFPrecoVenda->setText(r.precoCalculado->formatar());
    }
    // Only one alert shows, in this order: excessive incidences, then a decision price below cost,
    // then a computed price below cost. With none, the label is emptied.
    QString alerta;
    if (r.incidenciasExcessivas)
        alerta = QStringLiteral("Incidências de 100% ou mais não permitem calcular o preço.");
    else if (precoAbaixoDoCusto(dinheiroDe(txtFPrecoPraticado), r.custoTotal))
        alerta = QStringLiteral("Preço praticado abaixo do custo total do produto.");
    else if (r.precoCalculado && precoAbaixoDoCusto(*r.precoCalculado, r.custoTotal))
        alerta = QStringLiteral("Preço calculado abaixo do custo total do produto.");
    lblAlertaPreco->setText(alerta);
}

void PaginaFormacaoPreco::recalcular()
{
    mostrarResultado(calcularFormacaoPreco(entrada()));
}

void PaginaFormacaoPreco::limpar()
{
    // Dropping the item makes a later save do nothing until carregar sets one again.
    m_produto = 0;
    for (QLineEdit* c : m_campos)
        c->clear();
    for (QLabel* l : {lblATotalCompra, lblACustoTotal, lblDCustoFixo, lblDTotal, lblEDivisor, lblEMultiplicador,
                      lblFPrecoVenda, lblAlertaPreco})
        l->clear();
    txtFPrecoPraticado->clear();
    // Every label a failed check may have marked is reset; a label shared by a rate and its value
    // is visited once for each field.
    for (QLabel* r : m_rotulos)
        marcarRotuloValido(r);
}

void PaginaFormacaoPreco::definirPrecoPraticado(const Dinheiro& v)
{
    txtFPrecoPraticado->setText(v.formatar());
    // The cost panel stays empty until a computation has been shown, so a price set on a page
    // showing no worksheet is not followed by figures computed from empty fields.
    if (!lblACustoTotal->text().isEmpty())
        recalcular();
}

void PaginaFormacaoPreco::carregar(qint64 produto, const Dinheiro& valorReais)
{
    // limpar runs first, so nothing of a previous item survives a failed or empty read.
    limpar();
    m_produto = produto;
    txtFPrecoPraticado->setText(valorReais.formatar());
    // Item 0 only shows the sale value.
    if (!produto)
        return;
    const Lido<std::optional<PlanilhaPreco>> lida = lerPlanilhaPreco(bancoAtual(), produto);
    // A read failure is reported and the page stays cleared; an item with no stored worksheet also
    // leaves every field empty.
    if (!lida) {
        tarvelune::mostrarResultado(lida.resultado());
        return;
    }
    const std::optional<PlanilhaPreco>& p = *lida;
    if (!p)
        return;
    const EntradaFormacaoPreco& e = p->entrada;
    const QList<std::pair<QLineEdit*, QString>> valores = {
        {txtAValorCompra, e.valorCompra.formatar()},
        {txtAIPI, semMilhar(e.aliquotaIPI, 2)},
        {txtAValorIPI, e.valorIPI.formatar()},
        {txtAICMS, textoAliquotaICMS(e.aliquotaICMS)},
        {txtAValorICMS, e.valorICMS.formatar()},
        {txtAFrete, e.frete.formatar()},
        {txtAICMSFrete, e.aliquotaICMSFrete.formatar()},
        {txtAValorICMSFrete, e.valorICMSFrete.formatar()},
        {txtAOutrosCustos, e.outrosCustos.formatar()},
        {txtBCustoFixo, e.custosFixosMensais.formatar()},
        {txCCustoFixo, e.vendasMensais.formatar()},
        {txtDIPI, e.dIPI.formatar()},
        {txtDICMS, e.dICMS.formatar()},
        {txtDSimples, e.dSimples.formatar()},
        {txtDComissao, e.dComissao.formatar()},
        {txtDFrete, e.dFrete.formatar()},
        {txtDEncargos, e.dCustoFinanceiro.formatar()},
        {txtDLucro, e.dLucro.formatar()}};
    // setText does not fire textEdited, so filling the fields triggers no recalculation of its
    // own.
    for (const auto& [c, texto] : valores)
        c->setText(texto);
    // The stored divisor, multiplier and price are shown first. recalcular then replaces them when
    // D is above 0 and keeps them when there is no divisor, and it also sets the alert.
    lblEDivisor->setText(semMilhar(p->divisor, 4));
    lblEMultiplicador->setText(semMilhar(p->multiplicador, 4));
    lblFPrecoVenda->setText(p->precoCalculado.formatar());
    recalcular();
}

bool PaginaFormacaoPreco::verificar()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    // Fields are checked in creation order. The first one that is empty or not numeric stops the
    // check and is reported under its label from m_rotulos.
    for (QLineEdit* c : m_campos) {
        QLabel* r = m_rotulos.value(c);
        if (!gfCampoInformado(c, r, nivel) || !gfCampoNumerico(c, r, nivel))
            return false;
    }
    return true;
}

void PaginaFormacaoPreco::btnGravarFormatacaoPreco_Click()
{
    // Without a loaded item the button does nothing.
    if (m_produto == 0)
        return;
    ResultadoFormacaoPreco r;
    {
        Ampulheta ampulheta;
        if (!verificar())
            return;
        r = calcularFormacaoPreco(entrada());
        mostrarResultado(r);
    }
    // Incidences of 100 or more are reported on the profit field, with the message
    // gravarPlanilhaPreco would refuse with, and nothing is written.
    if (r.incidenciasExcessivas) {
        reprovarCampo(txtDLucro, m_rotulos.value(txtDLucro),
                      kIncidenciasExcessivas,
                      sessao().nivelExperiencia, true);
        return;
    }
    if (!r.divisor) {
        // No incidences: the figures shown stay as they were.
        r.divisor = Quantidade::ler(lblEDivisor->text(), 4).value_or(Quantidade());
        r.multiplicador = Quantidade::ler(lblEMultiplicador->text(), 4).value_or(Quantidade());
        r.precoCalculado = Dinheiro::ler(lblFPrecoVenda->text()).value_or(Dinheiro());
    }
    // Declining either confirmation stops there; the first one comes before any write.
    if (!confirmar(QStringLiteral("Confirma a gravação dos dados ?")))
        return;
    Resultado feito;
    {
        Ampulheta ampulheta;
        // The fields are read again for the write, together with the result already computed and
        // shown.
        feito = gravarPlanilhaPreco(m_produto, entrada(), r, contextoDaSessao(permissaoDe(this)));
    }
    // When mostrarGravacao returns false the rest is skipped, so the decision price never changes
    // for a worksheet that was not stored.
    if (!mostrarGravacao(feito))
        return;
    if (!confirmar(QStringLiteral("Deseja atualizar o valor unitário de venda ?")))
        return;
    // The decision field takes the computed price, and recalcular refreshes the alerts before the
    // signal passes the same value on.
    txtFPrecoPraticado->setText(r.precoCalculado->formatar());
    recalcular();
    emit novoPrecoDeVenda(*r.precoCalculado);
}

} // namespace tarvelune::cadastros
