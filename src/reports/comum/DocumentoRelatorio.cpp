/*
 * Builds the common header and footer of report designs and wraps a design and its rows in a ready
 * ReportDocument, with small formatting helpers beside them. novoDocumento attaches the data
 * source and sets the company and footer captions when the design has those controls. It also
 * routes the document's errors to message boxes titled with the window's caption. The header and
 * footer functions name their labels lblEmpresa and lblZelvarin, which are the names novoDocumento
 * looks for when it fills them.
 */
#include "reports/comum/DocumentoRelatorio.h"

#include "common/format/BrNumber.h"
#include "common/lookups/SingleValues.h"
#include "common/lookups/UnitList.h"
#include "common/session/Session.h"
#include "common/session/TextoZelvarin.h"
#include "platform/printing/report/ReportDocument.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QWidget>

namespace tarvelune::relatorios {

void cabecalhoPadrao(ReportSection& secao, double largura, const QString& titulo, double topoTitulo, double regua)
{
    // The three top items split the width 60/25/15: with largura 10000 the company is 6000 wide,
    // the date and time start at 6000 and span 2500, and the page count starts at 8500 and spans
    // 1500.
    secao.add(label(QStringLiteral("lblEmpresa"), QString(), 0, 0, largura * 0.6, 220).bold())
        .add(text(QStringLiteral("%d %t"), largura * 0.6, 0, largura * 0.25, 220).right())
        .add(text(QStringLiteral("%p de %P"), largura * 0.85, 0, largura * 0.15, 220).right())
        .add(rule(0, regua, largura))
        .add(label(QStringLiteral("lblTitulo"), titulo, 0, topoTitulo, largura, 260).centred().bold().size(10));
}

void rodapePadrao(ReportSection& secao, double largura)
{
    secao.add(rule(0, 50, largura))
        .add(label(QStringLiteral("lblZelvarin"), QString(), 0, 80, largura, 200).centred().size(7));
}

QString textoZelvarin()
{
    return tarvelune::textoZelvarin(sessao().tituloSistema, sessao().versaoBase);
}

std::unique_ptr<ReportDocument> novoDocumento(ReportDesign desenho, const TabelaRelatorio& tabela, QWidget* janela,
                                              int secaoCabecalho, int secaoRodape)
{
    // A Geracao without fonte, so the overload below takes the table's columns and rows.
    Geracao g;
    g.tabela = tabela;
    return novoDocumento(std::move(desenho), g, janela, secaoCabecalho, secaoRodape);
}

std::unique_ptr<ReportDocument> novoDocumento(ReportDesign desenho, const Geracao& geracao, QWidget* janela,
                                              int secaoCabecalho, int secaoRodape)
{
    auto documento = std::make_unique<ReportDocument>(std::move(desenho));
    // A source, when set, is used instead of the held table, and the table is then ignored.
    if (geracao.fonte)
        documento->setDataSource(geracao.fonte);
    else
        documento->setDataSource(ReportData::fromTable(geracao.tabela.colunas, geracao.tabela.linhas));
    // The error handler below captures this same tag as the title of its messages; with no window
    // it is empty.
    const QString tag = janela ? janela->windowTitle() : QString();
    documento->setTag(tag);
    // The caption is set only when the section exists and holds the named control, so designs
    // without a company label are left as they are.
    if (const ReportSection* s = documento->design().section(secaoCabecalho); s && s->control(QStringLiteral("lblEmpresa")))
        documento->setCaption(secaoCabecalho, QStringLiteral("lblEmpresa"), sessao().nomeEmpresa);
    if (const ReportSection* s = documento->design().section(secaoRodape); s && s->control(QStringLiteral("lblZelvarin")))
        documento->setCaption(secaoRodape, QStringLiteral("lblZelvarin"), textoZelvarin());
    // The document is the connection's context, so the handler goes away with the document.
    QObject::connect(documento.get(), &ReportDocument::errorOccurred, documento.get(), [tag](const QString& erro) {
        // The paper-width error is recognised by its exact text; any other wording falls to the
        // generic message.
        if (erro == QStringLiteral("A largura do relatório é maior que a largura do papel."))
            dialogs().message(QStringLiteral("O tamanho do papel deve ser configurado como A4."),
                              QStringLiteral("Tamanho do papel incorreto."), DialogIcon::Error);
        else
            dialogs().message(QStringLiteral("Erro ao gerar o relatório - ") + erro, tag, DialogIcon::Error);
    });
    return documento;
}

QString nomeUnidadeAtual()
{
    // The list's text is used only when the list has a current entry; otherwise the name is looked
    // up in Pessoa by the unit's id.
    if (const QComboBox* lista = listaUnidadesAtual(); lista && lista->currentIndex() >= 0)
        return lista->currentText();
    return gfBuscarCampo(unidadeOperacionalAtual(), QStringLiteral("Pessoa"), QStringLiteral("Nome"));
}

QString textoTotalRegistros(int quantidade)
{
    return QStringLiteral("Total de registros: %1").arg(quantidade);
}

ValueFormat formatoValor(int casas)
{
    return [casas](const QVariant& valor) -> QString {
        // Null or invalid values print as empty. A value that converts to a number is formatted
        // with `casas` decimals, and anything else, such as the text "abc", prints as its own
        // text.
        if (valor.isNull() || !valor.isValid())
            return {};
        bool ok = false;
        const double numero = valor.toDouble(&ok);
        return ok ? formatBr(numero, casas) : valor.toString();
    };
}

} // namespace tarvelune::relatorios
