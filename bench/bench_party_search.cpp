// The party search window over 100 000 parties with their addresses: typing
// part of a name, a CPF with its punctuation and a city. Prints, for each,
// the time from the typed text to the first screenful in the grid, beside
// the time of the hand-written query that returns the same rows; the window
// should stay within twice the query.
#include "common/format/Documents.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "registers/parties/frmBCli.h"
#include "support/BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>

using namespace tarvelune;
using bench::mediana;
using bench::ms;

namespace {

// Number of generated parties. With 400 cities, each neighbourhood is shared by 250 parties.
constexpr int kPessoas = 100000;
constexpr int kCidades = 400;

// Builds an 11-digit CPF whose two check digits follow the modulo-11 rule.
QString cpf(int i)
{
    // Nine digits from the number, then the two check digits.
    QString t = QStringLiteral("%1").arg(100000000 + i * 37, 9, 10, QLatin1Char('0')).right(9);
    for (int d = 0; d < 2; ++d) {
        int soma = 0;
        int peso = 2;
        // Weights start at 2 on the rightmost digit and grow to the left, and the second pass
        // includes the first check digit. For 100159877 the sum is 159, and 159 mod 11 = 5 gives
        // digit 6. Then 1001598776 sums to 209, remainder 0, giving digit 0, so the CPF is
        // 10015987760.
        for (qsizetype k = t.size() - 1; k >= 0; --k) {
            soma += (t.at(k).unicode() - u'0') * peso;
            ++peso;
        }
        const int resto = soma % 11;
        // A remainder of 0 or 1 gives digit 0; any other remainder gives 11 minus the remainder.
        t += QChar(u'0' + (resto < 2 ? 0 : 11 - resto));
    }
    return t;
}

bool criarBase(Database& db, const QString& pasta)
{
    if (!bench::criarBaseVazia(db, pasta))
        return false;
    // Sixteen first names and sixteen surnames. The first name is chosen by i mod 16, the first
    // surname by (i / 16) mod 16 and the second by (i / 256) mod 16. Appending i makes every name
    // unique.
    const QStringList nomes{"Maria", "José", "Ana", "João", "Antônio", "Francisca", "Carlos", "Paulo", "Adriana",
                            "Lucas", "Juliana", "Marcos", "Fernanda", "Pedro", "Márcia", "Rafael"};
    const QStringList sobrenomes{"Silva", "Santos", "Oliveira", "Souza", "Rodrigues", "Ferreira", "Alves", "Pereira",
                                 "Lima", "Gomes", "Costa", "Ribeiro", "Martins", "Carvalho", "D'Ávila", "Araújo"};
    Transaction transacao(db);
    db.exec({QStringLiteral("INSERT INTO Estado (EstadoID, Nome, UF, UnidadeOperacionalID) VALUES (1, 'São Paulo', 'SP', 7)")});
    for (int c = 1; c <= kCidades; ++c) {
        // Only city 7 is named Campinas; the rest are named "Cidade n". Neighbourhood c belongs to
        // city c.
        db.exec({QStringLiteral("INSERT INTO Cidade (CidadeID, Descricao, PrefixoDDD, EstadoID, UnidadeOperacionalID) "
                                "VALUES (?, ?, '11', 1, 7)"),
                 {c, c == 7 ? QStringLiteral("Campinas") : QStringLiteral("Cidade %1").arg(c)}});
        db.exec({QStringLiteral("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES (?, 'Centro', ?, 7)"),
                 {c, c}});
    }
    for (int i = 1; i <= kPessoas; ++i) {
        const qint64 id = 100 + i;
        // For example, i = 256 gives "Maria Silva Santos 256", since 256 mod 16 = 0, 16 mod 16 = 0
        // and 1 mod 16 = 1.
        const QString nome = nomes.at(i % nomes.size()) + u' ' + sobrenomes.at((i / 16) % sobrenomes.size()) + u' '
            + sobrenomes.at((i / 256) % sobrenomes.size()) + QStringLiteral(" %1").arg(i);
        // NomeFantasia is the first word of the name, and Codigo is C followed by i. Only a failed
        // Pessoa insert makes criarBase return false.
        if (!db.exec({QStringLiteral("INSERT INTO Pessoa (PessoaID, TipoPessoaID, SituacaoID, Nome, NomeFantasia, CpfCnpj, "
                                     "Codigo, UnidadeOperacionalID) VALUES (?, 1, 1, ?, ?, ?, ?, 7)"),
                      {id, nome, nome.section(u' ', 0, 0), cpf(i), QStringLiteral("C%1").arg(i)}})
                 .ok)
            return false;
        db.exec({QStringLiteral("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (?, 1)"), {id}});
        db.exec({QStringLiteral("INSERT INTO PessoaCliente (PessoaID, UnidadeOperacionalID, CentroCustoID, DescontoPadrao, "
                                "DescontoPadraoBaseICMS, DescontoPadraoBaseIPI) VALUES (?, 7, 1, 0, 0, 0)"),
                 {id}});
        // Address id i, with neighbourhood 1 + i mod 400. Neighbourhood 7, which is in Campinas,
        // is reached when i mod 400 = 6, which gives 250 parties.
        db.exec({QStringLiteral("INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, Numero, "
                                "Cep, BairroID, Telefone1, PontoDeReferencia, UnidadeOperacionalID) "
                                "VALUES (?, ?, 2, 'Rua A', '1', '01001000', ?, '1', 'P', 7)"),
                 {i, id, 1 + i % kCidades}});
    }
    return transacao.commit();
}

// The hand-written query of one search: the same rows, literal text.
QString consultaManual(const QString& condicao)
{
    // The class, id and order conditions are the same for every case; only the bracketed condition
    // changes. LIMIT 200 caps the number of rows read.
    return QStringLiteral("SELECT b.PessoaID, b.TipoPessoaID, b.CpfCnpj, b.Codigo, b.Nome FROM Pessoa b "
                          "WHERE b.PessoaID IN (SELECT PessoaID FROM Pessoa_ClassePessoa WHERE ClassePessoaID = 1) "
                          "AND b.PessoaID > 0 AND b.PessoaID <> 7 AND (")
        + condicao + QStringLiteral(") ORDER BY b.Nome, b.PessoaID LIMIT 200");
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication application(argc, argv);
    QTextStream out(stdout);
    const int execucoes = bench::execucoesPedidas(argc, argv, 5);

    QTemporaryDir pasta;
    Database db;
    QElapsedTimer relogio;
    // This timer first measures the data creation, then is restarted for each timed step.
    relogio.start();
    if (!criarBase(db, pasta.path())) {
        out << "could not create the database\n";
        return 1;
    }
    Database::setCurrent(&db);
    // Set on the session before frmBCli is constructed below.
    sessao().nivelExperiencia = NivelExperiencia::Experiente;
    out << kPessoas << " parties with addresses made in " << relogio.elapsed() << " ms\n";

    const QString documento = cpf(4321);
    struct Caso {
        QString nome;
        QString digitado;
        QString condicao;
    };
    // "Maria Silva" occurs only when i is a multiple of 256, which is 390 parties, and 250 parties
    // are in Campinas. Both exceed LIMIT 200, so the query returns 200 rows in each of those
    // cases. The bare CPF digits match only party 4321's CpfCnpj.
    const QList<Caso> casos{
        {QStringLiteral("name part"), QStringLiteral("Maria Sil"),
         QStringLiteral("b.Nome LIKE '%Maria Sil%' OR b.NomeFantasia LIKE '%Maria Sil%' OR b.Codigo LIKE '%Maria Sil%' "
                        "OR b.PessoaID IN (SELECT c.PessoaID FROM PessoaEndereco c WHERE c.BairroID IN (SELECT d.BairroID "
                        "FROM Bairro d WHERE d.CidadeID IN (SELECT e.CidadeID FROM Cidade e WHERE e.Descricao LIKE "
                        "'%Maria Sil%')))")},
        {QStringLiteral("CPF typed"), gfFormatarCPFCNPJ(documento, 1),
         QStringLiteral("b.CpfCnpj LIKE '%%1%' OR b.Codigo LIKE '%%2%'").arg(documento, gfFormatarCPFCNPJ(documento, 1))},
        {QStringLiteral("city"), QStringLiteral("Campinas"),
         QStringLiteral("b.Nome LIKE '%Campinas%' OR b.NomeFantasia LIKE '%Campinas%' OR b.Codigo LIKE '%Campinas%' "
                        "OR b.PessoaID IN (SELECT c.PessoaID FROM PessoaEndereco c WHERE c.BairroID IN (SELECT d.BairroID "
                        "FROM Bairro d WHERE d.CidadeID IN (SELECT e.CidadeID FROM Cidade e WHERE e.Descricao LIKE "
                        "'%Campinas%')))")},
    };

    pessoas::frmBCli janela;
    janela.show();
    out << "search            window ms   query ms   rows   ratio\n";
    bool dentro = true;
    for (const Caso& caso : casos) {
        QList<double> tJanela, tConsulta;
        int linhas = 0;
        int linhasManual = 0;
        for (int run = 0; run < execucoes; ++run) {
            // The search box and grid are emptied, and pending events are run, before the timer
            // starts, so leftovers from the previous run are not timed.
            janela.txtLocalizar->clear();
            janela.pessoas->limpar();
            QApplication::processEvents();
            relogio.restart();
            janela.txtLocalizar->setText(caso.digitado);
            janela.localizar();
            // Events are processed inside the timing, so the grid's update after the search counts
            // toward the window's time.
            QApplication::processEvents();
            tJanela.append(ms(relogio));
            linhas = janela.pessoas->rowCount();

            relogio.restart();
            // A forward-only query on the same connection, reading all five columns of every row.
            QSqlQuery consulta(db.handle());
            consulta.setForwardOnly(true);
            consulta.exec(consultaManual(caso.condicao));
            linhasManual = 0;
            while (consulta.next()) {
                for (int c = 0; c < 5; ++c)
                    consulta.value(c);
                ++linhasManual;
            }
            tConsulta.append(ms(relogio));
        }
        const double j = mediana(tJanela);
        const double q = mediana(tConsulta);
        // A query median of zero gives a ratio of 0, which passes the 2x check.
        const double razao = q > 0 ? j / q : 0;
        // A single case above 2x is enough to mark the whole run as over.
        dentro = dentro && razao <= 2.0;
        // The row counts compared here come from the last run of each case only.
        out << caso.nome.leftJustified(18) << QString::number(j, 'f', 1).rightJustified(9) << "  "
            << QString::number(q, 'f', 1).rightJustified(9) << "  " << QString::number(linhas).rightJustified(5)
            << "  " << QString::number(razao, 'f', 2).rightJustified(6)
            << (linhas == linhasManual ? "" : "  (row counts differ!)") << "\n";
    }
    out << (dentro ? "every search within 2x of its query\n" : "some search above 2x of its query\n");
    Database::setCurrent(nullptr);
    return 0;
}
