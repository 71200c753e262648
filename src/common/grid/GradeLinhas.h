#pragma once
#include <QTableView>

namespace tarvelune {

class ModeloGradeBase;

// The view of a line grid (ModeloGrade): bold centred headings, whole-row
// selection, the column widths and hidden columns of the description, and the
// editor of each column's kind. A read-only model is only shown and chosen
// from; otherwise a cell is edited by typing into it, by F2 or a double click.
class GradeLinhas : public QTableView {
    Q_OBJECT
public:
    explicit GradeLinhas(QWidget* parent = nullptr);

    void definirModelo(ModeloGradeBase* modelo);
    ModeloGradeBase* modelo() const;

    // The row of the current cell; -1 when none.
    int linhaAtual() const;
    void selecionarLinha(int linha);

signals:
    // The user chose a row: a click, or Enter on it.
    void linhaEscolhida(int linha);

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void aplicarColunas();
};

// A grid named `nome` (objectName) over `modelo`; its last column takes the
// width left unless the window sizes the columns itself.
GradeLinhas* novaGradeLinhas(const QString& nome, ModeloGradeBase* modelo, QWidget* pai,
                             bool esticarUltimaColuna = true);

} // namespace tarvelune
