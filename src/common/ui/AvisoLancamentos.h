#pragma once
#include <QList>
#include <QObject>

namespace tarvelune {

// Tells the open windows that one of them wrote receivable entries
// (`Lancamento` rows) another may be showing: the duplicata windows mark
// installments printed or unified while the transaction window shows them.
// The window that wrote tells, once its write succeeded; a window showing
// any of those entries reads them again.
class AvisoLancamentos : public QObject {
    Q_OBJECT
public:
    static AvisoLancamentos& instancia();

    void avisarGravados(const QList<qint64>& lancamentos) { emit gravados(lancamentos); }

signals:
    void gravados(const QList<qint64>& lancamentos);

private:
    AvisoLancamentos() = default;
};

} // namespace tarvelune
