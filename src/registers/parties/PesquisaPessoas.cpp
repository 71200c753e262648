/*
 * Turns the search window's criteria into SQL statements and reads their results as parties with
 * their roles. consultaPesquisa builds the full search: for groups 1 to 4 it joins the address,
 * district and city tables, and for group 5 it joins the customer preferences. consultaRapida
 * builds the search run as the user types, over names, codes, documents and cities. Both share the
 * role filter, the ordering and the row limit, and both bind key words and ids as parameters.
 * lerPesquisa runs either statement, drops repeated parties and then fetches the roles of all of
 * them with a second statement.
 */
#include "registers/parties/PesquisaPessoas.h"

#include "common/lookups/ListFill.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "registers/parties/RegrasPessoa.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace tarvelune::pessoas {

namespace {

// Keeps the parties that hold at least one of the chosen roles, through an IN subquery, so a party
// with two matching roles still gives one row here. The role ids are fixed strings, so they are
// joined into the text without parameters.
void filtroClasses(SqlStatement& s, const CriteriosPesquisa& c)
{
    QStringList classes;
    if (c.cliente)
        classes << QStringLiteral("1");
    if (c.fornecedor)
        classes << QStringLiteral("4");
    if (c.transportador)
        classes << QStringLiteral("6");
    // No role chosen: every role of this window.
    if (classes.isEmpty())
        classes << QStringLiteral("1") << QStringLiteral("4") << QStringLiteral("6");
    s.append(QStringLiteral(" AND b.PessoaID IN (SELECT a.PessoaID FROM Pessoa_ClassePessoa a WHERE a.ClassePessoaID IN (")
             + classes.join(u',') + QStringLiteral("))"));
    // These ids are left out of every search, whatever roles were chosen.
    s.append(QStringLiteral(" AND b.PessoaID > 0 AND b.PessoaID <> 7"));
    // Only 1 or 2 filters the kind; 0, or any other value, keeps both kinds.
    if (c.tipoPessoa == 1 || c.tipoPessoa == 2)
        s.append(QStringLiteral(" AND b.TipoPessoaID = ?"), {c.tipoPessoa});
}

// A limit of zero or less leaves the statement unbounded. The number is formatted into the text
// rather than bound.
void limitar(SqlStatement& s, int limite)
{
    if (limite > 0)
        s.append(QStringLiteral(" LIMIT %1").arg(limite));
}

} // namespace

// Entry i is field i + 1, the campo that consultaPesquisa maps to a column, so in group 0 the
// sixth entry, the date, is kCampoData. Groups 1 to 4 differ only by address type and share one
// list; any other group offers no fields.
QStringList camposDoGrupo(int grupo)
{
    if (grupo == 0)
        return {QStringLiteral("CNPJ/CPF"), QStringLiteral("Código"), QStringLiteral("Razão/Nome"),
                QStringLiteral("Fantasia/Apelido"), QStringLiteral("Inscrição Estadual"),
                QStringLiteral("Data Fundação/Nascimento"), QStringLiteral("Inscrição Municipal"),
                QStringLiteral("Contato"), QStringLiteral("E-mail"), QStringLiteral("Site")};
    if (grupo >= 1 && grupo <= 4)
        return {QStringLiteral("Endereço"), QStringLiteral("Número"), QStringLiteral("Complemento"), QStringLiteral("CEP"),
                QStringLiteral("Fones I"), QStringLiteral("Fones II"), QStringLiteral("Fax"),
                QStringLiteral("Ponto de Referência")};
    if (grupo == 5)
        return {QStringLiteral("Observações")};
    return {};
}

std::optional<PeriodoDigitado> periodoDigitado(const QString& texto)
{
    // Both optional parts come before the year. With one number before the year it lands in
    // capture 1; with two numbers, captures 1 and 2 hold them.
    static const QRegularExpression forma(QStringLiteral("^(?:(\\d{1,2})/)?(?:(\\d{1,2})/)?(\\d{4})$"));
    const QRegularExpressionMatch partes = forma.match(texto.trimmed());
    if (!partes.hasMatch())
        return std::nullopt;
    const int ano = partes.captured(3).toInt();
    // One number before the year is the month; two are the day and the month.
    const bool comDia = !partes.captured(2).isEmpty();
    const int mes = comDia ? partes.captured(2).toInt() : partes.captured(1).toInt();
    // A year alone covers the whole year: "1980" runs from 01/01/1980 up to, but not including,
    // 01/01/1981. QDate has no year 0, so "0000" gives no period.
    if (partes.captured(1).isEmpty()) {
        const QDate inicio(ano, 1, 1);
        return inicio.isValid() ? std::optional(PeriodoDigitado{inicio, inicio.addYears(1)}) : std::nullopt;
    }
    if (!comDia) {
        // A month and year cover that month: "03/1980" runs from 01/03/1980 to before 01/04/1980.
        // A month of 13 makes an invalid date, and so no period.
        const QDate inicio(ano, mes, 1);
        return inicio.isValid() ? std::optional(PeriodoDigitado{inicio, inicio.addMonths(1)}) : std::nullopt;
    }
    // A full date covers one day, and "31/02/1980" is no valid date, so it gives no period.
    const QDate dia(ano, mes, partes.captured(1).toInt());
    return dia.isValid() ? std::optional(PeriodoDigitado{dia, dia.addDays(1)}) : std::nullopt;
}

Resultado verificarCriterios(const CriteriosPesquisa& c)
{
    // Only a non-blank key word in the date field of group 0 is checked. Any other criteria pass,
    // even a campo beyond the list, which then adds no key-word condition in groups 0 to 4.
    if (c.grupo == 0 && c.campo == kCampoData && !c.palavra.trimmed().isEmpty() && !periodoDigitado(c.palavra))
        return Resultado::recusado(QStringLiteral("Palavra"),
                                   QStringLiteral("Data inválida: informe dd/mm/aaaa, mm/aaaa ou só o ano (aaaa)."));
    return Resultado::sucesso();
}

SqlStatement consultaPesquisa(const CriteriosPesquisa& c, int limite)
{
    SqlStatement s(QStringLiteral("SELECT b.PessoaID, b.TipoPessoaID, b.CpfCnpj, b.Codigo, b.Nome FROM Pessoa b"));
    // Groups 1 to 4 bind the group number itself as TipoEnderecoID, so a party with several
    // addresses of that type gives several rows.
    const bool endereco = c.grupo >= 1 && c.grupo <= 4;
    if (endereco)
        s.append(QStringLiteral(", PessoaEndereco c, Bairro d, Cidade e"));
    // This is an inner join, so group 5 finds only parties that have a PessoaCliente row.
    if (c.grupo == 5)
        s.append(QStringLiteral(", PessoaCliente g"));
    s.append(QStringLiteral(" WHERE 1 = 1"));
    filtroClasses(s, c);
    if (endereco)
        s.append(QStringLiteral(" AND c.PessoaID = b.PessoaID AND c.BairroID = d.BairroID AND d.CidadeID = e.CidadeID"
                                " AND c.TipoEnderecoID = ?"),
                 {c.grupo});
    if (c.grupo == 5)
        s.append(QStringLiteral(" AND g.PessoaID = b.PessoaID"));
    if (c.grupo == 0 && c.atividadeId != 0)
        s.append(QStringLiteral(" AND b.AtividadeComercialID = ?"), {c.atividadeId});
    // The place filters go from state down to district. An id of 0 adds nothing, so the filters
    // combine freely.
    if (endereco) {
        if (c.estadoId != 0)
            s.append(QStringLiteral(" AND e.EstadoID = ?"), {c.estadoId});
        if (c.cidadeId != 0)
            s.append(QStringLiteral(" AND d.CidadeID = ?"), {c.cidadeId});
        if (c.bairroId != 0)
            s.append(QStringLiteral(" AND c.BairroID = ?"), {c.bairroId});
    }
    if (c.grupo == 5) {
        const QList<QPair<qint64, QString>> filtros{{c.tipoLancamentoId, QStringLiteral("TipoLancamentoID")},
                                                    {c.condicaoId, QStringLiteral("CondicaoPagamentoID")},
                                                    {c.vendedorId, QStringLiteral("VendedorID")},
                                                    {c.transportadorId, QStringLiteral("TransportadorID")}};
        // Only non-zero ids add a condition. The column name comes from the fixed list above, and
        // the id is bound.
        for (const auto& [id, coluna] : filtros) {
            if (id != 0)
                s.append(QStringLiteral(" AND g.%1 = ?").arg(coluna), {id});
        }
    }

    const QString palavra = c.palavra.trimmed();
    // A blank word, or campo 0, adds no key-word condition. So does any group other than 0 to 5.
    if (!palavra.isEmpty() && c.campo > 0) {
        if (c.grupo == 0) {
            // Exact fields compare with "="; names with the text anywhere in them.
            static const QStringList colunas{"CpfCnpj", "Codigo", "Nome", "NomeFantasia", "IeRg", "DataNascimento",
                                             "Ccm", "NomeContato", "Email", "HomePage"};
            // value() gives an empty string for a campo beyond the list, so an unknown field adds
            // no condition.
            const QString coluna = colunas.value(c.campo - 1);
            if (coluna == u"CpfCnpj")
                s.append(QStringLiteral(" AND b.CpfCnpj = ?"), {normalizarDocumento(palavra)});
            else if (coluna == u"DataNascimento") {
                // A text that is no date finds nothing (verificarCriterios refuses it first).
                const PeriodoDigitado periodo = periodoDigitado(palavra).value_or(PeriodoDigitado{});
                // The half-open range matches the exclusive end of periodoDigitado: "03/1980"
                // finds dates from 01/03/1980 up to, but not including, 01/04/1980.
                s.append(QStringLiteral(" AND b.DataNascimento >= ? AND b.DataNascimento < ?"),
                         {periodo.inicio, periodo.fim});
            }
            else if (coluna == u"Codigo" || coluna == u"IeRg" || coluna == u"Ccm")
                s.append(QStringLiteral(" AND b.%1 = ?").arg(coluna), {palavra});
            else if (!coluna.isEmpty())
                s.append(QStringLiteral(" AND b.%1").arg(coluna) + kFiltroPrefixo, {padraoContem(palavra)});
        } else if (endereco) {
            static const QStringList colunas{"Logradouro", "Numero", "Complemento", "Cep", "Telefone1", "Telefone2",
                                             "Fax", "PontoDeReferencia"};
            const QString coluna = colunas.value(c.campo - 1);
            // The address text columns match the word anywhere in them. The CEP is compared after
            // normalizarDocumento; the number and the phones must match exactly.
            if (coluna == u"Logradouro" || coluna == u"Complemento" || coluna == u"PontoDeReferencia")
                s.append(QStringLiteral(" AND c.%1").arg(coluna) + kFiltroPrefixo, {padraoContem(palavra)});
            else if (coluna == u"Cep")
                s.append(QStringLiteral(" AND c.Cep = ?"), {normalizarDocumento(palavra)});
            else if (!coluna.isEmpty())
                s.append(QStringLiteral(" AND c.%1 = ?").arg(coluna), {palavra});
        } else if (c.grupo == 5) {
            // Group 5 ignores which field was chosen: any campo above 0 searches the party's
            // Observacao.
            s.append(QStringLiteral(" AND b.Observacao") + kFiltroPrefixo, {padraoContem(palavra)});
        }
    }
    // Sorting by id after the name keeps parties of equal name in a fixed order, so a limited list
    // always cuts at the same party.
    s.append(QStringLiteral(" ORDER BY b.Nome, b.PessoaID"));
    limitar(s, limite);
    return s;
}

SqlStatement consultaRapida(const QString& texto, const CriteriosPesquisa& c, int limite)
{
    SqlStatement s(QStringLiteral("SELECT b.PessoaID, b.TipoPessoaID, b.CpfCnpj, b.Codigo, b.Nome FROM Pessoa b WHERE 1 = 1"));
    filtroClasses(s, c);
    const QString t = texto.trimmed();
    // A single letter anywhere sends the text to the word search; text with no letter goes to the
    // document and code search. For example, "ab12" is searched as words and "123.456" as digits.
    const bool temLetra = std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c.isLetter(); });
    if (!t.isEmpty() && temLetra) {
        // Words: a name, trade name, code or city.
        const QString padrao = padraoContem(t);
        // The same pattern is bound four times, once for each placeholder in the order they
        // appear: name, trade name, code and city.
        s.append(QStringLiteral(" AND (b.Nome") + kFiltroPrefixo + QStringLiteral(" OR b.NomeFantasia") + kFiltroPrefixo
                     + QStringLiteral(" OR b.Codigo") + kFiltroPrefixo
                     // The few cities are matched first, then their districts' addresses.
                     + QStringLiteral(" OR b.PessoaID IN (SELECT c.PessoaID FROM PessoaEndereco c WHERE c.BairroID IN"
                                      " (SELECT d.BairroID FROM Bairro d WHERE d.CidadeID IN"
                                      " (SELECT e.CidadeID FROM Cidade e WHERE e.Descricao")
                     + kFiltroPrefixo + QStringLiteral("))))"),
                 {padrao, padrao, padrao, padrao});
    } else if (!t.isEmpty()) {
        // Digits: a document typed with or without its punctuation, or a code.
        s.append(QStringLiteral(" AND (b.CpfCnpj") + kFiltroPrefixo + QStringLiteral(" OR b.Codigo") + kFiltroPrefixo
                     + QStringLiteral(")"),
                 {padraoContem(normalizarDocumento(t)), padraoContem(t)});
    }
    s.append(QStringLiteral(" ORDER BY b.Nome, b.PessoaID"));
    limitar(s, limite);
    return s;
}

// The order is always C, F, T, whatever the order of the list, and other role ids are ignored.
// Each part starts with a space, so roles 4 and 1 give " C, F", and no roles give an empty string.
QString textoClasses(const QList<qint64>& classes)
{
    QStringList partes;
    if (classes.contains(1))
        partes << QStringLiteral(" C");
    if (classes.contains(4))
        partes << QStringLiteral(" F");
    if (classes.contains(6))
        partes << QStringLiteral(" T");
    return partes.join(u',');
}

bool lerPesquisa(Database& banco, const SqlStatement& consulta, QList<PessoaEncontrada>& encontradas, QString* erro)
{
    // The list is cleared first, so a failed query leaves it empty.
    encontradas.clear();
    Rows linha = banco.query(consulta);
    if (!linha.ok()) {
        if (erro)
            *erro = linha.error();
        return false;
    }
    // A party is kept at its first row, and later rows with the same id, such as one for each
    // matching address, are skipped; the statement's order is kept.
    QHash<qint64, qsizetype> posicao;
    while (linha.next()) {
        PessoaEncontrada p;
        p.id = gfNuloInteiro(linha.value(0));
        if (posicao.contains(p.id))
            continue;
        p.tipoPessoa = static_cast<int>(gfNuloInteiro(linha.value(1)));
        p.cpfCnpj = gfNuloTexto(linha.value(2));
        p.codigo = gfNuloTexto(linha.value(3));
        p.nome = gfNuloTexto(linha.value(4));
        posicao.insert(p.id, encontradas.size());
        encontradas.append(p);
    }
    // The role statement needs at least one id for its IN list.
    if (encontradas.isEmpty())
        return true;
    // The roles of the parties found, in one statement.
    SqlStatement classes(QStringLiteral("SELECT PessoaID, ClassePessoaID FROM Pessoa_ClassePessoa WHERE PessoaID IN ("));
    // Each party gets one placeholder, with a comma before every one after the first: three
    // parties give IN (?,?,?).
    for (qsizetype i = 0; i < encontradas.size(); ++i)
        classes.append(i == 0 ? QStringLiteral("?") : QStringLiteral(",?"), {encontradas.at(i).id});
    classes.append(QStringLiteral(") ORDER BY PessoaID, ClassePessoaID"));
    Rows c = banco.query(classes);
    QHash<qint64, QList<qint64>> porPessoa;
    while (c.next())
        porPessoa[gfNuloInteiro(c.value(0))].append(gfNuloInteiro(c.value(1)));
    // A party with no role rows gets an empty role text.
    for (PessoaEncontrada& p : encontradas)
        p.classes = textoClasses(porPessoa.value(p.id));
    return true;
}

} // namespace tarvelune::pessoas
