/*
 * Builds the fixed rows that the report tests print from, and turns report output into text lines
 * that can be compared. The preparar* functions insert rows with hand-picked identifiers. Each one
 * chains its inserts with &&, so it returns false at the first failing statement and writes
 * nothing after it. prepararPessoas' addresses point at the district ids that prepararLocalidades
 * inserts, so the tests call them in that order. linhasTrabalho, linhasDaFonte and linhasTabela
 * format every value through the same texto helper and join the columns with " | ". That lets rows
 * from a work table, a report source and a rule's table be checked the same way.
 */
#include "RelatoriosFixture.h"

#include "support/SchemaFixture.h"

#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/ui/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/printing/report/ReportData.h"
#include "platform/printing/report/ReportDocument.h"
#include "platform/printing/report/ReportLayout.h"
#include "platform/printing/report/ReportPage.h"
#include "platform/printing/report/ReportPreview.h"
#include "reports/RegistrarRelatorios.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace tarvelune::test {

// Builds on the register session, then stamps the title and base version that report footers
// print. Finally it adds the report windows to the process-wide WindowRegistry, which is how tests
// open them by name.
void prepararSessaoRelatorios(int nivel, qint64 grupo)
{
    prepararSessaoCadastros(nivel, grupo);
    sessao().tituloSistema = QString::fromLatin1(Session::tituloSistemaPadrao);
    sessao().versaoBase = 68;
    registrarRelatorios(WindowRegistry::instance());
}

bool prepararLocalidades()
{
    // Locality rows that came with the schema are removed first, so the fixed ids below cannot
    // clash with them. Any non-empty result from the removal is treated as failure, and nothing is
    // inserted in that case.
    if (!removeSeededLocalities(*Database::current()).isEmpty())
        return false;
    // Each insert runs only if the previous one succeeded. Cities point at states 1 and 2, and
    // districts point at cities 1 to 3, so the order of the statements matters.
    return executar("INSERT INTO Pais (PaisID, Descricao, Codigo, UnidadeOperacionalID) VALUES (1, 'Brasil', '1058', 7)")
        && executar("INSERT INTO Estado (EstadoID, Nome, UF, PaisID, UnidadeOperacionalID) VALUES "
                    "(1, 'São Paulo', 'SP', 1, 7), (2, 'Rio de Janeiro', 'RJ', 1, 7)")
        && executar("INSERT INTO Cidade (CidadeID, Descricao, PrefixoDDD, EstadoID, UnidadeOperacionalID) VALUES "
                    "(1, 'Campinas', '19', 1, 7), (2, 'Santos', '13', 1, 7), (3, 'Niterói', '21', 2, 7)")
        && executar("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES "
                    "(1, 'Centro', 1, 7), (2, 'Cambuí', 1, 7), (3, 'Gonzaga', 2, 7), (4, 'Icaraí', 3, 7)");
}

namespace {

// Inserts one party with situation 1. The trade name is the first word of the name, and IE and CCM
// are built from the id. The inclusion day cycles through 1 to 28 by id: for id 30, 30 % 28 + 1 =
// 3, giving 3 May 2023. Contact, e-mail, remark and activity go through textoOuNulo and idOuNulo;
// the callers pass "" and 0 when there is no value.
bool pessoa(qint64 id, int tipo, const QString& nome, const QString& cpfCnpj, const QString& contato,
            const QString& email, qint64 atividade, const QString& observacao = QString())
{
    return executar("INSERT INTO Pessoa (PessoaID, TipoPessoaID, SituacaoID, Nome, CpfCnpj, NomeFantasia, NomeContato, "
                    "Email, AtividadeComercialID, Observacao, IeRg, Ccm, DataInclusao, UnidadeOperacionalID) "
                    "VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 7)",
                    {id, tipo, nome, cpfCnpj, nome.section(' ', 0, 0), textoOuNulo(contato), textoOuNulo(email),
                     idOuNulo(atividade), textoOuNulo(observacao), QStringLiteral("IE-%1").arg(id),
                     QStringLiteral("CCM-%1").arg(id), QDate(2023, 5, int(id % 28) + 1)});
}

// The client row of a party. All three default discounts are zero, and the default salesman 0 goes
// through idOuNulo.
bool cliente(qint64 id, qint64 centroCusto = 1, qint64 vendedor = 0)
{
    return executar("INSERT INTO PessoaCliente (PessoaID, UnidadeOperacionalID, CentroCustoID, VendedorID, "
                    "DescontoPadrao, DescontoPadraoBaseICMS, DescontoPadraoBaseIPI) VALUES (?, 7, ?, ?, 0, 0, 0)",
                    {id, centroCusto, idOuNulo(vendedor)});
}

// Links a party to a class. A party may receive more than one link.
bool classe(qint64 id, qint64 classe)
{
    return executar("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (?, ?)", {id, classe});
}

// Street, number and CEP are stored as given. Only the complement and the phone go through
// textoOuNulo, so a complement of spaces is stored unchanged.
bool endereco(qint64 id, qint64 pessoa, int tipo, qint64 bairro, const QString& logradouro, const QString& numero,
              const QString& complemento, const QString& cep, const QString& fone)
{
    return executar("INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, Numero, "
                    "Complemento, Cep, BairroID, Telefone1, UnidadeOperacionalID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 7)",
                    {id, pessoa, tipo, logradouro, numero, textoOuNulo(complemento), cep, bairro, textoOuNulo(fone)});
}

} // namespace

// Inserts the parties, their client and employee rows, classes, addresses and one route in a
// single && chain.
bool prepararPessoas()
{
    // A 120-character remark, stored as party 30's Observacao.
    const QString longa = QString(120, QLatin1Char('x'));
    // Party 40 gets an employee row and becomes client 30's salesman. Party 33 has a client row
    // but no address, and 34 has a class and an address but no client row. Id 7 appears here only
    // as a class and an address. Address 3's complement is three spaces. The route places district
    // 4 at position 1 and district 2 at position 2.
    return executar("INSERT INTO AtividadeComercial (AtividadeComercialID, Descricao, UnidadeOperacionalID) "
                    "VALUES (1, 'Varejo', 7)")
        && executar("INSERT INTO CentroCusto (CentroCustoID, Codigo, Descricao) VALUES (2, 'CC-02', 'Compras')")
        && pessoa(40, 1, "Vera Vendas", "11122233396", "", "vera@empresa.com.br", 0)
        && executar("INSERT INTO PessoaFuncionario (PessoaID, UnidadeOperacionalID, CentroCustoID) VALUES (40, 7, 1)")
        && classe(40, 2)
        && pessoa(30, 2, "Alfa Comércio Ltda", "11222333000181", "João", "alfa@alfa.com.br", 1, longa)
        && cliente(30, 1, 40) && classe(30, 1)
        && endereco(1, 30, 2, 2, "Rua das Flores", "100", "Sala 2", "13025000", "3251-0000")
        && endereco(2, 30, 3, 3, "Av. Ana Costa", "50", "", "11060001", "")
        && pessoa(31, 2, "Beta Transportes", "44555666000199", "Bia", "", 0) && cliente(31) && classe(31, 6)
        && endereco(3, 31, 1, 1, "Rua Barão", "7", "   ", "13010000", "")
        && endereco(4, 31, 2, 4, "Rua Moreira", "300", "", "24230000", "2710-5555")
        && pessoa(32, 1, "Carla Souza", "12345678909", "", "carla@mail.com", 0) && cliente(32, 2) && classe(32, 4)
        && endereco(5, 32, 1, 4, "Rua Gavião", "12", "Apto 3", "24220000", "9999-1111")
        && pessoa(33, 2, "Delta Sem Endereço", "", "", "delta@delta.com", 0) && cliente(33) && classe(33, 1)
        && pessoa(34, 2, "Epsilon Sem Cadastro", "", "", "", 0) && classe(34, 1)
        && endereco(6, 34, 2, 2, "Rua Sem Cliente", "1", "", "13025001", "")
        && classe(7, 1) && endereco(7, 7, 2, 1, "Rua da Empresa", "1", "", "13010001", "")
        && executar("INSERT INTO Roteiro (RoteiroID, Descricao, UnidadeOperacionalID) VALUES (1, 'Rota Litoral', 7)")
        && executar("INSERT INTO RoteiroBairro (RoteiroBairroID, RoteiroID, BairroID, Posicao, UnidadeOperacionalID) "
                    "VALUES (1, 1, 4, 1, 7), (2, 1, 2, 2, 7)");
}

namespace {

// GrupoProdutoID is always 1. Brand and sub-group go through idOuNulo, and exibir is stored as 1
// or 0 in ExibirSaida.
bool produto(qint64 id, const QString& codigo, const QString& descricao, double valor, qint64 unidade, qint64 marca,
             qint64 subGrupo, qint64 centroCusto = 1, bool exibir = true)
{
    return executar("INSERT INTO Produto (ProdutoID, Codigo, Descricao, ValorReais, UnidadeMedidaID, MarcaID, "
                    "SubGrupoProdutoID, CentroCustoID, ExibirSaida, GrupoProdutoID, UnidadeOperacionalID) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 7)",
                    {id, codigo, descricao, valor, unidade, idOuNulo(marca), idOuNulo(subGrupo), centroCusto,
                     exibir ? 1 : 0});
}

// The callers pass the composed item as original and the part as componente, as in composicao(1,
// 3, 4, 2): item 3 made of 2 of item 4. Loss is always 0.
bool composicao(qint64 id, qint64 original, qint64 componente, double quantidade)
{
    return executar("INSERT INTO ProdutoComposicao (ProdutoComposicaoID, ProdutoOriginalID, ProdutoCompostoID, "
                    "Quantidade, Perda, UnidadeOperacionalID) VALUES (?, ?, ?, ?, 0, 7)",
                    {id, original, componente, quantidade});
}

// A price row names either an item or a service. The unused id is passed as 0 and stored as 0, not
// as NULL.
bool preco(qint64 id, qint64 tabela, qint64 item, qint64 servico, double valor)
{
    return executar("INSERT INTO TabelaPreco (TabelaPrecoID, GrupoTabelaPrecoID, ProdutoID, ServicoID, ValorVenda) "
                    "VALUES (?, ?, ?, ?, ?)",
                    {id, tabela, item, servico, valor});
}

} // namespace

// Composition 4 makes kit 7 a part of itself. Prices 2 and 6 both give item 3 the value 950 in
// table 1. Item 2 has cost centre 3 and ExibirSaida 0, and item 6 has neither brand nor sub-group.
// Service 2 has a NULL sub-group.
bool prepararItens()
{
    return executar("INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) VALUES "
                    "(1, 'Unidade', 'UN', 7), (2, 'Quilograma', 'KG', 7), (3, 'Metro linear', 'METRO', 7), "
                    "(4, 'Hora', 'h', 7)")
        && executar("INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID) VALUES (1, 'Aço Forte', 7), "
                    "(2, 'Leve', 7)")
        && executar("INSERT INTO SubGrupoProduto (SubGrupoProdutoID, GrupoProdutoID, Descricao, UnidadeOperacionalID) "
                    "VALUES (1, 1, 'Ferragens', 7), (2, 1, 'Rodas', 7), (3, 1, 'Tintas', 7)")
        && executar("INSERT INTO CentroCusto (CentroCustoID, Codigo, Descricao) VALUES (3, 'CC-03', 'Oficina')")
        && produto(1, "P-001", "Parafuso sextavado", 0.35, 1, 1, 1)
        && produto(2, "P-002", "Porca borboleta", 0.2, 1, 1, 1, 3, false)
        && produto(3, "B-100", "Bicicleta aro 26", 899.9, 1, 2, 2) && produto(4, "R-026", "Roda aro 26", 120.5, 1, 2, 2)
        && produto(5, "T-001", "Tinta esmalte", 45.333, 3, 2, 3) && produto(6, "S-000", "Sem subgrupo", 10, 1, 0, 0)
        && produto(7, "K-001", "Kit roda completa", 300, 1, 2, 2) && produto(8, "X-100", "Item cem", 100, 1, 1, 1)
        && composicao(1, 3, 4, 2) && composicao(2, 3, 1, 12) && composicao(3, 3, 2, 12.5) && composicao(4, 7, 7, 1)
        && composicao(5, 7, 4, 1)
        && executar("INSERT INTO SubGrupoServico (SubGrupoServicoID, GrupoServicoID, Descricao, UnidadeOperacionalID) "
                    "VALUES (1, 1, 'Manutenção', 7)")
        && executar("INSERT INTO Servico (ServicoID, Codigo, Descricao, GrupoServicoID, UnidadeMedidaID, ValorReais, "
                    "SubGrupoServicoID, UnidadeOperacionalID) VALUES (1, 'S-01', 'Revisão completa', 1, 4, 100, 1, 7), "
                    "(2, 'S-02', 'Lubrificação', 1, 4, 30, NULL, 7)")
        && executar("INSERT INTO GrupoTabelaPreco (GrupoTabelaPrecoID, Descricao) VALUES (1, 'Varejo'), (2, 'Atacado')")
        && preco(1, 1, 1, 0, 0.4) && preco(2, 1, 3, 0, 950) && preco(3, 1, 5, 0, 50) && preco(4, 1, 0, 1, 120)
        && preco(5, 2, 3, 0, 880) && preco(6, 1, 3, 0, 950);
}

namespace {

// Turns one value into the text used in the compared lines: dates as dd/MM/yyyy, doubles with two
// decimals, and everything else through gfNuloTexto.
QString texto(const QVariant& valor)
{
    if (valor.typeId() == QMetaType::QDate || valor.typeId() == QMetaType::QDateTime)
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    // SQLite hands dates back as ISO text.
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}"));
    // Only a leading yyyy-MM-dd is checked, so ISO text that carries a time part also takes this
    // branch and is reformatted through gfNuloData.
    if (valor.typeId() == QMetaType::QString && iso.match(valor.toString()).hasMatch())
        return gfNuloData(valor).toString(QStringLiteral("dd/MM/yyyy"));
    // Fixed two decimals with a '.' separator, since QString::number ignores the locale: 0.2 gives
    // "0.20" and 45.333 gives "45.33".
    if (valor.typeId() == QMetaType::Double)
        return QString::number(valor.toDouble(), 'f', 2);
    return gfNuloTexto(valor);
}

} // namespace

// Table name, column list and ORDER BY text are pasted into the SQL, and only the workstation is
// bound. For example, EtiquetaMala with {Nome, Logradouro} and ordem "Nome, Logradouro" gives
// SELECT Nome, Logradouro FROM EtiquetaMala WHERE NumeroHD = ? ORDER BY Nome, Logradouro. An empty
// ordem adds no ORDER BY clause.
QStringList linhasTrabalho(const QString& tabela, const QStringList& colunas, const QString& estacao,
                           const QString& ordem)
{
    QStringList linhas;
    Rows rows = Database::current()->query(
        SqlStatement(QStringLiteral("SELECT %1 FROM %2 WHERE NumeroHD = ?%3")
                         .arg(colunas.join(QStringLiteral(", ")), tabela,
                              ordem.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + ordem),
                     {estacao}));
    while (rows.next()) {
        QStringList campos;
        // Values are read by position, which matches colunas because the same list built the
        // SELECT.
        for (int i = 0; i < colunas.size(); ++i)
            campos << texto(rows.value(i));
        linhas << campos.join(QStringLiteral(" | "));
    }
    return linhas;
}

// Reads the whole source into a ReportData once, then looks each column up by name. The requested
// columns may therefore be any subset of the source's columns, in any order.
QStringList linhasDaFonte(ReportSource& fonte, const QStringList& colunas)
{
    const ReportData dados = ReportData::read(fonte);
    QStringList linhas;
    for (int i = 0; i < dados.rowCount(); ++i) {
        QStringList campos;
        for (const QString& coluna : colunas)
            campos << texto(dados.value(i, coluna));
        linhas << campos.join(QStringLiteral(" | "));
    }
    return linhas;
}

// Same shape as linhasDaFonte, but it reads straight from the rule's table by row index and column
// name.
QStringList linhasTabela(const relatorios::TabelaRelatorio& tabela, const QStringList& colunas)
{
    QStringList linhas;
    for (int i = 0; i < tabela.quantidade(); ++i) {
        QStringList campos;
        for (const QString& coluna : colunas)
            campos << texto(tabela.valor(i, coluna));
        linhas << campos.join(QStringLiteral(" | "));
    }
    return linhas;
}

// Pages are visited in order, and each page's texts are appended in the order the page gives them.
QStringList textosDoDocumento(const LaidOutReport& paginas)
{
    QStringList textos;
    for (const ReportPage& pagina : paginas.pages)
        textos << pagina.texts();
    return textos;
}

// Does nothing unless TARVELUNE_SCREENSHOTS names a folder. The folder is created if needed. Any
// earlier copy is removed first because QFile::copy does not overwrite an existing file.
void guardarDocumento(ReportDocument& documento, const QString& pdf, const QString& nome)
{
    const QString fotos = qEnvironmentVariable("TARVELUNE_SCREENSHOTS");
    if (fotos.isEmpty())
        return;
    QDir().mkpath(fotos);
    QFile::remove(QDir(fotos).filePath(nome + QStringLiteral(".pdf")));
    QFile::copy(pdf, QDir(fotos).filePath(nome + QStringLiteral(".pdf")));
    // A fixed timestamp is passed to the layout, so any date the page prints is the same on every
    // run.
    ReportLayout paginas(documento.design(), documento.source(), QDateTime(QDate(2024, 3, 16), QTime(9, 30)));
    // If pagination fails, the PDF copy is kept but no preview image is written.
    if (!paginas.paginate())
        return;
    ReportPreview previa(paginas, &documento.source(), nome);
    previa.resize(1280, 820);
    previa.show();
    // Switches the preview to page-width zoom before the window is grabbed, so the image shows the
    // page at the 1280-pixel window's width.
    previa.actLargura->trigger();
    previa.grab().save(QDir(fotos).filePath(QStringLiteral("previa_") + nome + QStringLiteral(".png")));
}

} // namespace tarvelune::test
