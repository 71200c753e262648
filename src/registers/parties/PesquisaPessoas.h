#pragma once
#include "common/outcome/Resultado.h"
#include "platform/db/SqlStatement.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace tarvelune {
class Database;
}

namespace tarvelune::pessoas {

// The party search: the criteria of the search window and the statements
// they make, without any window.
struct CriteriosPesquisa {
    bool cliente = true;
    bool fornecedor = false;
    bool transportador = false;
    int tipoPessoa = 0;          // 1 physical, 2 legal, 0 both
    int grupo = 0;               // 0 general data, 1..4 an address type, 5 preferences
    int campo = 0;               // the search field of the group (1-based); 0: none
    QString palavra;             // the key word
    qint64 atividadeId = 0;      // group 0
    qint64 estadoId = 0;         // groups 1..4
    qint64 cidadeId = 0;
    qint64 bairroId = 0;
    qint64 tipoLancamentoId = 0; // group 5
    qint64 condicaoId = 0;
    qint64 vendedorId = 0;
    qint64 transportadorId = 0;
};

// The fields a group offers, in order (entry i is field i + 1).
QStringList camposDoGrupo(int grupo);
// The date field of the general data (foundation or birth date).
inline constexpr int kCampoData = 6;

// The days a typed date covers: a whole date ("15/03/1980") is that day, a
// month and year ("03/1980") that month, a year alone ("1980") that year.
// From `inicio` up to the day before `fim`. None when the text is not a date.
struct PeriodoDigitado {
    QDate inicio;
    QDate fim;
};
std::optional<PeriodoDigitado> periodoDigitado(const QString& texto);

// Refuses criteria the search cannot use (a date key word that is no date),
// naming the key word ("Palavra").
Resultado verificarCriterios(const CriteriosPesquisa& criterios);

// The statement of a search by the criteria.
SqlStatement consultaPesquisa(const CriteriosPesquisa& criterios, int limite);

// The search as the user types, among the parties of the chosen roles and
// kind, by name: words are looked for in any part of the name, trade name,
// code or a city of the party's addresses; digits in the CPF/CNPJ (typed with
// or without punctuation) or the code.
SqlStatement consultaRapida(const QString& texto, const CriteriosPesquisa& criterios, int limite);

struct PessoaEncontrada {
    qint64 id = 0;
    int tipoPessoa = 0;
    QString cpfCnpj;
    QString codigo;
    QString nome;
    QString classes;             // " C, F" as the grid shows them
};

// Runs a search statement and reads the parties with their roles. False when it failed.
bool lerPesquisa(Database& banco, const SqlStatement& consulta, QList<PessoaEncontrada>& encontradas,
                 QString* erro = nullptr);

// " C, F, T" from the roles 1, 4, 6 a party holds, in that order.
QString textoClasses(const QList<qint64>& classes);

} // namespace tarvelune::pessoas
