#pragma once
#include "reports/comum/LinhasTrabalho.h"

#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace tarvelune {
class ReportDocument;
}

namespace tarvelune::relatorios {

class ProgressoRelatorio;

// What every report window shares: a child window of the main window placed
// with gfCentralizarTela when it first shows, Escape and "&Sair" closing it,
// "&Imprimir" (and "&Limpar" where the window has it) under its fields with
// the progress bar and its "&Cancelar", and the course of a print: the
// question, the rows built with the progress shown, the outcome told, a clear
// word when nothing was found, the document in the modal preview and the
// focus back in the window.
class JanelaRelatorio : public QWidget {
    Q_OBJECT
public:
    JanelaRelatorio(const QString& nome, const QString& titulo, QWidget* parent = nullptr);

    QPushButton* btnImprimir = nullptr;
    QPushButton* btnLimpar = nullptr; // only when the window has it
    QPushButton* btnSair = nullptr;
    ProgressoRelatorio* progresso = nullptr;

protected:
    // The buttons and the progress at the bottom of `corpo`.
    void montarRodape(QVBoxLayout* corpo, bool comLimpar);

    // "Confirma a impressão ?" (Yes/No, question icon, the user as title).
    bool confirmarImpressao();

    // Builds the rows with `gerar` while the status bar shows `aviso` and the
    // progress runs; shows a failure or refusal (marked on `campo`/`rotulo`
    // when given), "Impressão cancelada." when the user stopped it, and
    // kNadaEncontrado when nothing was selected. The rows when there are some.
    std::optional<Geracao> gerarLinhas(const QString& aviso,
                                               const std::function<Geracao(const Progresso&)>& gerar,
                                               QWidget* campo = nullptr, QWidget* rotulo = nullptr);

    // The document in the modal preview; the focus back in the window. With
    // the number of its rows, the progress runs (and may stop it) while its
    // pages are counted.
    void mostrar(ReportDocument& documento, int linhas = 0);

    // A selection that finds nothing prints an empty document instead of
    // telling kNadaEncontrado.
    bool imprimeVazio = false;

    void showEvent(QShowEvent* event) override;

private:
    bool m_posicionada = false;
};

} // namespace tarvelune::relatorios
