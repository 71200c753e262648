#pragma once
#include "platform/db/SqlStatement.h"

#include <QList>
#include <QString>
#include <QtGlobal>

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
bool lerPesquisa(const SqlStatement& consulta, QList<PessoaEncontrada>& encontradas, QString* erro = nullptr);

// " C, F, T" from the roles 1, 4, 6 a party holds, in that order.
QString textoClasses(const QList<qint64>& classes);

} // namespace tarvelune::pessoas
