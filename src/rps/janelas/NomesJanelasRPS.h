#pragma once

// The registry names of the municipal service invoice windows, beside the
// others of common/ui/NomesJanelas.h.
namespace tarvelune::janelas {

inline constexpr char frmGNFSE[] = "frmGNFSE";
inline constexpr char frmGRPS[] = "frmGRPS";

} // namespace tarvelune::janelas
