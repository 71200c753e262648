#pragma once
#include "common/access/PermissaoTela.h"

#include <QDate>
#include <QtGlobal>

namespace tarvelune {

class Database;

// What a rule works with, handed to it by the window or command that calls
// it: the connection, the operational unit, the user (the party of the
// login and its group), the working date and what the user's group may do.
// Rules read no global and no widget, so two contexts (two units, two users,
// two connections) can run side by side in one process.
struct ContextoOperacao {
    Database* banco = nullptr;
    qint64 unidade = 0;
    qint64 usuario = 0;        // the party of the logged user (0: nobody, a tool)
    qint64 grupoUsuario = 0;
    QDate data;                // the working date
    PermissaoTela permissao = PermissaoTela::Leitura;

    Database& conexao() const;
    bool podeGravar() const { return permissao == PermissaoTela::Gravacao; }

    // The same context with another permission (a read-only look-up, or a
    // window's flag once its check ran).
    ContextoOperacao comPermissao(PermissaoTela outra) const
    {
        ContextoOperacao c = *this;
        c.permissao = outra;
        return c;
    }
};

// The context of the running session: the current connection, the unit
// chosen in the main window, the logged user and the working date. Built
// only where a window or a command starts an operation.
ContextoOperacao contextoDaSessao(PermissaoTela permissao);
// The same from a window's write flag (1 may write, 0 may not).
ContextoOperacao contextoDaSessao(int flagPermissao);

} // namespace tarvelune
