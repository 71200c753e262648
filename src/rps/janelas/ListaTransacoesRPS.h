#pragma once
#include "rps/emissao/EmissaoRPS.h"

#include <QTreeWidget>

class QCheckBox;
class QProgressBar;

namespace tarvelune::rps {

// A column of the list: heading, width in twips, alignment, what it shows.
struct ColunaRPS {
    QString titulo;
    int larguraTwips = 1000;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    std::function<QString(const EntradaRPS&)> texto;
    std::function<QVariant(const EntradaRPS&)> ordem; // how it sorts (the text when empty)
};

// The receipt's number in the unit's format (`formatacao` is read when shown).
ColunaRPS colunaNumeroRPS(const QString& titulo, const QString* formatacao);
// "Data Emissão", "Cliente/Tomador dos Serviços" (of the width given) and "Total Transação".
QList<ColunaRPS> colunasDaTransacao(int larguraCliente);

// The transactions of the receipt and batch-file windows: a check box per
// entry ("Sel"), full-row selection, the entry's key "P" + TransacaoID, and
// sorting by a clicked heading (a second click reverses it).
class ListaTransacoesRPS : public QTreeWidget {
    Q_OBJECT
public:
    ListaTransacoesRPS(QList<ColunaRPS> colunas, QWidget* parent = nullptr);

    // Fills the list, telling the bar how far it has come.
    void preencher(const QList<EntradaRPS>& entradas, QProgressBar* barra = nullptr);
    // The checked transactions, in the list's order.
    QList<qint64> marcadas() const;
    void marcarTodas(bool marcar);
    // The entry of a transaction (its key "P" + id).
    QTreeWidgetItem* entrada(qint64 transacao) const;

private:
    QList<ColunaRPS> m_colunas;
};

// The check box that checks or unchecks every entry.
QCheckBox* novaCaixaTodas(ListaTransacoesRPS* lista, QWidget* pai);

} // namespace tarvelune::rps
