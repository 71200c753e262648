#pragma once
#include "reports/comum/LinhasTrabalho.h"

#include <QElapsedTimer>
#include <QWidget>

class QProgressBar;
class QPushButton;

namespace tarvelune::relatorios {

// The progress of a report being built, under the window's buttons: a bar
// (pgbBarra) and a button "&Cancelar" (btnCancelar) that stops the run. The
// window stays responsive while the rows are written: the screen is brought
// up to date a few times a second. Cancelar is enabled only while a run goes.
class ProgressoRelatorio : public QWidget {
    Q_OBJECT
public:
    explicit ProgressoRelatorio(QWidget* parent = nullptr);

    // The function a rule calls as it goes; false once the user cancelled.
    // While it runs, the widgets in `bloqueados` are disabled.
    Progresso iniciar(QList<QWidget*> bloqueados = {});
    // The bar back to 0, the widgets enabled again.
    void concluir();
    bool cancelado() const { return m_cancelado; }

    QProgressBar* pgbBarra = nullptr;
    QPushButton* btnCancelar = nullptr;

private:
    bool avancar(int feitas, int total);

    bool m_cancelado = false;
    QElapsedTimer m_relogio;
    QList<QWidget*> m_bloqueados;
};

} // namespace tarvelune::relatorios
