#pragma once
#include "registers/pattern/RegrasCadastro.h"

#include <QString>

#include <optional>

namespace tarvelune::cadastros {

// The account direction a nature of operation takes. The nature's financial
// direction is named from the goods' side (2 "Saída / Receita": a sale), the
// chart's from the money's (1 "Receitas"), so a sale takes revenue accounts,
// a purchase (1 "Entrada / Despesa") expense accounts (2), and a fiscal nature
// (3) the fiscal accounts (3).
qint64 sensoPlanoDaNatureza(qint64 sensoNatureza);

struct ContaPlano {
    qint64 id = 0;
    QString descricao;
};
// The account in `encontrada`, when it is of the direction the nature takes;
// otherwise nothing there. Falhou when the query failed.
Resultado contaParaNatureza(Database& banco, qint64 conta, qint64 sensoNatureza, std::optional<ContaPlano>& encontrada);

// Saves a nature as the register's own save does (its duplicate check
// inside). At most one nature is the counter-sale nature: when this one is,
// the flag of every other is cleared in the same document; a failed save
// leaves every flag as it was. `depois` writes the nature's further data
// (its taxation of the electronic note) in the same document.
Resultado gravarNatureza(const RegrasCadastro& regras, qint64 id, const QVariantMap& valores,
                         const ContextoOperacao& contexto, const EscritaComplementar& depois = {});

} // namespace tarvelune::cadastros
