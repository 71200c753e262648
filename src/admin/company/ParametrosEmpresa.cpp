/*
 * Reads, checks and writes the company parameters held in the Configuracao row and in the
 * company's Pessoa row. lerParametrosEmpresa turns database encodings into plain values: type
 * digits are rebuilt in order, a negative ICMS rate means no state Simples, and a Null Receita
 * option becomes -1. gravarParametrosEmpresa runs verificarParametrosEmpresa first and writes the
 * same encodings back, then issues two UPDATEs inside one gravarDocumento call. exigeReinicio
 * compares two snapshots to tell whether the menus need a restart.
 */
#include "admin/company/ParametrosEmpresa.h"

#include "common/format/Documents.h"
#include "common/sql/NullValues.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"

namespace tarvelune::admin {

namespace {

// Keeps only the characters QChar::isDigit accepts, dropping punctuation, e.g. "1.2/3-4" becomes
// "1234". Both the check and the write use it.
QString soDigitos(const QString& texto)
{
    QString digitos;
    for (QChar c : texto)
        if (c.isDigit())
            digitos.append(c);
    return digitos;
}

// Flags are stored as the integers 1 and 0.
int sn(bool valor)
{
    return valor ? 1 : 0;
}

} // namespace

// The digits always come out in ascending order and without repeats, e.g. industria and servico
// give "13". No ticks give an empty string, which verificarParametrosEmpresa rejects.
QString tipoEmpresaDe(bool industria, bool comercio, bool servico, bool vendaBalcao)
{
    QString digitos;
    if (industria) digitos += u'1';
    if (comercio) digitos += u'2';
    if (servico) digitos += u'3';
    if (vendaBalcao) digitos += u'4';
    return digitos;
}

std::optional<ParametrosEmpresa> lerParametrosEmpresa(Database& database)
{
    // The inner join needs a Pessoa whose PessoaID equals Configuracao.ClienteID. There is no
    // ORDER BY, and only the first row is read.
    Rows rows = database.query(SqlStatement(QStringLiteral("SELECT a.*, b.Nome, b.CpfCnpj"
                                                           " FROM Configuracao a, Pessoa b"
                                                           " WHERE a.ClienteID = b.PessoaID")));
    // No row, including when the join finds no matching party, gives nullopt rather than defaults.
    if (!rows.next())
        return std::nullopt;
    const auto v = [&rows](const char* coluna) { return rows.value(QString::fromLatin1(coluna)); };
    ParametrosEmpresa p;
    p.clienteId = gfNuloInteiro(v("ClienteID"));
    p.nome = gfNuloTexto(v("Nome"));
    p.cnpj = gfNuloTexto(v("CpfCnpj"));
    // TipoEmpresaID is an integer whose decimal digits are the activities. Rebuilding through
    // tipoEmpresaDe sorts them and drops any digit outside 1–4, e.g. 31 becomes "13" and 0 becomes
    // "".
    p.tipoEmpresa = QString::number(gfNuloInteiro(v("TipoEmpresaID")));
    p.tipoEmpresa = tipoEmpresaDe(p.tipoEmpresa.contains(u'1'), p.tipoEmpresa.contains(u'2'),
                                  p.tipoEmpresa.contains(u'3'), p.tipoEmpresa.contains(u'4'));
    // A negative stored rate marks a company outside the state Simples. Its rate is then replaced
    // by zero with five places, e.g. -1 gives simplesEstadual false and a rate of 0.
    const Quantidade icms = Quantidade::deVariant(v("PercentualICMS"), 5);
    p.simplesEstadual = !icms.isNegativo();
    p.percentualIcms = p.simplesEstadual ? icms : Quantidade::de(0, 5);
    p.aliquotaFrete = Quantidade::deVariant(v("AliquotaFrete"), 2);
    p.estadoId = gfNuloInteiro(v("EstadoID"));
    p.notaFiscalUnificada = gfNuloSimNao(v("NotaFiscalUnificada"));
    p.bloqueioVendaNegativa = gfNuloSimNao(v("BloqueioVendaNegativa"));
    p.exibirAoIniciar = gfNuloSimNao(v("ApresentarTipoEmpresaID"));
    p.utilizarImpressoraFiscal = gfNuloSimNao(v("UtilizarImpressoraFiscal"));
    p.descricaoLongaOrcamentoPedido = gfNuloSimNao(v("DescricaoLongaOrcamentoPedido"));
    p.utilizarRevendedorConsumidor = gfNuloSimNao(v("UtilizarRevendedorConsumidor"));
    p.obrigatoriedadeTransporte = gfNuloSimNao(v("ObrigatoriedadeTransporte"));
    p.permiteDuplicidadeItem = gfNuloSimNao(v("PermiteDuplicidadeItem"));
    p.imprimirDescontoEspecial = gfNuloSimNao(v("ImprimirDescontoEspecial"));
    p.aliquotaIcmsProduto = gfNuloSimNao(v("AliquotaICMSProduto"));
    p.produtoLote = gfNuloSimNao(v("ProdutoLote"));
    p.importarPedidoAprovado = gfNuloSimNao(v("ImportarPedidoAprovado"));
    p.pedidoPadronizado = gfNuloSimNao(v("PedidoPadronizado"));
    // Any nonzero stored value counts as on.
    p.gerarCodigoProduto = gfNuloInteiro(v("GerarCodigoProduto")) != 0;
    // Null is tested before conversion so it stays -1, the "not chosen" value that
    // verificarParametrosEmpresa refuses, rather than becoming a valid option.
    p.optanteSimplesFederal = v("OptanteSimplesFederal").isNull() ? -1 : int(gfNuloInteiro(v("OptanteSimplesFederal")));
    p.aliquotaSimplesFederal = Quantidade::deVariant(v("AliquotaSimplesFederal"), 2);
    p.caminhoLogotipo = gfNuloTexto(v("CaminhoLogotipo"));
    return p;
}

Resultado verificarParametrosEmpresa(const ParametrosEmpresa& p)
{
    // The name is trimmed only for this test, so a name of spaces alone is refused.
    if (p.nome.trimmed().isEmpty())
        return Resultado::recusado(QStringLiteral("txtNome"), QStringLiteral("Preencha o Nome da Empresa."));
    const QString cnpj = soDigitos(p.cnpj);
    if (cnpj.isEmpty())
        return Resultado::recusado(QStringLiteral("txtCNPJ"), QStringLiteral("Preencha o CNPJ da Empresa."));
    // After stripping to digits, both the check-digit test and a zero test must pass. An all-zero
    // number is refused whatever gfDigitoCPFCNPJ answers.
    if (!gfDigitoCPFCNPJ(cnpj) || cnpj.toLongLong() == 0)
        return Resultado::recusado(QStringLiteral("txtCNPJ"), QStringLiteral("O CNPJ da Empresa deve ser válido."));
    if (p.tipoEmpresa.isEmpty())
        return Resultado::recusado(QStringLiteral("chkIndustria"), QStringLiteral("Selecione o Tipo de Empresa."));
    // Only the four combo options 0–3 pass, so the -1 for Null is refused here.
    if (p.optanteSimplesFederal < 0 || p.optanteSimplesFederal > 3)
        return Resultado::recusado(QStringLiteral("cmbReceitaFederal"), QStringLiteral("Selecione a opção da Receita Federal."));
    return Resultado::sucesso();
}

bool exigeReinicio(const ParametrosEmpresa& antes, const ParametrosEmpresa& depois)
{
    // tipoEmpresa strings come from tipoEmpresaDe in fixed order, so the same set of activities
    // always compares equal, e.g. "13" against "13".
    return antes.tipoEmpresa != depois.tipoEmpresa || antes.notaFiscalUnificada != depois.notaFiscalUnificada;
}

Resultado gravarParametrosEmpresa(Database& database, const ParametrosEmpresa& p)
{
    // Values that fail the check never reach the database, and the first failure comes back
    // unchanged.
    if (Resultado verificado = verificarParametrosEmpresa(p); !verificado.ok())
        return verificado;
    // Only options 1 and 2 carry a Simples Federal rate. Other options write 0.0 whatever the
    // field held.
    const bool comAliquotaSimples = p.optanteSimplesFederal == 1 || p.optanteSimplesFederal == 2;
    const QString nome = p.nome.trimmed();
    const QString cnpj = soDigitos(p.cnpj);
    // This UPDATE has no WHERE, so it sets every Configuracao row, matching the one-row view of
    // the table. The parameters mirror the read side: the type digits as a number ("13" becomes
    // 13), -1.0 for ICMS without the state Simples, and flags as 1 or 0.
    const SqlStatement configuracao(
        QStringLiteral("UPDATE Configuracao SET TipoEmpresaID = ?, PercentualICMS = ?, AliquotaFrete = ?,"
                       " EstadoID = ?, NotaFiscalUnificada = ?, BloqueioVendaNegativa = ?,"
                       " ApresentarTipoEmpresaID = ?, UtilizarImpressoraFiscal = ?,"
                       " DescricaoLongaOrcamentoPedido = ?, UtilizarRevendedorConsumidor = ?,"
                       " ObrigatoriedadeTransporte = ?, PermiteDuplicidadeItem = ?, ImprimirDescontoEspecial = ?,"
                       " AliquotaICMSProduto = ?, ProdutoLote = ?, ImportarPedidoAprovado = ?, PedidoPadronizado = ?,"
                       " GerarCodigoProduto = ?, OptanteSimplesFederal = ?, AliquotaSimplesFederal = ?,"
                       " CaminhoLogotipo = ?"),
        {p.tipoEmpresa.toLongLong(), p.simplesEstadual ? p.percentualIcms.comCasas(5).paraVariant() : QVariant(-1.0),
         p.aliquotaFrete.comCasas(2).paraVariant(), idOuNulo(p.estadoId),
         sn(p.notaFiscalUnificada), sn(p.bloqueioVendaNegativa), sn(p.exibirAoIniciar),
         sn(p.utilizarImpressoraFiscal), sn(p.descricaoLongaOrcamentoPedido), sn(p.utilizarRevendedorConsumidor),
         sn(p.obrigatoriedadeTransporte), sn(p.permiteDuplicidadeItem), sn(p.imprimirDescontoEspecial),
         sn(p.aliquotaIcmsProduto), sn(p.produtoLote), sn(p.importarPedidoAprovado), sn(p.pedidoPadronizado),
         sn(p.gerarCodigoProduto), p.optanteSimplesFederal,
         comAliquotaSimples ? p.aliquotaSimplesFederal.comCasas(2).paraVariant() : QVariant(0.0),
         textoOuNulo(p.caminhoLogotipo)});

    ContextoOperacao contexto;
    contexto.banco = &database;
    contexto.permissao = PermissaoTela::Gravacao;
    // Both updates run in the lambda given to gravarDocumento. A failing Configuracao update
    // returns at once and the Pessoa update is not attempted.
    return gravarDocumento(contexto, [&](Escrita& escrita) {
        if (Resultado r = escrita.alterar(configuracao); !r.ok())
            return r;
        // NomeFantasia gets the first 50 characters of the trimmed name. Nome and CpfCnpj get the
        // full trimmed name and the digits only.
        return comChave(escrita.alterar(SqlStatement(
                            QStringLiteral("UPDATE Pessoa SET Nome = ?, CpfCnpj = ?, NomeFantasia = ? WHERE PessoaID = ?"),
                            {nome, cnpj, nome.left(50), p.clienteId})),
                        p.clienteId);
    });
}

} // namespace tarvelune::admin
