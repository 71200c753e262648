#pragma once
#include "admin/users/JanelaPermissao.h"

namespace tarvelune::admin {

// "Permissão de acesso às Unidades Operacionais": the units the group may
// work in and its default unit.
class frmPerUn : public JanelaPermissao {
    Q_OBJECT
public:
    explicit frmPerUn(ParametrosPermissao parametros, QWidget* parent = nullptr);

    QCheckBox* chkPadrao = nullptr;

protected:
    QList<Linha> lerLinhas() override;
    bool gravar(qint64 id, bool acesso, bool segundo) override;
    bool podeGravar(qint64 id, bool acesso, bool segundo) override;
};

} // namespace tarvelune::admin
