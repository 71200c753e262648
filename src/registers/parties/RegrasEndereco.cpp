/*
 * Validates, writes, deletes and reads a party's addresses, and writes and reads its sales
 * preferences. Writes run as lambdas on an Escrita passed to gravarDocumento or excluirDocumento.
 * escreverEmTransacao writes a copy of the list in one document and hands the stored copy back
 * only when all of it succeeded. escreverEndereco keeps one row per party and address type by
 * looking the type up before choosing UPDATE or INSERT. gravarEndereco, copiarEndereco and
 * gravarPreferencias check contexto.podeGravar before validating anything.
 */
#include "registers/parties/RegrasEndereco.h"
#include "registers/parties/FormatoContato.h"

#include "common/money/Dinheiro.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"

namespace tarvelune::pessoas {

namespace {

// Writes one address in the document: an update of the stored one of its
// type, or an insert under a new identifier. The address as stored comes back.
Resultado escreverEndereco(Escrita& escrita, EnderecoPessoa& e)
{
    // The context supplies the audit date and user, and the unit for inserts.
    const ContextoOperacao& c = escrita.contexto();
    // One address of each type: an address typed anew over a stored one updates it.
    if (e.id == 0) {
        // The lookup runs only for id 0; a known id is trusted as is. For example, an address of
        // party 15, type 2, id 0, with a stored type-2 row 88, becomes id 88 and takes the UPDATE
        // path.
        Rows linha = escrita.banco().query(SqlStatement(
            QStringLiteral("SELECT PessoaEnderecoID FROM PessoaEndereco WHERE PessoaID = ? AND TipoEnderecoID = ?"),
            {e.pessoaId, e.tipoEndereco}));
        // A failed lookup is reported as a write failure and stops the document before anything is
        // written for this address.
        if (!linha.ok())
            return Resultado::falhaGravacao(linha.error());
        if (linha.next())
            e.id = gfNuloInteiro(linha.value(0));
    }
    if (e.id != 0) {
        // Required text is only trimmed, while complemento, telefone2 and fax go through
        // textoOuNulo; bairroId and the user go through idOuNulo.
        return comChave(
            escrita.alterar(SqlStatement(
                QStringLiteral("UPDATE PessoaEndereco SET Logradouro = ?, numero = ?, Complemento = ?, Cep = ?, "
                               "BairroID = ?, Telefone1 = ?, Telefone2 = ?, Fax = ?, PontoDeReferencia = ?, "
                               "DataAlteracao = ?, UsuarioAlteracao = ? WHERE PessoaEnderecoID = ?"),
                {e.logradouro.trimmed(), e.numero.trimmed(), textoOuNulo(e.complemento), e.cep, idOuNulo(e.bairroId),
                 e.telefone1.trimmed(), textoOuNulo(e.telefone2), textoOuNulo(e.fax), e.pontoReferencia.trimmed(),
                 c.data, idOuNulo(c.usuario), e.id})),
            e.id);
    }
    // The new id is stored in e before the insert, so the caller's copy carries it once the
    // document succeeds.
    e.id = escrita.novoId(QStringLiteral("PessoaEndereco"));
    return comChave(
        escrita.executar(SqlStatement(
            QStringLiteral("INSERT INTO PessoaEndereco (UnidadeOperacionalID,PessoaEnderecoID,PessoaID,TipoEnderecoID,"
                           "Logradouro,numero,Complemento,Cep,BairroID,Telefone1,Telefone2,Fax,PontoDeReferencia,"
                           "DataInclusao,UsuarioInclusao) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {c.unidade == 0 ? kUnidadePrincipal : c.unidade, e.id, e.pessoaId, e.tipoEndereco, e.logradouro.trimmed(),
             e.numero.trimmed(), textoOuNulo(e.complemento), e.cep, idOuNulo(e.bairroId), e.telefone1.trimmed(),
             textoOuNulo(e.telefone2), textoOuNulo(e.fax), e.pontoReferencia.trimmed(), c.data,
             idOuNulo(c.usuario)})),
        e.id);
}

// Writes the addresses as one document; they come back as stored.
Resultado escreverEmTransacao(QList<EnderecoPessoa>& enderecos, const ContextoOperacao& c)
{
    QList<EnderecoPessoa> gravados;
    // The lambda writes the copy gravados, so the ids filled in by escreverEndereco land there and
    // the caller's list is not touched inside the document.
    const Resultado r = gravarDocumento(c, [&](Escrita& escrita) {
        gravados = enderecos;
        // The first failing address ends the loop and its outcome becomes the document's, so the
        // earlier writes are not kept as a success.
        for (EnderecoPessoa& e : gravados)
            if (Resultado feito = escreverEndereco(escrita, e); !feito.ok())
                return feito;
        // The success id is the first address's id, or 0 for an empty list. copiarEndereco with no
        // eligible type still runs an empty document that yields 0.
        return Resultado::sucesso(gravados.isEmpty() ? 0 : gravados.first().id);
    });
    // Only a successful document replaces the caller's list with the stored one.
    if (r.ok())
        enderecos = gravados;
    return r;
}

} // namespace

Resultado verificarEndereco(const EnderecoPessoa& e, bool exigirReferencia)
{
    // The checks run in order and the first failure is returned; a refusal names its column, or
    // none for the party and type checks.
    if (e.pessoaId == 0)
        return Resultado::recusado(QString(), QStringLiteral("Grave a pessoa antes dos endereços."));
    // Only types 1 to 4 are accepted.
    if (e.tipoEndereco < 1 || e.tipoEndereco > 4)
        return Resultado::recusado(QString(), QStringLiteral("Tipo de endereço inválido."));
    if (e.logradouro.trimmed().isEmpty())
        return Resultado::recusado(QStringLiteral("Logradouro"), QStringLiteral("Informe o campo Endereço."));
    if (e.numero.trimmed().isEmpty())
        return Resultado::recusado(QStringLiteral("Numero"), QStringLiteral("Informe o campo Número."));
    if (e.cep.trimmed().isEmpty())
        return Resultado::recusado(QStringLiteral("Cep"), QStringLiteral("Informe o campo CEP."));
    if (e.bairroId == 0)
        return Resultado::recusado(QStringLiteral("BairroID"), QStringLiteral("Escolha o Bairro."));
    if (e.telefone1.trimmed().isEmpty())
        return Resultado::recusado(QStringLiteral("Telefone1"), QStringLiteral("Informe o campo Fone."));
    // Each of the three numbers goes through telefonePlausivel. The first one refused is reported
    // under its own column, with the "Fax" text for the fax and "Fones" for either telephone.
    const std::pair<const char*, const QString*> fones[] = {
        {"Telefone1", &e.telefone1}, {"Telefone2", &e.telefone2}, {"Fax", &e.fax}};
    for (const auto& [coluna, fone] : fones)
        if (!telefonePlausivel(*fone))
            return Resultado::recusado(QString::fromLatin1(coluna),
                                       recusaTelefone(qstrcmp(coluna, "Fax") == 0 ? QStringLiteral("Fax")
                                                                                 : QStringLiteral("Fones")));
    // Passing false, as for an employee's address, skips only this check.
    if (exigirReferencia && e.pontoReferencia.trimmed().isEmpty())
        return Resultado::recusado(QStringLiteral("PontoDeReferencia"),
                                   QStringLiteral("Informe o campo Ponto de Referência."));
    return Resultado::sucesso();
}

Resultado gravarEndereco(const EnderecoPessoa& endereco, const ContextoOperacao& contexto, bool exigirReferencia)
{
    // Permission is checked before validation, so a user without it gets semPermissao even for
    // incomplete data.
    if (!contexto.podeGravar())
        return Resultado::semPermissao(textoRecusaGravacao(false));
    if (Resultado r = verificarEndereco(endereco, exigirReferencia); !r.ok())
        return r;
    QList<EnderecoPessoa> lista{endereco};
    // A one-item list reuses the same document path as copies. The outcome's id is set from the
    // stored address, which may be an existing row found by type.
    Resultado r = escreverEmTransacao(lista, contexto);
    if (r.ok())
        r.id = lista.first().id;
    return r;
}

Resultado copiarEndereco(const EnderecoPessoa& origem, const QList<int>& tipos, const ContextoOperacao& contexto,
                         QList<EnderecoPessoa>* gravados)
{
    if (!contexto.podeGravar())
        return Resultado::semPermissao(textoRecusaGravacao(false));
    // The source is validated with the reference point required, the default.
    if (Resultado r = verificarEndereco(origem); !r.ok())
        return r;
    QList<EnderecoPessoa> lista;
    for (int tipo : tipos) {
        // The source's own type and types outside 1 to 4 are skipped silently. Repeated types in
        // tipos are not filtered.
        if (tipo == origem.tipoEndereco || tipo < 1 || tipo > 4)
            continue;
        EnderecoPessoa e = origem;
        e.tipoEndereco = tipo;
        e.id = 0; // the stored address of the type, or a new one
        lista.append(e);
    }
    Resultado r = escreverEmTransacao(lista, contexto);
    // gravados is optional and filled only on success.
    if (r.ok() && gravados)
        *gravados = lista;
    return r;
}

Resultado excluirEndereco(qint64 enderecoId, const ContextoOperacao& contexto)
{
    return excluirDocumento(contexto, [&](Escrita& escrita) {
        return comChave(escrita.executar(SqlStatement(
                            QStringLiteral("DELETE FROM PessoaEndereco WHERE PessoaEnderecoID = ?"), {enderecoId})),
                        enderecoId);
    });
}

Lido<QList<EnderecoPessoa>> carregarEnderecos(Database& banco, qint64 pessoaId)
{
    QList<EnderecoPessoa> lista;
    // Ordered by type, so the list follows types 1 to 4.
    Rows linha = banco.query(SqlStatement(
        QStringLiteral("SELECT a.* FROM PessoaEndereco a WHERE a.PessoaID = ? ORDER BY a.TipoEnderecoID"), {pessoaId}));
    while (linha.next()) {
        EnderecoPessoa e;
        e.id = gfNuloInteiro(linha.value(QStringLiteral("PessoaEnderecoID")));
        // pessoaId comes from the argument rather than the row.
        e.pessoaId = pessoaId;
        e.tipoEndereco = static_cast<int>(gfNuloInteiro(linha.value(QStringLiteral("TipoEnderecoID"))));
        e.logradouro = gfNuloTexto(linha.value(QStringLiteral("Logradouro")));
        e.numero = gfNuloTexto(linha.value(QStringLiteral("Numero")));
        e.complemento = gfNuloTexto(linha.value(QStringLiteral("Complemento")));
        e.cep = gfNuloTexto(linha.value(QStringLiteral("Cep")));
        e.bairroId = gfNuloInteiro(linha.value(QStringLiteral("BairroID")));
        e.telefone1 = gfNuloTexto(linha.value(QStringLiteral("Telefone1")));
        e.telefone2 = gfNuloTexto(linha.value(QStringLiteral("Telefone2")));
        e.fax = gfNuloTexto(linha.value(QStringLiteral("Fax")));
        e.pontoReferencia = gfNuloTexto(linha.value(QStringLiteral("PontoDeReferencia")));
        lista.append(e);
    }
    // The error is checked after the loop, so a read that fails midway returns a failure and
    // discards the rows already read.
    if (!linha.ok())
        return Lido<QList<EnderecoPessoa>>::falha(linha.error());
    return lista;
}

Resultado gravarPreferencias(qint64 pessoaId, const PreferenciasPessoa& p, const ContextoOperacao& contexto)
{
    if (!contexto.podeGravar())
        return Resultado::semPermissao(textoRecusaGravacao(false));
    // Each percentage is paired with its column, so a refusal names the column.
    const QList<QPair<Quantidade, QString>> percentuais{{p.desconto, QStringLiteral("DescontoPadrao")},
                                                        {p.descontoIcms, QStringLiteral("DescontoPadraoBaseICMS")},
                                                        {p.descontoIpi, QStringLiteral("DescontoPadraoBaseIPI")}};
    for (const auto& [valor, coluna] : percentuais) {
        // The range is inclusive: 0 and 100 pass, while -0.01 or 100.5 are refused before any
        // write.
        if (valor.isNegativo() || valor > Quantidade::inteiro(100))
            return Resultado::recusado(coluna, QStringLiteral("O desconto deve estar entre 0 e 100%."));
    }
    // Stored with the two decimals of the preference.
    const auto percentual = [](const Quantidade& valor) { return valor.comCasas(2).paraVariant(); };
    return gravarDocumento(contexto, [&](Escrita& escrita) {
        // The party first: gone meanwhile, nothing is written.
        if (Resultado r = escrita.alterar(SqlStatement(QStringLiteral("UPDATE Pessoa SET Observacao = ? WHERE PessoaID = ?"),
                                                       {textoOuNulo(p.observacao), pessoaId}));
            !r.ok())
            return r;
        // The discounts go in with two decimals through percentual, and the ids go through
        // idOuNulo.
        return comChave(
            escrita.executar(SqlStatement(
                QStringLiteral("UPDATE PessoaCliente SET TransportadorID = ?, VendedorID = ?, CondicaoPagamentoID = ?, "
                               "DescontoPadrao = ?, GrupoTabelaPrecoID = ?, DescontoPadraoBaseICMS = ?, "
                               "DescontoPadraoBaseIPI = ?, TipoLancamentoID = ? WHERE PessoaID = ?"),
                {idOuNulo(p.transportadorId), idOuNulo(p.vendedorId), idOuNulo(p.condicaoPagamentoId),
                 percentual(p.desconto), idOuNulo(p.grupoTabelaPrecoId),
                 percentual(p.descontoIcms), percentual(p.descontoIpi),
                 idOuNulo(p.tipoLancamentoId), pessoaId})),
            pessoaId);
    });
}

PreferenciasPessoa carregarPreferencias(Database& banco, qint64 pessoaId)
{
    PreferenciasPessoa p;
    // The lambda captures the row set by reference and is called only after next() has placed it
    // on the row.
    Rows linha = banco.query(SqlStatement(QStringLiteral("SELECT * FROM PessoaCliente WHERE PessoaID = ?"), {pessoaId}));
    auto percentual = [&linha](const char* coluna) { return Quantidade::deVariant(linha.value(QLatin1String(coluna)), 2); };
    // Without a PessoaCliente row the ids and percentages keep the defaults of PreferenciasPessoa.
    if (linha.next()) {
        p.transportadorId = gfNuloInteiro(linha.value(QStringLiteral("TransportadorID")));
        p.vendedorId = gfNuloInteiro(linha.value(QStringLiteral("VendedorID")));
        p.condicaoPagamentoId = gfNuloInteiro(linha.value(QStringLiteral("CondicaoPagamentoID")));
        p.grupoTabelaPrecoId = gfNuloInteiro(linha.value(QStringLiteral("GrupoTabelaPrecoID")));
        p.tipoLancamentoId = gfNuloInteiro(linha.value(QStringLiteral("TipoLancamentoID")));
        p.desconto = percentual("DescontoPadrao");
        p.descontoIcms = percentual("DescontoPadraoBaseICMS");
        p.descontoIpi = percentual("DescontoPadraoBaseIPI");
    }
    // The note is read from Pessoa by a second query, even when there is no client row. The
    // function returns a plain PreferenciasPessoa, not a Lido, so it carries no failure state.
    p.observacao = gfNuloTexto(banco.scalar(
        SqlStatement(QStringLiteral("SELECT Observacao FROM Pessoa WHERE PessoaID = ?"), {pessoaId})));
    return p;
}

} // namespace tarvelune::pessoas
