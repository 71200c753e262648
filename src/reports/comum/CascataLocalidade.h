#pragma once
#include <QObject>

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace tarvelune::cadastros {
class ListaPesquisa;
}

namespace tarvelune::relatorios {

// The four locality lists of the report windows, each under the one above:
// "País" (cmbPais), "Unidade Federativa" (cmbUF), "Cidade" (cmbCidade) and
// "Bairro" (cmbBairro), each with its small clear button. Opening a list
// disables those below it; choosing an entry enables the next list and moves
// the focus there; clearing a list empties it, disables those below and puts
// the focus back in it. A disabled list is empty.
class CascataLocalidade : public QObject {
    Q_OBJECT
public:
    // The lists go into `grade` from row `linha`, label, list and button.
    // Without the country the cascade starts at the state ("Estado"), every
    // state of every country offered, and takes three rows.
    CascataLocalidade(QWidget* pai, QGridLayout* grade, int linha, bool comPais = true);

    // The whole cascade on (its first level enabled and empty, the others
    // disabled) or off (all disabled and empty).
    void habilitar(bool sim);

    qint64 pais() const;
    qint64 estado() const;
    qint64 cidade() const;
    qint64 bairro() const;

    cadastros::ListaPesquisa* cmbPais = nullptr;
    cadastros::ListaPesquisa* cmbUF = nullptr;
    cadastros::ListaPesquisa* cmbCidade = nullptr;
    cadastros::ListaPesquisa* cmbBairro = nullptr;
    QLabel* lblPais = nullptr;
    QLabel* lblUF = nullptr;
    QLabel* lblCidade = nullptr;
    QLabel* lblBairro = nullptr;
    QPushButton* btnLimparPais = nullptr;
    QPushButton* btnLimparUF = nullptr;
    QPushButton* btnLimparCidade = nullptr;
    QPushButton* btnLimparBairro = nullptr;

private:
    // The levels from `nivel` (0 country .. 3 district) down disabled.
    void desabilitarAbaixo(int nivel);
    void habilitarNivel(int nivel, bool sim);

    QComboBox* lista(int nivel) const;
    QLabel* rotulo(int nivel) const;
    QPushButton* limpar(int nivel) const;

    int m_primeiro = 0; // the first level shown
};

} // namespace tarvelune::relatorios
