#pragma once
#include "common/grid/DeclaracoesGrade.h"
#include "common/ui/JanelaRegistro.h"
#include "nfe/localidades/CodigoMunicipio.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvelune::nfe {

// "Códigos IBGE dos Municípios": the cities without a code (or all, by a
// part of the name), each given its code typed (7 digits, its check digit,
// of its state) or chosen among the municipalities of its UF in the national
// list; "Buscar na Lista do IBGE" gives every city the list knows its code.
// Who may change the cities may change their codes.
class frmCodIBGE : public JanelaRegistro {
    Q_OBJECT
public:
    explicit frmCodIBGE(QWidget* parent = nullptr);

    QCheckBox* chkSemCodigo = nullptr;
    QLabel* lblFiltro = nullptr;
    QLineEdit* txtFiltro = nullptr;
    QPushButton* btnBuscarLista = nullptr;
    GradeLinhas* grdCidade = nullptr;
    ModeloGrade<CidadeIBGE>* cidades = nullptr;
    QLabel* lblCidade = nullptr;
    QLabel* panCidade = nullptr;
    QLabel* lblCodigoIBGE = nullptr;
    QLineEdit* txtCodigoIBGE = nullptr;
    QLabel* lblMunicipio = nullptr;
    QComboBox* cmbMunicipio = nullptr;

    int permissao() const override;
    bool temAlteracoes() const override;

public slots:
    void montarGrade();
    void grdCidade_Click(int linha);
    void btnGravar_Click() override;
    void btnExcluir_Click() override;
    void btnLimpar_Click() override;
    void btnBuscarLista_Click();
    void cmbMunicipio_Click(int indice);

private:
    // The national list, read the first time it is needed.
    const ListaMunicipios* lista();
    void gravarCodigo(qint64 codigo);

    std::optional<CidadeIBGE> m_cidade;
    std::optional<ListaMunicipios> m_lista;
};

} // namespace tarvelune::nfe
