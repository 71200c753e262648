/*
 * Look-ups by code share one runner. Each public function fills a Busca with the query, the
 * identifier and name columns, the not-found text, its own name and the focus rule, then passes it
 * to buscar. buscar runs the query on the current database, shows the first row or clears the
 * showing field, colours the label and moves the focus. filtrarClasses narrows party queries to a
 * list of roles. buscaProduto builds the product query shared by the field and list variants.
 */
#include "common/lookups/CodeLookups.h"

#include "common/checks/LabelColour.h"
#include "common/format/Documents.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/RecordField.h"
#include "common/messages/ErrorReport.h"
#include "common/messages/StatusMessage.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldValues.h"
#include "platform/db/Database.h"

#include <QComboBox>
#include <QWidget>

namespace tarvelune {

namespace {

struct Busca {
    SqlStatement consulta;
    QString colunaId;
    QString colunaNome;
    QString naoEncontrado;   // the status-bar text when no record has the code
    // The caller's name given to gfTratarErro when the query fails. buscaProduto leaves it empty,
    // so each product caller sets it.
    QString procedimento;
    // When set, the focus returns to the code field even after a record is found.
    bool focoSempreNoCodigo = false;
};

void focar(QWidget* campo)
{
    if (campo)
        campo->setFocus(Qt::OtherFocusReason);
}

bool buscar(const Busca& busca, QWidget* campoCodigo, QWidget* rotulo, QWidget* campoExibicao)
{
    // Kept alive for the whole look-up, including while an error is reported.
    const Ampulheta ampulheta;
    // Cleared first so that an earlier not-found message does not stay beside a new result.
    gfExibirMensagemStatus(QString());
    Rows linhas = bancoAtual().query(busca.consulta);
    // A failed query returns whatever gfTratarErro returns; neither field nor label is touched.
    if (!linhas.ok())
        return gfTratarErro(linhas.error(), nullptr, busca.procedimento, QString::fromLatin1(kModuloPadrao));
    // Only the first row is used. If several rows match, for example a party joined once per role,
    // the first one is shown.
    if (linhas.next()) {
        mostrarRegistro(campoExibicao, gfNuloInteiro(linhas.value(busca.colunaId)),
                        gfNuloTexto(linhas.value(busca.colunaNome)));
        marcarRotuloValido(rotulo);
        focar(busca.focoSempreNoCodigo ? campoCodigo : campoExibicao);
        return true;
    }
    limparRegistro(campoExibicao);
    marcarRotuloInvalido(rotulo);
    gfExibirMensagemStatus(busca.naoEncontrado);
    focar(campoCodigo);
    return false;
}

// The role filter applies when the list reads as a number above 0, as "1,2" does.
void filtrarClasses(SqlStatement& consulta, const QString& classes)
{
    // Only the leading digits decide whether to filter. "1,2" reads 1 and filters. "0,2" reads 0,
    // and "a,1" or "" read no digits, so those add no filter. The full list is then parsed by
    // classesDaLista, which drops parts that are not numbers.
    const QString texto = classes.trimmed();
    qsizetype digitos = 0;
    while (digitos < texto.size() && texto.at(digitos).isDigit())
        ++digitos;
    if (digitos == 0 || texto.left(digitos).toLongLong() <= 0)
        return;
    const QList<qint64> numeros = classesDaLista(classes);
    // One placeholder per role, each bound in order, so the number of ? always equals the number
    // of values.
    consulta.append(QStringLiteral(" AND b.ClassePessoaID IN ("));
    for (qsizetype i = 0; i < numeros.size(); ++i)
        consulta.append(i == 0 ? QStringLiteral("?") : QStringLiteral(", ?"), {numeros.at(i)});
    consulta.append(QStringLiteral(")"));
}

// Shared by both product look-ups. The caller sets procedimento.
Busca buscaProduto(const QString& codigo, bool somenteCompostos, bool somenteSaida)
{
    Busca busca;
    if (somenteCompostos) {
        // The join on ProdutoComposicao keeps only products with components, and DISTINCT
        // collapses one row per component into one. somenteSaida is ignored on this path.
        busca.consulta = SqlStatement(QStringLiteral("SELECT DISTINCT a.PRODUTOID, a.descricao "
                                                     " FROM PRODUTO a, ProdutoComposicao b"
                                                     " WHERE a.Codigo = ?"
                                                     " AND a.ProdutoID = b.ProdutoOriginalID"),
                                      {codigo});
    } else {
        busca.consulta = SqlStatement(QStringLiteral("SELECT PRODUTOID, descricao FROM PRODUTO WHERE Codigo = ?"),
                                      {codigo});
        if (somenteSaida)
            busca.consulta.append(QStringLiteral(" AND ExibirSaida = 1"));
    }
    busca.colunaId = QStringLiteral("PRODUTOID");
    busca.colunaNome = QStringLiteral("descricao");
    // The message carries the code as given, untrimmed.
    busca.naoEncontrado =
        QStringLiteral("O Produto código ") + codigo + QStringLiteral(" não existe no Banco de Dados.");
    return busca;
}

} // namespace

// No label is passed, so no label colour changes.
bool gfBuscarPessoaCPFCNPJ(const QString& cpfCnpj, QWidget* campoCodigo, QWidget* lista, const QString& classes)
{
    Busca busca;
    // The CPF/CNPJ is normalized when normalizarCPFCNPJ accepts it; otherwise the trimmed text is
    // searched as it is.
    busca.consulta = SqlStatement(QStringLiteral("SELECT a.PessoaID, a.Nome FROM Pessoa a, Pessoa_ClassePessoa b"
                                                 " WHERE a.PessoaID = b.PessoaID"
                                                 " AND a.CpfCnpj = ?"),
                                  {normalizarCPFCNPJ(cpfCnpj).value_or(cpfCnpj.trimmed())});
    filtrarClasses(busca.consulta, classes);
    busca.colunaId = QStringLiteral("PessoaID");
    busca.colunaNome = QStringLiteral("Nome");
    busca.naoEncontrado = QStringLiteral("O CPF/CNPJ ") + cpfCnpj + QStringLiteral(" não existe no Banco de Dados.");
    busca.procedimento = QStringLiteral("gfBuscarPessoaCPFCNPJ");
    return buscar(busca, campoCodigo, nullptr, lista);
}

bool gfBuscarClienteCodigo(const QString& codigo, QWidget* campoCodigo, QWidget* lista, const QString& classes)
{
    Busca busca;
    // A client must also have a PessoaCliente row; a party with the code but no such row is
    // reported as not found.
    busca.consulta =
        SqlStatement(QStringLiteral("SELECT a.PessoaID, a.Nome FROM Pessoa a, Pessoa_ClassePessoa b, PessoaCliente c"
                                    " WHERE a.PessoaID = b.PessoaID"
                                    " AND a.PessoaID = c.PessoaID"
                                    " AND a.Codigo = ?"),
                     {codigo.trimmed()});
    filtrarClasses(busca.consulta, classes);
    busca.colunaId = QStringLiteral("PessoaID");
    busca.colunaNome = QStringLiteral("Nome");
    busca.naoEncontrado = QStringLiteral("O Código ") + codigo + QStringLiteral(" não existe no Banco de Dados.");
    busca.procedimento = QStringLiteral("gfBuscarClienteCodigo");
    return buscar(busca, campoCodigo, nullptr, lista);
}

bool gfBuscarProdutoCodigo(const QString& codigo, QWidget* campoCodigo, QWidget* rotulo, QWidget* campoExibicao,
                           bool somenteCompostos, bool somenteSaida)
{
    // Same query as gfBuscarProdutoCodigoCombo; only the caller name and the kind of showing
    // widget differ.
    Busca busca = buscaProduto(codigo, somenteCompostos, somenteSaida);
    busca.procedimento = QStringLiteral("gfBuscarProdutoCodigo");
    return buscar(busca, campoCodigo, rotulo, campoExibicao);
}

bool gfBuscarProdutoCodigoCombo(const QString& codigo, QWidget* campoCodigo, QWidget* rotulo, QComboBox* lista,
                                bool somenteCompostos, bool somenteSaida)
{
    Busca busca = buscaProduto(codigo, somenteCompostos, somenteSaida);
    busca.procedimento = QStringLiteral("gfBuscarProdutoCodigoCombo");
    return buscar(busca, campoCodigo, rotulo, lista);
}

bool gfBuscarServicoCodigo(const QString& codigo, QWidget* campoCodigo, QWidget* rotulo, QWidget* campoExibicao)
{
    Busca busca;
    // The code is bound untrimmed, unlike the party look-ups.
    busca.consulta =
        SqlStatement(QStringLiteral("SELECT ServicoID, descricao FROM Servico WHERE Codigo = ?"), {codigo});
    busca.colunaId = QStringLiteral("ServicoID");
    busca.colunaNome = QStringLiteral("descricao");
    busca.naoEncontrado =
        QStringLiteral("O Servico código ") + codigo + QStringLiteral(" não existe no Banco de Dados.");
    busca.procedimento = QStringLiteral("gfBuscarServicoCodigo");
    return buscar(busca, campoCodigo, rotulo, campoExibicao);
}

bool gfBuscarNaturezaCodigo(QWidget* campoCodigo, QWidget* rotulo, QWidget* campoExibicao, qint64 senso,
                            bool influenciaEstoque)
{
    Busca busca;
    // The code is read from the code field itself, trimmed, not passed in. Stock influence is
    // required to be exactly 1 or exactly 0.
    busca.consulta = SqlStatement(QStringLiteral("SELECT NaturezaID, Codigo, Descricao FROM Natureza"
                                                 " WHERE Codigo = ?"
                                                 " AND SensoID = ?")
                                      + (influenciaEstoque ? QStringLiteral(" AND InfluenciaEstoque = 1")
                                                           : QStringLiteral(" AND InfluenciaEstoque = 0")),
                                  {textoCampo(campoCodigo).trimmed(), senso});
    busca.colunaId = QStringLiteral("NaturezaID");
    busca.colunaNome = QStringLiteral("Descricao");
    busca.naoEncontrado =
        QStringLiteral("O Conteúdo de ") + legendaRotulo(rotulo) + QStringLiteral(" não existe no Banco de Dados.");
    busca.procedimento = QStringLiteral("gfBuscarNaturezaCodigo");
    // The focus stays on the code field whether or not a record is found.
    busca.focoSempreNoCodigo = true;
    return buscar(busca, campoCodigo, rotulo, campoExibicao);
}

} // namespace tarvelune
