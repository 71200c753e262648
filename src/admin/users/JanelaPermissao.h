#pragma once
#include "common/grid/DeclaracoesGrade.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

namespace tarvelune::admin {

// What the group register hands to a permission window.
struct ParametrosPermissao {
    qint64 grupoId = 0;
    QString grupoDescricao;
    int permissao = 0;       // the group register's write flag
};

// The frame both permission windows share: the group's name, the chosen row,
// two check boxes (the second implies the first), a grid of rows and the
// buttons "&Gravar" and "&Sair".
class JanelaPermissao : public QDialog {
    Q_OBJECT
public:
    QLabel* panGrupo = nullptr;
    QLabel* panEscolhido = nullptr;
    QCheckBox* chkAcesso = nullptr;
    QCheckBox* chkSegundo = nullptr;
    GradeLinhas* grdPermissoes = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnSair = nullptr;

    const ParametrosPermissao& parametros() const { return m_parametros; }

    // One row of the grid: the record's identifier, its text and its two rights.
    struct Linha {
        qint64 id = 0;
        QString texto;
        bool acesso = false;
        bool segundo = false;
    };

public slots:
    void btnGravar_Click();
    void btnSair_Click() { close(); }

protected:
    struct Textos {
        QString nomeJanela;
        QString titulo;
        QString rotuloEscolhido;   // "Nome da Tela"
        QString acesso;            // "Permitir Leitura dos dados"
        QString segundo;           // "Permitir Gravação e Exclusão dos dados"
        QString nomeSegundo;       // objectName of the second box
        QStringList colunas;       // headers after the hidden identifier
        QList<int> larguras;       // twips
    };
    JanelaPermissao(ParametrosPermissao parametros, const Textos& textos, QWidget* parent);

    // The rows of the grid, one per record.
    virtual QList<Linha> lerLinhas() = 0;
    // Saves the chosen row's boxes; true when written.
    virtual bool gravar(qint64 id, bool acesso, bool segundo) = 0;
    // A check before the confirmation; false stops the save (after telling why).
    virtual bool podeGravar(qint64 id, bool acesso, bool segundo) { return true; }
    // The chosen row's second right as the grid shows it.
    bool segundoDaLinhaEscolhida() const;

    void montarGrade();

private:
    void escolherLinha(int linha);
    void limparEscolha();

    ParametrosPermissao m_parametros;
    ModeloGrade<Linha>* m_linhas = nullptr;
    qint64 m_escolhido = 0;
};

} // namespace tarvelune::admin
