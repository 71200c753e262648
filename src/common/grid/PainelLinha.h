#pragma once
#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;

namespace tarvelune {

// The fields beside a line grid through which a window edits one row at a
// time, with the panel's own buttons Gravar, Excluir and Limpar (and Sair
// where the window wants one). The buttons are named after the window's part:
// sufixo "Indice" gives btnGravarIndice, btnExcluirIndice, btnLimparIndice.
// Enter in a text field presses Gravar, a text field selects its text when it gets the
// focus, and Excluir is enabled only while a stored row is loaded.
//
//   auto* painel = new PainelLinha(QStringLiteral("Indice"), pagina);
//   painel->adicionarCampo(lblData, txtData);
//   connect(painel, &PainelLinha::gravar, this, &frmtmoed::btnGravarIndice_Click);
//   connect(painel, &PainelLinha::excluir, this, &frmtmoed::btnExcluirIndice_Click);
//   connect(painel, &PainelLinha::limpar, this, &frmtmoed::btnLimparIndice_Click);
class PainelLinha : public QWidget {
    Q_OBJECT
public:
    explicit PainelLinha(const QString& sufixo, QWidget* parent = nullptr, bool comSair = false);

    // A field with its label on the next line of the panel.
    void adicionarCampo(QLabel* rotulo, QWidget* campo);

    // A stored row is loaded: Excluir may delete it.
    void definirEditando(bool editando);

    // The grid of the fields, for a window whose fields take more than a label
    // and a field a line (a field with its search button, a box beside it).
    QGridLayout* campos() const { return m_campos; }

    QPushButton* btnGravar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;   // only when asked for

signals:
    void gravar();
    void excluir();
    void limpar();
    void sair();

private:
    QGridLayout* m_campos = nullptr;
};

} // namespace tarvelune
