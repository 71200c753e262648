/*
 * Draws a note layout on a QGraphicsScene measured in twips. mostrar rebuilds the white sheet, the
 * centimetre marks and one CaixaCampo per printed row, and indexes the boxes by field id in
 * m_caixas. The view maps twips to screen pixels through the logical DPI, so zoom 1 shows the
 * sheet at its real size. A user's change of selection is reported as campoEscolhido, and
 * m_selecionando silences the reports while the code itself selects. A mouse press records where
 * every box starts, a drag snaps to kPasso steps from that point, and the release or an arrow key
 * reports each real change through camposMovidos.
 */
#include "notes/windows/FormularioNota.h"

#include "notes/layout/PaginaTeste.h"
#include "platform/printing/PrinterFonts.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace tarvelune::notas {

// One field's box: its top-left corner is the field's (column, line).
class CaixaCampo : public QGraphicsRectItem {
public:
    // When the row has no name, the label falls back to the field id. The box is the label's width
    // in the row's font plus 40 twips, 20 of which are the text inset used by paint, and one line
    // high.
    explicit CaixaCampo(const LinhaLayout& linha)
        : m_campo(linha.campoNotaId),
          m_rotulo(linha.nomeCampo.isEmpty() ? QString::number(linha.campoNotaId) : linha.nomeCampo),
          m_fonte(twipsFont(linha.nomeFonte, linha.tamanhoFonte, linha.negrito))
    {
        setRect(0, 0, textWidthTwips(m_fonte, m_rotulo) + 40, lineHeightTwips(m_fonte));
        setPos(linha.coluna, linha.linha);
        setFlags(ItemIsSelectable | ItemIsMovable | ItemSendsGeometryChanges);
        setToolTip(QStringLiteral("%1\nExemplo: %2\nLinha %3, coluna %4")
                       .arg(m_rotulo, valorDeExemplo(linha.campoNotaId, linha.nomeCampo))
                       .arg(linha.linha)
                       .arg(linha.coluna));
        setData(0, m_campo);
    }

    int campo() const { return m_campo; }
    QPoint posicaoTwips() const { return pos().toPoint(); }
    // Called for every box on each view mouse press; drag snapping and the release report both
    // measure from this point.
    void marcarOrigem() { m_origem = pos(); }
    QPoint origem() const { return m_origem.toPoint(); }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        const bool escolhida = isSelected();
        // Pen width 0 is cosmetic, one screen pixel at any zoom, so borders stay thin at every
        // scale.
        painter->setPen(QPen(escolhida ? QColor(0, 90, 200) : QColor(120, 120, 120), 0));
        painter->setBrush(escolhida ? QColor(0, 120, 255, 60) : QColor(255, 255, 200, 180));
        painter->drawRect(rect());
        painter->setFont(m_fonte);
        painter->setPen(Qt::black);
        painter->drawText(rect().adjusted(20, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_rotulo);
    }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override
    {
        // A drag moves by whole steps of the grid from where it started, so a
        // field off the grid keeps its offset.
        if (change == ItemPositionChange && scene() && m_arrastando) {
            const QPointF desejada = value.toPointF();
            const QPointF delta = desejada - m_origem;
            const double passo = FormularioNota::kPasso;
            // Example: origin (1000, 500) dragged to (1073, 524) gives a delta of (73, 24);
            // dividing by 50 and rounding gives (1, 0), so the box lands at (1050, 500). A box at
            // an off-grid x of 1013 moves to 1063 and stays 13 off the grid.
            return m_origem + QPointF(std::round(delta.x() / passo) * passo, std::round(delta.y() / passo) * passo);
        }
        return QGraphicsRectItem::itemChange(change, value);
    }
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override
    {
        // Set before the base handler so only moves that follow a press on this box are snapped;
        // posicionar and the arrow keys call setPos while this is false and land exactly where
        // asked.
        m_arrastando = true;
        QGraphicsRectItem::mousePressEvent(event);
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override
    {
        QGraphicsRectItem::mouseReleaseEvent(event);
        // Cleared after the base handler so the last move of the drag is still snapped.
        m_arrastando = false;
    }

private:
    int m_campo;
    QString m_rotulo;
    QFont m_fonte;
    QPointF m_origem;
    bool m_arrastando = false;
};

FormularioNota::FormularioNota(QWidget* parent) : QGraphicsView(parent)
{
    // Makes MovimentoCampo known to Qt's meta-type system, which a queued connection to
    // camposMovidos needs in order to carry the list.
    qRegisterMetaType<MovimentoCampo>();
    setScene(new QGraphicsScene(this));
    setRenderHint(QPainter::Antialiasing, false);
    setRenderHint(QPainter::TextAntialiasing, true);
    setBackgroundBrush(QColor(128, 128, 128));
    setDragMode(QGraphicsView::NoDrag);
    setFocusPolicy(Qt::StrongFocus);
    connect(scene(), &QGraphicsScene::selectionChanged, this, &FormularioNota::aoMudarSelecao);
    // Applies the DPI transform at once, so the view starts at true scale before any zoom is
    // chosen.
    definirEscala(1.0);
}

void FormularioNota::mostrar(const Layout& linhas, const QSizeF& folhaTwips)
{
    // The single chosen field is remembered before clear() deletes every item, and m_selecionando
    // keeps the churn of selection from emitting campoEscolhido.
    const int escolhido = campoSelecionado();
    m_selecionando = true;
    scene()->clear();
    m_caixas.clear();
    m_folha = folhaTwips;
    // clear() deleted the previous sheet, so m_papel is recreated on every call; its low z-value
    // keeps it under the marks and the boxes.
    m_papel = scene()->addRect(QRectF(QPointF(0, 0), folhaTwips), QPen(Qt::black, 0), Qt::white);
    m_papel->setZValue(-10);
    // Centimetre marks help to read positions off the sheet.
    const QPen marca(QColor(225, 225, 235), 0);
    // 567 twips is one centimetre (1440 per inch divided by 2.54); the marks start one centimetre
    // in and stop before the edge.
    for (double x = 567; x < folhaTwips.width(); x += 567)
        scene()->addLine(x, 0, x, folhaTwips.height(), marca)->setZValue(-9);
    for (double y = 567; y < folhaTwips.height(); y += 567)
        scene()->addLine(0, y, folhaTwips.width(), y, marca)->setZValue(-9);
    for (const LinhaLayout& linha : linhas) {
        // Omitted rows get no box, so temCaixa, posicao, posicionar and selecionarCampo treat them
        // as absent.
        if (!linha.imprimir)
            continue;
        auto* caixa = new CaixaCampo(linha);
        scene()->addItem(caixa);
        m_caixas.insert(linha.campoNotaId, caixa);
    }
    // 720 twips (half an inch) of grey border around the sheet lets boxes near an edge scroll
    // fully into view.
    const double margem = 720;
    scene()->setSceneRect(QRectF(-margem, -margem, folhaTwips.width() + 2 * margem, folhaTwips.height() + 2 * margem));
    m_selecionando = false;
    // Restored only if that field still has a box; otherwise selecionarCampo leaves nothing
    // selected.
    if (escolhido)
        selecionarCampo(escolhido);
}

void FormularioNota::definirEscala(double escala)
{
    m_escala = escala;
    // True scale: a twip of the sheet is a twip of the screen.
    const double pontosPorTwip = logicalDpiX() / 1440.0;
    setTransform(QTransform::fromScale(pontosPorTwip * escala, pontosPorTwip * escala));
}

void FormularioNota::selecionarCampo(int campoNotaId)
{
    // While the flag is set, aoMudarSelecao returns early, so a choice made from outside never
    // echoes back as campoEscolhido.
    m_selecionando = true;
    scene()->clearSelection();
    if (CaixaCampo* caixa = m_caixas.value(campoNotaId)) {
        caixa->setSelected(true);
        ensureVisible(caixa);
    }
    m_selecionando = false;
}

int FormularioNota::campoSelecionado() const
{
    const QList<CaixaCampo*> escolhidas = selecionadas();
    // Zero means no box or several boxes are chosen, so callers read 0 as "no single choice".
    return escolhidas.size() == 1 ? escolhidas.first()->campo() : 0;
}

void FormularioNota::posicionar(int campoNotaId, const QPoint& colunaLinha)
{
    if (CaixaCampo* caixa = m_caixas.value(campoNotaId))
        caixa->setPos(colunaLinha);
}

QPoint FormularioNota::posicao(int campoNotaId) const
{
    const CaixaCampo* caixa = m_caixas.value(campoNotaId);
    // A field without a box gives (0, 0), the same as a box at the sheet's corner; temCaixa tells
    // the two apart.
    return caixa ? caixa->posicaoTwips() : QPoint();
}

QPoint FormularioNota::centroNaTela(int campoNotaId) const
{
    const CaixaCampo* caixa = m_caixas.value(campoNotaId);
    // The box centre is mapped from item to scene to viewport coordinates, so the result follows
    // both zoom and scrolling.
    return caixa ? mapFromScene(caixa->mapToScene(caixa->rect().center())) : QPoint();
}

QList<CaixaCampo*> FormularioNota::selecionadas() const
{
    QList<CaixaCampo*> lista;
    // Only CaixaCampo items are kept from the scene's selection.
    for (QGraphicsItem* item : scene()->selectedItems())
        if (auto* caixa = dynamic_cast<CaixaCampo*>(item))
            lista.append(caixa);
    return lista;
}

void FormularioNota::aoMudarSelecao()
{
    if (m_selecionando)
        return;
    // Only a single chosen box is reported; clearing the selection or choosing several boxes emits
    // nothing.
    if (const int campo = campoSelecionado())
        emit campoEscolhido(campo);
}

void FormularioNota::mousePressEvent(QMouseEvent* event)
{
    const int antes = campoSelecionado();
    QGraphicsView::mousePressEvent(event);
    // A click on the box already chosen chooses its row again.
    if (antes && campoSelecionado() == antes)
        emit campoEscolhido(antes);
    // Runs after the base handler has updated the selection, and for every box, so whatever boxes
    // the press left chosen have a fresh origin for snapping and for the release report.
    for (CaixaCampo* caixa : std::as_const(m_caixas))
        caixa->marcarOrigem();
}

void FormularioNota::mouseReleaseEvent(QMouseEvent* event)
{
    QGraphicsView::mouseReleaseEvent(event);
    QList<MovimentoCampo> movimentos;
    // Only chosen boxes whose position differs from the press origin are reported, so a plain
    // click emits nothing.
    for (CaixaCampo* caixa : selecionadas()) {
        if (caixa->posicaoTwips() != caixa->origem())
            movimentos.append({caixa->campo(), caixa->origem(), caixa->posicaoTwips()});
    }
    if (!movimentos.isEmpty())
        emit camposMovidos(movimentos);
}

// Moves each chosen box by exactly dx, dy, with no snapping; every chosen box is reported because
// the key handler never passes two zero offsets.
void FormularioNota::moverSelecionadas(int dx, int dy)
{
    QList<MovimentoCampo> movimentos;
    for (CaixaCampo* caixa : selecionadas()) {
        const QPoint de = caixa->posicaoTwips();
        const QPoint para = de + QPoint(dx, dy);
        caixa->setPos(para);
        movimentos.append({caixa->campo(), de, para});
    }
    if (!movimentos.isEmpty())
        emit camposMovidos(movimentos);
}

void FormularioNota::keyPressEvent(QKeyEvent* event)
{
    // With no box chosen, the arrows fall through to QGraphicsView, which scrolls the sheet.
    if (selecionadas().isEmpty()) {
        QGraphicsView::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        moverSelecionadas(-kPasso, 0);
        break;
    case Qt::Key_Right:
        moverSelecionadas(kPasso, 0);
        break;
    case Qt::Key_Up:
        moverSelecionadas(0, -kPasso);
        break;
    case Qt::Key_Down:
        moverSelecionadas(0, kPasso);
        break;
    default:
        QGraphicsView::keyPressEvent(event);
        return;
    }
    // Accepted so the arrow press is not passed on to the parent widget.
    event->accept();
}

} // namespace tarvelune::notas
