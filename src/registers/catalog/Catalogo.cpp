/*
 * Builds the list of register descriptions on the first call, from the four groups in order, and
 * gives each its table's key uses and parts; lookup by window scans that list.
 */
#include "registers/catalog/Catalogo.h"

namespace tarvelune::cadastros {

const QList<DescricaoCadastro>& descricoesCadastros()
{
    // A function-local static, so the groups and tables are read once and later calls share one
    // list.
    static const QList<DescricaoCadastro> todas = [] {
        QList<DescricaoCadastro> lista;
        lista += cadastrosItens();
        lista += cadastrosLocalidades();
        lista += cadastrosPessoas();
        lista += cadastrosFinanceiros();
        for (DescricaoCadastro& descricao : lista)
        {
            descricao.usos = usosDaTabela(descricao.tabela);
            descricao.partes = partesDaTabela(descricao.tabela);
        }
        return lista;
    }();
    return todas;
}

const DescricaoCadastro* descricaoCadastro(const QString& janela)
{
    for (const DescricaoCadastro& descricao : descricoesCadastros())
        if (descricao.janela.compare(janela, Qt::CaseInsensitive) == 0)
            return &descricao;
    return nullptr;
}

} // namespace tarvelune::cadastros
