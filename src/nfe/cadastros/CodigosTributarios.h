#pragma once
#include <QList>
#include <QString>

namespace tarvelune::nfe {

// A code of the note's tables with its official description.
struct CodigoDescrito {
    QString codigo;
    QString descricao;
    // "00 - Tributada integralmente", as the lists show it.
    QString texto() const { return codigo + QStringLiteral(" - ") + descricao; }
};

// The origin of the goods (0 to 8).
const QList<CodigoDescrito>& origensMercadoria();
// The ICMS CSTs of the normal regime that the note is made with.
const QList<CodigoDescrito>& cstsICMS();
// The CSOSNs of the Simples Nacional that the note is made with.
const QList<CodigoDescrito>& csosnsSimples();
// The PIS and COFINS CSTs that the note is made with (03, by quantity, is not).
const QList<CodigoDescrito>& cstsPISCOFINS();

bool codigoNaLista(const QList<CodigoDescrito>& lista, const QString& codigo);

} // namespace tarvelune::nfe
