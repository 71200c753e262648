#pragma once
#include "notes/layout/LinhaLayout.h"

#include <QGraphicsView>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QSizeF>

class QGraphicsRectItem;

namespace tarvelune::notas {

class CaixaCampo;

// A field moved on the drawn form: from and to (column, line) in twips.
struct MovimentoCampo {
    int campoNotaId = 0;
    QPoint de;
    QPoint para;
};

// The note drawn at true scale on its sheet: each printed field a labelled
// box at its line and column, in its font and size (the scene is in twips).
// A box is chosen by a click or from outside; dragging boxes, or the arrow
// keys (one step of the grid), move the chosen boxes and report the moves.
class FormularioNota : public QGraphicsView {
    Q_OBJECT
public:
    // One step of the grid, in twips: the arrow keys move by it, dragging by
    // whole steps.
    static constexpr int kPasso = 50;

    explicit FormularioNota(QWidget* parent = nullptr);

    // Draws the sheet and the boxes of the printed rows.
    void mostrar(const Layout& linhas, const QSizeF& folhaTwips);
    // Zoom over true scale (1 = the sheet's real size on the screen).
    void definirEscala(double escala);
    double escala() const { return m_escala; }

    // Chooses the field's box alone (none when it is not drawn) and shows it.
    void selecionarCampo(int campoNotaId);
    int campoSelecionado() const;
    // Places a box at (column, line) twips.
    void posicionar(int campoNotaId, const QPoint& colunaLinha);
    bool temCaixa(int campoNotaId) const { return m_caixas.contains(campoNotaId); }
    // (column, line) of a box.
    QPoint posicao(int campoNotaId) const;
    // Where a box's centre is on the viewport (tests, pointer hints).
    QPoint centroNaTela(int campoNotaId) const;
    QSizeF folha() const { return m_folha; }

signals:
    void campoEscolhido(int campoNotaId);
    void camposMovidos(const QList<tarvelune::notas::MovimentoCampo>& movimentos);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void aoMudarSelecao();
    void moverSelecionadas(int dx, int dy);
    QList<CaixaCampo*> selecionadas() const;

    QHash<int, CaixaCampo*> m_caixas;
    QGraphicsRectItem* m_papel = nullptr;
    QSizeF m_folha;
    double m_escala = 1.0;
    bool m_selecionando = false;
};

} // namespace tarvelune::notas

Q_DECLARE_METATYPE(tarvelune::notas::MovimentoCampo)
