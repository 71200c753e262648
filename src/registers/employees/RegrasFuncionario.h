#pragma once
#include "common/outcome/Lido.h"
#include "common/outcome/Resultado.h"
#include "registers/employees/DadosFuncionario.h"
#include "registers/parties/RegrasPessoa.h"

#include <QList>

#include <optional>

namespace tarvelune {
class Database;
}

namespace tarvelune::funcionarios {

// The rules of employees, collaborators and people responsible, without a window.
class RegrasFuncionario {
public:
    // The checks of the main page: a valid document not used by another
    // party, the name, a role. The field of a refusal is its column
    // (CpfCnpj, Nome, Classe).
    static Resultado verificar(const DadosFuncionario& dados, const ContextoOperacao& contexto);
    // The party with its roles, and for a new person its employment and
    // bank rows, in one transaction; a party that already exists (a client)
    // keeps its other roles and gets the employment rows it lacks.
    static Resultado gravar(const DadosFuncionario& dados, const ContextoOperacao& contexto);
    // Refused while the person holds other roles or still has an address,
    // activities or education; otherwise the employment rows, roles and party go.
    static Resultado excluir(qint64 id, const ContextoOperacao& contexto);
    // By identifier, code or document, among parties above 0.
    static Lido<std::optional<DadosFuncionario>> carregar(Database& banco, const pessoas::CriterioPessoa& criterio);

    // The employment page: checks ("CLT" needs the CTPS) and its save.
    static Resultado verificarComplemento(const Complemento& complemento);
    static Resultado gravarComplemento(qint64 id, const Complemento& complemento, const ContextoOperacao& contexto);
    static Complemento carregarComplemento(Database& banco, qint64 id);

    // Activities exercised, education and the companies a person answers for:
    // the checks of a line (an activity or a company appears once in a
    // person's list; a failed read is a failure), and its save, one document
    // with the same check inside: inserted when it has no identifier, else
    // updated (refused when another workstation removed it meanwhile).
    static Resultado verificarAtividade(Database& banco, qint64 id, const AtividadeExercida& linha);
    static Resultado verificarFormacao(const Formacao& linha);
    static Resultado verificarEmpresa(Database& banco, qint64 id, const EmpresaResponsavel& linha);
    static Resultado gravarAtividade(qint64 id, const AtividadeExercida& linha, const ContextoOperacao& contexto);
    static QList<AtividadeExercida> atividades(Database& banco, qint64 id);
    static Resultado gravarFormacao(qint64 id, const Formacao& linha, const ContextoOperacao& contexto);
    static QList<Formacao> formacoes(Database& banco, qint64 id);
    static Resultado gravarEmpresa(qint64 id, const EmpresaResponsavel& linha, const ContextoOperacao& contexto);
    static QList<EmpresaResponsavel> empresas(Database& banco, qint64 id);
    // Removes a line of one of the lists (the table of that list).
    static Resultado excluirLinha(const QString& tabela, qint64 linhaId, const ContextoOperacao& contexto);
};

} // namespace tarvelune::funcionarios
