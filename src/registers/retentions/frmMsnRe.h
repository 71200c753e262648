#pragma once
#include "common/ui/AlteracoesPendentes.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvelune::cadastros {

// The tax-retention messages: one record, four texts, Gravar and Sair.
class frmMsnRe : public QWidget {
    Q_OBJECT
public:
    explicit frmMsnRe(QWidget* parent = nullptr);

    QLabel* lblIss = nullptr;
    QLabel* lblInss = nullptr;
    QLabel* lblPis = nullptr;
    QLabel* lblIrrf = nullptr;
    QLineEdit* txtIss = nullptr;
    QLineEdit* txtInss = nullptr;
    QLineEdit* txtPis = nullptr;
    QLineEdit* txtIrrf = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnSair = nullptr;

public slots:
    void btnGravar_Click();
    void btnSair_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The messages as read or saved: closing asks when they changed.
    AlteracoesPendentes m_alteracoes{this};
    void carregar();

    bool m_posicionada = false;
};

} // namespace tarvelune::cadastros
