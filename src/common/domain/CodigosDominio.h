#pragma once

namespace tarvelune {

// Domain codes the database and the windows keep as integers, by name. The
// stored values are the enumerators' values; codigo() gives them back.

// PessoaUsuario.NivelExperiencia: how much guidance the user gets.
enum class NivelExperiencia : int { Iniciante = 1, Experiente = 2 };

// (What a group may do in a window is PermissaoTela, in common/access.)

// Lancamento.SensoLancamentoID: which way an installment's money goes.
enum class SensoLancamento : int { AReceber = 1, APagar = 2 };

template <class Codigo>
constexpr int codigo(Codigo valor)
{
    return static_cast<int>(valor);
}

// 1 is a beginner; any other stored level gets no boxes of guidance.
constexpr NivelExperiencia nivelExperienciaDe(int codigoNivel)
{
    return codigoNivel == codigo(NivelExperiencia::Iniciante) ? NivelExperiencia::Iniciante
                                                               : NivelExperiencia::Experiente;
}

} // namespace tarvelune
