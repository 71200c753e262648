/*
 * Builds the field, list and register descriptions that the tables of registers fill in. Each
 * maker sets the type, names and column of one field, and DescricaoCadastro::campo later finds a
 * field again by the column it writes.
 */
#include "registers/pattern/DescricaoCadastro.h"

namespace tarvelune::cadastros {

namespace {

CampoCadastro novoCampo(TipoCampo tipo, const QString& controle, const QString& legenda, const QString& coluna)
{
    CampoCadastro campo;
    campo.tipo = tipo;
    campo.controle = controle;
    campo.legenda = legenda;
    campo.coluna = coluna;
    // Every type but the check box gets a label named after its control: "txtSimbolo" drops its
    // three-letter prefix and becomes "lblSimbolo".
    if (tipo != TipoCampo::Marcador)
        campo.rotulo = QStringLiteral("lbl") + controle.mid(3);
    return campo;
}

} // namespace

CampoCadastro campoTexto(const QString& controle, const QString& legenda, const QString& coluna)
{
    return novoCampo(TipoCampo::Texto, controle, legenda, coluna);
}

CampoCadastro campoMemo(const QString& controle, const QString& legenda, const QString& coluna)
{
    return novoCampo(TipoCampo::Memo, controle, legenda, coluna);
}

CampoCadastro campoNumero(const QString& controle, const QString& legenda, const QString& coluna)
{
    CampoCadastro campo = novoCampo(TipoCampo::Numero, controle, legenda, coluna);
    // Only the number maker marks the text as numeric; for other fields the tables call numeric().
    campo.numerico = true;
    return campo;
}

CampoCadastro campoData(const QString& controle, const QString& legenda, const QString& coluna)
{
    return novoCampo(TipoCampo::Data, controle, legenda, coluna);
}

CampoCadastro campoLista(const QString& controle, const QString& legenda, const QString& coluna, ListaCampo lista)
{
    CampoCadastro campo = novoCampo(TipoCampo::Lista, controle, legenda, coluna);
    campo.lista = std::move(lista);
    return campo;
}

CampoCadastro campoMarcador(const QString& controle, const QString& legenda, const QString& coluna)
{
    return novoCampo(TipoCampo::Marcador, controle, legenda, coluna);
}

CampoCadastro campoOpcoes(const QString& controle, const QString& legenda, const QString& coluna,
                          QList<OpcaoCampo> opcoes)
{
    // The label that novoCampo set is replaced here, so "optSenso" gives "fraSenso".
    CampoCadastro campo = novoCampo(TipoCampo::Opcoes, controle, legenda, coluna);
    // The frame of the group names it.
    campo.rotulo = QStringLiteral("fra") + controle.mid(3);
    campo.opcoes = std::move(opcoes);
    return campo;
}

ListaCampo listaFixa(const QString& tabela, const QString& chave, const QString& texto)
{
    ListaCampo lista;
    lista.tabela = tabela;
    lista.chave = chave;
    lista.texto = texto;
    lista.fixa = true;
    return lista;
}

ListaCampo listaPesquisa(const QString& tabela, const QString& chave, const QString& texto)
{
    ListaCampo lista = listaFixa(tabela, chave, texto);
    // It has the same table, key and text as the fixed list; only fixa differs.
    lista.fixa = false;
    return lista;
}

QString nomeOpcao(const QString& base, int indice)
{
    // nomeOpcao("optSenso", 0) gives "optSenso(0)", which is the name each option control carries.
    return QStringLiteral("%1(%2)").arg(base).arg(indice);
}

const CampoCadastro* DescricaoCadastro::campo(const QString& coluna) const
{
    // Returns the first field whose column matches, ignoring case. The pointer refers into campos,
    // so it stays valid only while that list is not changed.
    for (const CampoCadastro& c : campos)
        if (c.coluna.compare(coluna, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

DescricaoCadastro cadastroSimples(const QString& janela, const QString& titulo, const QString& tabela,
                                  int maximoDescricao, bool comUnidade)
{
    DescricaoCadastro d;
    d.janela = janela;
    d.titulo = titulo;
    d.tabela = tabela;
    // The key is derived from the table: "Marca" gives "MarcaID". Fields, uses and rules stay
    // empty for the caller to add.
    d.chave = tabela + QStringLiteral("ID");
    d.maximoDescricao = maximoDescricao;
    d.colunaUnidade = comUnidade;
    return d;
}

} // namespace tarvelune::cadastros
