/*
 * Turns a FiltroClientes into the queries and rows of the client and supplier reports. selecao
 * builds the shared table list, joins and parameter values. selecaoClientes, consultaClientes and
 * consultaEnderecos wrap that selection into statements. gerarClientesSintetico counts the parties
 * and returns a QueryReportSource over one ordered query, with the telephone computed in SQL.
 * gerarClientesAnalitico reads the parties, the activities and every address in three queries,
 * then writes one wide row per party into a work table through GravacaoTrabalho. Both refuse when
 * no party class is chosen. textoFiltroClientes renders the filter as readable text.
 */
#include "reports/clientes/RelatorioClientes.h"

#include "common/format/Documents.h"
#include "common/sql/NullValues.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"
#include "platform/printing/report/QueryReportSource.h"

#include <QHash>

namespace tarvelune::relatorios {

namespace {

// Address types and the suffix of their columns in the analytic table.
const QStringList kSufixos{QStringLiteral("Residencial"), QStringLiteral("Comercial"), QStringLiteral("Cobranca"),
                           QStringLiteral("Entrega")};
// These are the ten column stems of each address type. They are in the same order as the ten
// values of an address group built in gerarClientesAnalitico: Logradouro goes to Endereco,
// Telefone1 to Fone1, Telefone2 to Fone2 and Fax to Fone3.
const QStringList kRadicais{QStringLiteral("Endereco"), QStringLiteral("Numero"), QStringLiteral("Complemento"),
                            QStringLiteral("Cep"),      QStringLiteral("Bairro"), QStringLiteral("Cidade"),
                            QStringLiteral("Uf"),       QStringLiteral("Fone1"),  QStringLiteral("Fone2"),
                            QStringLiteral("Fone3")};

// The tables and conditions every selection shares (aliases of the synthetic
// query; the analytic one adds TipoPessoa as d and moves the address tables
// one letter on).
struct Selecao {
    // The FROM list, comma separated.
    QString tabelas;
    // The WHERE text, without the keyword.
    QString condicoes;
    // One value for each ? in condicoes, in the order the placeholders appear.
    QVariantList valores;
};

// Conditions are appended in a fixed order: classes, vendor, route, activity, location, cost
// centre. Each value is pushed right after its placeholder, so values and ? marks stay aligned.
// Only the most specific location level that is set is used.
Selecao selecao(const FiltroClientes& filtro, bool analitico)
{
    // Aliases: the synthetic query's d..i are the analytic query's e..j.
    const auto al = [analitico](char letra) { return QString(QChar::fromLatin1(analitico ? char(letra + 1) : letra)); };
    const QString end = al('d'), bai = al('e'), cid = al('f'), est = al('g'), pai = al('h'), rot = al('i');
    Selecao s;
    s.tabelas = QStringLiteral("Pessoa a, PessoaCliente b, Pessoa_ClassePessoa c, ");
    if (analitico)
        s.tabelas += QStringLiteral("TipoPessoa d, ");
    s.tabelas += QStringLiteral("PessoaEndereco %1, Bairro %2, Cidade %3, Estado %4, Pais %5")
                     .arg(end, bai, cid, est, pai);
    // RoteiroBairro is joined only when a route is filtered. Its alias (i or j) exists only then,
    // and ordemClientes and selecaoClientes use its Posicao.
    if (filtro.roteiro > 0)
        s.tabelas += QStringLiteral(", RoteiroBairro ") + rot;

    const QList<qint64> classes = classesDoFiltro(filtro);
    // listaParametros receives the number of classes, and the loop below adds one value per class.
    // Callers that build reports refuse an empty class list before this point.
    s.condicoes = QStringLiteral("a.PessoaID = c.PessoaID AND a.PessoaID = b.PessoaID AND c.ClassePessoaID")
                  + listaParametros(int(classes.size()));
    for (const qint64 classe : classes)
        s.valores << classe;
    if (analitico)
        s.condicoes += QStringLiteral(" AND a.TipoPessoaID = d.TipoPessoaID");
    // This joins party, address, district, city, state and country. A party with several addresses
    // gives one row per address, which is why selecaoClientes uses DISTINCT and the synthetic
    // count uses COUNT(DISTINCT).
    s.condicoes += QStringLiteral(" AND a.PessoaID = %1.PessoaID AND %1.BairroID = %2.BairroID AND %2.CidadeID = "
                                  "%3.CidadeID AND %3.EstadoID = %4.EstadoID AND %4.PaisID = %5.PaisID")
                       .arg(end, bai, cid, est, pai);
    if (filtro.vendedor > 0) {
        s.condicoes += QStringLiteral(" AND b.VendedorID = ?");
        s.valores << filtro.vendedor;
    }
    if (filtro.roteiro > 0) {
        // This limits the rows to the party's districts that lie on the chosen route.
        s.condicoes += QStringLiteral(" AND %1.BairroID = %2.BairroID AND %2.RoteiroID = ?").arg(bai, rot);
        s.valores << filtro.roteiro;
    }
    if (filtro.atividade > 0) {
        s.condicoes += QStringLiteral(" AND a.AtividadeComercialID = ?");
        s.valores << filtro.atividade;
    }
    // The company (7), its other units and the reserved parties never appear.
    s.condicoes += QStringLiteral(" AND a.PessoaID <> 7 AND a.PessoaID > 0 ");
    // Each level is tested through the foreign key in the table one step down. For example, with
    // cidade 5 and no district, the synthetic query gets " AND e.CidadeID = ?" and the value 5.
    if (filtro.bairro > 0) {
        s.condicoes += QStringLiteral(" AND %1.BairroID = ?").arg(end);
        s.valores << filtro.bairro;
    } else if (filtro.cidade > 0) {
        s.condicoes += QStringLiteral(" AND %1.CidadeID = ?").arg(bai);
        s.valores << filtro.cidade;
    } else if (filtro.estado > 0) {
        s.condicoes += QStringLiteral(" AND %1.EstadoID = ?").arg(cid);
        s.valores << filtro.estado;
    } else if (filtro.pais > 0) {
        s.condicoes += QStringLiteral(" AND %1.PaisID = ?").arg(est);
        s.valores << filtro.pais;
    }
    if (filtro.centroCusto > 0) {
        s.condicoes += QStringLiteral(" AND b.CentroCustoID = ?");
        s.valores << filtro.centroCusto;
    }
    return s;
}

// The addresses of the selected parties, each party's by address type: one
// query for the whole report instead of one per party.
SqlStatement consultaEnderecos(const FiltroClientes& filtro, const QString& colunas, const QString& tabelas,
                               const QString& juncoes)
{
    // This uses the synthetic aliases because the selection runs inside its own subquery, where
    // its a is Pessoa. Outside, a is PessoaEndereco. The ORDER BY makes the lowest
    // PessoaEnderecoID the first row of each type for each party.
    const Selecao s = selecao(filtro, false);
    return SqlStatement(QStringLiteral("SELECT a.PessoaID, a.TipoEnderecoID, %1 FROM PessoaEndereco a, %2 WHERE %3 "
                                       "AND a.PessoaID IN (SELECT a.PessoaID FROM %4 WHERE %5) "
                                       "ORDER BY a.PessoaID, a.TipoEnderecoID, a.PessoaEnderecoID")
                            .arg(colunas, tabelas, juncoes, s.tabelas, s.condicoes),
                        s.valores);
}

QString aparado(const QVariant& valor)
{
    // Returns the text of a value read from the database, trimmed of spaces.
    return gfNuloTexto(valor).trimmed();
}

// "(prefix) number" of the analytic report: Null when either is Null.
QVariant foneCompleto(const QVariant& prefixo, const QVariant& numero)
{
    if (prefixo.isNull() || numero.isNull())
        return QVariant(QMetaType::fromType<QString>());
    // For example, a prefix of "11 " and a number of " 1234" give "(11) 1234".
    return textoOuNulo(QStringLiteral("(") + aparado(prefixo) + QStringLiteral(") ") + aparado(numero));
}

// The parties selected, each once, without their order.
SqlStatement selecaoClientes(const FiltroClientes& filtro, bool analitico)
{
    // The analytic columns add the person type's description from TipoPessoa. Posicao is selected
    // when a route is filtered so that the ORDER BY of a DISTINCT query can use it.
    const Selecao s = selecao(filtro, analitico);
    QString colunas = analitico ? QStringLiteral("a.PessoaID, a.Email, a.NomeContato, a.Observacao, "
                                                 "a.AtividadeComercialID, a.CpfCnpj, a.IeRg, a.Ccm, a.TipoPessoaID, "
                                                 "a.Nome, a.NomeFantasia, a.DataInclusao, d.Descricao as DescricaoTipo")
                                : QStringLiteral("a.PessoaID, a.Nome, a.Email, a.NomeContato");
    if (filtro.vendedor > 0)
        colunas += QStringLiteral(", b.VendedorID");
    if (filtro.roteiro > 0)
        colunas += analitico ? QStringLiteral(", j.Posicao") : QStringLiteral(", i.Posicao");
    // DISTINCT folds the copies that come from multiple addresses. On a route, rows with different
    // positions stay separate.
    return SqlStatement(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3").arg(colunas, s.tabelas, s.condicoes),
                        s.valores);
}

// The order of the parties: by name (on a route, by the district's place in
// it first); equal names keep the order of their keys on every engine. The
// aliases of the route's and the party's tables: those of the selection, or
// the selection's own when it is read as a table (q).
QString ordemClientes(const FiltroClientes& filtro, const QString& roteiro, const QString& pessoa)
{
    // On a route this gives "i.Posicao, a.Nome, a.PessoaID"; otherwise it gives "a.Nome,
    // a.PessoaID".
    const QString nome = QStringLiteral("%1.Nome, %1.PessoaID").arg(pessoa);
    return filtro.roteiro > 0 ? roteiro + QStringLiteral(".Posicao, ") + nome : nome;
}

QString ordemClientes(const FiltroClientes& filtro, bool analitico)
{
    // These are the aliases of the selection itself: j or i for RoteiroBairro, and a for Pessoa.
    return ordemClientes(filtro, analitico ? QStringLiteral("j") : QStringLiteral("i"), QStringLiteral("a"));
}

// The rows of a report of parties, once a class is chosen.
Geracao gerar(const ContextoOperacao& contexto, const FiltroClientes& filtro,
              const std::function<Resultado(Escrita&, Geracao&)>& escrever)
{
    // This is the same refusal that gerarClientesSintetico makes. Otherwise the writer runs
    // through gerarNaUnidade.
    if (classesDoFiltro(filtro).isEmpty()) {
        Geracao g;
        g.resultado = Resultado::recusado(QStringLiteral("fraClasse"), kMensagemClasseCliente);
        return g;
    }
    return gerarNaUnidade(contexto, escrever);
}

} // namespace

// Each flag that is set adds its class, in the order cliente, fornecedor, transportador. If all
// three are set the list is 1, 4, 6; if none is set it is empty.
QList<qint64> classesDoFiltro(const FiltroClientes& filtro)
{
    QList<qint64> classes;
    if (filtro.cliente)
        classes << 1;
    if (filtro.fornecedor)
        classes << 4;
    if (filtro.transportador)
        classes << 6;
    return classes;
}

SqlStatement consultaClientes(const FiltroClientes& filtro, bool analitico)
{
    SqlStatement s = selecaoClientes(filtro, analitico);
    s.append(QStringLiteral(" ORDER BY ") + ordemClientes(filtro, analitico));
    return s;
}

// This is the order of the values that the row mapper of gerarClientesSintetico returns.
QStringList colunasSintetico()
{
    return {QStringLiteral("PessoaID"), QStringLiteral("Nome"), QStringLiteral("Contato"), QStringLiteral("Fone"),
            QStringLiteral("Email")};
}

// There are eleven identity columns, then 4 × 10 address columns in the suffix order Residencial,
// Comercial, Cobranca, Entrega, then Tipo: 52 in all. Address type 1 fills the Residencial
// columns, type 2 Comercial, and so on.
QStringList colunasAnalitico()
{
    QStringList colunas{QStringLiteral("PessoaID"), QStringLiteral("Atividade"), QStringLiteral("Email"),
                        QStringLiteral("Contato"),  QStringLiteral("Observacao"), QStringLiteral("Cnpj"),
                        QStringLiteral("Ie"),       QStringLiteral("Ccm"),        QStringLiteral("Razao"),
                        QStringLiteral("Fantasia"), QStringLiteral("DataInclusao")};
    for (const QString& sufixo : kSufixos)
        for (const QString& radical : kRadicais)
            colunas << radical + sufixo;
    colunas << QStringLiteral("Tipo");
    return colunas;
}

Geracao gerarClientesSintetico(const ContextoOperacao& contexto, const FiltroClientes& filtro)
{
    Geracao g;
    if (classesDoFiltro(filtro).isEmpty()) {
        g.resultado = Resultado::recusado(QStringLiteral("fraClasse"), kMensagemClasseCliente);
        return g;
    }
    Database& banco = contexto.conexao();
    const SqlStatement partes = selecaoClientes(filtro, false);
    // Off a route a party is one row whatever its addresses: its keys are
    // counted; on a route, each place of its districts is a row.
    const Selecao s = selecao(filtro, false);
    // On a route this counts the rows of the DISTINCT selection read as q. Otherwise it counts
    // distinct party keys over the same tables and conditions.
    Rows contadas = banco.query(
        filtro.roteiro > 0
            ? SqlStatement(QStringLiteral("SELECT COUNT(*) FROM (%1) q").arg(partes.text), partes.values)
            : SqlStatement(QStringLiteral("SELECT COUNT(DISTINCT a.PessoaID) FROM %1 WHERE %2").arg(s.tabelas, s.condicoes),
                           s.valores));
    // A failed query and a count query that returns no row are both reported as a read failure.
    if (!contadas.ok() || !contadas.next()) {
        g.resultado = falhaLeitura(contadas.error());
        return g;
    }
    g.quantidade = int(gfNuloInteiro(contadas.value(0)));
    // The count's result is released before the main read is set up.
    contadas = Rows();

    // The parties in their order, each with its first telephone: that of the
    // lowest address type (with its district and city), even when empty; a
    // city without a dialling prefix shows the number alone. The telephone
    // is found for the rows read, after they are ordered: SQLite keeps the
    // order of the selection when the outer statement has none of its own,
    // and PostgreSQL finds the output's subqueries after its sort.
    const QString primeiroEndereco = QStringLiteral(
        "(SELECT MIN(x.PessoaEnderecoID) FROM PessoaEndereco x, Bairro xb, Cidade xc WHERE x.PessoaID = q.PessoaID "
        "AND xb.BairroID = x.BairroID AND xc.CidadeID = xb.CidadeID AND x.TipoEnderecoID = "
        "(SELECT MIN(y.TipoEnderecoID) FROM PessoaEndereco y, Bairro yb, Cidade yc WHERE y.PessoaID = q.PessoaID "
        "AND yb.BairroID = y.BairroID AND yc.CidadeID = yb.CidadeID))");
    // For example, prefix "11" and Telefone1 "1234" give "(11) 1234". Without a prefix the result
    // is "1234", and with a prefix but no number it is "(11) ". An address only counts if its
    // district and city exist.
    const QString fone = QStringLiteral(
        "(SELECT CASE WHEN COALESCE(TRIM(fc.PrefixoDDD), '') = '' THEN TRIM(f.Telefone1) "
        "ELSE '(' || TRIM(fc.PrefixoDDD) || ') ' || COALESCE(TRIM(f.Telefone1), '') END "
        "FROM PessoaEndereco f, Bairro fb, Cidade fc WHERE f.PessoaEnderecoID = %1 AND fb.BairroID = f.BairroID "
        "AND fc.CidadeID = fb.CidadeID) AS Fone")
                             .arg(primeiroEndereco);
    const bool sqlite = banco.engine() == Dialect::Sqlite;
    const QString ordem = ordemClientes(filtro, false);
    // SQLite sorts inside the subquery and the outer query has no ORDER BY. Other engines sort
    // outside with q's columns, for example "q.Posicao, q.Nome, q.PessoaID". This works because
    // Posicao is selected in q on a route.
    SqlStatement leitura(QStringLiteral("SELECT q.PessoaID, q.Nome, q.NomeContato, q.Email, %1 FROM (%2%3) q%4")
                             .arg(fone, partes.text, sqlite ? QStringLiteral(" ORDER BY ") + ordem : QString(),
                                  sqlite ? QString() : QStringLiteral(" ORDER BY ") + ordemClientes(filtro, QStringLiteral("q"), QStringLiteral("q"))),
                         partes.values);
    // The read's columns are PessoaID, Nome, NomeContato, Email and Fone. The mapper reorders them
    // into colunasSintetico's order, which places Fone before Email, and trims the text values.
    auto fonte = std::make_shared<QueryReportSource>(banco, leitura, colunasSintetico(), [](const Rows& r) {
        const auto texto = [&r](int coluna) { return textoOuNulo(gfNuloTexto(r.value(coluna)).trimmed()); };
        return QVariantList{r.value(0), texto(1), texto(2), texto(4), texto(3)};
    });
    // The count read earlier is handed to the source.
    fonte->setKnownRowCount(g.quantidade);
    g.fonte = std::move(fonte);
    return g;
}

Geracao gerarClientesAnalitico(const ContextoOperacao& contexto, const FiltroClientes& filtro,
                               const Progresso& progresso)
{
    // The steps run in this order: clear the work table, read the ordered parties, load the
    // activities, group the addresses, then write one row per party.
    return gerar(contexto, filtro, [&](Escrita& escrita, Geracao& g) {
        Database& banco = escrita.banco();
        const QStringList colunas = colunasAnalitico();
        GravacaoTrabalho linhas(escrita, QStringLiteral("RelatorioClienteAnalitico"), colunas, filtro.estacao);
        // The work table, which is given filtro.estacao, is cleared first so that earlier rows do
        // not mix with this run's rows.
        if (Resultado r = linhas.limpar(); !r.ok())
            return r;
        const Lido<TabelaRelatorio> partes = lerTabela(banco, consultaClientes(filtro, true));
        if (!partes)
            return falhaLeitura(partes.erro());

        QHash<qint64, QString> atividades;
        {
            // All activities are loaded once into a hash and looked up per party, instead of being
            // joined into the party query.
            Rows lidas = banco.query(SqlStatement("SELECT AtividadeComercialID, Descricao FROM AtividadeComercial"));
            if (!lidas.ok())
                return falhaLeitura(lidas.error());
            while (lidas.next())
                atividades.insert(gfNuloInteiro(lidas.value(0)), gfNuloTexto(lidas.value(1)));
        }
        // Each party's address groups: ten values per address type.
        QHash<qint64, QHash<int, QVariantList>> grupos;
        {
            // A single query reads the addresses of every selected party.
            Rows enderecos = banco.query(consultaEnderecos(
                filtro,
                QStringLiteral("b.Descricao as DescricaoBairro, c.Descricao as DescricaoCidade, c.PrefixoDdd, "
                               "d.Uf as Uf, a.Numero, a.Complemento, a.Cep, a.Telefone1, a.Telefone2, a.Fax, "
                               "a.Logradouro"),
                QStringLiteral("Bairro b, Cidade c, Estado d"),
                QStringLiteral("a.BairroID = b.BairroID AND b.CidadeID = c.CidadeID AND c.EstadoID = d.EstadoID")));
            if (!enderecos.ok())
                return falhaLeitura(enderecos.error());
            while (enderecos.next()) {
                const qint64 pessoa = gfNuloInteiro(enderecos.value(QStringLiteral("PessoaID")));
                const int tipo = int(gfNuloInteiro(enderecos.value(QStringLiteral("TipoEnderecoID"))));
                // Duplicates are dropped in the query's order, so the lowest PessoaEnderecoID of
                // each type is kept.
                if (tipo < 1 || tipo > 4 || grupos[pessoa].contains(tipo))
                    continue; // one address of each type: the first
                const QVariant prefixo = enderecos.value(QStringLiteral("PrefixoDdd"));
                const auto texto = [&](const char* coluna) {
                    return textoOuNulo(gfNuloTexto(enderecos.value(QString::fromLatin1(coluna))));
                };
                // The ten values follow kRadicais. The CEP is formatted, and each telephone gets
                // its city's prefix.
                grupos[pessoa].insert(
                    tipo, {texto("Logradouro"), texto("Numero"), texto("Complemento"),
                           textoOuNulo(gfFormatarCEP(enderecos.value(QStringLiteral("Cep")))), texto("DescricaoBairro"),
                           texto("DescricaoCidade"), texto("Uf"),
                           foneCompleto(prefixo, enderecos.value(QStringLiteral("Telefone1"))),
                           foneCompleto(prefixo, enderecos.value(QStringLiteral("Telefone2"))),
                           foneCompleto(prefixo, enderecos.value(QStringLiteral("Fax")))});
            }
        }

        g.tabela.colunas = colunas;
        const QVariant nulo(QMetaType::fromType<QString>());
        return escreverLinhas(linhas, partes->quantidade(), [&](int i) {
            const auto valor = [&](const char* coluna) { return partes->valor(i, QString::fromLatin1(coluna)); };
            const auto texto = [&](const char* coluna) { return partes->texto(i, QString::fromLatin1(coluna)); };
            const qint64 pessoa = gfNuloInteiro(valor("PessoaID"));
            const qint64 atividade = gfNuloInteiro(valor("AtividadeComercialID"));
            // The first eleven values follow colunasAnalitico. The activity is null when its key
            // is zero or unknown.
            QVariantList linha{
                pessoa,
                atividade > 0 && atividades.contains(atividade) ? textoOuNulo(atividades.value(atividade)) : nulo,
                texto("Email"),
                texto("NomeContato"),
                texto("Observacao"),
                textoOuNulo(gfFormatarCPFCNPJ(gfNuloTexto(valor("CpfCnpj")), int(gfNuloInteiro(valor("TipoPessoaID"))))),
                texto("IeRg"),
                texto("Ccm"),
                texto("Nome"),
                texto("NomeFantasia"),
                dataOuNula(valor("DataInclusao").isNull() ? std::nullopt
                                                          : std::optional<QDate>(gfNuloData(valor("DataInclusao"))))};
            // A party with no address of a type gets ten nulls for that type.
            const QHash<int, QVariantList> enderecos = grupos.value(pessoa);
            for (int tipo = 1; tipo <= 4; ++tipo) {
                const QVariantList grupo = enderecos.value(tipo);
                for (int k = 0; k < kRadicais.size(); ++k)
                    linha << (grupo.isEmpty() ? nulo : grupo[k]);
            }
            // Tipo comes last, matching the final column of colunasAnalitico.
            linha << texto("DescricaoTipo");
            return linha;
        }, progresso, g, true);
    });
}

// For example, cliente and fornecedor with the country text "P" and the city text "C" give
// "Classe: Cliente, Fornecedor - Localização: P, C". The state, city and district levels are shown
// only when the country text is present, and empty levels are skipped.
QString textoFiltroClientes(const FiltroClientes& filtro, const TextosFiltroClientes& textos)
{
    QString texto = QStringLiteral("Classe: ");
    if (filtro.cliente)
        texto += QStringLiteral("Cliente, ");
    if (filtro.fornecedor)
        texto += QStringLiteral("Fornecedor, ");
    if (filtro.transportador)
        texto += QStringLiteral("Transportador, ");
    // This removes the trailing ", ". With no class set it removes ": " instead, leaving "Classe".
    texto.chop(2);
    if (!textos.centroCusto.isEmpty())
        texto += QStringLiteral(" - Centro de Custo: ") + textos.centroCusto;
    if (!textos.atividade.isEmpty())
        texto += QStringLiteral(" - Atividade: ") + textos.atividade;
    if (!textos.pais.isEmpty()) {
        texto += QStringLiteral(" - Localização: ") + textos.pais;
        for (const QString& nivel : {textos.estado, textos.cidade, textos.bairro})
            if (!nivel.isEmpty())
                texto += QStringLiteral(", ") + nivel;
    }
    if (!textos.roteiro.isEmpty())
        texto += QStringLiteral(" - Roteiro: ") + textos.roteiro;
    if (!textos.vendedor.isEmpty())
        texto += QStringLiteral(" - Vendedor/Comprador: ") + textos.vendedor;
    return texto;
}

} // namespace tarvelune::relatorios
