#pragma once
#include "common/money/Dinheiro.h"
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace tarvelune::rps {

// "Transação": service transactions without a receipt, each a note record
// (an electronic note is written for those without a note); "RPS - Lote":
// the unit's issued receipts, each an RPS record that takes an NF-e number.
enum class ModoArquivo { Transacao = 0, LoteRPS = 1 };

struct PedidoArquivo {
    ModoArquivo modo = ModoArquivo::Transacao;
    QDate inicial, final;
    QString pasta;
    qint64 numeroNota = 0;     // the first NF-e number the file gives
    QList<qint64> transacoes;  // the checked entries, in list order
};

// Why one transaction (0: the file itself) cannot be sent.
struct ProblemaArquivo {
    qint64 transacao = 0;
    QString campo;
    QString mensagem;
    bool operator==(const ProblemaArquivo&) const = default;
};

struct ExportacaoArquivo {
    Resultado resultado;              // Ok only when the file was written and accepted
    QList<ProblemaArquivo> problemas; // refused before anything was written
    QList<ProblemaArquivo> avisos;    // changed to fit the file (a "|" in a text field), written all the same
    QString caminho;                  // the file written
    bool gravado = false;             // the file is on disk
    bool aceito = false;              // the municipality took it: the changes are kept
    int detalhes = 0;
    Dinheiro servicos, iss;
    qint64 proximoNumero = 0;         // the NF-e number after the file's last one
};

// The file's name: "NFE" or "RPS", the initial day and month, "A", the final
// day and month, ".txt" (RPS0105A3105.txt).
QString nomeArquivoNFe(ModoArquivo modo, const QDate& inicial, const QDate& final);

// What the export asks of its caller while it runs: the step being built
// (for the status bar), and whether the municipality accepted the file
// written at `caminho` (asked before anything is kept).
struct AcompanhamentoExportacao {
    std::function<void(const QString& etapa)> etapa;
    // What was changed to fit the file written, told before `aceito` asks.
    std::function<void(const QList<ProblemaArquivo>& avisos)> avisos;
    std::function<bool(const QString& caminho)> aceito;
};

// Builds and writes the batch file of the request in one write transaction:
// every transaction is read and checked first and every record built (any
// problem refuses the whole file, nothing written or numbered); the NF-e
// numbers are taken from the request's (no lower than the unit's highest
// plus one, read under the unit's numbering lock); the file is written under
// a temporary name and renamed; then the changes are kept only when
// `aceito` says so, and undone whole otherwise (the file stays on disk).
ExportacaoArquivo exportarArquivoNFe(const ContextoOperacao& contexto, const PedidoArquivo& pedido,
                                     const AcompanhamentoExportacao& acompanhamento);

} // namespace tarvelune::rps
