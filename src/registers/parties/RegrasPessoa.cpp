/*
 * Holds the rules for checking, saving, deleting and loading a party with its client, class and
 * NF-e rows. gravar runs verificarCampos first. Inside gravarDocumento it then reserves the
 * document and code key, rechecks uniqueness on the write's connection, and sends one batch: the
 * Pessoa update or insert, the PessoaCliente row, the class rows and the NF-e rows. m_modo set to
 * ModoPessoa::Empresa changes the CNPJ-root check, how new identifiers are drawn and which parties
 * carregar can see. excluir reruns podeExcluir inside the delete, then removes dependent rows and,
 * last, the Pessoa row.
 */
#include "registers/parties/RegrasPessoa.h"
#include "registers/parties/FormatoContato.h"

#include "common/format/Documents.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"
#include "schema/model/Schema.h"

namespace tarvelune::pessoas {

namespace {

// The ordinary register sees positive ids other than 7.
const QString kFiltroCadastro = QStringLiteral(" AND a.PessoaID <> 7 AND a.PessoaID > 0");
// ModoPessoa::Empresa sees party 7 and ids below -1, the range gravar gives new parties in that
// mode through novoIdAbaixo(-2).
const QString kFiltroEmpresa = QStringLiteral(" AND (a.PessoaID = 7 or a.PessoaID < -1)");

// The columns that depend on the kind of person: a legal person has a
// municipal registration, an activity and a contact, a physical person a
// marital status.
struct ColunasTipo {
    QVariant ccm, atividade, estadoCivil, contato;
};
// Any tipoPessoa other than kPessoaJuridica takes the physical-person columns; the columns not
// used by the kind are bound as typed nulls (string or long long).
ColunasTipo colunasTipo(const DadosPessoa& d)
{
    if (d.tipoPessoa == kPessoaJuridica)
        return {textoOuNulo(d.ccm), idOuNulo(d.atividadeId), nuloDe(QMetaType::LongLong),
                textoOuNulo(d.nomeContato)};
    return {nuloDe(QMetaType::QString), nuloDe(QMetaType::LongLong),
            idOuNulo(d.estadoCivilId), nuloDe(QMetaType::QString)};
}

QList<SqlStatement> comandosClasses(const DadosPessoa& d, qint64 id)
{
    // Only classes 1, 4 and 6 are cleared and the marked ones reinserted, so other class rows
    // survive a save. Without the delete, an unchecked class would stay. For example, cliente and
    // transportador checked gives one delete and two inserts.
    QList<SqlStatement> comandos{
        SqlStatement(QStringLiteral("DELETE FROM Pessoa_ClassePessoa WHERE ClassePessoaID IN (1,4,6) AND PessoaID = ?"),
                     {id})};
    const QList<QPair<bool, qint64>> classes{
        {d.cliente, kClasseCliente}, {d.fornecedor, kClasseFornecedor}, {d.transportador, kClasseTransportador}};
    for (const auto& [marcada, classe] : classes) {
        if (marcada)
            comandos.append(SqlStatement(
                QStringLiteral("INSERT INTO Pessoa_ClassePessoa (PessoaID,ClassePessoaID) VALUES (?,?)"), {id, classe}));
    }
    return comandos;
}

SqlStatement insercaoPessoa(const DadosPessoa& d, qint64 id, const ContextoOperacao& c)
{
    const ColunasTipo t = colunasTipo(d);
    // A new party always gets SituacaoID 1. The unit, id and kind columns come from the context
    // and the arguments, and empty optional texts go through textoOuNulo.
    return SqlStatement(
        QStringLiteral("INSERT INTO Pessoa (UnidadeOperacionalID,PessoaID,TipoPessoaID,SituacaoID,Nome,CpfCnpj,Email,"
                       "DataInclusao,UsuarioInclusao,Codigo,NomeFantasia,IeRg,HomePage,Ccm,AtividadeComercialID,"
                       "EstadoCivilID,NomeContato,DataNascimento) VALUES (?,?,?,1,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        {c.unidade, id, d.tipoPessoa, d.nome.trimmed(), d.cpfCnpj, textoOuNulo(d.email), c.data, idOuNulo(c.usuario),
         textoOuNulo(d.codigo), textoOuNulo(d.nomeFantasia), textoOuNulo(d.ieRg), textoOuNulo(d.homePage), t.ccm,
         t.atividade, t.estadoCivil, t.contato, dataOuNula(d.dataNascimento)});
}

SqlStatement alteracaoPessoa(const DadosPessoa& d, const ContextoOperacao& c)
{
    const ColunasTipo t = colunasTipo(d);
    // The update leaves UnidadeOperacionalID, SituacaoID, DataInclusao and Observacao as they are;
    // Observacao is written by gravarPreferencias.
    return SqlStatement(
        QStringLiteral("UPDATE Pessoa SET TipoPessoaID = ?, Nome = ?, CpfCnpj = ?, Email = ?, DataAlteracao = ?, "
                       "UsuarioAlteracao = ?, NomeFantasia = ?, IeRg = ?, Codigo = ?, HomePage = ?, DataNascimento = ?, "
                       "Ccm = ?, AtividadeComercialID = ?, EstadoCivilID = ?, NomeContato = ? WHERE PessoaID = ?"),
        {d.tipoPessoa, d.nome.trimmed(), d.cpfCnpj, textoOuNulo(d.email), c.data, idOuNulo(c.usuario),
         textoOuNulo(d.nomeFantasia), textoOuNulo(d.ieRg), textoOuNulo(d.codigo), textoOuNulo(d.homePage),
         dataOuNula(d.dataNascimento), t.ccm, t.atividade, t.estadoCivil, t.contato, d.id});
}

SqlStatement insercaoCliente(qint64 id, qint64 unidade, qint64 centroCusto)
{
    // A new client row starts with all three discounts at 0 and no activity; CentroCustoID goes
    // through idOuNulo.
    return SqlStatement(
        QStringLiteral("INSERT INTO PessoaCliente (UnidadeOperacionalID,CentroCustoID,AtividadeComercialID,PessoaID,"
                       "DescontoPadrao,DescontoPadraoBaseICMS,DescontoPadraoBaseIPI) VALUES (?,?,NULL,?,0,0,0)"),
        {unidade, idOuNulo(centroCusto), id});
}

// The party's data as an NF-e recipient, when the save states them.
QList<SqlStatement> comandosNFe(const DadosPessoa& d, qint64 id)
{
    // indicadorIE 0 leaves NFePessoa untouched. Any other value replaces the party's row by a
    // delete followed by an insert, so at most one row is left.
    if (d.indicadorIE == 0)
        return {};
    return {SqlStatement(QStringLiteral("DELETE FROM NFePessoa WHERE PessoaID = ?"), {id}),
            SqlStatement(QStringLiteral("INSERT INTO NFePessoa (PessoaID, IndicadorIE, EmailNFe) VALUES (?, ?, ?)"),
                         {id, d.indicadorIE, textoOuNulo(d.emailNFe.trimmed())})};
}

// The rows a new unit takes from unit 7: its unit configuration and its note layout.
QList<SqlStatement> copiasDaUnidadePrincipal(qint64 id)
{
    // Each INSERT ... SELECT copies unit 7's rows with the new id bound in place of
    // UnidadeOperacionalID. gravar adds these only for ids below -1.
    return {
        SqlStatement(QStringLiteral(
                         "INSERT INTO ConfiguracaoUnidadeOperacional SELECT CAST(? AS INTEGER) as UnidadeOperacionalID,"
                         "SaltoLinhaItem,DuplicataLadoLado,FormatacaoNumeroNota,UltimoMesFechado,Agrupamento,"
                         "SaltoLinhaDuplicata,EspacamentoDuplicata,QuantidadeDuplicataPorLinha,MaximoDuplicata,"
                         "AlturaNota,LarguraNota,TamanhoPadrao FROM ConfiguracaoUnidadeOperacional "
                         "WHERE UnidadeOperacionalID = 7"),
                     {id}),
        SqlStatement(QStringLiteral("INSERT INTO CoordenadaNota (CampoNotaID,UnidadeOperacionalID,TipoNotaID,Ordem,"
                                    "Linha,Coluna,TamanhoFonte,Negrito,Imprimir,NomeFonte,ConteudoImpresso) "
                                    "SELECT CampoNotaID, CAST(? AS INTEGER) as UnidadeOperacionalID, TipoNotaID, Ordem, "
                                    "Linha, Coluna, TamanhoFonte, Negrito, Imprimir, NomeFonte, ConteudoImpresso "
                                    "FROM CoordenadaNota WHERE UnidadeOperacionalID = 7"),
                     {id}),
    };
}

// Whether another party than `id` holds the value of the column (a value
// that reads as 0 may repeat).
Resultado valorLivre(Database& banco, const QString& coluna, const QString& valor, qint64 id, const QString& mensagem)
{
    // A value whose leading digits read as 0 skips the check. For example, empty, "ABC" or "000"
    // may repeat, while "0012" reads as 12 and is checked.
    if (numeroInicial(valor) == 0)
        return Resultado::sucesso();
    // The column is spliced into the SQL text; in this file both callers pass a fixed column name.
    SqlStatement consulta(QStringLiteral("select PessoaID from Pessoa where %1 = ?").arg(coluna), {valor});
    // For a new party (id 0) every party counts; otherwise the party itself is left out.
    if (id != 0)
        consulta.append(QStringLiteral(" and PessoaID <> ?"), {id});
    return duplicadoSeExiste(banco, consulta, coluna, mensagem);
}

} // namespace

// Keeps only letters and digits, uppercased, so "12.345.678/0001-90" becomes "12345678000190";
// carregar uses it to match stored documents.
QString normalizarDocumento(const QString& texto)
{
    QString resultado;
    for (const QChar ch : texto) {
        if (ch.isLetterOrNumber())
            resultado += ch.toUpper();
    }
    return resultado;
}

// Reads the leading ASCII digits after trimming and stops at the first other character, so "12a3"
// gives 12. Past 10^17 it stops, which keeps the value inside qint64; callers only test it against
// 0.
qint64 numeroInicial(const QString& texto)
{
    qint64 numero = 0;
    for (const QChar ch : texto.trimmed()) {
        if (!ch.isDigit() || ch.unicode() > 127)
            break;
        numero = numero * 10 + (ch.unicode() - u'0');
        if (numero > 100000000000000000LL)
            break; // large enough to be "not zero"
    }
    return numero;
}

QString legendaDocumento(int tipoPessoa)
{
    // Any kind other than kPessoaFisica gets the CNPJ caption.
    return tipoPessoa == kPessoaFisica ? QStringLiteral("C.P.F.") : QStringLiteral("C.N.P.J.");
}

const QStringList& tabelasDaUnidade()
{
    // The list is built once and reused. podeExcluir skips any name whose schema table lacks a
    // UnidadeOperacionalID column.
    static const QStringList tabelas{
        "AcertoEstoque", "AcertoEstoqueTerceiro", "AtividadeComercial", "Bairro", "Cidade", "ClassificacaoFiscal",
        "CondicaoPagamento", "ConfiguracaoMala", "ContaCaixa", "ContaFixa", "ContaMovimento", "Estado",
        "EstoqueTerceiro", "EtiquetaMala", "GrupoConta", "GrupoProduto", "GrupoServico", "Historico",
        "IndiceMonetario", "Lancamento", "Marca", "MensagemRetencao", "Moeda", "MotivoAcerto", "Natureza",
        "NotaFiscal", "Orcamento", "OrdemServico", "Pais", "Pedido", "Pessoa", "PessoaBanco", "PessoaCliente",
        "PessoaEndereco", "PessoaFuncionario", "PessoaUsuario", "PessoaVendedor", "PlanoConta", "PreviaTransacao",
        "PreviaTransacaoParcela", "PreviaTransacaoProduto", "PreviaTransacaoServico", "Producao", "ProducaoProduto",
        "ProducaoProdutoProduzido", "Produto", "ProdutoAliquota", "ProdutoComposicao", "ProdutoMoeda",
        "SaldoContaCaixa", "SaldoContaMovimento", "SaldoPlanoConta", "SaldoProduto", "SaldoProdutoTerceiro",
        "Servico", "ServicoAliquota", "SubGrupoConta", "SubGrupoProduto", "SubGrupoServico", "TermoGarantia",
        "TipoObjeto", "Transacao", "TransacaoProduto", "TransacaoServico", "UnidadeMedida"};
    return tabelas;
}

QString RegrasPessoa::documentoEmpresa(Database& banco)
{
    // Reads the document stored for party kUnidadePrincipal.
    return gfNuloTexto(banco.scalar(
        SqlStatement(QStringLiteral("SELECT CpfCnpj FROM Pessoa WHERE PessoaID = ?"), {kUnidadePrincipal})));
}

Resultado RegrasPessoa::verificarRaizCnpj(Database& banco, const DadosPessoa& d) const
{
    // The root rule applies only in ModoPessoa::Empresa, and never to the principal unit itself.
    if (m_modo != ModoPessoa::Empresa || d.id == kUnidadePrincipal)
        return Resultado::sucesso();
    const QString empresa = documentoEmpresa(banco);
    // The first 8 characters must match. For example, "12345678000271" passes against a company
    // document starting "12345678".
    if (d.cpfCnpj.left(8) == empresa.left(8))
        return Resultado::sucesso();
    return Resultado::recusado(QStringLiteral("CpfCnpj"),
                               legendaDocumento(d.tipoPessoa) + QStringLiteral(" deve ser compatível com ")
                                   + gfFormatarCPFCNPJ(empresa, kPessoaJuridica) + QStringLiteral("."));
}

Resultado RegrasPessoa::verificarCampos(Database& banco, const DadosPessoa& d) const
{
    const QString legenda = legendaDocumento(d.tipoPessoa);
    // The document must have 11 characters for a physical person and 14 otherwise, and pass
    // gfDigitoCPFCNPJ, before any other check.
    const int tamanho = d.tipoPessoa == kPessoaFisica ? 11 : 14;
    if (d.cpfCnpj.size() != tamanho || !gfDigitoCPFCNPJ(d.cpfCnpj))
        return Resultado::recusado(QStringLiteral("CpfCnpj"), legenda + QStringLiteral(" inválido."));
    // The root check comes after the format check, so an invalid document is reported as such
    // first.
    if (Resultado r = verificarRaizCnpj(banco, d); !r.ok())
        return r;
    if (d.nome.trimmed().isEmpty())
        return Resultado::recusado(QStringLiteral("Nome"), QStringLiteral("Informe o campo Razão."));
    // The trimmed name may have at most 100 characters; 101 is refused.
    if (d.nome.trimmed().size() > 100)
        return Resultado::recusado(QStringLiteral("Nome"),
                                   QStringLiteral("Razão deve conter no máximo 100 caracteres."));
    // At least one of the three classes must be marked.
    if (!d.cliente && !d.fornecedor && !d.transportador)
        return Resultado::recusado(QStringLiteral("Classe"),
                                   QStringLiteral("Pelo menos uma Classe deve ser selecionada."));
    if (!emailPlausivel(d.email))
        return Resultado::recusado(QStringLiteral("Email"), recusaEmail());
    // The NF-e checks run last, so field errors above take precedence.
    return verificarNFe(d);
}

Resultado verificarNFe(const DadosPessoa& d)
{
    if (d.indicadorIE == 0)
        return Resultado::sucesso();
    // Only the three indicator codes are accepted; 0 was already let through above.
    if (d.indicadorIE != kIndicadorContribuinte && d.indicadorIE != kIndicadorIsento
        && d.indicadorIE != kIndicadorNaoContribuinte)
        return Resultado::recusado(QStringLiteral("IndicadorIE"),
                                   QStringLiteral("Escolha o indicador da I.E. do destinatário da NF-e."));
    // The NF-e states a taxpayer's registration: 2 to 14 digits.
    const int ie = digitosIE(d.ieRg);
    // For example, a contributor whose registration yields a single digit count under digitosIE is
    // refused, as is one yielding 15.
    if (d.indicadorIE == kIndicadorContribuinte && (ie < 2 || ie > 14))
        return Resultado::recusado(QStringLiteral("IndicadorIE"),
                                   QStringLiteral("Um contribuinte do ICMS precisa da Inscrição Estadual (de 2 a 14 "
                                                  "dígitos) no campo I.E.; sem ela, escolha isento ou não contribuinte."));
    const QString email = d.emailNFe.trimmed();
    // The trimmed e-mail is checked for plausibility first and for its 60-character limit after.
    if (!emailPlausivel(email))
        return Resultado::recusado(QStringLiteral("EmailNFe"), recusaEmailNFe());
    if (email.size() > 60)
        return Resultado::recusado(QStringLiteral("EmailNFe"),
                                   QStringLiteral("O E-mail da NF-e deve ter no máximo 60 caracteres."));
    return Resultado::sucesso();
}

Resultado verificarDocumentoLivre(Database& banco, const QString& cpfCnpj, int tipoPessoa, qint64 id)
{
    // The refusal text uses the caption for the party's kind.
    return valorLivre(banco, QStringLiteral("CpfCnpj"), cpfCnpj, id,
                      legendaDocumento(tipoPessoa) + QStringLiteral(" já existe no banco de dados central."));
}

// The document and the code are each held by one party.
Resultado RegrasPessoa::verificarUnicos(Database& banco, const DadosPessoa& d)
{
    // The document is checked before the code, and the code is trimmed before comparison.
    if (Resultado r = verificarDocumentoLivre(banco, d.cpfCnpj, d.tipoPessoa, d.id); !r.ok())
        return r;
    return valorLivre(banco, QStringLiteral("Codigo"), d.codigo.trimmed(), d.id,
                      QStringLiteral("Código já existe no banco de dados central."));
}

Resultado RegrasPessoa::verificar(const DadosPessoa& d, const ContextoOperacao& contexto) const
{
    // Both steps use contexto.conexao() outside any transaction and reserve no key; gravar repeats
    // the uniqueness check inside its own write.
    if (Resultado r = verificarCampos(contexto.conexao(), d); !r.ok())
        return r;
    return verificarUnicos(contexto.conexao(), d);
}

Resultado RegrasPessoa::gravar(const DadosPessoa& d, const ContextoOperacao& contexto) const
{
    if (!contexto.podeGravar())
        return Resultado::semPermissao(textoRecusaGravacao(false));
    // The reserved party is refused even before validation.
    if (d.id == kPessoaReservada)
        return Resultado::recusado(QString(), QStringLiteral("Este registro não pode ser alterado."));
    if (Resultado r = verificarCampos(contexto.conexao(), d); !r.ok())
        return r;

    ContextoOperacao c = contexto;
    // A copy of the context is used so that unit 0 can be replaced without touching the caller's.
    if (c.unidade == 0)
        c.unidade = kUnidadePrincipal;
    return gravarDocumento(c, [&](Escrita& escrita) {
        // Checked again inside the write: what holds now holds at commit.
        if (Resultado r = escrita.reservarChave(QStringLiteral("Pessoa"), {d.cpfCnpj, d.codigo}); !r.ok())
            return r;
        if (Resultado r = verificarUnicos(escrita.banco(), d); !r.ok())
            return r;
        // A non-zero id takes the update path, and the party row is changed through alterar before
        // the other statements.
        if (d.id != 0) {
            // First the party itself: gone meanwhile, nothing else is written.
            if (Resultado r = escrita.alterar(alteracaoPessoa(d, c)); !r.ok())
                return r;
            // The company's own party may have no client row yet: it gets one.
            bool temCliente = false;
            // existe fills temCliente; a query failure ends the document.
            if (Resultado r = escrita.existe(SqlStatement(QStringLiteral("SELECT PessoaID FROM PessoaCliente "
                                                                         "WHERE PessoaID = ?"),
                                                          {d.id}),
                                             temCliente);
                !r.ok())
                return r;
            // The client row is either given the cost center or inserted, so a loaded party
            // without one gets it on save.
            QList<SqlStatement> comandos{
                temCliente ? SqlStatement(QStringLiteral("UPDATE PessoaCliente SET CentroCustoID = ? WHERE PessoaID = ?"),
                                          {idOuNulo(d.centroCustoId), d.id})
                           : insercaoCliente(d.id, c.unidade, d.centroCustoId)};
            comandos += comandosClasses(d, d.id);
            comandos += comandosNFe(d, d.id);
            // The client, class and NF-e statements go in one executar call after the party
            // update.
            return comChave(escrita.executar(comandos), d.id);
        }
        // A unit takes the identifier below the smallest party (and below -1).
        const qint64 id = m_modo == ModoPessoa::Empresa ? escrita.novoIdAbaixo(QStringLiteral("Pessoa"), -2)
                                                        : escrita.novoId(QStringLiteral("Pessoa"));
        // The Pessoa row comes first, then the classes, the client row and the NF-e rows, all in
        // one batch.
        QList<SqlStatement> comandos{insercaoPessoa(d, id, c)};
        comandos += comandosClasses(d, id);
        comandos.append(insercaoCliente(id, c.unidade, d.centroCustoId));
        comandos += comandosNFe(d, id);
        // Only ids below -1, drawn in ModoPessoa::Empresa, get the copied unit configuration and
        // note layout.
        if (id < -1)
            comandos += copiasDaUnidadePrincipal(id);
        return comChave(escrita.executar(comandos), id);
    });
}

Resultado RegrasPessoa::podeExcluir(qint64 id, const ContextoOperacao& contexto) const
{
    // An id of 0 means nothing is selected.
    if (id == 0)
        return Resultado::recusado(QString(), QStringLiteral("Nenhum registro selecionado."));
    if (id == kPessoaReservada || id == kUnidadePrincipal)
        return Resultado::recusado(QString(), QStringLiteral("Este registro não pode ser excluído."));
    Database& banco = contexto.conexao();
    // For a unit, any row in a listed table carrying its id blocks the delete; an invalid count is
    // treated as a query failure.
    if (id < -1) {
        const schema::Schema& esquema = schema::currentSchema();
        for (const QString& tabela : tabelasDaUnidade()) {
            const schema::TableDef* def = esquema.table(tabela);
            if (!def || !def->column(QStringLiteral("UnidadeOperacionalID")))
                continue;
            // The table name passes through nomeTabelaSeguro before it is spliced into the count
            // query.
            const QVariant quantidade = banco.scalar(SqlStatement(
                QStringLiteral("SELECT COUNT(*) as Quantidade FROM %1 WHERE UnidadeOperacionalID = ?")
                    .arg(nomeTabelaSeguro(tabela)),
                {id}));
            if (!quantidade.isValid())
                return Resultado::falhaGravacao(QStringLiteral("Erro ao consultar a tabela %1.").arg(tabela));
            if (gfNuloInteiro(quantidade) > 0)
                return Resultado::recusado(QString(), QString::fromUtf8(kMensagemUnidadeEmUso));
        }
    }
    // Addresses and roles kept by other windows (employee, bank, ...) are not
    // removed here: the party stays until they are gone.
    const qint64 enderecos = gfNuloInteiro(
        banco.scalar(SqlStatement(QStringLiteral("SELECT COUNT(*) FROM PessoaEndereco WHERE PessoaID = ?"), {id})));
    // Any address blocks the delete.
    if (enderecos > 0)
        return Resultado::recusado(QString(),
                                   QStringLiteral("Esta exclusão não pode ser efetuada, pois existem endereços "
                                                  "cadastrados para esta pessoa. Exclua os endereços primeiro."));
    // Only classes 1, 4 and 6 are removed by excluir, so any other class blocks the delete.
    const qint64 outrasClasses = gfNuloInteiro(banco.scalar(SqlStatement(
        QStringLiteral("SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = ? AND ClassePessoaID NOT IN (1,4,6)"),
        {id})));
    if (outrasClasses > 0)
        return Resultado::recusado(QString(),
                                   QStringLiteral("Esta exclusão não pode ser efetuada, pois esta pessoa também é "
                                                  "cadastrada como funcionário, vendedor, banco ou outra classe."));
    // The success carries the id that was checked.
    return Resultado::sucesso(id);
}

Resultado RegrasPessoa::excluir(qint64 id, const ContextoOperacao& contexto) const
{
    // textoRecusaGravacao receives true for a delete where the save paths pass false.
    if (!contexto.podeGravar())
        return Resultado::semPermissao(textoRecusaGravacao(true));
    return excluirDocumento(contexto, [&](Escrita& escrita) {
        // What may keep the party is read inside the delete.
        if (Resultado r = podeExcluir(id, escrita.contexto()); !r.ok())
            return r;
        QList<SqlStatement> comandos;
        // Unit rows are removed only for ids below -1, the same range that received them on
        // insert.
        if (id < -1) {
            comandos.append(SqlStatement(
                QStringLiteral("DELETE FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = ?"), {id}));
            comandos.append(
                SqlStatement(QStringLiteral("DELETE FROM CoordenadaNota WHERE UnidadeOperacionalID = ?"), {id}));
        }
        comandos.append(SqlStatement(
            QStringLiteral("DELETE FROM Pessoa_ClassePessoa WHERE ClassePessoaID IN (1,4,6) AND PessoaID = ?"), {id}));
        comandos.append(SqlStatement(QStringLiteral("DELETE FROM PessoaCliente WHERE PessoaID = ?"), {id}));
        comandos.append(SqlStatement(QStringLiteral("DELETE FROM NFePessoa WHERE PessoaID = ?"), {id}));
        // Dependent rows go first, and the Pessoa row is deleted through alterar only after them.
        if (Resultado r = escrita.executar(comandos); !r.ok())
            return r;
        return comChave(escrita.alterar(SqlStatement(QStringLiteral("DELETE FROM Pessoa WHERE PessoaID = ?"), {id})), id);
    });
}

Lido<std::optional<DadosPessoa>> RegrasPessoa::carregar(Database& banco, const CriterioPessoa& criterio) const
{
    // The LEFT JOINs let a party load without client or NF-e rows. n.PessoaID is selected as NFe
    // so that a missing NF-e row can be detected, and party 0 is never returned.
    SqlStatement consulta(QStringLiteral(
        "SELECT b.CentroCustoID,a.PessoaID,a.TipoPessoaID,a.Nome,a.CpfCnpj,a.Email,a.Codigo,a.DataNascimento,a.IeRg,"
        "a.NomeFantasia,a.Observacao,a.Ccm,a.AtividadeComercialID,a.EstadoCivilID,a.NomeContato,a.HomePage,"
        "n.PessoaID AS NFe,n.IndicadorIE,n.EmailNFe "
        "FROM Pessoa a LEFT JOIN PessoaCliente b ON a.PessoaID = b.PessoaID "
        "LEFT JOIN NFePessoa n ON n.PessoaID = a.PessoaID WHERE a.PessoaID <> 0"));
    // The criteria are tried in order: id, then the trimmed code, then the normalized document.
    // With none of them the result is an empty optional and no query is run.
    if (criterio.id != 0)
        consulta.append(QStringLiteral(" AND a.PessoaID = ?"), {criterio.id});
    else if (!criterio.codigo.trimmed().isEmpty())
        consulta.append(QStringLiteral(" AND a.Codigo = ?"), {criterio.codigo.trimmed()});
    else if (!criterio.cpfCnpj.isEmpty())
        consulta.append(QStringLiteral(" AND a.CpfCnpj = ?"), {normalizarDocumento(criterio.cpfCnpj)});
    else
        return std::optional<DadosPessoa>();
    // The mode filter is appended after the criterion, so a party outside the mode reads as not
    // found.
    consulta.append(m_modo == ModoPessoa::Empresa ? kFiltroEmpresa : kFiltroCadastro);
    Rows linha = banco.query(consulta);
    if (!linha.ok())
        return Lido<std::optional<DadosPessoa>>::falha(linha.error());
    // Only the first matching row is used.
    if (!linha.next())
        return std::optional<DadosPessoa>();
    DadosPessoa d;
    d.id = gfNuloInteiro(linha.value(QStringLiteral("PessoaID")));
    d.tipoPessoa = static_cast<int>(gfNuloInteiro(linha.value(QStringLiteral("TipoPessoaID"))));
    // Any kind other than kPessoaFisica is read as kPessoaJuridica.
    if (d.tipoPessoa != kPessoaFisica)
        d.tipoPessoa = kPessoaJuridica;
    d.centroCustoId = gfNuloInteiro(linha.value(QStringLiteral("CentroCustoID")));
    d.nome = gfNuloTexto(linha.value(QStringLiteral("Nome")));
    d.cpfCnpj = gfNuloTexto(linha.value(QStringLiteral("CpfCnpj")));
    d.email = gfNuloTexto(linha.value(QStringLiteral("Email")));
    d.codigo = gfNuloTexto(linha.value(QStringLiteral("Codigo")));
    const QDate nascimento = gfNuloData(linha.value(QStringLiteral("DataNascimento")));
    // An invalid or null date leaves dataNascimento at its default.
    if (nascimento.isValid())
        d.dataNascimento = nascimento;
    d.ieRg = gfNuloTexto(linha.value(QStringLiteral("IeRg")));
    d.nomeFantasia = gfNuloTexto(linha.value(QStringLiteral("NomeFantasia")));
    d.ccm = gfNuloTexto(linha.value(QStringLiteral("Ccm")));
    d.atividadeId = gfNuloInteiro(linha.value(QStringLiteral("AtividadeComercialID")));
    d.estadoCivilId = gfNuloInteiro(linha.value(QStringLiteral("EstadoCivilID")));
    d.nomeContato = gfNuloTexto(linha.value(QStringLiteral("NomeContato")));
    d.homePage = gfNuloTexto(linha.value(QStringLiteral("HomePage")));
    // Without an NFePessoa row the indicator comes from indicadorIEPadrao. If that gives a
    // non-zero code, the next save writes an NFePessoa row through comandosNFe.
    d.indicadorIE = linha.value(QStringLiteral("NFe")).isNull()
                        ? indicadorIEPadrao(d.tipoPessoa, d.ieRg)
                        : int(gfNuloInteiro(linha.value(QStringLiteral("IndicadorIE"))));
    d.emailNFe = gfNuloTexto(linha.value(QStringLiteral("EmailNFe")));
    Rows classes = banco.query(
        SqlStatement(QStringLiteral("SELECT ClassePessoaID FROM Pessoa_ClassePessoa WHERE PessoaID = ?"), {d.id}));
    while (classes.next()) {
        // Class ids other than the three constants are ignored.
        switch (gfNuloInteiro(classes.value(0))) {
        case kClasseCliente: d.cliente = true; break;
        case kClasseFornecedor: d.fornecedor = true; break;
        case kClasseTransportador: d.transportador = true; break;
        default: break;
        }
    }
    // A failure reading the classes is reported after the loop and discards the loaded party.
    if (!classes.ok())
        return Lido<std::optional<DadosPessoa>>::falha(classes.error());
    return std::optional<DadosPessoa>(d);
}

} // namespace tarvelune::pessoas
