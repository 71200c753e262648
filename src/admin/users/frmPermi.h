#pragma once
#include "admin/users/JanelaPermissao.h"

namespace tarvelune::admin {

// "Permissão de acesso às Telas": which windows the group may open, and in
// which it may also save and delete.
class frmPermi : public JanelaPermissao {
    Q_OBJECT
public:
    explicit frmPermi(ParametrosPermissao parametros, QWidget* parent = nullptr);

    QCheckBox* chkGravacao = nullptr;

protected:
    QList<Linha> lerLinhas() override;
    bool gravar(qint64 id, bool acesso, bool segundo) override;
};

} // namespace tarvelune::admin
