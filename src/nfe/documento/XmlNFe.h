#pragma once
#include "nfe/documento/DocumentoNFe.h"

#include <QByteArray>

namespace tarvelune::nfe {

inline constexpr const char* kNamespaceNFe = "http://www.portalfiscal.inf.br/nfe";
inline constexpr const char* kVersaoLeiaute = "4.00";

// The unsigned NF-e of layout 4.00 (UTF-8): NFe/infNFe with Id "NFe" + key
// and the groups ide, emit, dest, det (prod and imposto), total/ICMSTot,
// transp, cobr, pag and infAdic, built with libxml2 (texts escaped by it).
QByteArray xmlNFe(const DocumentoNFe& documento);

} // namespace tarvelune::nfe
