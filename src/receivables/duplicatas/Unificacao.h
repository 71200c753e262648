#pragma once
#include "common/money/Dinheiro.h"
#include "common/outcome/Lido.h"
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"
#include "receivables/duplicatas/DadosDuplicata.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace tarvelune::duplicatas {

inline constexpr int kSituacaoAtrasado = 3;
inline constexpr int kSituacaoAberto = 5;
inline constexpr int kSituacaoBaixado = 6;
inline constexpr int kSituacaoUnificado = 12;

// An open (3 or 5) printed duplicata of a party, as the unify list shows it.
struct DuplicataAberta {
    qint64 lancamentoId = 0;
    QString numeroDocumento;
    QString nome;
    QDate emissao;
    QDate vencimento;
    Dinheiro valor;
};

// A duplicata number through the picture "0####": digits padded to five,
// other text as it is ("45" is 00045, "000045-3" stays).
QString numeroNaLista(const QString& numeroDocumento);

// The open printed receivable duplicatas of a party in the unit, by due date.
Lido<QList<DuplicataAberta>> duplicatasAbertas(Database& banco, qint64 pessoa, qint64 unidade);

// The exact sum of the values.
Dinheiro somaDuplicatas(const QList<DuplicataAberta>& duplicatas);

enum class ModoDuplicata { Unificada, Avulsa };

// What the user asks for: a duplicata replacing `substituidas` (unified), or
// one of its own number and value (avulsa).
struct NovaDuplicata {
    ModoDuplicata modo = ModoDuplicata::Unificada;
    qint64 centroCusto = 0;
    qint64 pessoa = 0;
    QDate emissao;
    QDate vencimento;
    QString numeroAvulsa;
    Dinheiro valorAvulsa;
    QList<qint64> substituidas;
};

// The new duplicata ready to print: the identifier it will be written under,
// its number, its value and the form.
struct DuplicataPreparada {
    qint64 lancamentoId = 0;
    QString numeroDocumento;
    QString descricao;
    Dinheiro valor;
    DadosDuplicata dados;
};

// "00123- U" (unified, by the new entry's identifier) or "00077- A" (avulsa,
// by the typed number).
QString numeroDocumentoNovo(ModoDuplicata modo, qint64 lancamentoId, const QString& numeroAvulsa);

// Checks the request and the duplicatas it replaces (all of the party, all
// still open) and makes the form; nothing is written. The identifier is the
// one the next entry would take now.
struct PreparoDuplicata {
    Resultado resultado;
    DuplicataPreparada duplicata;
};
PreparoDuplicata prepararDuplicata(Database& banco, const NovaDuplicata& nova, qint64 unidade, const QDate& dataTrabalho);

// Writes the printed duplicata, in one write: the new entry under the
// number and description it was printed with (under the identifier
// predicted then while it is free, else the next one), and the replaced ones
// marked unified. When another workstation wrote a unified duplicata of the
// same number, or unified, settled or changed a replaced one since it was
// printed, nothing is written and the refusal says why; entries written
// meanwhile otherwise do not stop it.
Resultado gravarDuplicata(const ContextoOperacao& contexto, const NovaDuplicata& nova, const DuplicataPreparada& preparada);

} // namespace tarvelune::duplicatas
