#pragma once
#include "common/session/ContextoOperacao.h"
#include "reports/comum/LinhasTrabalho.h"

#include <QList>
#include <QString>

namespace tarvelune::relatorios {

// The three forms of the client and supplier report.
enum class TipoRelatorioClientes { Sintetico, Analitico, AnaliticoResumido };

// What narrows the parties listed: the classes (at least one), and each
// chosen record's identifier (0: not chosen). Of the localities only the most
// specific one chosen counts.
struct FiltroClientes {
    bool cliente = true;
    bool fornecedor = true;
    bool transportador = true;
    qint64 vendedor = 0;
    qint64 centroCusto = 0;
    qint64 roteiro = 0;
    qint64 atividade = 0;
    qint64 pais = 0;
    qint64 estado = 0;
    qint64 cidade = 0;
    qint64 bairro = 0;
    QString estacao; // the workstation whose rows are written; empty: this one
};

inline const QString kMensagemClasseCliente = QStringLiteral("Classe de Pessoa deve ser selecionada.");

// The classes of the checked boxes, in the order client (1), supplier (4), carrier (6).
QList<qint64> classesDoFiltro(const FiltroClientes& filtro);

// The party selection of the synthetic list, or of both analytic reports.
SqlStatement consultaClientes(const FiltroClientes& filtro, bool analitico);

// The work columns of each table, in the order the rows are written.
QStringList colunasSintetico();
QStringList colunasAnalitico();

// The synthetic list's rows, read straight from the parties as the document
// lays its pages out (each selected party once, by name, counted beforehand:
// quantidade), with its first telephone. No class chosen: refused (field
// "fraClasse").
Geracao gerarClientesSintetico(const ContextoOperacao& contexto, const FiltroClientes& filtro);

// Writes this workstation's rows of the analytic reports
// (RelatorioClienteAnalitico) in one unit of work and hands back the rows in
// the order written. No class chosen: refused (field "fraClasse"); a stopped
// run writes nothing.
Geracao gerarClientesAnalitico(const ContextoOperacao& contexto, const FiltroClientes& filtro,
                               const Progresso& progresso = {});

// The texts of the chosen entries, as the lists show them (empty: not chosen).
struct TextosFiltroClientes {
    QString centroCusto;
    QString atividade;
    QString pais;
    QString estado;
    QString cidade;
    QString bairro;
    QString roteiro;
    QString vendedor;
};
// The filter line of the summarised analytic report: "Classe: Cliente,
// Fornecedor, Transportador" and the chosen filters.
QString textoFiltroClientes(const FiltroClientes& filtro, const TextosFiltroClientes& textos);

} // namespace tarvelune::relatorios
