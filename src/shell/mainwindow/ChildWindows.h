#pragma once
#include <QSize>
#include <QString>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace tarvelune {

// Caption of the company-data window, which a change of unit leaves open
// (with everything opened before it).
inline constexpr const char* kTituloDadosEmpresa = "Configuração dos Dados da Empresa (Unidade Operacional)";

struct FechamentoJanelas {
    int fechadas = 0;
    // A window kept itself open (the user chose to keep unsaved work).
    bool recusada = false;
};

// Closes the child windows one by one, most recently opened first, until the
// company-data window or a window that refuses to close.
FechamentoJanelas fecharJanelasAteDadosEmpresa(QMdiArea* area);

// The frame buttons of a child window: those the window asks for in its own
// flags; a window of fixed size gets no maximise button.
Qt::WindowFlags molduraDaJanelaFilha(const QWidget* janela);

// Places a newly opened child window one title bar below and to the right of
// the window opened before it, so that it never covers it exactly; back to
// the top-left corner when it would leave the work area. The first window
// keeps its own place.
void posicionarEmCascata(QMdiArea* area, QMdiSubWindow* nova);

// "Lado a Lado": the open windows side by side in a grid of equal cells over
// the work area, none covering another as far as their sizes allow. A window
// takes at most its cell, never more than its own size (nothing is stretched)
// and never less than it can be; a window of fixed size keeps its size. The
// work area, and so the main window, keeps its size. Maximised windows are
// restored first.
void organizarLadoALado(QMdiArea* area);

// A window of fixed size is never shown maximised (the work area's habit of
// maximising a window opened while another is): it keeps its size, in front.
void manterTamanhoFixo(QMdiSubWindow* sub);

// The size a child window's content asks for: its layout's size with every
// scrolled page shown whole (a scroll area only scrolls what the screen cannot
// hold), never below its minimum nor below a size it set itself.
QSize tamanhoDoConteudo(const QWidget* janela);

// Gives a child window just added to the work area the size the user left it
// at (by its name), else the size its content asks for, always within the work
// area; when the user resizes it, the new size is kept for the next time.
void dimensionarJanelaFilha(QMdiSubWindow* sub, const QString& nome);

// Puts the cursor where the clerk types first in a child window just opened:
// the field the window chose itself, else the first field in its Tab order
// (tab bars skipped). The window itself takes the focus only when it has no
// field that takes the keyboard.
void focarPrimeiroCampo(QWidget* janela);

// Escape in a child window closes it, as its Sair button does (the window
// asks first when it has unsaved work).
void escapeFechaJanela(QMdiSubWindow* sub);

} // namespace tarvelune
