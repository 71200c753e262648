#pragma once
#include <QWidget>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarvelune::cadastros {

// The chart of accounts as a tree, for choosing one account: a double click
// on an account puts its identifier into the inter-window parameter
// glParametroID (0 when the window closes without a choice) and closes the
// window. The direction asked for (glParametroTipo: 1 expense, 2 revenue,
// 3 fiscal, as the natures of operation name them) chooses the hint.
class frmPPlan : public QWidget {
    Q_OBJECT
public:
    explicit frmPPlan(QWidget* parent = nullptr);

    QLabel* lblDica = nullptr;
    QTreeWidget* trvPlano = nullptr;

    // The caption and the hint for a direction.
    static QString tituloPara(qint64 senso);
    static QString dicaPara(qint64 senso);

public slots:
    void trvPlano_DblClick(QTreeWidgetItem* item);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_posicionada = false;
};

} // namespace tarvelune::cadastros
