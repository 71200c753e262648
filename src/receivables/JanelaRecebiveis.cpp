/*
 * Adds what the receivable windows share on top of JanelaRegistro. Clearing, a successful save and
 * a successful deletion each end by calling the subclass's limpar() and returning focus to the
 * record list.
 */
#include "receivables/JanelaRecebiveis.h"

#include "common/messages/UserMessages.h"

#include <QComboBox>

namespace tarvelune::recebiveis {

JanelaRecebiveis::JanelaRecebiveis(const QString& nome, const QString& titulo, QWidget* parent)
    : JanelaRegistro(nome, titulo, Opcao::PerguntarAoFechar | Opcao::Centralizar | Opcao::EscapeSai, parent)
{
}

void JanelaRecebiveis::btnLimpar_Click()
{
    limpar();
    cmbDescricao->setFocus();
}

void JanelaRecebiveis::mostrarNoCampo(const Resultado& resultado, const QHash<QString, CampoNaTela>& campos)
{
    // QHash::value returns a default CampoNaTela when the rule names a column that `campos` lacks.
    const CampoNaTela campo = campos.value(resultado.campo);
    mostrarGravacao(resultado, campo.campo, campo.rotulo);
}

void JanelaRecebiveis::gravarConfirmado(const std::function<Resultado()>& gravar,
                                        const QHash<QString, CampoNaTela>& campos)
{
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    const Resultado r = gravar();
    if (!r.ok()) {
        mostrarNoCampo(r, campos);
        return;
    }
    mostrarGravacao(r);
    limpar();
    cmbDescricao->setFocus();
}

void JanelaRecebiveis::excluirConfirmado(qint64 id, const std::function<Resultado()>& excluir)
{
    // An id of 0 means no record is loaded; the method returns without asking.
    if (id == 0 || !confirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    // When the deletion fails, the fields keep the loaded record.
    if (!mostrarGravacao(excluir(), nullptr, nullptr, true))
        return;
    limpar();
    cmbDescricao->setFocus();
}

} // namespace tarvelune::recebiveis
