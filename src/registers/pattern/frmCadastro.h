#pragma once
#include "common/messages/MostrarResultado.h"
#include "common/ui/JanelaRegistro.h"
#include "registers/pattern/DescricaoCadastro.h"
#include "registers/pattern/RegrasCadastro.h"

#include <QHash>

class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QLabel;
class QTabWidget;
class QVBoxLayout;

namespace tarvelune::cadastros {

class ComplementoCadastro;
class ListaPesquisa;

// The registration window, built from a register's description: the
// description list `cmbDescricao` that names and finds a record, the further
// fields, and the buttons Gravar, Excluir, Limpar and Sair (a JanelaRegistro
// that asks before unsaved typing is lost and is centred when it first shows). The record being edited is the key in the
// list's tag (0 or empty: a new record). Windows with further behaviour
// derive from it and override the hooks below.
class frmCadastro : public JanelaRegistro {
    Q_OBJECT
public:
    explicit frmCadastro(DescricaoCadastro descricao, QWidget* parent = nullptr);

    const DescricaoCadastro& descricao() const { return m_regras.descricao(); }
    const RegrasCadastro& regras() const { return m_regras; }

    // The pages, when another subsystem adds one (the register's fields on the first).
    QTabWidget* tabCadastro = nullptr;
    QGroupBox* fraDados = nullptr;
    QLabel* lblDescricao = nullptr;
    ListaPesquisa* cmbDescricao = nullptr;

    // The control and the label of the field that writes `coluna`.
    QWidget* controle(const QString& coluna) const { return m_controles.value(coluna); }
    QWidget* rotulo(const QString& coluna) const { return m_rotulos.value(coluna); }

    // The record being edited; 0 for a new one.
    qint64 registroAtual() const;

    // The values the fields hold, as they are written (description included).
    QVariantMap valores() const;
    // True when the fields hold something else than what was loaded or cleared last.
    bool temAlteracoes() const override;

public slots:
    void cmbDescricao_DropDown();
    void cmbDescricao_Click(int indice);
    void btnGravar_Click() override;
    void btnExcluir_Click() override;
    void btnLimpar_Click() override;

protected:
    // The write permission the statements run under (1 for a register
    // without its own entry in the permission table).
    int permissao() const override;
    // Fills the description list (its typed text filters it).
    virtual void montarListaDescricao();
    // The checks of the fields, in order; false stops the save.
    virtual bool verificarCampos();
    // Runs the insert or update (the window shows the outcome).
    virtual Resultado gravarRegistro(qint64 id, const QVariantMap& valores);
    // Deletes the record (the window shows the outcome).
    virtual Resultado excluirRegistro(qint64 id);
    // After a record was loaded into the fields (its stored values) or the window cleared.
    virtual void aposCarregar(qint64 id, const QVariantMap& valores);
    virtual void aoLimpar();
    // A search button beside a list was pressed.
    virtual void aoBuscar(const CampoCadastro& campo);

    void carregarRegistro(qint64 id);
    // Shows a rule's outcome on this window's fields (mostrarResultado);
    // `sucesso` goes to the status bar when it went well. True for Ok.
    bool mostrar(const Resultado& resultado, const QString& sucesso = QString());
    // The field and label of a column (the description's for its column);
    // windows with parts of their own add theirs.
    virtual CampoNaTela campoNaTela(const QString& coluna) const;
    void limpar();
    void definirRegistroAtual(qint64 id);
    void definirValor(const CampoCadastro& campo, const QVariant& valor);
    QVariant valorDe(const CampoCadastro& campo) const;
    QAbstractButton* botaoBusca(const QString& coluna) const { return m_botoesBusca.value(coluna); }
    QButtonGroup* grupoOpcoes(const QString& coluna) const { return m_grupos.value(coluna); }

    // The parts other subsystems add (registrarComplemento): their checks,
    // run after the window's own, and their writes, for the record's document.
    bool verificarComplementos();
    EscritaComplementar escritaComplementos() const;
    const QList<ComplementoCadastro*>& complementos() const { return m_complementos; }

    // Room for the windows that add their own parts (grids, pages) below the fields.
    QVBoxLayout* areaExtra = nullptr;
    // The fields and the buttons of the pattern, which a window with pages moves into one.
    QWidget* painelPadrao = nullptr;

private:
    void montarCampos(QGridLayout* grade);
    void montarComplementos(QVBoxLayout* corpo);
    void ligarEnterDosCampos();
    void guardarEstado();
    void montarListaCampo(const CampoCadastro& campo);
    bool verificarCampo(const CampoCadastro& campo);
    bool verificarDuplicidade(const QVariantMap& valores);

    RegrasCadastro m_regras;
    QHash<QString, QWidget*> m_controles;
    QHash<QString, QWidget*> m_rotulos;
    QHash<QString, QAbstractButton*> m_botoesBusca;
    QHash<QString, QButtonGroup*> m_grupos;
    QVariantMap m_valoresGuardados;
    QList<ComplementoCadastro*> m_complementos;
    QList<ComplementoCadastro*> m_molduras; // the parts shown as frames below the fields
};

} // namespace tarvelune::cadastros
