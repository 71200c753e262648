#pragma once
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace tarvelune::transacoes {

// What the transaction document shows: its rows in order (the work rows of
// RelatorioMovimento, each with its line total), the captions of its named
// labels and the logo's path.
struct DocumentoTransacao {
    // Grupo, Referencia, Descricao, Quantidade, ValorVenda, ValorDesconto,
    // ValorVendaLiquida, AliquotaICMS, AliquotaIPI, AliquotaISS (texts with
    // "." before two decimals, as the work table keeps them) and ValorTotal.
    QStringList colunas;
    QList<QVariantList> linhas;
    QHash<QString, QString> legendas; // by label name
    QString caminhoLogotipo;          // empty without one

    int quantidade() const { return int(linhas.size()); }
    QVariant valor(int linha, const QString& coluna) const;
};

// Builds the document of a saved transaction in one unit of work: its work
// rows written to RelatorioMovimento (the item block, then the service
// block, each with its summary row) after this transaction's earlier rows
// are removed, and the captions read from what was saved: company heading,
// client, nature, condition with the installments, tax totals and the closing
// summary, so the paper shows the saved amounts to the cent. `legendaJanela`
// is the caption of the window that prints ("Vendas"). Refused when the
// transaction is gone.
Resultado gerarDocumentoTransacao(const ContextoOperacao& contexto, qint64 transacao, const QString& legendaJanela,
                                  DocumentoTransacao& documento);

inline constexpr const char* kGrupoItens = "Produtos/Itens";
inline constexpr const char* kGrupoServicos = "Serviços Prestados";
inline constexpr const char* kResumoItens = "              Resumo Produtos/Itens";
inline constexpr const char* kTotalServicos = "              Total dos Serviços";

} // namespace tarvelune::transacoes
