#pragma once
#include "common/messages/MostrarResultado.h"
#include "common/ui/JanelaRegistro.h"

#include <QHash>

#include <functional>

class QComboBox;
class QLabel;

namespace tarvelune::recebiveis {

// What the bank and account windows do alike, besides being record windows
// (asking before unsaved typing is lost, centred the first time they show,
// Escape closing them as Sair does): the
// list of their records (cmbDescricao); the save after its question and the
// deletion of the loaded record after its own. A window builds its fields,
// says how it empties them and what Gravar and Excluir do.
class JanelaRecebiveis : public JanelaRegistro {
    Q_OBJECT
public:
    QLabel* lblDescricao = nullptr;
    QComboBox* cmbDescricao = nullptr;

public slots:
    void btnLimpar_Click() override;

protected:
    JanelaRecebiveis(const QString& nome, const QString& titulo, QWidget* parent);

    // Empties the fields and reads the lists again; ends with guardarEstado().
    virtual void limpar() = 0;
    // What the fields show now counts as unchanged (after a clear or a load).
    void guardarEstado() { alteracoes().guardar(); }

    // A refusal or failure of the rule shown on the field it names (`campos`:
    // the rule's column name to the field and its label).
    static void mostrarNoCampo(const Resultado& resultado, const QHash<QString, CampoNaTela>& campos);
    // The save once the record passed its checks: the question, the write and
    // its outcome (a refusal on its field); a saved record leaves the window
    // empty for the next one.
    void gravarConfirmado(const std::function<Resultado()>& gravar, const QHash<QString, CampoNaTela>& campos);
    // The deletion of the loaded record `id` (0: none loaded) after the question.
    void excluirConfirmado(qint64 id, const std::function<Resultado()>& excluir);
};

} // namespace tarvelune::recebiveis
