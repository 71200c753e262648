#pragma once
#include "registers/pattern/frmCadastro.h"

class QCheckBox;

namespace tarvelune::admin {

// "Grupos de Usuários": the group register on the registration pattern, with
// the special front-counter permission and the button that opens the
// permission windows of the chosen group. The administrators' group is shown
// but cannot be changed, deleted or given permissions.
class frmGUsua : public cadastros::frmCadastro {
    Q_OBJECT
public:
    explicit frmGUsua(QWidget* parent = nullptr);

    QCheckBox* chkPermissaoEspecial = nullptr;
    QPushButton* btnPermissoes = nullptr;

public slots:
    void btnPermissoes_Click();

protected:
    Resultado gravarRegistro(qint64 id, const QVariantMap& valores) override;
    Resultado excluirRegistro(qint64 id) override;
    void aposCarregar(qint64 id, const QVariantMap& valores) override;
    void aoLimpar() override;
};

cadastros::DescricaoCadastro descricaoGrupos();

} // namespace tarvelune::admin
