#include "notes/layout/Gravacao.h"

#include "common/sql/Statements.h"
#include "registers/pattern/GravacaoTransacional.h"

namespace tarvelune::notas {

Gravacao gravarTudo(const QList<SqlStatement>& comandos, int permissao)
{
    if (comandos.isEmpty())
        return Gravacao::Feita;
    if (permissao == 0) {
        gfExecutarGravacao(comandos.last(), 0); // shows the refusal
        return Gravacao::Recusada;
    }
    return cadastros::gravarEmTransacao(comandos, permissao, false) == GravacaoConcluida ? Gravacao::Feita
                                                                                           : Gravacao::Falhou;
}

} // namespace tarvelune::notas
