/*
 * Turns a write's return code and the window's permission into a Resultado.
 */
#include "registers/services/ResultadoGravacao.h"

#include "common/sql/Statements.h"

namespace tarvelune::servicos {

Resultado resultadoDaGravacao(int codigo, int permissao, qint64 id)
{
    Resultado resultado;
    // Permission is checked first: with 0, the code is never looked at.
    if (permissao == 0)
        resultado.situacao = Situacao::SemPermissao;
    else if (codigo != GravacaoConcluida)
        resultado.situacao = Situacao::Falhou;
    else
        resultado.id = id;
    return resultado;
}

} // namespace tarvelune::servicos
