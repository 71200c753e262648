#pragma once
#include <QMetaType>
#include <QWidget>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarvelune::cadastros {

// What the chart-of-accounts picker is opened with: the direction asked for
// (1 expense, 2 revenue, 3 fiscal, as the natures of operation name them;
// 0 any), which chooses the caption and the hint.
struct ParametrosPlanoContas {
    qint64 senso = 0;
};

// The chart of accounts as a tree, for choosing one account: a double click
// on an account hands its identifier (qint64) back to the opener
// (WindowRegistry::devolverEscolha) and closes the window; closing it
// otherwise hands nothing back.
class frmPPlan : public QWidget {
    Q_OBJECT
public:
    explicit frmPPlan(const ParametrosPlanoContas& parametros = {}, QWidget* parent = nullptr);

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

Q_DECLARE_METATYPE(tarvelune::cadastros::ParametrosPlanoContas)
