/*
 * A dialog that edits the label settings. It reads ConfiguracaoMala once, when it is built. It
 * shows the font in a combo with a sample label (lblModelo) and the eight counts and distances in
 * text fields. Gravar checks each field, asks for confirmation and writes everything back with
 * gravarConfiguracaoMala. campos(), m_rotulos and the list of loaded values hold the fields in the
 * same order, and both the loading and the checks depend on that order.
 */
#include "reports/etiquetas/frmConMa.h"

#include "common/checks/FieldChecks.h"
#include "common/format/BrNumber.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/UserMessages.h"
#include "common/session/ContextoOperacao.h"
#include "common/sql/Statements.h"
#include "common/ui/Botao.h"
#include "common/ui/ComboServices.h"
#include "common/ui/Formulario.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowPlacement.h"
#include "platform/printing/PrinterFonts.h"
#include "reports/etiquetas/MalaDireta.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune::relatorios {

frmConMa::frmConMa(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(janelas::frmConMa);
    setWindowTitle(QStringLiteral("Detalhes de Etiquetas"));
    auto* grade = new QGridLayout;
    lblFonte = novoRotulo(QStringLiteral("lblFonte"), QStringLiteral("Nome da Fonte"), this);
    cmbFonte = new QComboBox(this);
    cmbFonte->setObjectName(QStringLiteral("cmbFonte"));
    linhaCampo(grade, 0, 0, lblFonte, cmbFonte);
    lblModelo = novoRotulo(QStringLiteral("lblModelo"), QStringLiteral("Modelo"), this);
    grade->addWidget(lblModelo, 1, 1);
    // This list sets the field order; campos() and the loaded values must follow it.
    const QList<std::pair<QLineEdit**, std::pair<const char*, const char*>>> numericos{
        {&txtTamanho, {"txtTamanho", "Tamanho da Fonte"}},
        {&txtEspacoEntreLinhas, {"txtEspacoEntreLinhas", "Espaçamento entre Linhas"}},
        {&txtAlturaInicial, {"txtAlturaInicial", "Altura Inicial"}},
        {&txtEsquerdaInicial, {"txtEsquerdaInicial", "Esquerda Inicial"}},
        {&txtQuantidadeHorizontal, {"txtQuantidadeHorizontal", "Quantidade de Etiquetas na Horizontal"}},
        {&txtQuantidadeVertical, {"txtQuantidadeVertical", "Quantidade de Etiquetas na Vertical"}},
        {&txtEspacoHorizontal, {"txtEspacoHorizontal", "Espaçamento Horizontal"}},
        {&txtEspacoVertical, {"txtEspacoVertical", "Espaçamento Vertical"}}};
    int linha = 2;
    for (const auto& [campo, nomes] : numericos) {
        const QString nome = QString::fromLatin1(nomes.first);
        // The label name is derived from the field name: "txtTamanho".mid(3) gives "lblTamanho".
        QLabel* rotulo = novoRotulo(QStringLiteral("lbl") + nome.mid(3), QString::fromUtf8(nomes.second), this);
        *campo = novoCampo(nome, this, {.maximo = 6, .numero = true, .larguraMaxima = 90, .enterAvanca = true});
        // Fields start at grid row 2, below the font (row 0) and the sample (row 1).
        linhaCampo(grade, linha++, 0, rotulo, *campo);
        m_rotulos << rotulo;
    }
    btnGravar = novoBotao(QStringLiteral("btnGravar"), QStringLiteral("&Gravar"), this);
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnSair);
    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(grade);
    corpo->addLayout(botoes);

    gfMontarComboFontes(cmbFonte);
    const Lido<ConfiguracaoMala> lida = lerConfiguracaoMala(bancoAtual());
    // A failed read is shown, but the window still opens, filled from lida.valor().
    if (!lida)
        mostrarResultado(lida.resultado());
    const ConfiguracaoMala c = lida.valor();
    // A stored font missing from the list is added so it can be chosen. An empty name is not
    // added, and if nothing matches, index -1 leaves no entry chosen.
    if (cmbFonte->findText(c.nomeFonte) < 0 && !c.nomeFonte.isEmpty())
        cmbFonte->addItem(c.nomeFonte);
    cmbFonte->setCurrentIndex(cmbFonte->findText(c.nomeFonte));
    const QList<int> valores{c.tamanhoFonte,          c.espacamentoEntreLinha, c.alturaInicial,
                             c.esquerdaInicial,       c.quantidadeHorizontal,  c.quantidadeVertical,
                             c.espacamentoHorizontal, c.espacamentoVertical};
    for (int i = 0; i < valores.size(); ++i)
        campos()[i]->setText(QString::number(valores[i]));
    // The sample is set before the signal is connected, so it matches the stored font from the
    // start.
    mostrarModelo();
    connect(cmbFonte, &QComboBox::currentTextChanged, this, &frmConMa::mostrarModelo);
    connect(btnGravar, &QPushButton::clicked, this, &frmConMa::btnGravar_Click);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    gfCentralizarTela(this);
}

QList<QLineEdit*> frmConMa::campos() const
{
    return {txtTamanho,          txtEspacoEntreLinhas,  txtAlturaInicial,    txtEsquerdaInicial,
            txtQuantidadeHorizontal, txtQuantidadeVertical, txtEspacoHorizontal, txtEspacoVertical};
}

void frmConMa::mostrarModelo()
{
    // The sample in the chosen font; one the screen cannot show falls back to a plain one.
    const QString fonte = cmbFonte->currentText();
    QFont amostra = twipsFont(fonte, 10, false);
    // If twipsFont's family is not installed, or no font is chosen, the sample falls back to MS
    // Sans Serif.
    if (fonte.isEmpty() || !QFontDatabase::families().contains(amostra.family()))
        amostra = QFont(QStringLiteral("MS Sans Serif"));
    // The size is set again after either path, so the sample is always 10 points.
    amostra.setPointSize(10);
    lblModelo->setFont(amostra);
}

void frmConMa::btnGravar_Click()
{
    // The checks go down the window, status-bar messages only.
    for (int i = 0; i < campos().size(); ++i) {
        if (!gfCampoInformado(campos()[i], m_rotulos[i], NivelExperiencia::Experiente)
            || !gfCampoNumerico(campos()[i], m_rotulos[i], NivelExperiencia::Experiente))
            return;
    }
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    // Read with no decimals; text that fails to parse becomes 0.
    const auto numero = [](const QLineEdit* campo) { return int(parseBrScaled(campo->text().trimmed(), 0).value_or(0)); };
    ConfiguracaoMala c;
    c.nomeFonte = cmbFonte->currentText().trimmed();
    c.tamanhoFonte = numero(txtTamanho);
    c.espacamentoEntreLinha = numero(txtEspacoEntreLinhas);
    c.alturaInicial = numero(txtAlturaInicial);
    c.esquerdaInicial = numero(txtEsquerdaInicial);
    c.quantidadeHorizontal = numero(txtQuantidadeHorizontal);
    c.quantidadeVertical = numero(txtQuantidadeVertical);
    c.espacamentoHorizontal = numero(txtEspacoHorizontal);
    c.espacamentoVertical = numero(txtEspacoVertical);
    // The settings window runs no access check of its own: it writes with the
    // permission of the window that opened it.
    mostrarGravacao(gravarConfiguracaoMala(contextoDaSessao(PermissaoTela::Gravacao), c));
    // Focus goes back to the font list after each save, whatever its result.
    cmbFonte->setFocus();
}

} // namespace tarvelune::relatorios
