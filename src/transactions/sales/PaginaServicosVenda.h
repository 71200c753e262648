#pragma once
#include "common/domain/CodigosDominio.h"
#include "common/grid/DeclaracoesGrade.h"
#include "transactions/sales/PadroesLinha.h"
#include "transactions/sales/Transacao.h"

#include <QHash>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvelune {
class PainelLinha;
}
namespace tarvelune::cadastros {
class ListaPesquisa;
}

namespace tarvelune::transacoes {

// Page 2 of the transaction window: the service lines in a grid and the
// fields of the line being typed, with the service totals and retentions.
class PaginaServicosVenda : public QWidget {
    Q_OBJECT
public:
    explicit PaginaServicosVenda(QWidget* parent = nullptr);

    // The transaction as it stands: its client and price table price a service.
    void definirContexto(const Transacao* transacao) { m_transacao = transacao; }

    QLabel* lblServico = nullptr;
    QLineEdit* txtServico = nullptr;
    QPushButton* btnBuscarServico = nullptr;
    cadastros::ListaPesquisa* cmbServico = nullptr;
    QLabel* lblQuantidadeServico = nullptr;
    QLineEdit* txtQuantidadeServico = nullptr;
    QLabel* lblValorServico = nullptr;
    QLineEdit* txtValorServico = nullptr;
    QLabel* lblPercentualISS = nullptr;
    QLineEdit* txtPercentualISS = nullptr;
    QLabel* panValorISS = nullptr;
    QLabel* lblComplemento = nullptr;
    QLineEdit* txtComplemento = nullptr;
    QLabel* panTotalServicosServico = nullptr;
    QLabel* panTotalISSRetidoServico = nullptr;
    QLabel* panTotalISSPagarServico = nullptr;
    QLabel* panTotalPisServico = nullptr;
    QLabel* panTotalIRRFServico = nullptr;
    QLabel* panTotalINSSServico = nullptr;
    GradeLinhas* grdServico = nullptr;
    PainelLinha* panServico = nullptr;

    void mostrarLinhas(const Transacao& transacao);
    void limpar();
    // The line of that row, to be changed: the service's rates and
    // retentions read again from the service.
    void carregarLinha(int indice);
    int linhaAtual() const { return m_linhaAtual; }

    bool verificar(NivelExperiencia nivel);
    LinhaServico linhaDigitada() const;

    void escolherServico(qint64 servico);
    bool escolherPorCodigo(const QString& codigo);

signals:
    void gravar();
    void excluir();
    void sair();

private:
    void montar();
    void ligar();
    void mostrarISS();

    const Transacao* m_transacao = nullptr;
    ModeloGrade<LinhaServico>* m_linhas = nullptr;
    QHash<qint64, Descrito> m_descricoes;
    LinhaServico m_base;
    int m_linhaAtual = -1;
};

} // namespace tarvelune::transacoes
