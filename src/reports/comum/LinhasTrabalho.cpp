/*
 * Holds the rows of a report and writes them into per-workstation work tables inside one unit of
 * work. gerarNaUnidade opens the unit and hands its Escrita to a writer. The writer can make a
 * GravacaoTrabalho, call limpar, and then call escreverLinhas, which adds each row and ends with
 * concluir. A stop asked through the progress sets cancelado, which gerarNaUnidade turns into a
 * rollback and an empty success. lerTabela and TabelaRelatorio serve reports that read their rows
 * straight from a query.
 */
#include "reports/comum/LinhasTrabalho.h"

#include "common/sql/NullValues.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"
#include "platform/db/TextWidths.h"
#include "platform/system/Workstation.h"
#include "schema/model/Schema.h"

namespace tarvelune::relatorios {

namespace {

// Rows kept before they are written, all through one prepared statement.
constexpr int kLinhasPorComando = 500;

} // namespace

QVariant TabelaRelatorio::valor(int linha, const QString& coluna) const
{
    // A linear search; the first column that matches without regard to case wins.
    qsizetype indice = -1;
    for (qsizetype i = 0; i < colunas.size() && indice < 0; ++i)
        if (colunas[i].compare(coluna, Qt::CaseInsensitive) == 0)
            indice = i;
    // An unknown column or a row out of range gives an invalid QVariant; so does a row shorter
    // than the column list, through value().
    if (indice < 0 || linha < 0 || linha >= linhas.size())
        return {};
    return linhas[linha].value(indice);
}

QVariant TabelaRelatorio::texto(int linha, const QString& coluna) const
{
    return textoOuNulo(gfNuloTexto(valor(linha, coluna)));
}

QString estacaoOuAtual(const QString& estacao)
{
    // A blank name, or one of only spaces, means this workstation; otherwise the given name is
    // used trimmed, so " HD1 " becomes "HD1".
    return estacao.trimmed().isEmpty() ? workstationId() : estacao.trimmed();
}

GravacaoTrabalho::GravacaoTrabalho(Escrita& escrita, const QString& tabela, const QStringList& colunas,
                                   const QString& estacao)
    : m_escrita(escrita), m_colunas(colunas), m_estacao(estacaoOuAtual(estacao))
{
    // The table name goes into the statement text: from the schema only.
    const schema::TableDef* def = schema::currentSchema().table(tabela);
    // Only a table the schema knows and marks per workstation is kept; otherwise m_tabela stays
    // empty and limpar and concluir refuse with "tabela de trabalho desconhecida".
    m_tabela = def && def->isPerWorkstation() ? def->name : QString();
    // NumeroHD goes last, matching adicionar, which appends the workstation as each row's final
    // value.
    m_colunas << QStringLiteral("NumeroHD");
    for (const QString& coluna : std::as_const(m_colunas)) {
        // Any column the table lacks, NumeroHD included, also empties the name.
        if (def && !def->column(coluna))
            m_tabela.clear();
        // m_larguras lines up with m_colunas index for index, NumeroHD's width included.
        m_larguras << textWidth(tabela, coluna);
    }
}

Resultado GravacaoTrabalho::limpar()
{
    if (m_tabela.isEmpty())
        return Resultado::falhaGravacao(QStringLiteral("tabela de trabalho desconhecida"));
    // Deletes only this workstation's rows, with its name bound rather than written into the text.
    return m_escrita.executar(
        SqlStatement(QStringLiteral("DELETE FROM %1 WHERE NumeroHD = ?").arg(m_tabela), {m_estacao}));
}

Resultado GravacaoTrabalho::adicionar(const QVariantList& valores)
{
    QVariantList linha = valores;
    // Values are fitted to the columns before NumeroHD, then the workstation is appended: with
    // columns A, B and NumeroHD, {x} becomes {x, invalid} and {x, y, z} loses z.
    linha.resize(m_colunas.size() - 1);
    linha << m_estacao;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const int largura = m_larguras.value(i);
        // Only values held as QString and longer than a known positive width are cut; numbers,
        // dates and null values are left alone.
        if (largura > 0 && linha[i].typeId() == QMetaType::QString && textLength(linha[i].toString()) > largura) {
            // Cut by characters as the engines count them (code points).
            const QList<uint> pontos = linha[i].toString().toUcs4();
            linha[i] = QString::fromUcs4(reinterpret_cast<const char32_t*>(pontos.constData()), largura);
        }
    }
    m_pendentes << linha;
    // The 500th pending row writes the whole batch and returns that write's outcome; other calls
    // return success without touching the database.
    return m_pendentes.size() >= kLinhasPorComando ? concluir() : Resultado::sucesso();
}

Resultado GravacaoTrabalho::concluir()
{
    // Nothing pending counts as success, even when the table is unknown.
    if (m_pendentes.isEmpty())
        return Resultado::sucesso();
    if (m_tabela.isEmpty())
        return Resultado::falhaGravacao(QStringLiteral("tabela de trabalho desconhecida"));
    SqlStatement comando;
    // One placeholder per column: three columns give "?,?,?".
    comando.text = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(m_tabela, m_colunas.join(QLatin1Char(',')),
                            QStringList(m_colunas.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    comando.table = m_tabela;
    comando.boundColumns = m_colunas;
    // Pending rows are taken out before the write, so after a failed write they are gone and a
    // later concluir does not send them again.
    const QList<QVariantList> linhas = std::exchange(m_pendentes, {});
    return m_escrita.executarLinhas(comando, linhas);
}

Geracao gerarNaUnidade(const ContextoOperacao& contexto, const std::function<Resultado(Escrita&, Geracao&)>& escrever)
{
    Geracao g;
    g.resultado = gravarDocumento(contexto, [&](Escrita& escrita) {
        // The rows and the cancel flag are reset each time the unit runs this lambda, so each run
        // starts from nothing.
        g.tabela = {};
        g.cancelado = false;
        const Resultado r = escrever(escrita, g);
        // A stopped run is rolled back like a refused one.
        return g.cancelado && r.ok() ? Resultado::recusado(QString(), QString()) : r;
    });
    // A stopped run reads as success with no rows; the caller tells it apart by cancelado.
    if (g.cancelado) {
        g.resultado = Resultado::sucesso();
        g.tabela.linhas.clear();
    }
    return g;
}

Resultado escreverLinhas(GravacaoTrabalho& gravacao, int total, const std::function<QVariantList(int)>& linha,
                         const Progresso& progresso, Geracao& g, bool guardar)
{
    // With total 3 and a progress that answers false after the second row, rows 0 and 1 are added,
    // cancelado is set and concluir is never called, so any pending rows are left for the
    // rollback.
    for (int i = 0; i < total; ++i) {
        const QVariantList valores = linha(i);
        // The first failing adicionar ends the loop with its outcome; a row is kept in g.tabela
        // only after it was accepted.
        if (Resultado r = gravacao.adicionar(valores); !r.ok())
            return r;
        if (guardar)
            g.tabela.linhas << valores;
        if (!seguir(progresso, i + 1, total)) {
            g.cancelado = true;
            return Resultado::sucesso();
        }
    }
    return gravacao.concluir();
}

bool seguir(const Progresso& progresso, int feitas, int total)
{
    return !progresso || progresso(feitas, total);
}

Resultado falhaLeitura(const QString& erro)
{
    return Resultado::falhou(QStringLiteral("Erro na leitura dos dados."), erro);
}

Lido<TabelaRelatorio> lerTabela(Database& banco, const SqlStatement& consulta, const QStringList& nomes)
{
    Rows linhas = banco.query(consulta);
    if (!linhas.ok())
        return Lido<TabelaRelatorio>::falha(linhas.error());
    TabelaRelatorio tabela;
    const int colunas = linhas.columnCount();
    // The given names are used only when their count matches the query's exactly; otherwise every
    // name comes from the engine.
    for (int i = 0; i < colunas; ++i)
        tabela.colunas << (nomes.size() == colunas ? nomes[i] : linhas.columnName(i));
    while (linhas.next()) {
        QVariantList linha;
        linha.reserve(colunas);
        for (int i = 0; i < colunas; ++i)
            linha << linhas.value(i);
        tabela.linhas << linha;
    }
    return tabela;
}

QString listaParametros(int quantidade)
{
    // With zero the text is " IN ()".
    return QStringLiteral(" IN (%1)").arg(QStringList(quantidade, QStringLiteral("?")).join(QStringLiteral(", ")));
}

} // namespace tarvelune::relatorios
