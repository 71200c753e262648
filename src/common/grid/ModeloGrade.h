#pragma once
#include "common/grid/ColunaGrade.h"

#include <QAbstractTableModel>
#include <QList>

namespace tarvelune {

// The line grids of the windows (rates, neighbourhoods of a route, addresses,
// installments, item lines...): a table model over rows kept in memory,
// described by its columns. The view (GradeLinhas) picks the editor of each
// column from its kind; a window that edits one row at a time beside the grid
// keeps the grid read-only and puts its fields in a PainelLinha.
//
//   struct Cotacao { qint64 id = 0; QDate data; Dinheiro valor; };
//
//   auto* modelo = new ModeloGrade<Cotacao>({
//       coluna("Data", &Cotacao::data).comLargura(100),
//       coluna("Valor em Reais", &Cotacao::valor),
//   }, this);
//   modelo->definirLinhas(cotacoesDaMoeda(moeda));   // read by a rule
//   grdIndice->definirModelo(modelo);                // a GradeLinhas
//   connect(grdIndice, &GradeLinhas::linhaEscolhida, this,
//           [=](int linha) { carregar(modelo->linha(linha)); });
//   Dinheiro total = modelo->soma(1);
//
// Cells show amounts and quantities as "1.234,56", dates as dd/mm/yyyy and a
// look-up column the text of its entry; an edited cell takes the typed text in
// the same notation, and text that does not read leaves the cell as it was.
class ModeloGradeBase : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    virtual const ColunaGrade& descricaoColuna(int coluna) const = 0;
    // The stored value of a cell (a Dinheiro, a QDate, an identifier...).
    virtual QVariant valor(int linha, int coluna) const = 0;
    // The text the cell shows.
    QString texto(int linha, int coluna) const;

    // The sum of a Dinheiro column, to the cent.
    Dinheiro soma(int coluna) const;

    // A grid whose rows change only through the window's own fields.
    void definirSomenteLeitura(bool somenteLeitura);
    bool somenteLeitura() const { return m_somenteLeitura; }

    // The entries of a look-up column (read when the window opens or its master changes).
    void definirEntradas(int coluna, const EntradasLista& entradas);

    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;

signals:
    // A cell of the row was edited in the grid.
    void linhaEditada(int linha);

protected:
    virtual int quantidadeColunas() const = 0;
    virtual ColunaGrade& colunaEditavel(int coluna) = 0;
    virtual bool colunaGravavel(int coluna) const = 0;
    virtual void gravarValor(int linha, int coluna, const QVariant& valor) = 0;

private:
    bool m_somenteLeitura = false;
};

template <class Linha>
class ModeloGrade : public ModeloGradeBase {
public:
    explicit ModeloGrade(QList<Coluna<Linha>> colunas, QObject* parent = nullptr)
        : ModeloGradeBase(parent)
        , m_colunas(std::move(colunas))
    {
    }

    const QList<Linha>& linhas() const { return m_linhas; }
    const Linha& linha(int indice) const { return m_linhas.at(indice); }

    void definirLinhas(QList<Linha> linhas)
    {
        beginResetModel();
        m_linhas = std::move(linhas);
        endResetModel();
    }
    void limpar() { definirLinhas({}); }

    // Adds a row at the end; its index.
    int acrescentar(Linha linha)
    {
        const int indice = m_linhas.size();
        beginInsertRows({}, indice, indice);
        m_linhas.append(std::move(linha));
        endInsertRows();
        return indice;
    }
    void substituir(int indice, Linha linha)
    {
        m_linhas[indice] = std::move(linha);
        emit dataChanged(index(indice, 0), index(indice, columnCount() - 1));
    }
    void remover(int indice)
    {
        beginRemoveRows({}, indice, indice);
        m_linhas.removeAt(indice);
        endRemoveRows();
    }

    int rowCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : int(m_linhas.size()); }
    const ColunaGrade& descricaoColuna(int coluna) const override { return m_colunas.at(coluna); }
    QVariant valor(int linha, int coluna) const override { return m_colunas.at(coluna).ler(m_linhas.at(linha)); }

protected:
    int quantidadeColunas() const override { return int(m_colunas.size()); }
    ColunaGrade& colunaEditavel(int coluna) override { return m_colunas[coluna]; }
    bool colunaGravavel(int coluna) const override { return bool(m_colunas.at(coluna).gravar); }
    void gravarValor(int linha, int coluna, const QVariant& valor) override
    {
        m_colunas.at(coluna).gravar(m_linhas[linha], valor);
    }

private:
    QList<Coluna<Linha>> m_colunas;
    QList<Linha> m_linhas;
};

} // namespace tarvelune
