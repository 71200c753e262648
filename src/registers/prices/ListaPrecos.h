#pragma once
#include "common/grid/ModeloGrade.h"
#include "common/money/Dinheiro.h"
#include "platform/db/SqlStatement.h"

#include <QString>

#include <optional>

namespace tarvelune {
class Database;
}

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

// A row of the list: an item with its origins, or a service with its rates.
struct LinhaListaPrecos {
    bool servico = false;
    qint64 chave = 0;
    QString referencia;
    QString descricao;
    Dinheiro valor;
    bool nacional = false;
    bool importado = false;
    Quantidade iss = Quantidade::de(0, 2);
    Quantidade irrf = Quantidade::de(0, 2);
};

// The current sale values of every item or service of the filter, as the
// price lists show and print them: "Referência", "Descrição", "Valor em
// Reais", then "Nacional" and "Importado" for items or "% ISS" and "% IRRF"
// for services. Filled in one pass from the query.
class ModeloListaPrecos : public ModeloGrade<LinhaListaPrecos> {
public:
    enum Coluna { ColReferencia, ColDescricao, ColValor, ColExtra1, ColExtra2 };

    explicit ModeloListaPrecos(QObject* parent = nullptr);

    // Reads the list; false when the query failed (the list is then empty).
    bool carregar(Database& banco, const FiltroLista& filtro);
    void esvaziar() { limpar(); }

    ClasseLista classe() const { return m_classe; }
    qint64 chave(int linha) const;
    QString referencia(int linha) const;
    QString descricao(int linha) const;

private:
    void definirClasse(ClasseLista classe);
    ClasseLista m_classe = ClasseLista::Produtos;
};

// The first row, from the top, whose reference (porReferencia) or
// description contains the text, compared in upper case; -1 when none does
// or the text is empty.
int procurarNaLista(const ModeloListaPrecos& modelo, const QString& texto, bool porReferencia);

} // namespace tarvelune::precos
