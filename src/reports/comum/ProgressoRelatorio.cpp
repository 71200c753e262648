/*
 * Runs the progress bar and the Cancelar button of a report build. iniciar disables the given
 * widgets, clears the cancel flag and returns a callback that the rule calls with done and total
 * counts. Each call reaches avancar, which moves the bar, pumps events now and then and reports
 * whether to go on. concluir resets the bar and re-enables only the widgets that iniciar disabled.
 * The callback holds a QPointer, so once this widget is gone it returns false and the run stops.
 */
#include "reports/comum/ProgressoRelatorio.h"

#include "common/ui/Botao.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace tarvelune::relatorios {

ProgressoRelatorio::ProgressoRelatorio(QWidget* parent)
    : QWidget(parent)
{
    pgbBarra = new QProgressBar(this);
    pgbBarra->setObjectName(QStringLiteral("pgbBarra"));
    pgbBarra->setTextVisible(false);
    // At rest the range is 0..1 with value 0, an empty bar, until avancar sets the real range.
    pgbBarra->setRange(0, 1);
    pgbBarra->setValue(0);
    btnCancelar = novoBotao(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"), this);
    btnCancelar->setEnabled(false);
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(pgbBarra, 1);
    linha->addWidget(btnCancelar);
    // Clicks only arrive while avancar pumps events; the flag is read on its next call.
    connect(btnCancelar, &QPushButton::clicked, this, [this] { m_cancelado = true; });
}

Progresso ProgressoRelatorio::iniciar(QList<QWidget*> bloqueados)
{
    m_cancelado = false;
    m_bloqueados.clear();
    for (QWidget* w : bloqueados) {
        // Only widgets enabled now are recorded, so concluir never enables one that was disabled
        // before the run.
        if (w && w->isEnabled()) {
            w->setEnabled(false);
            m_bloqueados << w;
        }
    }
    btnCancelar->setEnabled(true);
    pgbBarra->setRange(0, 1);
    pgbBarra->setValue(0);
    m_relogio.start();
    QPointer<ProgressoRelatorio> guarda(this);
    return [guarda](int feitas, int total) { return guarda && guarda->avancar(feitas, total); };
}

bool ProgressoRelatorio::avancar(int feitas, int total)
{
    // The bar's maximum is the count + 1: it is full only once the document shows.
    if (pgbBarra->maximum() != total + 1)
        pgbBarra->setRange(0, total + 1);
    pgbBarra->setValue(feitas);
    // Events are pumped at most about every 100 ms, and on the last step so the final count is
    // drawn. With total 3, the range becomes 0..4 and the last value is 3.
    if (m_relogio.elapsed() >= 100 || feitas == total) {
        m_relogio.restart();
        QApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    }
    return !m_cancelado;
}

void ProgressoRelatorio::concluir()
{
    btnCancelar->setEnabled(false);
    pgbBarra->setRange(0, 1);
    pgbBarra->setValue(0);
    for (QWidget* w : std::as_const(m_bloqueados))
        if (w)
            w->setEnabled(true);
    m_bloqueados.clear();
}

} // namespace tarvelune::relatorios
