/*
 * Registers the names of the price tables on the generic registration window. descricaoTabelas
 * gives that window the table, its key, a 30-character description and the three tables whose
 * GrupoTabelaPrecoID points at a name, listed as its uses; the two hooks switch saving and
 * deleting as rows are loaded and cleared.
 */
#include "registers/prices/frmGTpre.h"

#include "common/ui/NomesJanelas.h"

#include <QPushButton>

namespace tarvelune::precos {

cadastros::DescricaoCadastro frmGTpre::descricaoTabelas()
{
    cadastros::DescricaoCadastro d;
    d.janela = janelas::frmGTpre;
    d.titulo = QStringLiteral("Grupo de Tabelas de Preço");
    d.tabela = QStringLiteral("GrupoTabelaPreco");
    d.chave = QStringLiteral("GrupoTabelaPrecoID");
    d.maximoDescricao = 30;
    d.colunaUnidade = false;
    d.usos = {{"TabelaPreco", "GrupoTabelaPrecoID", "Tabela de Preços de Venda e Serviços"},
              {"PessoaCliente", "GrupoTabelaPrecoID", "Clientes / Fornecedores"},
              {"Transacao", "GrupoTabelaPrecoID", "Transações"}};
    return d;
}

frmGTpre::frmGTpre(QWidget* parent)
    : frmCadastro(descricaoTabelas(), parent)
{
    setFixedSize(sizeHint());
}

void frmGTpre::aposCarregar(qint64 id, const QVariantMap&)
{
    // Keys below 0 are the system's own tables: Gravar and Excluir are disabled for them and
    // enabled for any key of 0 or more.
    const bool editavel = id >= 0;
    btnGravar->setEnabled(editavel);
    btnExcluir->setEnabled(editavel);
}

void frmGTpre::aoLimpar()
{
    // The null check covers a call made before the button exists.
    if (btnGravar)
        btnGravar->setEnabled(true);
}

} // namespace tarvelune::precos
