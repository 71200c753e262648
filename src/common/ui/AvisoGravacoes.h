#pragma once
#include <QList>
#include <QObject>

namespace tarvelune {

// Tells the open windows that one of them wrote rows another may be
// showing: the duplicata windows mark installments (`Lancamento` rows)
// printed or unified, the note windows record or cancel the notes of
// transactions, while the transaction window shows them. The window that
// wrote tells, once its write succeeded; a window showing any of those rows
// reads them again.
class AvisoGravacoes : public QObject {
    Q_OBJECT
public:
    static AvisoGravacoes& instancia();

    void avisarLancamentos(const QList<qint64>& lancamentos) { emit lancamentosGravados(lancamentos); }
    void avisarTransacoes(const QList<qint64>& transacoes) { emit transacoesGravadas(transacoes); }

signals:
    void lancamentosGravados(const QList<qint64>& lancamentos);
    void transacoesGravadas(const QList<qint64>& transacoes);

private:
    AvisoGravacoes() = default;
};

} // namespace tarvelune
