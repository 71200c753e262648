#pragma once
#include "common/outcome/Lido.h"
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"
#include "registers/parties/DadosPessoa.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tarvelune {
class Database;
}

namespace tarvelune::pessoas {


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
    [[nodiscard]] Resultado verificar(const DadosPessoa& dados, const ContextoOperacao& contexto) const;

    // Checks and writes the party with its roles and its client row as one
    // document; the uniqueness checks run again inside its write
    // transaction, so two workstations never store one document twice. A new
    // unit also gets copies of unit 7's unit configuration and note layout.
    // Saving a party another workstation deleted is refused, nothing
    // written. The outcome's id is the party's.
    [[nodiscard]] Resultado gravar(const DadosPessoa& dados, const ContextoOperacao& contexto) const;

    // Whether the party may be deleted, and then deletes it with its roles
    // and client row (a unit also with its configuration and layout rows) in
    // one transaction.
    [[nodiscard]] Resultado podeExcluir(qint64 id, const ContextoOperacao& contexto) const;
    [[nodiscard]] Resultado excluir(qint64 id, const ContextoOperacao& contexto) const;

    // The party that meets the criterion among those of the mode; nothing when none does.
    Lido<std::optional<DadosPessoa>> carregar(Database& banco, const CriterioPessoa& criterio) const;

    // The document of the company (party 7), digits only.
    static QString documentoEmpresa(Database& banco);

private:
    Resultado verificarCampos(Database& banco, const DadosPessoa& dados) const;
    Resultado verificarRaizCnpj(Database& banco, const DadosPessoa& dados) const;
    static Resultado verificarUnicos(Database& banco, const DadosPessoa& dados);

    ModoPessoa m_modo;
};

// Whether another party than `id` holds the document (one that reads as 0
// may repeat): Duplicado on CpfCnpj when one does; a failed read is a failure.
Resultado verificarDocumentoLivre(Database& banco, const QString& cpfCnpj, int tipoPessoa, qint64 id);

// The party's data as an NF-e recipient, when the save states them: one of
// the three indicators; a taxpayer (1) with its State registration (2 to 14
// digits in I.E.); an e-mail for the XML shaped as an address, of at most
// 60 characters. Refusals name IndicadorIE or EmailNFe.
Resultado verificarNFe(const DadosPessoa& dados);

// The caption of the document field for a kind of person.
QString legendaDocumento(int tipoPessoa);

// The message that refuses deleting a unit that still owns rows.
inline constexpr const char* kMensagemUnidadeEmUso =
    "Esta exclusão não pode ser efetuada, pois existem registros relacionados a esta Unidade Operacional.";

// The tables whose rows belong to an operational unit, examined before a unit is deleted.
const QStringList& tabelasDaUnidade();

} // namespace tarvelune::pessoas
