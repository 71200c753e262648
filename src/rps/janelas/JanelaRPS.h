#pragma once
#include "rps/janelas/ListaTransacoesRPS.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace tarvelune {
class CampoData;
}

namespace tarvelune::rps {

// What the receipt and batch-file windows share: the frame "Tipo Seleção"
// with two options (optTipoSelecao0 and 1), the period "Inicial"/"Final",
// the frame "Tipo de Documento" with three options, the provider's
// municipality, the next number (panNota), the list of transactions with its
// bar and "Marcar / Desmarcar todas as Transações", and Sair. Leaving a date
// that holds a date rebuilds the list.
class JanelaRPS : public QWidget {
    Q_OBJECT
public:
    struct Desenho {
        QString nome, titulo;
        QString selecoes[2];
        QString nomeTipos;     // the options' names, numbered 0 to 2
        QString tipos[3];
        QString legendaNota;
        int maximoNota = 8;
        // The list's columns, given the unit's number format.
        std::function<QList<ColunaRPS>(const QString* formatacao)> colunas;
    };

    QGroupBox* fraTipoSelecao = nullptr;
    QGroupBox* fraPeriodo = nullptr;
    QLabel* lblDataInicial = nullptr;
    CampoData* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    CampoData* txtDataFinal = nullptr;
    QGroupBox* fraTipoDocumento = nullptr;
    QLabel* lblMunicipio = nullptr;
    QLabel* lblNota = nullptr;
    QLineEdit* panNota = nullptr;
    ListaTransacoesRPS* lstItens = nullptr;
    QProgressBar* prgProgresso = nullptr;
    QCheckBox* chkTodas = nullptr;
    QPushButton* btnSair = nullptr;

protected:
    JanelaRPS(const Desenho& desenho, QWidget* parent);

    // Fills the list (not again while it runs: its checks move the focus on,
    // and leaving a date rebuilds the list).
    void montarLista();
    virtual void preencherLista() = 0;

    const QString& formatacao() const { return m_formatacao; }
    // The three frames side by side, for the window's layout.
    QHBoxLayout* linhaTopo() const { return m_linhaTopo; }

    QRadioButton* m_selecao[2] = {};
    QRadioButton* m_tipos[3] = {};

private:
    QHBoxLayout* m_linhaTopo = nullptr;
    QString m_formatacao;
    bool m_montando = false;
};

// An option enabled or not and checked or not, whatever its group holds.
void definirOpcao(QRadioButton* opcao, bool habilitada, bool marcada);

} // namespace tarvelune::rps
