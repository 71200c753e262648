/*
 * Reads, checks, stores and deletes service rows. Every read uses one SELECT, joined to unit of
 * measure and sub-group, and lido maps each row into a Servico. gravarServico validates the value
 * and rates first. Then, inside gravarDocumento, it reserves description and code, repeats the
 * duplicate query, applies servicoParaGravar, and inserts or updates. The Simples and
 * electronic-note rules are queried afresh on each call. Deletion and the list of uses both come
 * from the table list in regrasExclusao.
 */
#include "registers/services/RegrasServico.h"

#include "common/domain/LimitesValor.h"
#include "common/sql/LerLinha.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/sql/UnidadeTrabalho.h"
#include "common/ui/NomesJanelas.h"
#include "platform/db/Database.h"
#include "registers/pattern/RegrasCadastro.h"

namespace tarvelune::servicos {

namespace {

// Each read appends one more AND condition, with its parameter, to this text. The aliases keep the
// unit and group descriptions apart from the service's own Descricao, which lido reads by name.
const char* const kLeitura =
    "SELECT a.CentroCustoID,a.ServicoID,a.Codigo,a.Descricao,a.SubGrupoServicoID,a.UnidadeMedidaID,a.NaturezaID,"
    "a.ValorReais,a.PercentualComissao,a.PercentualISS,a.PercentualPIS,a.PercentualCSSL,a.PercentualINSS,"
    "a.PercentualCofins,a.PercentualIRRF,a.RetencaoISS,a.RetencaoINSS,a.RetencaoPIS,a.RetencaoIRRF,"
    "b.Descricao as DescricaoUnidadeMedida,c.Descricao as DescricaoGrupoServico "
    "FROM Servico a, UnidadeMedida b, SubGrupoServico c "
    "WHERE a.UnidadeMedidaID = b.UnidadeMedidaID AND a.SubGrupoServicoID = c.SubGrupoServicoID";

// Rates are read at scale 2, the same scale as every rate default in Servico.
Quantidade percentual(const Rows& rows, const char* coluna)
{
    return Quantidade::deVariant(rows.value(QString::fromLatin1(coluna)), 2);
}

// Maps one row by column name, so the column order of the SELECT does not matter; the joined
// description columns are not read.
Servico lido(Rows& rows)
{
    Servico s;
    s.id = gfNuloInteiro(rows.value(QStringLiteral("ServicoID")));
    s.centroCusto = gfNuloInteiro(rows.value(QStringLiteral("CentroCustoID")));
    s.codigo = gfNuloTexto(rows.value(QStringLiteral("Codigo")));
    s.descricao = gfNuloTexto(rows.value(QStringLiteral("Descricao")));
    s.subGrupo = gfNuloInteiro(rows.value(QStringLiteral("SubGrupoServicoID")));
    s.unidadeMedida = gfNuloInteiro(rows.value(QStringLiteral("UnidadeMedidaID")));
    s.natureza = gfNuloInteiro(rows.value(QStringLiteral("NaturezaID")));
    s.valor = Dinheiro::deVariant(rows.value(QStringLiteral("ValorReais")));
    s.comissao = percentual(rows, "PercentualComissao");
    s.iss = percentual(rows, "PercentualISS");
    s.pis = percentual(rows, "PercentualPIS");
    s.cssl = percentual(rows, "PercentualCSSL");
    s.inss = percentual(rows, "PercentualINSS");
    s.cofins = percentual(rows, "PercentualCofins");
    s.irrf = percentual(rows, "PercentualIRRF");
    // Yes/no columns read by absolute value: any non-zero is checked.
    s.retencaoISS = gfNuloSimNao(rows.value(QStringLiteral("RetencaoISS")));
    s.retencaoINSS = gfNuloSimNao(rows.value(QStringLiteral("RetencaoINSS")));
    s.retencaoPIS = gfNuloSimNao(rows.value(QStringLiteral("RetencaoPIS")));
    s.retencaoIRRF = gfNuloSimNao(rows.value(QStringLiteral("RetencaoIRRF")));
    return s;
}

// Built anew on each call. Each entry names a table, its column holding the service key, and the
// label shown when that table still refers to the service.
cadastros::RegrasCadastro regrasExclusao()
{
    cadastros::DescricaoCadastro d;
    d.janela = janelas::frmServi;
    d.tabela = QStringLiteral("Servico");
    d.chave = QStringLiteral("ServicoID");
    d.usos = {{"TransacaoServico", "ServicoID", "Serviços das Transações"},
              {"PreviaTransacaoServico", "ServicoID", "Orçamentos / Pedidos / Ordens de Serviço"},
              {"TabelaPreco", "ServicoID", "Tabela de Preços de Venda e Serviços"},
              {"ServicoAliquota", "ServicoID", "Alíquotas de ISS por Cidade"},
              {"Atividade", "ServicoID", "Atividades"},
              {"ContratoObjeto", "ServicoID", "Objetos dos Contratos"}};
    return cadastros::RegrasCadastro(d);
}

// Matches on either field, trimmed as both will be stored. For a stored service (id 42) the extra
// condition drops its own row, so saving it unchanged is not a duplicate; for a new one (id 0)
// every match counts.
SqlStatement consultaDuplicidade(const Servico& servico)
{
    SqlStatement consulta("select ServicoID from Servico where (Descricao = ? OR Codigo = ?)",
                          {servico.descricao.trimmed(), servico.codigo.trimmed()});
    if (servico.id != 0)
        consulta.append(" and ServicoID <> ?", {servico.id});
    return consulta;
}

} // namespace

Lido<std::optional<Servico>> lerServico(Database& banco, qint64 id)
{
    return lerLinha(banco, SqlStatement(QString::fromLatin1(kLeitura) + QStringLiteral(" AND a.ServicoID = ?"), {id}), lido);
}

Lido<std::optional<Servico>> lerServicoPorCodigo(Database& banco, const QString& codigo)
{
    // The code is trimmed here, so a reference typed with surrounding spaces still finds the
    // stored, trimmed one.
    return lerLinha(banco,
        SqlStatement(QString::fromLatin1(kLeitura) + QStringLiteral(" AND a.Codigo = ?"), {codigo.trimmed()}), lido);
}

bool optanteSimplesFederal(Database& banco)
{
    const QVariant valor =
        banco.scalar(SqlStatement("SELECT OptanteSimplesFederal FROM Configuracao WHERE ClienteID = 7"));
    return gfNuloInteiro(valor) != 0;
}

bool notaServicoEletronica(Database& banco, qint64 unidade)
{
    const QVariant valor = banco.scalar(
        SqlStatement("SELECT NotaFiscalEletronica  FROM ModeloNotaUnidadeOperacional WHERE TipoNotaID IN (2,3)  "
                     "AND UnidadeOperacionalID = ?",
                     {unidade}));
    return gfNuloSimNao(valor);
}

std::optional<Quantidade> aliquotaIssDoGrupo(Database& banco, qint64 subGrupo)
{
    Rows rows = banco.query(
        SqlStatement("SELECT DISTINCT c.AliquotaISS FROM SubGrupoServico b, GrupoServico c WHERE  "
                     "b.SubGrupoServicoID = ? AND    b.GrupoServicoID = c.GrupoServicoID",
                     {subGrupo}));
    // No row gives no value, and both callers then keep the ISS rate they already have; with
    // DISTINCT only the first row is read.
    if (!rows.next())
        return std::nullopt;
    return Quantidade::deVariant(rows.value(0), 2);
}

// Takes the service by value and returns the adjusted copy. Example: under Simples, PIS 1.65 with
// PIS retention comes back as PIS 0 with no retention. With electronic notes and a group rate of
// 5, ISS becomes 5 even if 2 was typed, while a group without a rate leaves the typed 2.
Servico servicoParaGravar(Servico servico, const ContextoOperacao& contexto)
{
    Database& banco = contexto.conexao();
    if (optanteSimplesFederal(banco)) {
        const Quantidade zero = Quantidade::de(0, 2);
        servico.pis = servico.cssl = servico.cofins = servico.irrf = zero;
        servico.retencaoPIS = servico.retencaoIRRF = false;
    }
    if (notaServicoEletronica(banco, contexto.unidade)) {
        if (const std::optional<Quantidade> doGrupo = aliquotaIssDoGrupo(banco, servico.subGrupo))
            servico.iss = *doGrupo;
    }
    return servico;
}

std::optional<bool> servicoDuplicado(Database& banco, const Servico& servico)
{
    Rows rows = banco.query(consultaDuplicidade(servico));
    // A failed query is told apart from "no duplicate", so the caller can stop instead of going on
    // to save.
    if (!rows.ok())
        return std::nullopt;
    // True as soon as one row comes back; matches are not counted.
    return rows.next();
}

Resultado gravarServico(const Servico& dado, const ContextoOperacao& contexto)
{
    // Value and rates are checked before any database work, in this order; the first failure is
    // returned as it is and nothing is written.
    for (const Resultado& r : {naoNegativo(QStringLiteral("ValorReais"), QStringLiteral("Valor"), dado.valor),
                               percentualValido(QStringLiteral("PercentualComissao"), QStringLiteral("Percentual de Comissão"),
                                                dado.comissao),
                               percentualValido(QStringLiteral("PercentualISS"), QStringLiteral("ISS (%)"), dado.iss),
                               percentualValido(QStringLiteral("PercentualPIS"), QStringLiteral("PIS (%)"), dado.pis),
                               percentualValido(QStringLiteral("PercentualCofins"), QStringLiteral("Cofins (%)"), dado.cofins),
                               percentualValido(QStringLiteral("PercentualCSSL"), QStringLiteral("CSSL (%)"), dado.cssl),
                               percentualValido(QStringLiteral("PercentualIRRF"), QStringLiteral("IRRF (%)"), dado.irrf),
                               percentualValido(QStringLiteral("PercentualINSS"), QStringLiteral("INSS (%)"), dado.inss)})
        if (!r.ok())
            return r;
    // The unit comes from the outer context and fills UnidadeOperacionalID on insert only; the
    // update never changes it.
    const qint64 unidade = contexto.unidade;
    return gravarDocumento(contexto, [&](Escrita& escrita) {
        // Description and code are reserved before the duplicate query runs; a refusal ends the
        // document there.
        if (Resultado r = escrita.reservarChave(QStringLiteral("Servico"), {dado.descricao, dado.codigo}); !r.ok())
            return r;
        // The same query as servicoDuplicado, run again inside the write; a match is reported
        // against Descricao with kRegistroJaExiste.
        if (Resultado r = duplicadoSeExiste(escrita.banco(), consultaDuplicidade(dado), QStringLiteral("Descricao"),
                                            kRegistroJaExiste);
            !r.ok())
            return r;
        // Applied inside the write with the write's own context. The rules change only rates and
        // retentions, so the duplicate check above is unaffected.
        const Servico s = servicoParaGravar(dado, escrita.contexto());
        // A service is always filed under a cost centre: the general one when none was chosen.
        const QVariantList valores{s.centroCusto == 0 ? 1 : s.centroCusto, s.descricao.trimmed(), s.codigo.trimmed(),
                                   idOuNulo(s.subGrupo), idOuNulo(s.unidadeMedida), idOuNulo(s.natureza),
                                   s.valor.paraVariant(), s.comissao.paraVariant(), s.iss.paraVariant(),
                                   s.pis.paraVariant(), s.cssl.paraVariant(), s.inss.paraVariant(),
                                   s.cofins.paraVariant(), s.irrf.paraVariant(), s.retencaoISS ? 1 : 0,
                                   s.retencaoINSS ? 1 : 0, s.retencaoPIS ? 1 : 0, s.retencaoIRRF ? 1 : 0};
        // Insert: the values are reordered to match the column list. Trace: unit, cost centre, new
        // id, description, code and a null for GrupoServicoID; then sub-group and unit of measure
        // (valores 3 and 4); then value through the four retentions (valores 6 to 17); and
        // natureza (valores 5) last. That gives 21 values for 21 placeholders.
        if (s.id == 0) {
            const qint64 id = escrita.novoId(QStringLiteral("Servico"));
            QVariantList todos{unidade, valores.at(0), id, valores.at(1), valores.at(2), QVariant()};
            todos += valores.mid(3, 2);
            todos += valores.mid(6);
            todos.append(valores.at(5));
            return comChave(escrita.executar(SqlStatement(
                                "INSERT INTO Servico (UnidadeOperacionalID,CentroCustoID,ServicoID,Descricao,Codigo,"
                                "GrupoServicoID,SubGrupoServicoID,UnidadeMedidaID,ValorReais,PercentualComissao,"
                                "PercentualISS,PercentualPIS,PercentualCSSL,PercentualINSS,PercentualCofins,"
                                "PercentualIRRF,RetencaoISS,RetencaoINSS,RetencaoPIS,RetencaoIRRF,NaturezaID) "
                                "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                                todos)),
                            id);
        }
        // Update: valores already follows the SET order with 18 values, and the key is appended
        // for the WHERE, making 19.
        QVariantList todos = valores;
        todos.append(s.id);
        // In both branches the stored key is attached to the result, so the window can read back
        // what it saved.
        return comChave(
            escrita.alterar(SqlStatement(
                "UPDATE Servico SET CentroCustoID = ?, Descricao = ?, Codigo = ?, SubGrupoServicoID = ?, "
                "UnidadeMedidaID = ?, NaturezaID = ?, ValorReais = ?, PercentualComissao = ?, "
                "PercentualISS = ?, PercentualPIS = ?, PercentualCSSL = ?, PercentualINSS = ?, "
                "PercentualCofins = ?, PercentualIRRF = ?, RetencaoISS = ?, RetencaoINSS = ?, "
                "RetencaoPIS = ?, RetencaoIRRF = ? WHERE ServicoID = ?",
                todos)),
            s.id);
    });
}

Resultado usosDoServico(Database& banco, qint64 id, QStringList& usos)
{
    return regrasExclusao().usosDe(banco, id, usos);
}

Resultado excluirServico(qint64 id, const ContextoOperacao& contexto)
{
    return regrasExclusao().excluir(id, contexto);
}

} // namespace tarvelune::servicos
