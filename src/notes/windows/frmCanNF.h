#pragma once
#include "notes/cancelamento/CancelamentoNota.h"
#include "notes/emissao/PreparacaoNotas.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tarvelune::cadastros {
class ListaPesquisa;
}

namespace tarvelune::notas {

// "Cancelamento de Nota Fiscal": a note found by its number, its
// transaction's party, seller and totals, the reason, and the cancellation
// after two questions. A cancelled note loads read-only with its reason. The
// note as it printed can be seen over the form; the cancellation keeps it
// before its lines go and offers it again, marked as cancelled, to print or
// save as a PDF.
class frmCanNF : public QWidget {
    Q_OBJECT
public:
    explicit frmCanNF(QWidget* parent = nullptr);

    QLabel* lblTipoNF = nullptr;
    QComboBox* cmbTipoNF = nullptr;
    QLabel* lblTransacao = nullptr;
    QLabel* panTransacao = nullptr;
    QLabel* lblNota = nullptr;
    QLineEdit* txtNota = nullptr;
    QToolButton* bntRaioNota = nullptr;
    QToolButton* btnBinoculoNumero = nullptr;
    QLabel* panCNPJ = nullptr;
    QLabel* panCliente = nullptr;
    QLabel* panCPF = nullptr;
    QLabel* panVendedor = nullptr;
    QLabel* panData = nullptr;
    QLabel* panTotalNota = nullptr;
    QLabel* panTotalProdutos = nullptr;
    QLabel* panTotalIPI = nullptr;
    QLabel* panTotalICMS = nullptr;
    QLabel* panServicos = nullptr;
    QLabel* panISSRetido = nullptr;
    QLabel* panISSPagar = nullptr;
    QLabel* panPis = nullptr;
    QLabel* panIRRF = nullptr;
    QLabel* panINSS = nullptr;
    QLabel* lblMotivo = nullptr;
    cadastros::ListaPesquisa* cmbMotivo = nullptr;
    QToolButton* btnBuscarMotivo = nullptr;
    QPushButton* btnVisualizar = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    const std::optional<NotaCarregada>& notaCarregada() const { return m_nota; }

public slots:
    void bntRaioNota_Click();
    void btnBinoculoNumero_Click();
    void cmbMotivo_DropDown();
    void cmbMotivo_Click(int indice);
    void btnBuscarMotivo_Click();
    void btnVisualizar_Click();
    void btnGravar_Click();
    void btnLimpar_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void limpar();
    void mostrar(const NotaCarregada& nota);
    QList<int> tiposDaSelecao() const;
    // The loaded note as it printed (its lines still there).
    std::optional<LoteNotas> notaComoImpressa();
    // The note over the form, printed from there; `marca` crosses it.
    void mostrarNota(const LoteNotas& lote, const QString& marca);

    std::optional<NotaCarregada> m_nota;
    bool m_posicionada = false;
};

} // namespace tarvelune::notas
