#pragma once
#include <QList>
#include <QString>

namespace tarvelune {
class Database;
}

namespace tarvelune::notas {

struct TipoNotaOferecido {
    int id = 0;
    QString texto; // the entry of the note-type selector
    bool operator==(const TipoNotaOferecido&) const = default;
};

// The note types the selectors offer, the first to be selected: only the
// unified note when the company prints unified notes; otherwise by the
// company's activities (digits of its type): services with any of industry,
// trade or counter sales give products and services, services alone give
// services, anything else products.
QList<TipoNotaOferecido> tiposNotaOferecidos(bool notaFiscalUnificada, const QString& tipoEmpresa);

// The selector's text of a note type ("Produtos", "Serviços", "Unificada ...").
QString textoTipoNota(int tipoNota);

// The company switch NotaFiscalUnificada of Configuracao; false when unread.
bool empresaUsaNotaUnificada(Database& banco);

} // namespace tarvelune::notas
