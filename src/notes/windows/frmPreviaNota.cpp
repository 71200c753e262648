/*
 * Previews a run of notes sheet by sheet. The constructor lays out the sheets once into m_paginas.
 * mostrarFolha then draws the unit's form layout for that sheet's note type, fades it, and places
 * the sheet's text items over it. textosSobrepostos reads those texts back in reading order.
 * salvarPdf sends the same sheets, paper and mark through imprimirFolhas to a PDF file.
 */
#include "notes/windows/frmPreviaNota.h"

#include "common/lookups/UnitList.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/sql/Statements.h"
#include "common/ui/Botao.h"
#include "notes/emissao/ImpressaoNota.h"
#include "notes/layout/LayoutNota.h"
#include "notes/windows/FormularioNota.h"
#include "platform/printing/DocumentFile.h"
#include "platform/printing/PrinterFonts.h"
#include "platform/printing/QtPrinter.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune::notas {

namespace {

// Marks what the preview put over the form.
constexpr int kSobreposto = 1;

} // namespace

frmPreviaNota::frmPreviaNota(const QList<FolhaNota>& folhas, const PapelNota& papel, const QString& titulo,
                             const QString& marca, QWidget* parent)
    : QDialog(parent), m_folhas(folhas), m_papel(papel), m_titulo(titulo), m_marca(marca)
{
    setObjectName(QStringLiteral("frmPreviaNota"));
    setWindowTitle(titulo);
    // These pages are laid out from the same sheets, paper, title and mark that will be printed;
    // mostrarFolha only draws from them.
    m_paginas = folhasParaPrevia(folhas, papel, titulo, marca);

    gfxFormulario = new FormularioNota(this);
    gfxFormulario->setObjectName(QStringLiteral("gfxFormulario"));
    gfxFormulario->setInteractive(false);
    lblFolha = new QLabel(this);
    lblFolha->setObjectName(QStringLiteral("lblFolha"));
    btnAnterior = novoBotao(QStringLiteral("btnAnterior"), QStringLiteral("< &Anterior"), this);
    btnProxima = novoBotao(QStringLiteral("btnProxima"), QStringLiteral("Próxi&ma >"), this);
    btnImprimir = novoBotao(QStringLiteral("btnImprimir"), QStringLiteral("&Imprimir"), this);
    btnPdf = novoBotao(QStringLiteral("btnPdf"), QStringLiteral("Salvar &PDF"), this);
    btnCancelar = novoBotao(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"), this);

    auto* navegacao = new QHBoxLayout;
    navegacao->addWidget(btnAnterior);
    navegacao->addWidget(lblFolha, 1, Qt::AlignCenter);
    navegacao->addWidget(btnProxima);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    for (QPushButton* b : {btnImprimir, btnPdf, btnCancelar})
        botoes->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(navegacao);
    layout->addWidget(gfxFormulario, 1);
    layout->addLayout(botoes);

    connect(btnAnterior, &QPushButton::clicked, this, [this] { mostrarFolha(m_atual - 1); });
    connect(btnProxima, &QPushButton::clicked, this, [this] { mostrarFolha(m_atual + 1); });
    // Imprimir only accepts the dialog; the caller decides what to print.
    connect(btnImprimir, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnPdf, &QPushButton::clicked, this, &frmPreviaNota::btnPdf_Click);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(1000, 760);
    // When there are no sheets, the range check in mostrarFolha returns early, so m_atual stays -1
    // and lblFolha stays empty.
    mostrarFolha(0);
}

void frmPreviaNota::mostrarFolha(int indice)
{
    // The index has to fall within both the sheet list and the laid-out pages; if it does not, the
    // sheet on show is left unchanged.
    if (indice < 0 || indice >= m_folhas.size() || size_t(indice) >= m_paginas.pages.size())
        return;
    m_atual = indice;
    const FolhaNota& folha = m_folhas[indice];
    const LeituraLayout layout = lerLayoutCompleto(bancoAtual(), unidadeOperacionalAtual(), folha.tipoNota);
    // The page size in inches times 1440 gives twips. For example, 8.5 × 11 inches becomes 12240 ×
    // 15840.
    const QSizeF tamanho = m_paginas.pageSize.size(QPageSize::Inch) * 1440;
    gfxFormulario->mostrar(layout.linhas, tamanho);
    QGraphicsScene* cena = gfxFormulario->scene();
    // The form stays as the background; the note's texts stand out on it.
    for (QGraphicsItem* item : cena->items())
        if (item->data(0).isValid())
            item->setOpacity(0.35);
    // Only text items are drawn. Each one is dark red, sits above the form at z 10, and is tagged
    // under key 1 so that textosSobrepostos can find it.
    for (const PageItem& p : m_paginas.pages[size_t(indice)].items) {
        if (p.kind != PageItem::Kind::Text)
            continue;
        auto* texto = cena->addSimpleText(p.text, twipsFont(p.font.name, p.font.size, p.font.bold));
        texto->setBrush(QColor(150, 0, 0));
        texto->setPos(p.rect.topLeft());
        texto->setZValue(10);
        texto->setData(1, kSobreposto);
    }
    // For example, "Nota 12 - folha 2 de 5" for the second of five sheets.
    lblFolha->setText(QStringLiteral("Nota %1 - folha %2 de %3").arg(folha.numero).arg(indice + 1).arg(m_folhas.size()));
    btnAnterior->setEnabled(indice > 0);
    btnProxima->setEnabled(indice + 1 < m_folhas.size());
}

// The static_cast assumes that only the simple text items added in mostrarFolha carry the
// kSobreposto tag. Items are sorted by y and then by x, so the texts come out top to bottom and
// left to right.
QStringList frmPreviaNota::textosSobrepostos() const
{
    QList<QPair<QPointF, QString>> textos;
    for (QGraphicsItem* item : gfxFormulario->scene()->items())
        if (item->data(1).toInt() == kSobreposto)
            textos << qMakePair(item->pos(), static_cast<QGraphicsSimpleTextItem*>(item)->text());
    std::sort(textos.begin(), textos.end(), [](const auto& a, const auto& b) {
        return a.first.y() != b.first.y() ? a.first.y() < b.first.y() : a.first.x() < b.first.x();
    });
    QStringList r;
    for (const auto& t : textos)
        r << t.second;
    return r;
}

bool frmPreviaNota::salvarPdf(const QString& caminho, QString& erro) const
{
    // The printer's list holds only the PDF printer. erro is filled from lastError whether or not
    // the write worked.
    QtPrinter pdf([] { return QList<PrinterInfo>{QtPrinter::pdfPrinter()}; });
    pdf.setOutputFileName(caminho);
    const bool feito = imprimirFolhas(pdf, m_folhas, m_papel, m_marca);
    erro = pdf.lastError();
    return feito;
}

void frmPreviaNota::btnPdf_Click()
{
    const QString caminho = chooseDocumentFile(QStringLiteral("Salvar as Notas Fiscais em PDF"),
                                               QStringLiteral("Arquivos PDF (*.pdf)"), QStringLiteral(".pdf"),
                                               nomeDasFolhas(m_titulo, m_folhas));
    // An empty path means the user cancelled the file choice, so nothing is written.
    if (caminho.isEmpty())
        return;
    QString erro;
    if (salvarPdf(caminho, erro))
        gfExibirMensagemStatus(QStringLiteral("Notas Fiscais gravadas em ") + QDir::toNativeSeparators(caminho));
    else
        dialogs().message(QStringLiteral("Erro ao gravar o PDF - ") + erro, tituloUsuario(), DialogIcon::Error);
}

} // namespace tarvelune::notas
