#pragma once
#include "registers/pattern/frmCadastro.h"

namespace tarvelune::cadastros {

// Natures of operation: the pattern with the fiscal code as the list's text
// and duplicate rule, the account chosen in the chart-of-accounts window,
// and the counter-sale flag kept on at most one nature.
class frmNatur : public frmCadastro {
    Q_OBJECT
public:
    explicit frmNatur(QWidget* parent = nullptr);

public slots:
    void btnListarPlano_Click();

protected:
    Resultado gravarRegistro(qint64 id, const QVariantMap& valores) override;
    void montarListaDescricao() override;
    void aoBuscar(const CampoCadastro& campo) override;
};

} // namespace tarvelune::cadastros
