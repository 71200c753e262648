#pragma once
#include "common/money/Dinheiro.h"
#include "platform/db/SqlStatement.h"

#include <QAbstractTableModel>
#include <QString>

#include <optional>
#include <vector>

namespace tarvelune::precos {

// What the price lists show: stock items (of the chosen origins) or services.
enum class ClasseLista { Produtos, Servicos };

struct FiltroLista {
    ClasseLista classe = ClasseLista::Produtos;
    bool nacional = false;
    bool importado = false;
};

// The query of the list; no value when there is nothing to list (items with
// neither origin chosen).
std::optional<SqlStatement> consultaListaPrecos(const FiltroLista& filtro);

// The current sale values of every item or service of the filter, as the
// price lists show and print them: a hidden key, "Referência", "Descrição",
// "Valor em Reais", then "Nacional" and "Importado" for items or "% ISS" and
// "% IRRF" for services. Filled in one pass from the query.
class ModeloListaPrecos : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { ColChave, ColReferencia, ColDescricao, ColValor, ColExtra1, ColExtra2, ColTotal };

    explicit ModeloListaPrecos(QObject* parent = nullptr);

    // Reads the list; false when the query failed (the list is then empty).
    bool carregar(const FiltroLista& filtro);
    void esvaziar();

    ClasseLista classe() const { return m_classe; }
    qint64 chave(int linha) const;
    QString referencia(int linha) const;
    QString descricao(int linha) const;
    Dinheiro valor(int linha) const;
    // The text a cell shows (the printed list uses the same).
    QString texto(int linha, int coluna) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Linha {
        qint64 chave = 0;
        QString referencia;
        QString descricao;
        Dinheiro valor;
        // Items: origin flags; services: the ISS and IRRF rates.
        double extra1 = 0;
        double extra2 = 0;
    };
    ClasseLista m_classe = ClasseLista::Produtos;
    std::vector<Linha> m_linhas;
};

// The first row, from the top, whose reference (porReferencia) or
// description contains the text, compared in upper case; -1 when none does
// or the text is empty.
int procurarNaLista(const ModeloListaPrecos& modelo, const QString& texto, bool porReferencia);

} // namespace tarvelune::precos
