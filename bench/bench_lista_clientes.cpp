// The synthetic client list over 100 000 generated parties (each a client
// with one or two addresses): the time to its first page in the preview (the
// parties counted, the pages counted, page 1 read, laid out and drawn) and to
// the whole document (every page painted into a PDF file), beside one
// hand-written query that reads the same parties. Medians of the runs asked
// for (default 5).
#include "common/session/ContextoOperacao.h"
#include "platform/db/Database.h"
#include "platform/printing/report/ReportDocument.h"
#include "platform/printing/report/ReportLayout.h"
#include "platform/printing/report/ReportPreview.h"
#include "platform/system/Clock.h"
#include "reports/clientes/DocumentosClientes.h"
#include "reports/clientes/RelatorioClientes.h"
#include "reports/comum/DocumentoRelatorio.h"
#include "support/BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

using namespace tarvelune;
using namespace tarvelune::relatorios;
using bench::mediana;
using bench::ms;

namespace {

// Number of generated parties. consultaDireta and main both require exactly this many rows back,
// so changing it changes what counts as success.
constexpr int kPartes = 100000;

// Runs one statement with its positional values and keeps only the ok flag, so criarBase can chain
// statements with && and stop at the first one that fails.
bool executar(Database& banco, const QString& texto, const QVariantList& valores = {})
{
    return banco.exec({texto, valores}).ok;
}

bool criarBase(Database& banco, const QString& pasta)
{
    if (!bench::criarBaseVazia(banco, pasta))
        return false;
    Transaction transacao(banco);
    // Pais and Estado are emptied before rows with id 1 go into them. Every city below points at
    // EstadoID 1.
    bool ok = executar(banco, "DELETE FROM Estado") && executar(banco, "DELETE FROM Pais")
              && executar(banco, "INSERT INTO Pais (PaisID, Descricao, UnidadeOperacionalID) VALUES (1, 'Brasil', 7)")
              && executar(banco, "INSERT INTO Estado (EstadoID, Nome, UF, PaisID, UnidadeOperacionalID) "
                                 "VALUES (1, 'São Paulo', 'SP', 1, 7)");
    // Twenty cities and twenty neighbourhoods, with neighbourhood c in city c. PrefixoDDD is 10 +
    // c, so city 1 gets "11" and city 20 gets "30". The ok in the loop condition ends the loop at
    // the first failed insert.
    for (int c = 1; ok && c <= 20; ++c)
        ok = executar(banco, "INSERT INTO Cidade (CidadeID, Descricao, PrefixoDDD, EstadoID, UnidadeOperacionalID) "
                             "VALUES (?, ?, ?, 1, 7)",
                      {c, QStringLiteral("Cidade %1").arg(c), QString::number(10 + c)})
             && executar(banco, "INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) "
                                "VALUES (?, ?, ?, 7)",
                         {c, QStringLiteral("Bairro %1").arg(c), c});
    // Running address id, incremented before each insert, so addresses are numbered 1 to 150 000
    // with no gaps.
    qint64 endereco = 0;
    for (int i = 1; ok && i <= kPartes; ++i) {
        // Party ids run from 101 to 100 100.
        const qint64 id = 100 + i;
        // The name's number is i × 7919 mod 100 000, padded with zeros to six digits: i = 1 gives
        // 007919 and i = 2 gives 015838. 7919 shares no factor with 100 000, so every name is
        // distinct, yet the names do not sort in id order. Every third party gets class 4 and the
        // rest get class 1.
        ok = executar(banco, "INSERT INTO Pessoa (PessoaID, TipoPessoaID, SituacaoID, Nome, NomeContato, Email, "
                             "UnidadeOperacionalID) VALUES (?, 2, 1, ?, ?, ?, 7)",
                      {id, QStringLiteral("Cliente %1 Comércio Ltda").arg(qint64(i) * 7919 % kPartes, 6, 10, QLatin1Char('0')),
                       QStringLiteral("Contato %1").arg(i), QStringLiteral("cliente%1@exemplo.com.br").arg(i)})
             && executar(banco, "INSERT INTO PessoaCliente (PessoaID, UnidadeOperacionalID, CentroCustoID, "
                                "DescontoPadrao, DescontoPadraoBaseICMS, DescontoPadraoBaseIPI) VALUES (?, 7, 1, 0, 0, 0)",
                         {id})
             && executar(banco, "INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (?, ?)",
                         {id, i % 3 == 0 ? 4 : 1});
        // Odd i gets one address (type 2) and even i gets two (types 2 and 3): 50 000 × 1 + 50 000
        // × 2 = 150 000 rows. BairroID is i mod 20 + 1, in 1 to 20, matching the neighbourhoods
        // above.
        for (int tipo = 2; ok && tipo <= (i % 2 == 0 ? 3 : 2); ++tipo)
            ok = executar(banco, "INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, "
                                 "Numero, Cep, BairroID, Telefone1, UnidadeOperacionalID) "
                                 "VALUES (?, ?, ?, 'Rua Um', '10', '13000000', ?, '3333-4444', 7)",
                          {++endereco, id, tipo, i % 20 + 1});
    }
    // Nothing is committed unless every insert succeeded.
    return ok && transacao.commit();
}

// Unit 7 matches the UnidadeOperacionalID of every generated row. The date, user and group are
// fixed, so every run gets the same context.
ContextoOperacao contexto(Database& banco)
{
    ContextoOperacao c;
    c.banco = &banco;
    c.unidade = 7;
    c.usuario = 2;
    c.grupoUsuario = 1;
    c.data = QDate(2024, 3, 10);
    c.permissao = PermissaoTela::Gravacao;
    return c;
}

// The same parties read by hand: one query, every row read, nothing written.
double consultaDireta(Database& banco)
{
    QElapsedTimer relogio;
    relogio.start();
    // The join with PessoaEndereco yields two rows for each party that has two addresses, and
    // DISTINCT folds them back to one per party. Classes 1 and 4 are both in the IN list, so every
    // generated party qualifies.
    Rows rows = banco.query(
        {QStringLiteral("SELECT DISTINCT a.PessoaID, a.Nome, a.Email, a.NomeContato FROM Pessoa a, PessoaCliente b, "
                        "Pessoa_ClassePessoa c, PessoaEndereco d WHERE a.PessoaID = c.PessoaID AND a.PessoaID = "
                        "b.PessoaID AND c.ClassePessoaID IN (1, 4, 6) AND a.PessoaID = d.PessoaID AND a.PessoaID <> 7 "
                        "AND a.PessoaID > 0 ORDER BY a.Nome, a.PessoaID")});
    int lidas = 0;
    while (rows.next()) {
        (void)rows.value(1).toString();
        ++lidas;
    }
    // Any count other than kPartes returns -1, and that -1 goes into the median like a time.
    return lidas == kPartes ? ms(relogio) : -1;
}

} // namespace

int main(int argc, char* argv[])
{
    // Set before QApplication is built, so widgets and painting work without a display.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication application(argc, argv);
    QTextStream out(stdout);
    const int execucoes = bench::execucoesPedidas(argc, argv, 5);
    QTemporaryDir pasta;
    Database banco;
    QElapsedTimer preparo;
    preparo.start();
    if (!criarBase(banco, pasta.path())) {
        out << "could not create the database\n";
        return 1;
    }
    // Made current only after the data exists, and cleared again before main returns.
    Database::setCurrent(&banco);
    out << QStringLiteral("%1 parties generated in %2 s\n").arg(kPartes).arg(ms(preparo) / 1000, 0, 'f', 1);
    out.flush();

    QList<double> direta, contagem, primeiraPagina, documento;
    int paginas = 0;
    // One timer spans each run, so the three times are cumulative: the first-page time includes
    // the count, and the document time includes both.
    for (int run = 0; run < execucoes; ++run) {
        direta.append(consultaDireta(banco));
        QElapsedTimer relogio;
        relogio.start();
        FiltroClientes filtro;
        const Geracao g = gerarClientesSintetico(contexto(banco), filtro);
        // The report must succeed, count exactly kPartes parties and hand back a source. Anything
        // else ends the program with its message and detail.
        if (!g.ok() || g.quantidade != kPartes || !g.fonte) {
            out << "the report failed: " << g.resultado.mensagem << ' ' << g.resultado.detalhe << '\n';
            return 1;
        }
        contagem.append(ms(relogio));
        auto doc = novoDocumento(desenhoClientesSintetico(), g, nullptr, 1, 3);
        // A fixed print time, so every run lays out the same text.
        ReportLayout layout(doc->design(), doc->source(), QDateTime(QDate(2024, 3, 10), QTime(9, 0)));
        if (!layout.paginate())
            return 1;
        {
            // The preview as the user sees it: page 1 laid out and drawn on opening.
            ReportPreview previa(layout, &doc->source(), QStringLiteral("Clientes"));
            if (previa.pageImage().isNull())
                return 1;
        }
        // Taken after the preview's block has closed, so both building and destroying the preview
        // fall inside this time.
        primeiraPagina.append(ms(relogio));
        // Only the page count from the last run is printed.
        paginas = layout.pageCount();
        // Every run writes the same file name in the temporary folder.
        if (!writeReportPdf(layout, pasta.filePath(QStringLiteral("clientes.pdf"))))
            return 1;
        documento.append(ms(relogio));
    }
    // Every ratio printed below divides by this median of the hand-written query.
    const double d = mediana(direta);
    out << QStringLiteral("hand-written query: %1 ms\n").arg(d, 0, 'f', 1);
    out << QStringLiteral("parties counted: %1 ms (%2x the query)\n")
               .arg(mediana(contagem), 0, 'f', 1)
               .arg(mediana(contagem) / d, 0, 'f', 2);
    out << QStringLiteral("first page in the preview (%1 pages): %2 ms (%3x)\n")
               .arg(paginas)
               .arg(mediana(primeiraPagina), 0, 'f', 1)
               .arg(mediana(primeiraPagina) / d, 0, 'f', 2);
    out << QStringLiteral("whole document (every page painted into a PDF): %1 ms (%2x)\n")
               .arg(mediana(documento), 0, 'f', 1)
               .arg(mediana(documento) / d, 0, 'f', 1);
    Database::setCurrent(nullptr);
    return 0;
}
