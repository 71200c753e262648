/*
 * Window that exports the NF-e services file. The user chooses by transaction period or by batch
 * of receipts, sets the next note number and a folder, checks transactions and exports.
 * Construction sets the defaults and runs optTipoSelecao_Click, which resets the document options,
 * proposes the number after the highest one issued and rebuilds the list. Listing and exporting
 * both pass mfConsistir first. Export builds a PedidoArquivo, passes exportarArquivoNFe callbacks
 * for status steps, warnings and the confirmation of acceptance, and then either lists the
 * problems or refreshes the number and list and shows the result.
 */
#include "rps/janelas/frmGNFSE.h"

#include "common/access/AccessControl.h"
#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/lookups/UnitList.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/Botao.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FecharJanela.h"
#include "common/ui/Formulario.h"
#include "common/ui/MaskedFields.h"
#include "rps/janelas/NomesJanelasRPS.h"
#include "common/ui/WindowPlacement.h"
#include "platform/ui/Dialogs.h"
#include "rps/arquivo/ListaArquivo.h"
#include "rps/emissao/TiposRPS.h"
#include "rps/janelas/ListaTransacoesRPS.h"
#include "rps/numeros/NumeracaoNFe.h"
#include "rps/numeros/NumeroNota.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarvelune::rps {

namespace {

// Columns: Núm/RPS, then date, client (4700 twips) and total, then Núm/NF-e.
QList<ColunaRPS> colunasArquivo(const QString* formatacao)
{
    QList<ColunaRPS> colunas{colunaNumeroRPS(QStringLiteral("Núm/RPS"), formatacao)};
    colunas += colunasDaTransacao(4700);
    // Shows the stored NF-e text but sorts by its parsed number; text that does not parse sorts as
    // 0.
    colunas.append({QStringLiteral("Núm/NF-e"), 1100, Qt::AlignRight, [](const EntradaRPS& e) { return e.numeroNota; },
                    [](const EntradaRPS& e) { return QVariant(lerNumeroNota(e.numeroNota).value_or(0)); }});
    return colunas;
}

} // namespace

// Desenho in field order: name, title, the two selections, option name prefix, the three document
// kinds, number caption, maximum length 8, column builder.
frmGNFSE::frmGNFSE(QWidget* parent)
    : JanelaRPS({janelas::frmGNFSE,
                 QStringLiteral("Geração do Arquivo de NFe - Serviços"),
                 {QStringLiteral("Transação"), QStringLiteral("RPS - Lote")},
                 QStringLiteral("optNFS"),
                 {QStringLiteral("NFS, NFFS e NFSS"), QStringLiteral("Notas Fiscais Conjugadas"),
                  QStringLiteral("Cupons Fiscais (Simplificado)")},
                 QStringLiteral("Próximo NF-e a ser Emitido"),
                 8,
                 colunasArquivo},
                parent)
{
    // Base-class options under this window's names.
    optTransacao = m_selecao[0];
    optLote = m_selecao[1];
    for (int i = 0; i < 3; ++i)
        optNFS[i] = m_tipos[i];
    lblPasta = novoRotulo(QStringLiteral("lblPasta"), QStringLiteral("Local"), this);
    txtPasta = novoCampo(QStringLiteral("txtPasta"), this, {.maximo = 255});

    btnExportar = novoBotao(QStringLiteral("btnExportar"), QStringLiteral("&Exportar"), this);

    auto* dados = new QGridLayout;
    dados->addWidget(lblMunicipio, 0, 0, 1, 4);
    dados->addWidget(lblNota, 1, 0);
    dados->addWidget(panNota, 1, 1);
    dados->addWidget(lblPasta, 1, 2);
    dados->addWidget(txtPasta, 1, 3);
    dados->setColumnStretch(3, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(chkTodas);
    rodape->addWidget(prgProgresso, 1);
    rodape->addStretch();
    rodape->addWidget(btnExportar);
    rodape->addWidget(btnSair);
    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(linhaTopo());
    corpo->addLayout(dados);
    corpo->addWidget(lstItens, 1);
    corpo->addLayout(rodape);
    resize(720, 520);

    // Default period runs from five days before the session's working date up to that date, e.g.
    // the 5th to the 10th.
    const QDate hoje = sessao().dataJornada;
    txtDataInicial->definirData(hoje.addDays(-5));
    txtDataFinal->definirData(hoje);
    txtPasta->setText(QDir::toNativeSeparators(QDir::homePath()));
    // setChecked emits no clicked, so the explicit call below does the first setup.
    optTransacao->setChecked(true);

    connect(optTransacao, &QRadioButton::clicked, this, &frmGNFSE::optTipoSelecao_Click);
    connect(optLote, &QRadioButton::clicked, this, &frmGNFSE::optTipoSelecao_Click);
    connect(btnExportar, &QPushButton::clicked, this, &frmGNFSE::btnExportar_Click);
    gfCentralizarTela(this);
    // Comes after the dates and folder are set, so the first list has a period to read.
    optTipoSelecao_Click();
}

ModoArquivo frmGNFSE::modo() const
{
    return optLote->isChecked() ? ModoArquivo::LoteRPS : ModoArquivo::Transacao;
}

void frmGNFSE::optTipoSelecao_Click()
{
    const bool lote = modo() == ModoArquivo::LoteRPS;
    // In batch mode the dates bound the receipts' emission date.
    fraPeriodo->setTitle(lote ? QStringLiteral("Data da Emissão") : QStringLiteral("Período das Transações"));
    // Only notes of services go as transactions; a batch sends whatever receipts it holds.
    for (int i = 0; i < 3; ++i)
        definirOpcao(optNFS[i], !lote && i == 0, !lote && i == 0);
    // Only resets the box; it does not emit clicked, so the rows stay as they are until
    // montarLista refills them unchecked.
    chkTodas->setChecked(false);
    // Runs before the list, since preencherLista's check rejects a number that is not above the
    // highest one.
    proporNumero();
    montarLista();
}

void frmGNFSE::proporNumero()
{
    const Lido<qint64> maior = maiorNumeroNFe(bancoAtual(), unidadeOperacionalAtual());
    // On failure the error is shown and panNota keeps its text.
    if (!maior) {
        mostrarResultado(maior.resultado());
        return;
    }
    // A highest number of 41 proposes 42, formatted.
    panNota->setText(formatarNumeroNota(*maior + 1, formatacao()));
}

bool frmGNFSE::mfConsistir()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    // Dates and field checks apply only to transaction mode; batch mode still checks the number
    // below.
    if (modo() == ModoArquivo::Transacao) {
        if (!gfDataInformada(txtDataInicial, lblDataInicial, nivel) || !gfDataInformada(txtDataFinal, lblDataFinal, nivel)
            || !gfPeriodoValido(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, nivel)
            || !gfCampoInformado(panNota, lblNota, nivel) || !gfCampoNumerico(panNota, lblNota, nivel))
            return false;
    }
    const Lido<qint64> maior = maiorNumeroNFe(bancoAtual(), unidadeOperacionalAtual());
    if (!maior)
        return mostrarResultado(maior.resultado());
    const std::optional<qint64> numero = lerNumeroNota(panNota->text());
    // With 41 as the highest, 41 is rejected and 42 passes; text that is not a number is rejected
    // too.
    if (!numero || *numero <= *maior)
        return reprovarCampo(panNota, lblNota,
                             QStringLiteral("O número da Nota Fiscal deve ser maior ou igual a %1").arg(*maior + 1), nivel,
                             true);
    aprovarCampo(lblNota);
    return true;
}

void frmGNFSE::preencherLista()
{
    // A failed check leaves the previous rows in place.
    if (!mfConsistir())
        return;
    const std::optional<QDate> inicial = txtDataInicial->data();
    const std::optional<QDate> final = txtDataFinal->data();
    // Batch mode skips the date checks, so a missing date clears the list instead.
    if (!inicial || !final) {
        lstItens->clear();
        return;
    }
    // Held through the query and the fill.
    Ampulheta ampulheta;
    const Lido<QList<EntradaRPS>> entradas =
        listarArquivoNFe(bancoAtual(), unidadeOperacionalAtual(), modo(), *inicial, *final);
    if (!entradas) {
        mostrarResultado(entradas.resultado());
        return;
    }
    lstItens->preencher(*entradas, prgProgresso);
    chkTodas->setChecked(false);
}

void frmGNFSE::btnExportar_Click()
{
    if (!mfConsistir())
        return;
    const QString pasta = txtPasta->text().trimmed();
    if (!QFileInfo(pasta).isDir())
        dialogs().message(QStringLiteral("O diretorio ") + pasta + QStringLiteral(" não foi encontrado."), tituloUsuario(),
                          sessao().nivelExperiencia == NivelExperiencia::Iniciante ? DialogIcon::Error
                                                                                   : DialogIcon::Information,
                          DialogButtons::Ok);
    if (!confirmar(QStringLiteral("Confirma a exportação das notas fiscas selecionadas ?")))
        return;
    PedidoArquivo pedido;
    pedido.modo = modo();
    // An empty date becomes a null QDate.
    pedido.inicial = txtDataInicial->data().value_or(QDate());
    pedido.final = txtDataFinal->data().value_or(QDate());
    pedido.pasta = pasta;
    pedido.numeroNota = lerNumeroNota(panNota->text()).value_or(0);
    // The checked ids in the list's order.
    pedido.transacoes = lstItens->marcadas();

    AcompanhamentoExportacao acompanhamento;
    acompanhamento.etapa = [](const QString& etapa) { gfExibirMensagemStatus(etapa); };
    // Called when the file was generated with changes; lists each one per transaction.
    acompanhamento.avisos = [this](const QList<ProblemaArquivo>& avisos) {
        QStringList linhas{QStringLiteral("Atenção: o arquivo foi gerado com estas alterações:")};
        for (const ProblemaArquivo& p : avisos)
            linhas << QStringLiteral("Transação %1 - %2: %3").arg(p.transacao).arg(p.campo, p.mensagem);
        dialogs().message(linhas.join(QLatin1Char('\n')), tituloUsuario(), DialogIcon::Information, DialogButtons::Ok);
    };
    // Reports the file name, then asks whether the city's site imported every note, and returns
    // that answer to the exporter.
    acompanhamento.aceito = [this](const QString& caminho) {
        dialogs().message(QStringLiteral("Arquivo ") + QFileInfo(caminho).fileName() + QStringLiteral(" gerado com sucesso."),
                          tituloUsuario(), DialogIcon::Information, DialogButtons::Ok);
        return dialogs().ask(QStringLiteral("Todas as notas fiscais foram IMPORTADAS no site da Prefeitura corretamente ?"),
                             tituloUsuario());
    };
    ExportacaoArquivo feito;
    {
        Ampulheta ampulheta;
        feito = exportarArquivoNFe(contextoDaSessao(permissaoDe(this)), pedido, acompanhamento);
    }
    // With problems no file exists; number and list are left untouched. Transaction 0 marks a
    // problem not tied to a transaction.
    if (!feito.problemas.isEmpty()) {
        QStringList linhas{QStringLiteral("O arquivo não foi gerado. Corrija:")};
        for (const ProblemaArquivo& p : feito.problemas)
            linhas << (p.transacao ? QStringLiteral("Transação %1 - %2: %3").arg(p.transacao).arg(p.campo, p.mensagem)
                                   : QStringLiteral("%1: %2").arg(p.campo, p.mensagem));
        dialogs().message(linhas.join(QLatin1Char('\n')), tituloUsuario(), DialogIcon::Information, DialogButtons::Ok);
        gfExibirMensagemStatus(linhas.first());
        return;
    }
    // The list first: its checks clear the status bar, which then tells how the export ended.
    proporNumero();
    montarLista();
    // Only a recorded file that was not accepted and has a Recusado result goes to the status bar
    // alone. Every other outcome goes through mostrarResultado, which maps a "panNota" field to
    // its widget and label and uses the given success text.
    if (feito.gravado && !feito.aceito && feito.resultado.situacao == Situacao::Recusado)
        gfExibirMensagemStatus(feito.resultado.mensagem);
    else
        mostrarResultado(feito.resultado, [this](const QString& campo) {
            return campo == QLatin1String("panNota") ? CampoNaTela{panNota, lblNota} : CampoNaTela{};
        }, QStringLiteral("Gravação efetuada com êxito."));
}

} // namespace tarvelune::rps
