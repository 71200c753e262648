#include "registers/prices/ListaPrecos.h"

#include "common/format/BrNumber.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"

#include <QFont>

namespace tarvelune::precos {

std::optional<SqlStatement> consultaListaPrecos(const FiltroLista& filtro)
{
    if (filtro.classe == ClasseLista::Servicos)
        return SqlStatement("SELECT ServicoID, Codigo, Descricao, PercentualISS, PercentualIRRF, ValorReais FROM Servico "
                            "ORDER BY Descricao");
    QString condicao;
    if (filtro.nacional && filtro.importado)
        condicao = QStringLiteral(" WHERE Nacional = 1 OR Importado = 1");
    else if (filtro.nacional)
        condicao = QStringLiteral(" WHERE Nacional = 1");
    else if (filtro.importado)
        condicao = QStringLiteral(" WHERE Importado = 1");
    else
        return std::nullopt;
    return SqlStatement(QStringLiteral("SELECT ProdutoID, Codigo, Descricao, Nacional, Importado, ValorReais FROM Produto")
                        + condicao + QStringLiteral(" ORDER BY Descricao"));
}

ModeloListaPrecos::ModeloListaPrecos(QObject* parent)
    : QAbstractTableModel(parent)
{
}

bool ModeloListaPrecos::carregar(const FiltroLista& filtro)
{
    beginResetModel();
    m_classe = filtro.classe;
    m_linhas.clear();
    bool ok = true;
    if (const std::optional<SqlStatement> consulta = consultaListaPrecos(filtro)) {
        Rows rows = bancoAtual().query(*consulta);
        ok = rows.ok();
        const bool produtos = filtro.classe == ClasseLista::Produtos;
        // Columns by position, as the query names them: key, code, description, two extras, value.
        while (rows.next()) {
            Linha linha;
            linha.chave = gfNuloInteiro(rows.value(0));
            linha.referencia = gfNuloTexto(rows.value(1));
            linha.descricao = gfNuloTexto(rows.value(2));
            if (produtos) {
                linha.extra1 = gfNuloSimNao(rows.value(3)) ? 1 : 0;
                linha.extra2 = gfNuloSimNao(rows.value(4)) ? 1 : 0;
            } else {
                linha.extra1 = gfNuloNumero(rows.value(3));
                linha.extra2 = gfNuloNumero(rows.value(4));
            }
            linha.valor = Dinheiro::deVariant(rows.value(5));
            m_linhas.push_back(std::move(linha));
        }
        if (!ok)
            m_linhas.clear();
    }
    endResetModel();
    return ok;
}

void ModeloListaPrecos::esvaziar()
{
    beginResetModel();
    m_linhas.clear();
    endResetModel();
}

qint64 ModeloListaPrecos::chave(int linha) const
{
    return linha >= 0 && linha < rowCount() ? m_linhas[size_t(linha)].chave : 0;
}

QString ModeloListaPrecos::referencia(int linha) const
{
    return linha >= 0 && linha < rowCount() ? m_linhas[size_t(linha)].referencia : QString();
}

QString ModeloListaPrecos::descricao(int linha) const
{
    return linha >= 0 && linha < rowCount() ? m_linhas[size_t(linha)].descricao : QString();
}

Dinheiro ModeloListaPrecos::valor(int linha) const
{
    return linha >= 0 && linha < rowCount() ? m_linhas[size_t(linha)].valor : Dinheiro();
}

QString ModeloListaPrecos::texto(int linha, int coluna) const
{
    if (linha < 0 || linha >= rowCount())
        return {};
    const Linha& l = m_linhas[size_t(linha)];
    const bool produtos = m_classe == ClasseLista::Produtos;
    switch (coluna) {
    case ColChave:
        return QString::number(l.chave);
    case ColReferencia:
        return l.referencia;
    case ColDescricao:
        return l.descricao;
    case ColValor:
        return l.valor.formatar();
    case ColExtra1:
        return produtos ? (l.extra1 != 0 ? QStringLiteral("Sim") : QStringLiteral("Não")) : formatBr(l.extra1, 2);
    case ColExtra2:
        return produtos ? (l.extra2 != 0 ? QStringLiteral("Sim") : QStringLiteral("Não")) : formatBr(l.extra2, 2);
    default:
        return {};
    }
}

int ModeloListaPrecos::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int ModeloListaPrecos::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColTotal;
}

QVariant ModeloListaPrecos::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return texto(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        if (index.column() == ColValor)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (index.column() >= ColExtra1)
            return int(m_classe == ClasseLista::Produtos ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
    }
    return {};
}

QVariant ModeloListaPrecos::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::FontRole) {
        QFont negrito;
        negrito.setBold(true);
        return negrito;
    }
    if (role == Qt::TextAlignmentRole && section >= ColValor)
        return int(section == ColValor ? (Qt::AlignRight | Qt::AlignVCenter) : Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    const bool produtos = m_classe == ClasseLista::Produtos;
    switch (section) {
    case ColReferencia:
        return QStringLiteral("Referência");
    case ColDescricao:
        return QStringLiteral("Descrição");
    case ColValor:
        return QStringLiteral("Valor em Reais");
    case ColExtra1:
        return produtos ? QStringLiteral("Nacional") : QStringLiteral("% ISS");
    case ColExtra2:
        return produtos ? QStringLiteral("Importado") : QStringLiteral("% IRRF");
    default:
        return QString();
    }
}

int procurarNaLista(const ModeloListaPrecos& modelo, const QString& texto, bool porReferencia)
{
    const QString procurado = texto.trimmed().toUpper();
    if (procurado.isEmpty())
        return -1;
    for (int linha = 0; linha < modelo.rowCount(); ++linha) {
        const QString campo = porReferencia ? modelo.referencia(linha) : modelo.descricao(linha);
        if (campo.toUpper().contains(procurado))
            return linha;
    }
    return -1;
}

} // namespace tarvelune::precos
