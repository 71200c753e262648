#pragma once
#include "common/grid/GradeLinhas.h"
#include "common/grid/PainelLinha.h"

#include <QObject>
#include <QString>

#include <cstddef>
#include <type_traits>

class QVBoxLayout;
class QWidget;

namespace tarvelune {

class ModeloGradeBase;

// The rows of a record that a window lists in a grid and edits one at a time
// in a PainelLinha beside it (the row's fields with Gravar, Excluir, Limpar
// and, where asked, Sair), laid out one above the other in a part of the
// window (a page, a frame, the window itself):
//
//   auto* linhas = new GradeComPainel(pagina, GradeComPainel::Disposicao::GradeAcima);
//   grdIndice = linhas->novaGrade(QStringLiteral("grdIndice"), indices);
//   lblData = ...; txtData = ...;                      // the row's fields
//   panIndice = linhas->novoPainel(QStringLiteral("Indice"), true);
//   panIndice->adicionarCampo(lblData, txtData);
//   linhas->ligar(this, &frmtmoed::grdIndice_Click, &frmtmoed::btnGravarIndice_Click,
//                 &frmtmoed::btnExcluirIndice_Click, &frmtmoed::btnLimparIndice_Click, &frmtmoed::btnSair_Click);
//
// Tab (and Enter where it moves on) visits the controls in the order they
// were made, as everywhere in Qt: the window makes the grid, the fields and
// the panel in the order the user goes through them, whatever their places.
class GradeComPainel : public QObject {
    Q_OBJECT
public:
    enum class Disposicao { GradeAcima, PainelAcima };

    // Lays the part out in `parte`, which it gives a layout of its own.
    GradeComPainel(QWidget* parte, Disposicao disposicao);

    // The grid of the rows, over `modelo`, which becomes read-only: rows are
    // chosen in the grid and change through the panel. Its last column takes
    // the width left unless the window sizes the columns itself. The grid
    // takes the height the panel leaves.
    GradeLinhas* novaGrade(const QString& nome, ModeloGradeBase* modelo, bool esticarUltimaColuna = true);
    // The panel; its buttons are named after `sufixo` (see PainelLinha).
    PainelLinha* novoPainel(const QString& sufixo, bool comSair = false);

    QWidget* parte() const;
    GradeLinhas* grade() const { return m_grade; }
    PainelLinha* painel() const { return m_painel; }
    QVBoxLayout* corpo() const { return m_corpo; }

    // What the window does on a row chosen in the grid (a click, Enter) and
    // on the panel's buttons: its member functions or any callable, run in
    // `janela`'s thread and dropped with it; nullptr leaves one to the window.
    template <class Janela, class Escolher, class Gravar, class Excluir, class Limpar, class Sair = std::nullptr_t>
    void ligar(const Janela* janela, Escolher escolher, Gravar gravar, Excluir excluir, Limpar limpar,
               Sair sair = nullptr);

private:
    template <class Fonte, class Sinal, class Janela, class Acao>
    static void conectar(Fonte* fonte, Sinal sinal, const Janela* janela, Acao acao)
    {
        if constexpr (!std::is_null_pointer_v<Acao>) {
            if (fonte)
                QObject::connect(fonte, sinal, janela, acao);
        }
    }

    Disposicao m_disposicao;
    QVBoxLayout* m_corpo = nullptr;
    GradeLinhas* m_grade = nullptr;
    PainelLinha* m_painel = nullptr;
};

template <class Janela, class Escolher, class Gravar, class Excluir, class Limpar, class Sair>
void GradeComPainel::ligar(const Janela* janela, Escolher escolher, Gravar gravar, Excluir excluir, Limpar limpar,
                           Sair sair)
{
    conectar(m_grade, &GradeLinhas::linhaEscolhida, janela, escolher);
    conectar(m_painel, &PainelLinha::gravar, janela, gravar);
    conectar(m_painel, &PainelLinha::excluir, janela, excluir);
    conectar(m_painel, &PainelLinha::limpar, janela, limpar);
    conectar(m_painel, &PainelLinha::sair, janela, sair);
}

} // namespace tarvelune
