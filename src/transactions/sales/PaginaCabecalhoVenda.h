#pragma once
#include "common/domain/CodigosDominio.h"
#include "transactions/sales/Transacao.h"

#include <QWidget>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tarvelune {
class CampoData;
}
namespace tarvelune::cadastros {
class ListaPesquisa;
}

namespace tarvelune::transacoes {

// Page 0 of the transaction window: the transaction, its client, nature,
// conditions, note and totals. It shows a header and reads back what its
// fields hold; the window keeps the rest of the header (delivery address,
// transport data) and decides what a save does.
class PaginaCabecalhoVenda : public QWidget {
    Q_OBJECT
public:
    PaginaCabecalhoVenda(TipoTransacao tipo, bool industria, QWidget* parent = nullptr);

    QLabel* lblNumero = nullptr;
    QLineEdit* txtNumero = nullptr;
    QPushButton* bntRaioNumero = nullptr;
    QPushButton* btnBinoculoNumero = nullptr;
    QLabel* lblDataTransacao = nullptr;
    CampoData* txtDataTransacao = nullptr;
    QLabel* lblCusto = nullptr;
    cadastros::ListaPesquisa* cmbCusto = nullptr;
    QLabel* lblNatureza = nullptr;
    QLineEdit* txtNatureza = nullptr;
    cadastros::ListaPesquisa* cmbNatureza = nullptr;
    QPushButton* btnBuscarNatureza = nullptr;
    QLabel* lblCodigoCliente = nullptr;
    QLineEdit* txtCodigoCliente = nullptr;
    QLabel* lblCliente = nullptr;
    QLineEdit* txtCliente = nullptr;
    QLabel* lblNomeCliente = nullptr;
    cadastros::ListaPesquisa* cmbCliente = nullptr;
    QPushButton* btnBuscarCliente = nullptr;
    QPushButton* btnEndereco = nullptr;
    QPushButton* btnTransporte = nullptr;
    QPushButton* btnHistorico = nullptr;
    QLabel* lblVendedor = nullptr;
    QLineEdit* txtVendedor = nullptr;
    cadastros::ListaPesquisa* cmbVendedor = nullptr;
    QPushButton* btnBuscarVendedor = nullptr;
    QLabel* lblComissao = nullptr;
    QLineEdit* txtComissao = nullptr;
    QLabel* lblTipoPagamento = nullptr;
    cadastros::ListaPesquisa* cmbTipoPagamento = nullptr;
    QLabel* lblCondicoes = nullptr;
    cadastros::ListaPesquisa* cmbCondicoes = nullptr;
    QPushButton* btnBuscarCondicoes = nullptr;
    QLabel* lblTabelaPreco = nullptr;
    cadastros::ListaPesquisa* cmbTabelaPreco = nullptr;
    QPushButton* btnBuscarTabela = nullptr;
    QLabel* lblModeloNF = nullptr;
    cadastros::ListaPesquisa* cmbModeloNF = nullptr;
    QLabel* lblSerie = nullptr;
    cadastros::ListaPesquisa* cmbSerie = nullptr;
    QLabel* lblNumeroNota = nullptr;
    QLineEdit* txtNumeroNota = nullptr;
    QCheckBox* chkNotaManual = nullptr;
    QLineEdit* txtNumeroNotaManual = nullptr;
    QCheckBox* chkDireta = nullptr;
    QLabel* lblFrete = nullptr;
    QLineEdit* txtFrete = nullptr;
    QCheckBox* chkFrete = nullptr;
    QLabel* lblOutros = nullptr;
    QPlainTextEdit* txtOutros = nullptr;
    QGroupBox* fraImportacoes = nullptr;
    QLabel* lblImpPedidoVenda = nullptr;
    QLineEdit* txtImpPedidoVenda = nullptr;
    QPushButton* btnImpPedidoVenda = nullptr;
    QPushButton* btnBinoculoPedido = nullptr;
    QLabel* lblConversaoProducao = nullptr;
    QLineEdit* txtConversaoProducao = nullptr;
    QPushButton* btnConversaoProducao = nullptr;
    QGroupBox* fraTotais = nullptr;
    QLabel* panTotalItens = nullptr;
    QLabel* panTotalIPI = nullptr;
    QLabel* panTotalICMS = nullptr;
    QLabel* panTotalICMSST = nullptr;
    QLabel* panTotalServicos = nullptr;
    QLabel* panTotalISSRetido = nullptr;
    QLabel* panTotalISSPagar = nullptr;
    QLabel* panTotalPis = nullptr;
    QLabel* panTotalIRRF = nullptr;
    QLabel* panTotalINSS = nullptr;
    QLabel* panTotalTransacao = nullptr;
    QLabel* lblTeclas = nullptr;

    // Where the window puts the page's own Gravar, Excluir, Limpar and Sair.
    QWidget* areaBotoes() const { return m_areaBotoes; }

    // The fields of a new transaction: the working date, the first cost
    // centre and payment type, the kind's note model and its first series,
    // commission "0,00", everything else empty.
    void limpar(const QDate& hoje);
    // The header as stored, with the note number of its fiscal note.
    void mostrar(const CabecalhoTransacao& cabecalho, const QString& numeroNota);
    // The header with what the fields hold (the rest of `cabecalho` as it was).
    void lerCampos(CabecalhoTransacao& cabecalho) const;
    void mostrarTotais(const TotaisCabecalho& totais, bool icmsComQuatroCasas);

    // The checks of the fields before a save, in three parts so that the
    // window checks the delivery address (after the client) and the carrier
    // (after the salesman) in between; the first failure stops with its field
    // marked.
    bool verificarAteCliente(NivelExperiencia nivel);
    bool verificarVendedor(NivelExperiencia nivel);
    bool verificarFrete(NivelExperiencia nivel);

    // The company makes goods and the kind takes items: a production run can
    // become the lines of a new transaction.
    bool producaoPossivel() const { return m_producao; }

    qint64 clienteEscolhido() const;
    qint64 vendedorEscolhido() const;
    qint64 tipoPagamentoEscolhido() const;
    qint64 condicaoEscolhida() const;
    // A party chosen shown by its code, CPF/CNPJ and name (0: nothing shown).
    void mostrarCliente(qint64 pessoa);
    void mostrarVendedor(qint64 pessoa);

signals:
    // The user chose a client (by code, CPF/CNPJ or in the list).
    void clienteEscolhidoPeloUsuario(qint64 pessoa);
    // The user opened the client list: the delivery address is forgotten.
    void listaClientesAberta();
    // Enter in the number field, or the load button.
    void carregarPedido();

private:
    void montar(bool industria);
    void ligar();
    void ligarCadastros(int tipoNatureza);
    void escolherModeloPadrao();
    void montarTiposPagamento();
    void montarSeries(qint64 modelo);
    void montarCondicoes(qint64 tipo);
public:
    // The nature typed by code: found, its description shown; else the label red.
    bool verificarNatureza();

private:

    TipoTransacao m_tipo;
    bool m_producao = false;
    QWidget* m_areaBotoes = nullptr;
};

} // namespace tarvelune::transacoes
