/*
 * Records an order file from the web store as a sale. importarPedido is the entry point: it checks
 * permission and options, reads the file's bytes under a size cap, and parses them through
 * lerPedido, which looks products up by code in the unit. It then hands a clean order to
 * gravarPedido. Failures are written as messages to an Erros_ file next to the order file.
 * gravarPedido does all its writing inside one gravarDocumento callback: it holds the order code,
 * refuses a repeat, finds or creates the state, city, district and client, then builds the sale
 * and records it through gravarTransacao.
 */
#include "webstore/pedidos/ImportacaoPedido.h"

#include "common/sql/Comando.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"
#include "platform/system/PrivateFiles.h"
#include "registers/parties/RegrasEndereco.h"
#include "registers/parties/RegrasPessoa.h"
#include "transactions/sales/GravacaoTransacao.h"
#include "transactions/sales/PadroesLinha.h"
#include "transactions/sales/ParametrosFiscais.h"
#include "webstore/ArquivoLoja.h"
#include "webstore/pedidos/EscolhasImportacao.h"
#include "webstore/pedidos/LeituraPedido.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tarvelune::loja {

namespace {

using namespace transacoes;

// The first row's key of a look-up inside the write, 0 for none.
Resultado chaveDe(Escrita& e, const SqlStatement& consulta, qint64& chave)
{
    // A failed look-up leaves the key at 0 and turns the read error into a write failure, so
    // callers stop rather than treating the miss as "create it".
    const Lido<qint64> lida = primeiraChave(e.banco(), consulta);
    chave = lida ? *lida : 0;
    return lida ? Resultado::sucesso() : Resultado::falhaGravacao(lida.erro());
}

// A locality found by its name (and master), as the registers' lists find
// it whatever unit registered it, or created in the context's unit. Its key
// is held first, so two imports never create it twice.
Resultado localidade(Escrita& e, const QString& tabela, const QString& colunaNome, const QString& nome,
                     const QString& colunaMestre, qint64 mestre, qint64& chave,
                     const std::function<Comando(Comando)>& completar)
{
    // The held key is the name plus the master key as text, e.g. a district "Centro" of city 37
    // holds {"Centro", "37"}, so the same name under another master is held separately.
    if (Resultado r = e.reservarChave(tabela, {nome, QString::number(mestre)}); !r.ok())
        return r;
    // The key column is the table name plus ID (Estado gives EstadoID). The same name feeds both
    // the SELECT and the INSERT.
    const QString id = tabela + QStringLiteral("ID");
    // A failure or a found key ends here; only a miss, with chave still 0, goes on to insert.
    if (Resultado r = chaveDe(e,
                              SqlStatement(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? ORDER BY %1")
                                               .arg(id, tabela, colunaNome, colunaMestre),
                                           {nome, mestre}),
                              chave);
        !r.ok() || chave != 0)
        return r;
    // The new key is taken before the insert, and completar adds the table's own required columns
    // on top of the common ones before the SQL is built.
    chave = e.novoId(tabela);
    return e.executar(completar(Comando::inserir(tabela)
                                    .valor("UnidadeOperacionalID", e.contexto().unidade)
                                    .valor(id, chave)
                                    .valor(colunaNome, nome)
                                    .valor(colunaMestre, mestre))
                          .sql());
}

// The master key every state is filed under.
constexpr qint64 kBrasil = 1;

Resultado localidades(Escrita& e, const PedidoLoja& p, qint64& bairro)
{
    // The state among those the database came with (their ICMS rates are
    // the company's): a state is only created when its UF is missing.
    qint64 estado = 0;
    // Order matters: each level's key is the master of the next (state, then city, then district),
    // so a failure stops before any lower level is touched.
    if (Resultado r = localidade(e, QStringLiteral("Estado"), QStringLiteral("UF"), p.uf, QStringLiteral("PaisID"),
                                 kBrasil, estado,
                                 [&](Comando c) {
                                     c.valor("Nome", p.uf)
                                         .valor("PercentualICMS", Quantidade::inteiro(0).paraVariant())
                                         .valor("PercentualICMSRevenda", Quantidade::inteiro(0).paraVariant());
                                     return c;
                                 });
        !r.ok())
        return r;
    qint64 cidade = 0;
    if (Resultado r = localidade(e, QStringLiteral("Cidade"), QStringLiteral("Descricao"), p.cidade,
                                 QStringLiteral("EstadoID"), estado, cidade,
                                 [](Comando c) {
                                     // A new city gets a placeholder area code and a null Iata,
                                     // typed as a string.
                                     c.valor("PrefixoDDD", QStringLiteral("00")).valor("Iata", nuloDe(QMetaType::QString));
                                     return c;
                                 });
        !r.ok())
        return r;
    // A district needs no extra columns, so completar returns the command unchanged.
    return localidade(e, QStringLiteral("Bairro"), QStringLiteral("Descricao"), p.bairro, QStringLiteral("CidadeID"),
                      cidade, bairro, [](Comando c) { return c; });
}

QString comDocumento(const PedidoLoja& p, const QString& texto)
{
    return pessoas::legendaDocumento(p.tipoCliente) + QStringLiteral(" do Cliente ") + texto + QStringLiteral(" - ")
        + p.cpfCnpj;
}

// The buyer: the party of the document when it is a client, else a new
// client with its addresses.
Resultado cliente(Escrita& e, const PedidoLoja& p, const OpcoesImportacao& o, qint64 bairro, qint64& pessoa)
{
    // The key the party register holds for a document, so the party found
    // (or created) stays the only one.
    if (Resultado r = e.reservarChave(QStringLiteral("Pessoa"), {p.cpfCnpj, p.codigoCliente}); !r.ok())
        return r;
    // PessoaID <> 0 keeps key 0 out, since 0 here means "not found". If several parties share the
    // document, the lowest key wins.
    if (Resultado r = chaveDe(e,
                              SqlStatement(QStringLiteral("SELECT PessoaID FROM Pessoa WHERE CpfCnpj = ? AND "
                                                          "PessoaID <> 0 ORDER BY PessoaID"),
                                           {p.cpfCnpj}),
                              pessoa);
        !r.ok())
        return r;
    if (pessoa != 0) {
        // An existing party that is an operational unit is refused before its class is even
        // checked.
        if (pessoas::ehUnidadeOperacional(pessoa))
            return Resultado::recusado(QString(), comDocumento(p, QStringLiteral("pertence a uma Unidade Operacional")));
        bool ehCliente = false;
        if (Resultado r = e.existe(SqlStatement(QStringLiteral("SELECT PessoaID FROM Pessoa_ClassePessoa WHERE "
                                                               "PessoaID = ? AND ClassePessoaID = ?"),
                                                {pessoa, pessoas::kClasseCliente}),
                                   ehCliente);
            !r.ok())
            return r;
        if (!ehCliente)
            return Resultado::recusado(QString(), comDocumento(p, QStringLiteral("não está cadastrado como cliente")));
        return Resultado::sucesso();
    }
    pessoas::DadosPessoa d;
    d.tipoPessoa = p.tipoCliente;
    d.nome = p.nome;
    d.cpfCnpj = p.cpfCnpj;
    d.email = p.email;
    d.codigo = p.codigoCliente;
    d.nomeFantasia = p.nome;
    d.ieRg = p.ieRg;
    d.centroCustoId = o.centroCusto;
    d.cliente = true;
    // A new party goes through the party register's own rules in Cadastro mode, and its new key
    // comes back in criado.id.
    const Resultado criado = pessoas::RegrasPessoa(pessoas::ModoPessoa::Cadastro).gravar(d, e.contexto());
    if (!criado.ok())
        return criado;
    pessoa = criado.id;
    pessoas::EnderecoPessoa endereco;
    endereco.pessoaId = pessoa;
    endereco.logradouro = p.endereco;
    // "." fills the number and reference point, which the order file does not carry.
    endereco.numero = QStringLiteral(".");
    endereco.complemento = p.complemento;
    endereco.cep = p.cep;
    endereco.bairroId = bairro;
    endereco.telefone1 = p.telefone;
    endereco.pontoReferencia = QStringLiteral(".");
    // The commercial address, and the same as billing, delivery and (for a
    // natural person) residential address.
    endereco.tipoEndereco = 2;
    if (Resultado r = pessoas::gravarEndereco(endereco, e.contexto()); !r.ok())
        return r;
    // A natural person (type 1) gets the address copied as types 1, 3 and 4; a legal entity gets
    // only 3 and 4.
    const QList<int> tipos = p.tipoCliente == 1 ? QList<int>{1, 3, 4} : QList<int>{3, 4};
    return pessoas::copiarEndereco(endereco, tipos, e.contexto());
}

// The item lines as a typed sale gets them (rates, cost centre, the
// client's ICMS), at the order's value and quantity. Lines of one item at
// one value are one line; a line of quantity 0 is not recorded.
Resultado linhas(Escrita& e, const PedidoLoja& p, Transacao& t)
{
    // The fiscal parameters are read once for all lines, then passed to padroesDoItem for each new
    // product.
    const Lido<ParametrosFiscais> parametros = lerParametrosFiscais(e.banco());
    if (!parametros)
        return Resultado::falhaGravacao(parametros.erro());
    for (const ItemPedido& item : p.itens) {
        if (item.quantidade.isZero())
            continue; // a line of no quantity sells nothing
        // Lines merge by product and unit value. Two lines of one product at 10.00 with quantities
        // 1 and 2 become one line of 3; the same product at 9.50 stays a separate line.
        auto igual = std::find_if(t.itens.begin(), t.itens.end(), [&](const LinhaItem& l) {
            return l.produto == item.produto && l.valorUnitario == item.valorUnitario;
        });
        if (igual != t.itens.end()) {
            igual->quantidade = igual->quantidade + item.quantidade;
            continue;
        }
        // Only the first line of a product and value pair fetches defaults; merged lines just add
        // their quantity.
        const Lido<PadroesItem> padroes = padroesDoItem(e.banco(), t, item.produto, *parametros, t.cabecalho.unidade);
        if (!padroes)
            return Resultado::falhaGravacao(padroes.erro());
        LinhaItem l = padroes->linha;
        l.valorUnitario = item.valorUnitario;
        // The original value is the unit value at 2 decimals, stored as cents, e.g. 12.34 gives
        // 1234.
        l.valorItemOriginal = Dinheiro::deCentavos(item.valorUnitario.comCasas(2).unidades());
        // Discounts are zeroed and the currency cleared, so the order's own price stands in place
        // of any defaults.
        l.percentualDescontoCliente = Quantidade::de(0, 2);
        l.percentualDescontoConcedido = Quantidade::de(0, 2);
        l.moeda.reset();
        l.quantidade = item.quantidade;
        // The ICMS rate is replaced only when the defaults carry one; otherwise the line keeps the
        // rate already in padroes->linha.
        if (padroes->aliquotaICMS)
            l.tributacao.aliquotaICMS = *padroes->aliquotaICMS;
        t.itens.append(l);
    }
    return Resultado::sucesso();
}

void escreverErros(ImportacaoFeita& feita, const QString& arquivo)
{
    // The path is set before writing, so the caller has it even when writing fails.
    feita.arquivoErros = caminhoErros(arquivo);
    const Resultado gravado = gravarArquivoLoja(feita.arquivoErros, linhasLoja(feita.erros));
    const QString aviso = QStringLiteral("Atenção: Consulte o arquivo de erros: ")
        + QDir::toNativeSeparators(feita.arquivoErros) + u'.';
    // If the error file cannot be written, that failure becomes the outcome and the "consult the
    // file" notice is not given.
    if (!gravado.ok()) {
        feita.resultado = gravado;
        return;
    }
    // A successful outcome becomes a refusal carrying the notice; a failed one keeps its status
    // and detail and only takes the notice as its message.
    if (feita.resultado.ok())
        feita.resultado = Resultado::recusado(QString(), aviso);
    else
        feita.resultado.mensagem = aviso;
}

} // namespace

Resultado verificarOpcoes(const OpcoesImportacao& o)
{
    // The options are checked in this order, so only the first missing choice is reported. The
    // first argument names the control the refusal points to.
    if (o.natureza == 0)
        return Resultado::recusado(QStringLiteral("cmbNatureza"),
                                   QStringLiteral("O campo CFOP/Natureza de Operação deve ser escolhido."));
    if (o.vendedor == 0)
        return Resultado::recusado(QStringLiteral("cmbVendedor"), QStringLiteral("O campo Vendedor deve ser escolhido."));
    if (o.centroCusto == 0)
        return Resultado::recusado(QStringLiteral("cmbCusto"), QStringLiteral("O campo C.Custo deve ser selecionado."));
    if (o.tipoLancamento == 0)
        return Resultado::recusado(QStringLiteral("cmbTipoPagamento"),
                                   QStringLiteral("O campo Tipo de Pagto. deve ser selecionado."));
    return Resultado::sucesso();
}

QString caminhoErros(const QString& arquivo)
{
    const QFileInfo info(arquivo);
    // For example, /pedidos/123.txt gives /pedidos/Erros_123.txt.
    return info.dir().filePath(QStringLiteral("Erros_") + info.fileName());
}

QString mensagemPedidoRepetido(const QString& codigo)
{
    return QStringLiteral("Pedido ") + codigo + QStringLiteral(" já foi importado.");
}

Lido<QByteArray> lerArquivoPedido(const QString& arquivo)
{
    // Anything but a regular file, such as a missing path or a folder, is refused before opening.
    if (pathKind(arquivo) != PathKind::RegularFile)
        return Lido<QByteArray>::falha(QStringLiteral("Arquivo de pedido não encontrado: ") + arquivo);
    QFile f(arquivo);
    // The size is checked before reading, so an oversized file is refused without being loaded.
    if (f.size() > kTamanhoMaximoPedido)
        return Lido<QByteArray>::falha(QStringLiteral("Arquivo de pedido maior que o permitido: ") + arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return Lido<QByteArray>::falha(QStringLiteral("Arquivo de pedido não pode ser lido: ") + f.errorString());
    // Read no further than the limit, whatever the file grew to meanwhile.
    const QByteArray bytes = f.read(kTamanhoMaximoPedido + 1);
    // Reading one byte past the limit is what separates a file that grew beyond it from one
    // exactly at the limit.
    if (bytes.size() > kTamanhoMaximoPedido)
        return Lido<QByteArray>::falha(QStringLiteral("Arquivo de pedido maior que o permitido: ") + arquivo);
    return bytes;
}

Resultado gravarPedido(const ContextoOperacao& contexto, const PedidoLoja& p, const OpcoesImportacao& o)
{
    using namespace transacoes;
    // Permission and options are checked here too, since gravarPedido can be called without going
    // through importarPedido.
    if (!contexto.podeGravar())
        return Resultado::semPermissao(textoRecusaGravacao(false));
    if (Resultado r = verificarOpcoes(o); !r.ok())
        return r;
    qint64 transacao = 0;
    // Each step returns at its first failure, and the lambda's result is the document's outcome.
    // transacao is captured by reference to carry the new key out of the callback.
    const Resultado feito = gravarDocumento(contexto, [&](Escrita& e) {
        const qint64 unidade = e.contexto().unidade;
        if (Resultado r = e.reservarChave(QStringLiteral("PedidoLoja"), {p.codigo}); !r.ok())
            return r;
        bool repetido = false;
        // A repeat is an exit transaction of this unit with the same NumeroPedido; the same code
        // in another unit, or on an entry, is not a repeat.
        if (Resultado r = e.existe(SqlStatement(QStringLiteral("SELECT TransacaoID FROM Transacao WHERE NumeroPedido = "
                                                               "? AND UnidadeOperacionalID = ? AND SensoID = ?"),
                                                {p.codigo, unidade, kSensoSaida}),
                                   repetido);
            !r.ok())
            return r;
        // A repeat is reported as duplicado rather than a plain refusal, with the message built by
        // mensagemPedidoRepetido.
        if (repetido)
            return Resultado::duplicado(QString(), mensagemPedidoRepetido(p.codigo));
        qint64 bairro = 0;
        if (Resultado r = localidades(e, p, bairro); !r.ok())
            return r;
        qint64 pessoa = 0;
        if (Resultado r = cliente(e, p, o, bairro, pessoa); !r.ok())
            return r;

        // The header mixes three sources: the chosen options (nature, payment type, salesman, cost
        // centre), the order (date, address, freight, code) and the context (unit, inclusion date
        // and user).
        Transacao t;
        CabecalhoTransacao& c = t.cabecalho;
        c.unidade = unidade;
        c.centroCusto = o.centroCusto;
        c.tipo = TipoTransacao::Venda;
        c.senso = kSensoSaida;
        c.data = p.data;
        c.natureza = o.natureza;
        c.tipoLancamento = o.tipoLancamento;
        c.pessoa = pessoa;
        c.logradouro = p.endereco;
        c.numero = QStringLiteral(".");
        c.complemento = p.complemento;
        c.cep = p.cep;
        c.bairro = bairro;
        c.telefone1 = p.telefone;
        // "." fills the reference point and other information the file does not give, as for the
        // client's address.
        c.pontoDeReferencia = QStringLiteral(".");
        c.vendedor = o.vendedor;
        c.valorFrete = p.frete;
        c.outrasInformacoes = QStringLiteral(".");
        c.numeroPedido = p.codigo;
        // The inclusion date and user come from the context; c.data remains the order's own date.
        c.dataInclusao = e.contexto().data;
        c.usuarioInclusao = e.contexto().usuario;
        // The free condition of the payment type (the unit's first): a sale
        // names a condition, and a free one makes no installments.
        if (Resultado r = chaveDe(e,
                                  SqlStatement(QStringLiteral("SELECT CondicaoPagamentoID FROM CondicaoPagamento WHERE "
                                                              "CondicaoPagamentoID <= 1 AND (TipoLancamentoID = ? OR "
                                                              "CondicaoPagamentoID = 1) ORDER BY CASE WHEN "
                                                              "CondicaoPagamentoID = 1 THEN 1 ELSE 0 END, CASE WHEN "
                                                              "UnidadeOperacionalID = ? THEN 0 ELSE 1 END, "
                                                              "CondicaoPagamentoID DESC"),
                                               {o.tipoLancamento, unidade}),
                                  c.condicaoPagamento);
            !r.ok())
            return r;
        // The query puts rows other than key 1 first, the unit's own rows before others, and
        // higher keys before lower ones, so key 1 is the fallback only when no row for the payment
        // type qualifies. No row, or a key of 0, is refused on the payment-type control.
        if (c.condicaoPagamento == 0)
            return Resultado::recusado(QStringLiteral("cmbTipoPagamento"),
                                       QStringLiteral("Não há condição de pagamento livre para o Tipo de Pagto."));
        if (Resultado r = linhas(e, p, t); !r.ok())
            return r;
        // t.cabecalho.id is read only after gravarTransacao has run, and is passed out whatever
        // the outcome; comChave pairs it with the result.
        const Resultado gravada = gravarTransacao(e.contexto(), t, Alteracao::Importacao);
        transacao = t.cabecalho.id;
        return gravada;
    });
    return comChave(feito, transacao);
}

ImportacaoFeita importarPedido(const ContextoOperacao& contexto, const QString& arquivo, const OpcoesImportacao& o)
{
    ImportacaoFeita feita;
    // Without permission nothing is read and no error file is written.
    if (!contexto.podeGravar()) {
        feita.resultado = Resultado::semPermissao(textoRecusaGravacao(false));
        return feita;
    }
    if (feita.resultado = verificarOpcoes(o); !feita.resultado.ok())
        return feita;
    const Lido<QByteArray> bytes = lerArquivoPedido(arquivo);
    if (!bytes) {
        // A file that cannot be read as an order (missing, too large, not a
        // regular file) is told in the error file too, as every failure is.
        feita.resultado = Resultado::falhou(bytes.erro());
        // The read error is both the outcome and the only line of the error file.
        feita.erros = QStringList{bytes.erro()};
        escreverErros(feita, arquivo);
        return feita;
    }
    Database& banco = contexto.conexao();
    const qint64 unidade = contexto.unidade;
    const LeituraPedido lido = lerPedido(*bytes, [&](const QString& codigo) {
        return primeiraChave(banco, SqlStatement(QStringLiteral("SELECT ProdutoID FROM Produto WHERE Codigo = ? AND "
                                                                "UnidadeOperacionalID = ? ORDER BY ProdutoID"),
                                                 {codigo, unidade}));
    });
    // lido.falha is a database failure while looking up products. It is reported without an error
    // file, unlike problems in the file's content.
    if (!lido.falha.isEmpty()) {
        feita.resultado = Resultado::falhou(QStringLiteral("Erro na leitura dos dados."), lido.falha);
        return feita;
    }
    // All content errors collected by the reader, not just the first, go to the error file, and
    // nothing is recorded.
    if (!lido.erros.isEmpty()) {
        feita.erros = lido.erros;
        escreverErros(feita, arquivo);
        return feita;
    }
    feita.resultado = gravarPedido(contexto, lido.pedido, o);
    if (!feita.resultado.ok()) {
        // A permission refusal from the write returns without an error file, like the one at the
        // start.
        if (feita.resultado.situacao == Situacao::SemPermissao)
            return feita;
        const Resultado& r = feita.resultado;
        // Message and detail are joined: "Erro" with detail "x" gives "Erro - x"; with no detail,
        // the message alone.
        feita.erros = QStringList{r.detalhe.isEmpty() ? r.mensagem : r.mensagem + QStringLiteral(" - ") + r.detalhe};
        escreverErros(feita, arquivo);
        return feita;
    }
    feita.transacao = feita.resultado.id;
    // A stale error file from an earlier failed attempt on the same file is removed; the result of
    // the removal is ignored, so a missing file is no problem.
    QFile::remove(caminhoErros(arquivo));
    return feita;
}

} // namespace tarvelune::loja
