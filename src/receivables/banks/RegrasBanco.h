#pragma once
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tarvelune {
class Database;
}

namespace tarvelune::bancos {

inline constexpr qint64 kClasseBanco = 7;
inline constexpr const char* kRegistroExistente = "Registro já existe no banco de dados central.";

// A bank the company works with: a legal party of role 7, linked to an
// operational unit. Its code is the clearing number (341, 237, ...).
struct Banco {
    qint64 id = 0;          // PessoaID; 0: a new bank
    QString nome;           // at most 30 characters, unique among all parties
    QString nomeFantasia;
    QString codigo;         // digits, unique among banks
    QString nomeContato;
    QString observacao;
};

struct BancoListado {
    qint64 id = 0;
    QString nome;
    QString codigo;
};


// The rules of the banks, without a window. The field of a refusal is its
// column (Nome, NomeFantasia, Codigo).
class RegrasBanco {
public:
    static Resultado verificarValores(const Banco& banco);
    static Resultado verificar(const Banco& banco, const ContextoOperacao& contexto);
    static Resultado verificarUnicos(Database& conexao, const Banco& banco);
    // The party, its role and (new) its link to the unit, in one transaction.
    static Resultado gravar(const Banco& banco, const ContextoOperacao& contexto);
    static Resultado excluir(qint64 id, const ContextoOperacao& contexto);
    static std::optional<Banco> carregar(Database& banco, qint64 id);
    // The banks of a unit, by name.
    static QList<BancoListado> bancosDaUnidade(Database& banco, qint64 unidade);
};

} // namespace tarvelune::bancos
