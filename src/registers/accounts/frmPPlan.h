#pragma once
#include "registers/accounts/ParametrosPlanoContas.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarvelune::cadastros {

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
    QPushButton* btnSair = nullptr;

    // The caption and the hint for a direction.
    static QString tituloPara(qint64 senso);
    static QString dicaPara(qint64 senso);

public slots:
    void trvPlano_DblClick(QTreeWidgetItem* item);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_posicionada = false;
};

} // namespace tarvelune::cadastros
