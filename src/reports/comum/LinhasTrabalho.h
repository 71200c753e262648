#pragma once
#include "common/outcome/Lido.h"
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"
#include "platform/db/SqlStatement.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

namespace tarvelune {
class Database;
class Escrita;
class ReportSource;
} // namespace tarvelune

namespace tarvelune::relatorios {

// How far a long report has come: rows done and the total. Answering false
// stops it; what it wrote is then rolled back.
using Progresso = std::function<bool(int feitas, int total)>;

// The rows a document shows, in their order, with their columns.
struct TabelaRelatorio {
    QStringList colunas;
    QList<QVariantList> linhas;

    int quantidade() const { return int(linhas.size()); }
    // The value of a column (found without regard to case) in a row.
    QVariant valor(int linha, const QString& coluna) const;
    // The same as a text to write: trimmed, Null when empty.
    QVariant texto(int linha, const QString& coluna) const;
};

// How building a report's rows ended: the outcome, whether the user stopped
// it, and the rows the document shows.
struct Geracao {
    Resultado resultado;
    bool cancelado = false;
    TabelaRelatorio tabela;
    QString filtro; // the filter line of the document, where it has one
    // Rows too many to hold: read by the document as it lays its pages out
    // (quantidade of them) instead of `tabela`.
    std::shared_ptr<ReportSource> fonte;
    int quantidade = 0;

    bool ok() const { return resultado.ok() && !cancelado; }
    // The rows the document shows, whether held or read from `fonte`.
    int linhasDoDocumento() const { return fonte ? quantidade : tabela.quantidade(); }
    bool vazia() const { return linhasDoDocumento() == 0; }
};

// The workstation a report's rows belong to: the one given, else this one.
QString estacaoOuAtual(const QString& estacao);

// The rows of one workstation in a per-workstation work table, written inside
// the unit of work of the report: limpar() deletes this workstation's rows
// (never another's), adicionar() writes one row (kept and written in bulk
// through one prepared statement), concluir() writes what is still pending. NumeroHD is added to
// the columns; a text longer than its column is cut to the column's width,
// as the printed report shows no more of it anyway.
class GravacaoTrabalho {
public:
    GravacaoTrabalho(Escrita& escrita, const QString& tabela, const QStringList& colunas, const QString& estacao);

    [[nodiscard]] Resultado limpar();
    [[nodiscard]] Resultado adicionar(const QVariantList& valores);
    [[nodiscard]] Resultado concluir();

private:
    Escrita& m_escrita;
    QString m_tabela;
    QStringList m_colunas;
    QList<int> m_larguras;
    QString m_estacao;
    QList<QVariantList> m_pendentes;
};

// Runs the writing of a report's rows as one unit of work: `escrever` fills
// the outcome's rows; when it sets `cancelado` everything it wrote is rolled
// back and no rows are handed back.
Geracao gerarNaUnidade(const ContextoOperacao& contexto, const std::function<Resultado(Escrita&, Geracao&)>& escrever);

// Writes a work row for each of `total` rows (`linha` makes row i),
// telling the progress after each; when the user stops, `g.cancelado` is set
// and nothing more is written. With `guardar` the rows written are also the
// document's (in `g.tabela`). Ends with what is still pending written.
Resultado escreverLinhas(GravacaoTrabalho& gravacao, int total, const std::function<QVariantList(int)>& linha,
                         const Progresso& progresso, Geracao& g, bool guardar);

// Whether a run goes on (no progress function: always).
bool seguir(const Progresso& progresso, int feitas, int total);

// A failed read while the rows were built.
Resultado falhaLeitura(const QString& erro);

// Reads a query whole, its columns in the query's order, named `nomes` when
// given (some engines hand the names back in lower case).
Lido<TabelaRelatorio> lerTabela(Database& banco, const SqlStatement& consulta, const QStringList& nomes = {});

// " IN (?, ?, ?)" for `quantidade` bound values.
QString listaParametros(int quantidade);

} // namespace tarvelune::relatorios
