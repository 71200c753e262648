#pragma once
#include "common/messages/MostrarResultado.h"
#include "common/ui/AlteracoesPendentes.h"

#include <QHash>
#include <QWidget>

#include <functional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace tarvelune::recebiveis {

// What the bank and account windows do alike: a window of its own with a
// close button, centred the first time it is shown and closed by Escape
// (through Sair); the list of its records (cmbDescricao); Gravar, Excluir,
// Limpar and Sair; the save after its question and the deletion of the
// loaded record after its own; the question before closing with something
// typed and not saved. A window builds its fields, says how it
// empties them and what Gravar and Excluir do.
class JanelaRecebiveis : public QWidget {
    Q_OBJECT
public:
    QLabel* lblDescricao = nullptr;
    QComboBox* cmbDescricao = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

public slots:
    virtual void btnGravar_Click() = 0;
    virtual void btnExcluir_Click() = 0;
    void btnLimpar_Click();

protected:
    JanelaRecebiveis(const QString& nome, const QString& titulo, QWidget* parent);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // Empties the fields and reads the lists again; ends with guardarEstado().
    virtual void limpar() = 0;
    // What the fields show now counts as unchanged (after a clear or a load).
    void guardarEstado() { m_alteracoes.guardar(); }

    // Gravar, Excluir, Limpar and Sair, wired to the slots above; the row
    // that holds them, for the window's layout.
    QHBoxLayout* montarBotoes();

    // A refusal or failure of the rule shown on the field it names (`campos`:
    // the rule's column name to the field and its label).
    static void mostrarNoCampo(const Resultado& resultado, const QHash<QString, CampoNaTela>& campos);
    // The save once the record passed its checks: the question, the write and
    // its outcome (a refusal on its field); a saved record leaves the window
    // empty for the next one.
    void gravarConfirmado(const std::function<Resultado()>& gravar, const QHash<QString, CampoNaTela>& campos);
    // The deletion of the loaded record `id` (0: none loaded) after the question.
    void excluirConfirmado(qint64 id, const std::function<Resultado()>& excluir);

private:
    bool m_posicionada = false;
    AlteracoesPendentes m_alteracoes{this};
};

} // namespace tarvelune::recebiveis
