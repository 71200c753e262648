#pragma once
#include "common/lookups/ListFill.h"
#include "common/sql/Paginacao.h"
#include "platform/db/Dialect.h"
#include "platform/db/SqlStatement.h"

#include <QAbstractListModel>

#include <functional>

namespace tarvelune {

class Rows;

// A long list (parties, stock items) read one page at a time: opening it reads
// the first page only, and the next pages are read as the user scrolls to the
// end (canFetchMore/fetchMore), so a list of 100 000 records opens as fast as
// one of 1 000. Each page is a bounded query of its own; no result set stays
// open between the user's actions. Each page is twice the one before (up to
// kPaginaMaxima): an engine sorts the whole query for every page, so a user
// who scrolls on to the end of 20 000 items waits for a dozen queries, not
// five hundred. The query must be ordered on a unique key
// (the text, then the identifier), so that pages neither repeat nor skip rows.
// Entries show the text (DisplayRole) and carry the identifier (UserRole), as
// the lists filled whole do.
class ModeloListaLonga : public QAbstractListModel {
    Q_OBJECT
public:
    // A little more than the open list shows at once: opening reads no more
    // than a screenful and a half, and each scroll to the end another page.
    static constexpr int kTamanhoPagina = 40;
    static constexpr int kPaginaMaxima = 5000;

    ModeloListaLonga(SqlStatement consulta, QString colunaId, std::function<QString(const Rows&)> texto,
                     QString procedimento, QObject* parent = nullptr, int tamanhoPagina = kTamanhoPagina);

    // Reads the first page. False when the query failed (the error is in erro()).
    bool carregar();
    const QString& erro() const { return m_erro; }

    int rowCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& pai) const override;
    void fetchMore(const QModelIndex& pai) override;
    // The list's clear() empties it (nothing more is read); addItem() still adds entries.
    bool removeRows(int linha, int quantidade, const QModelIndex& pai = {}) override;
    bool insertRows(int linha, int quantidade, const QModelIndex& pai = {}) override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;

private:
    bool lerPagina();

    SqlStatement m_consulta;
    QString m_colunaId;
    std::function<QString(const Rows&)> m_texto;
    QString m_procedimento;
    int m_tamanhoInicial;
    int m_tamanhoPagina;
    EntradasLista m_entradas;
    bool m_fim = false;
    QString m_erro;
};

// The course of the long-list fillers: the hourglass, the first page read,
// the list given the model (emptied when the query fails, with the standard
// error box naming `procedimento`). Afterwards nothing is selected and an
// editable list still shows the text typed into it. True when filled.
bool montarListaLonga(QComboBox* lista, const SqlStatement& consulta, const QString& colunaId,
                      const std::function<QString(const Rows&)>& texto, const QString& procedimento);

} // namespace tarvelune
