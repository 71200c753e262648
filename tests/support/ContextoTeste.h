#pragma once
#include "common/session/ContextoOperacao.h"
#include "platform/db/Database.h"

#include <QDate>

namespace tarvelune::test {

// The context a rule runs with in a test: the given connection (the
// current one when none is given), unit 7, the administrator (party 2,
// group 1), a fixed working date, allowed to write.
inline ContextoOperacao contextoDeTeste(Database* banco = nullptr, qint64 unidade = 7,
                                        PermissaoTela permissao = PermissaoTela::Gravacao)
{
    ContextoOperacao c;
    c.banco = banco ? banco : Database::current();
    c.unidade = unidade;
    c.usuario = 2;
    c.grupoUsuario = 1;
    c.data = QDate(2024, 3, 10);
    c.permissao = permissao;
    return c;
}

} // namespace tarvelune::test
