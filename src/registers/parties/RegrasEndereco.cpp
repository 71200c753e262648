#include "registers/parties/RegrasEndereco.h"

#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "registers/parties/ValoresGravacao.h"

#include <cmath>

namespace tarvelune::pessoas {

namespace {

// Runs one insert or update of an address inside the caller's transaction.
DbResult escreverEndereco(Database& banco, EnderecoPessoa& e, const ContextoGravacao& c)
{
    if (e.id != 0) {
        return banco.exec(SqlStatement(
            QStringLiteral("UPDATE PessoaEndereco SET Logradouro = ?, numero = ?, Complemento = ?, Cep = ?, BairroID = ?, "
                           "Telefone1 = ?, Telefone2 = ?, Fax = ?, PontoDeReferencia = ?, DataAlteracao = ?, "
                           "UsuarioAlteracao = ? WHERE PessoaEnderecoID = ?"),
            {e.logradouro.trimmed(), e.numero.trimmed(), textoOuNulo(e.complemento), e.cep, idOuNulo(e.bairroId),
             e.telefone1.trimmed(), textoOuNulo(e.telefone2), textoOuNulo(e.fax), e.pontoReferencia.trimmed(), c.data,
             idOuNulo(c.usuario), e.id}));
    }
    e.id = gfProximoID(QStringLiteral("PessoaEndereco"));
    return banco.exec(SqlStatement(
        QStringLiteral("INSERT INTO PessoaEndereco (UnidadeOperacionalID,PessoaEnderecoID,PessoaID,TipoEnderecoID,"
                       "Logradouro,numero,Complemento,Cep,BairroID,Telefone1,Telefone2,Fax,PontoDeReferencia,"
                       "DataInclusao,UsuarioInclusao) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        {c.unidade == 0 ? kUnidadePrincipal : c.unidade, e.id, e.pessoaId, e.tipoEndereco, e.logradouro.trimmed(),
         e.numero.trimmed(), textoOuNulo(e.complemento), e.cep, idOuNulo(e.bairroId), e.telefone1.trimmed(),
         textoOuNulo(e.telefone2), textoOuNulo(e.fax), e.pontoReferencia.trimmed(), c.data, idOuNulo(c.usuario)}));
}

qint64 enderecoDoTipo(Database& banco, qint64 pessoaId, int tipo)
{
    return gfNuloInteiro(banco.scalar(SqlStatement(
        QStringLiteral("SELECT PessoaEnderecoID FROM PessoaEndereco WHERE PessoaID = ? AND TipoEnderecoID = ?"),
        {pessoaId, tipo})));
}

// Writes the addresses in one transaction, each again with a new identifier
// when another workstation took it first.
Resultado escreverEmTransacao(QList<EnderecoPessoa>& enderecos, const ContextoGravacao& c)
{
    Database& banco = bancoAtual();
    for (int tentativa = 0; tentativa < 20; ++tentativa) {
        QList<EnderecoPessoa> trabalho = enderecos;
        Transaction transacao(banco);
        if (!transacao.started())
            return Resultado::falhaGravacao(QStringLiteral("A transação não pôde ser iniciada."));
        bool repetir = false;
        for (EnderecoPessoa& e : trabalho) {
            const DbResult r = escreverEndereco(banco, e, c);
            if (r.duplicateKey && e.id != 0) {
                repetir = true;
                break;
            }
            if (!r.ok)
                return Resultado::falhaGravacao(r.description);
        }
        if (repetir)
            continue;
        if (!transacao.commit())
            return Resultado::falhaGravacao(QStringLiteral("A transação não pôde ser concluída."));
        enderecos = trabalho;
        return Resultado::sucesso(enderecos.isEmpty() ? 0 : enderecos.first().id);
    }
    return Resultado::falhaGravacao(QStringLiteral("Não foi possível obter um novo identificador."));
}

} // namespace

Resultado verificarEndereco(const EnderecoPessoa& e, bool exigirReferencia)
{
    if (e.pessoaId == 0)
        return Resultado::recusado(QString(), QStringLiteral("Grave a pessoa antes dos endereços."));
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
    if (exigirReferencia && e.pontoReferencia.trimmed().isEmpty())
        return Resultado::recusado(QStringLiteral("PontoDeReferencia"),
                                   QStringLiteral("Informe o campo Ponto de Referência."));
    return Resultado::sucesso();
}

Resultado gravarEndereco(const EnderecoPessoa& endereco, const ContextoGravacao& contexto, bool exigirReferencia)
{
    if (contexto.permissao == 0)
        return Resultado::semPermissao(textoRecusaGravacao(false));
    if (Resultado r = verificarEndereco(endereco, exigirReferencia); !r.ok())
        return r;
    EnderecoPessoa e = endereco;
    // One address of each type: an address typed anew over a stored one updates it.
    if (e.id == 0)
        e.id = enderecoDoTipo(bancoAtual(), e.pessoaId, e.tipoEndereco);
    QList<EnderecoPessoa> lista{e};
    Resultado r = escreverEmTransacao(lista, contexto);
    if (r.ok())
        r.id = lista.first().id;
    return r;
}

Resultado copiarEndereco(const EnderecoPessoa& origem, const QList<int>& tipos, const ContextoGravacao& contexto,
                         QList<EnderecoPessoa>* gravados)
{
    if (contexto.permissao == 0)
        return Resultado::semPermissao(textoRecusaGravacao(false));
    if (Resultado r = verificarEndereco(origem); !r.ok())
        return r;
    QList<EnderecoPessoa> lista;
    for (int tipo : tipos) {
        if (tipo == origem.tipoEndereco || tipo < 1 || tipo > 4)
            continue;
        EnderecoPessoa e = origem;
        e.tipoEndereco = tipo;
        e.id = enderecoDoTipo(bancoAtual(), origem.pessoaId, tipo);
        lista.append(e);
    }
    Resultado r = escreverEmTransacao(lista, contexto);
    if (r.ok() && gravados)
        *gravados = lista;
    return r;
}

Resultado excluirEndereco(qint64 enderecoId, int permissao)
{
    if (permissao == 0) {
        return Resultado::semPermissao(textoRecusaGravacao(true));
    }
    const DbResult r = bancoAtual().exec(
        SqlStatement(QStringLiteral("DELETE FROM PessoaEndereco WHERE PessoaEnderecoID = ?"), {enderecoId}));
    return r.ok ? Resultado::sucesso(enderecoId) : Resultado::falhaGravacao(r.description);
}

QList<EnderecoPessoa> carregarEnderecos(qint64 pessoaId)
{
    QList<EnderecoPessoa> lista;
    Rows linha = bancoAtual().query(SqlStatement(
        QStringLiteral("SELECT a.* FROM PessoaEndereco a WHERE a.PessoaID = ? ORDER BY a.TipoEnderecoID"), {pessoaId}));
    while (linha.next()) {
        EnderecoPessoa e;
        e.id = gfNuloInteiro(linha.value(QStringLiteral("PessoaEnderecoID")));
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
    return lista;
}

Resultado gravarPreferencias(qint64 pessoaId, const PreferenciasPessoa& p, int permissao)
{
    if (permissao == 0)
        return Resultado::semPermissao(textoRecusaGravacao(false));
    const QList<QPair<qint64, QString>> percentuais{{p.descontoCentesimos, QStringLiteral("DescontoPadrao")},
                                                    {p.descontoIcmsCentesimos, QStringLiteral("DescontoPadraoBaseICMS")},
                                                    {p.descontoIpiCentesimos, QStringLiteral("DescontoPadraoBaseIPI")}};
    for (const auto& [valor, coluna] : percentuais) {
        if (valor < 0 || valor > 10000)
            return Resultado::recusado(coluna, QStringLiteral("O desconto deve estar entre 0 e 100%."));
    }
    auto percentual = [](qint64 centesimos) { return static_cast<double>(centesimos) / 100.0; };
    Database& banco = bancoAtual();
    Transaction transacao(banco);
    if (!transacao.started())
        return Resultado::falhaGravacao(QStringLiteral("A transação não pôde ser iniciada."));
    const QList<SqlStatement> comandos{
        SqlStatement(QStringLiteral("UPDATE PessoaCliente SET TransportadorID = ?, VendedorID = ?, CondicaoPagamentoID = ?, "
                                    "DescontoPadrao = ?, GrupoTabelaPrecoID = ?, DescontoPadraoBaseICMS = ?, "
                                    "DescontoPadraoBaseIPI = ?, TipoLancamentoID = ? WHERE PessoaID = ?"),
                     {idOuNulo(p.transportadorId), idOuNulo(p.vendedorId), idOuNulo(p.condicaoPagamentoId),
                      percentual(p.descontoCentesimos), idOuNulo(p.grupoTabelaPrecoId),
                      percentual(p.descontoIcmsCentesimos), percentual(p.descontoIpiCentesimos),
                      idOuNulo(p.tipoLancamentoId), pessoaId}),
        SqlStatement(QStringLiteral("UPDATE Pessoa SET Observacao = ? WHERE PessoaID = ?"),
                     {textoOuNulo(p.observacao), pessoaId}),
    };
    for (const SqlStatement& c : comandos) {
        if (const DbResult r = banco.exec(c); !r.ok)
            return Resultado::falhaGravacao(r.description);
    }
    if (!transacao.commit())
        return Resultado::falhaGravacao(QStringLiteral("A transação não pôde ser concluída."));
    return Resultado::sucesso(pessoaId);
}

PreferenciasPessoa carregarPreferencias(qint64 pessoaId)
{
    PreferenciasPessoa p;
    Database& banco = bancoAtual();
    Rows linha = banco.query(SqlStatement(QStringLiteral("SELECT * FROM PessoaCliente WHERE PessoaID = ?"), {pessoaId}));
    auto centesimos = [](const QVariant& v) { return static_cast<qint64>(std::llround(gfNuloNumero(v) * 100.0)); };
    if (linha.next()) {
        p.transportadorId = gfNuloInteiro(linha.value(QStringLiteral("TransportadorID")));
        p.vendedorId = gfNuloInteiro(linha.value(QStringLiteral("VendedorID")));
        p.condicaoPagamentoId = gfNuloInteiro(linha.value(QStringLiteral("CondicaoPagamentoID")));
        p.grupoTabelaPrecoId = gfNuloInteiro(linha.value(QStringLiteral("GrupoTabelaPrecoID")));
        p.tipoLancamentoId = gfNuloInteiro(linha.value(QStringLiteral("TipoLancamentoID")));
        p.descontoCentesimos = centesimos(linha.value(QStringLiteral("DescontoPadrao")));
        p.descontoIcmsCentesimos = centesimos(linha.value(QStringLiteral("DescontoPadraoBaseICMS")));
        p.descontoIpiCentesimos = centesimos(linha.value(QStringLiteral("DescontoPadraoBaseIPI")));
    }
    p.observacao = gfNuloTexto(banco.scalar(
        SqlStatement(QStringLiteral("SELECT Observacao FROM Pessoa WHERE PessoaID = ?"), {pessoaId})));
    return p;
}

} // namespace tarvelune::pessoas
