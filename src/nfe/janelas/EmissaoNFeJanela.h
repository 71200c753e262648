#pragma once

namespace tarvelune {
class WindowRegistry;
}

namespace tarvelune::nfe {

// Supplies the emission window's run of electronic notes: each chosen sale's
// NF-e made (numbered, signed, validated, stored) with the certificate's
// password kept beside it or, without that file, typed once in the session
// (frmSenhaCertificado, asked again after a wrong one), the first refusal
// told and the run stopped there,
// and the DANFE of each note made shown in the preview marked
// "pré-visualização — não autorizada" (the note is not sent yet).
void registrarEmissaoNFe();

// The NF-e's windows: the unit's NF-e settings (frmCNFe).
void registrarJanelasNFe(WindowRegistry& registry);

} // namespace tarvelune::nfe
