#pragma once
#include "registers/pattern/frmCadastro.h"

namespace tarvelune::precos {

// "Grupo de Tabelas de Preço": the names of the price tables, on the
// registration pattern. Tables with a key below 0 are the system's own and
// are shown read-only.
class frmGTpre : public cadastros::frmCadastro {
    Q_OBJECT
public:
    explicit frmGTpre(QWidget* parent = nullptr);

    static cadastros::DescricaoCadastro descricaoTabelas();

protected:
    void aposCarregar(qint64 id, const QVariantMap& valores) override;
    void aoLimpar() override;
};

} // namespace tarvelune::precos
