#pragma once
#include "common/outcome/Resultado.h"
#include "registers/parties/DadosPessoa.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tarvelune::pessoas {

// Who writes, where and when: the operational unit in use, the logged user's
// party, the working date and the window's write permission (0 refuses).
struct ContextoGravacao {
    qint64 unidade = kUnidadePrincipal;
    qint64 usuario = 0;
    QDate data;
    int permissao = 0;
};
// The context of the running session.
ContextoGravacao contextoAtual(int permissao);

// The document as stored: punctuation and blanks removed, letters upper case.
QString normalizarDocumento(const QString& texto);
// The number a text starts with (blanks skipped); 0 when it starts with none.
// A code or document that reads as 0 may repeat.
qint64 numeroInicial(const QString& texto);

// How a party is looked for: by identifier, code or document (the first given).
struct CriterioPessoa {
    qint64 id = 0;
    QString codigo;
    QString cpfCnpj;
};

// The rules of the party register, for ordinary parties or for the company's
// operational units. Captions of the document field ("C.N.P.J."/"C.P.F.")
// enter the messages as the window shows them.
class RegrasPessoa {
public:
    explicit RegrasPessoa(ModoPessoa modo) : m_modo(modo) {}
    ModoPessoa modo() const { return m_modo; }

    // The checks of a save after the fields were filled: a valid document,
    // the company root of a unit's CNPJ, the name, a role, the uniqueness of
    // the document and of the code. The field of a refusal is its column.
    Resultado verificar(const DadosPessoa& dados) const;

    // Checks and writes the party with its roles and its client row in one
    // database transaction; a new unit also gets copies of unit 7's unit
    // configuration and note layout. The outcome's id is the party's.
    Resultado gravar(const DadosPessoa& dados, const ContextoGravacao& contexto) const;

    // Whether the party may be deleted, and then deletes it with its roles
    // and client row (a unit also with its configuration and layout rows) in
    // one transaction.
    Resultado podeExcluir(qint64 id) const;
    Resultado excluir(qint64 id, int permissao) const;

    // The party that meets the criterion among those of the mode; nothing when none does.
    std::optional<DadosPessoa> carregar(const CriterioPessoa& criterio) const;

    // The identifier a new unit takes: one below the smallest party, and below -1.
    static qint64 proximaUnidade();

    // The document of the company (party 7), digits only.
    static QString documentoEmpresa();

private:
    Resultado verificarRaizCnpj(const DadosPessoa& dados) const;

    ModoPessoa m_modo;
};

// The caption of the document field for a kind of person.
QString legendaDocumento(int tipoPessoa);

// The message that refuses deleting a unit that still owns rows.
inline constexpr const char* kMensagemUnidadeEmUso =
    "Esta exclusão não pode ser efetuada, pois existem registros relacionados a esta Unidade Operacional.";

// The tables whose rows belong to an operational unit, examined before a unit is deleted.
const QStringList& tabelasDaUnidade();

} // namespace tarvelune::pessoas
