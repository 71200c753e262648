#pragma once
#include "admin/users/Administradores.h"
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"

#include <QList>
#include <QString>

namespace tarvelune {
class Database;
}

namespace tarvelune::admin {

// One controlled window as the group sees it.
struct PermissaoTelaLinha {
    qint64 telaId = 0;
    QString descricao;
    QString nomeForm;
    bool acesso = false;    // may open it
    bool gravacao = false;  // may also save and delete
};

// One operational unit as the group sees it.
struct PermissaoUnidadeLinha {
    qint64 unidadeId = 0;
    QString nome;
    QString cnpj;           // digits
    bool acesso = false;
    bool padrao = false;    // the group's default unit
};

// Every controlled window, by description, with the group's rights.
QList<PermissaoTelaLinha> permissoesTelas(Database& database, qint64 grupo, bool* ok = nullptr);
// Every operational unit, by CNPJ, with the group's rights.
QList<PermissaoUnidadeLinha> permissoesUnidades(Database& database, qint64 grupo, bool* ok = nullptr);

// Sets what the group may do in a window: nothing, read, or read and write
// (write implies read). Refused for the administrators' group (it may do
// everything) and when the working user's own group would lose the right to
// change groups and permissions. `permissao` is the caller's write flag.
Resultado gravarPermissaoTela(qint64 grupo, qint64 telaId, bool acesso, bool gravacao, const ContextoOperacao& contexto);

// Sets whether the group may work in a unit and whether it is the default.
// The default unit cannot lose its access (another must be made default
// first); the first unit a group gets becomes its default; a new default
// clears the mark on the group's other units.
Resultado gravarPermissaoUnidade(qint64 grupo, qint64 unidade, bool acesso, bool padrao, const ContextoOperacao& contexto);

QString mensagemUnidadePadrao();

} // namespace tarvelune::admin
