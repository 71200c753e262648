#pragma once
#include "common/domain/CodigosDominio.h"
#include "common/grid/DeclaracoesGrade.h"
#include "transactions/sales/Transacao.h"

#include <QHash>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace tarvelune {
class CampoData;
class PainelLinha;
}

namespace tarvelune::transacoes {

// Page 3 of the transaction window: the installments of the transaction
// and, for the free condition, the fields of an installment typed by hand.
class PaginaParcelasVenda : public QWidget {
    Q_OBJECT
public:
    explicit PaginaParcelasVenda(QWidget* parent = nullptr);

    QLabel* lblDataEmissao = nullptr;
    CampoData* txtDataEmissao = nullptr;
    QLabel* lblDataVencimento = nullptr;
    CampoData* txtDataVencimento = nullptr;
    QLabel* lblValorOriginal = nullptr;
    QLineEdit* txtValorOriginal = nullptr;
    QLabel* lblNumeroDocumento = nullptr;
    QLineEdit* txtNumeroDocumento = nullptr;
    QLabel* panTotalTransacaoPagamento = nullptr;
    QLabel* panTotalPagamentos = nullptr;
    GradeLinhas* grdPagamento = nullptr;
    PainelLinha* panPagamento = nullptr;

    void mostrarParcelas(const Transacao& transacao);
    // Nothing loaded: both dates the empty mask, value and document empty.
    void limpar();
    // The installment of that row; Excluir as the transaction allows.
    void carregarParcela(int indice, bool podeExcluir);
    // The number of the installment loaded; 0 for a new one.
    int parcelaAtual() const { return m_numeroAtual; }

    bool verificar(NivelExperiencia nivel);
    // What the page types of an installment (dates, value, document).
    Parcela parcelaDigitada() const;

signals:
    void gravar();
    void excluir();
    void sair();
    void parcelaEscolhida(int indice);

private:
    ModeloGrade<Parcela>* m_parcelas = nullptr;
    QHash<qint64, QString> m_tipos;
    QHash<qint64, QString> m_situacoes;
    int m_numeroAtual = 0;
};

} // namespace tarvelune::transacoes
