/*
 * Declares the bank window, a receivables window that overrides its save, delete and clearing
 * steps. It exposes the widgets for a bank's fields and keeps the identifier of the bank it shows,
 * which carregarBanco sets.
 */
#pragma once
#include "receivables/JanelaRecebiveis.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tarvelune::bancos {

// "Bancos": the banks the company works with in the unit in use.
class frmBanco : public recebiveis::JanelaRecebiveis {
    Q_OBJECT
public:
    explicit frmBanco(QWidget* parent = nullptr);

    qint64 bancoAtual() const { return m_bancoId; }
    void carregarBanco(qint64 id);

    QLabel* lblFantasia = nullptr;
    QLineEdit* txtFantasia = nullptr;
    QLabel* lblCodigo = nullptr;
    QLineEdit* txtCodigo = nullptr;
    QLineEdit* txtContato = nullptr;
    QPlainTextEdit* txtObservacao = nullptr;

public slots:
    void btnGravar_Click() override;
    void btnExcluir_Click() override;

private:
    void limpar() override;
    void montarLista();

    // Starts at 0; bancoAtual returns whatever carregarBanco or the overridden steps leave here.
    qint64 m_bancoId = 0;
};

} // namespace tarvelune::bancos
