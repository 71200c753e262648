// The order file reader on mutated files: thousands of files made from the
// two good orders by flipping, inserting and removing bytes and lines,
// splicing, truncating, huge lines and plain noise. The reader must never
// crash or hang, and what it accepts or lists must hold together. The small
// corpus kept beside this test is read again with the lines it gave.
#include "PedidosFixture.h"
#include "webstore/ArquivoLoja.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::loja;

namespace {

class Mutador {
public:
    explicit Mutador(quint32 semente) : m_aleatorio(semente) {}

    int ate(int n) { return n <= 0 ? 0 : int(m_aleatorio.bounded(n)); }

    QByteArray mutar(QByteArray bytes, const QByteArray& outro)
    {
        const int vezes = 1 + ate(4);
        for (int i = 0; i < vezes; ++i)
            bytes = umaVez(bytes, outro);
        return bytes;
    }

private:
    static QList<QByteArray> linhas(const QByteArray& b) { return b.split('\n'); }
    static QByteArray juntar(const QList<QByteArray>& l) { return l.isEmpty() ? QByteArray() : l.join('\n'); }

    char byteEspecial()
    {
        static const char especiais[] = {'|', ':', '\r', '\n', ',', '.', '-', '\0', char(0xFF), char(0x81),
                                         char(0xC3), char(0xA7), ' ', '9', '/'};
        return especiais[ate(int(sizeof especiais))];
    }

    QByteArray umaVez(QByteArray b, const QByteArray& outro)
    {
        const QList<QByteArray> estranhos = {"1,2,3", "99999999999999999999999", "-0", "1e9", "31/02/2008",
                                             "00/00/0000", "::::", "||||", "Código: ", "\xEF\xBB\xBF", "0.001",
                                             "1,000,000,000,000,000.00", "SP", "\xC3\x28"};
        switch (ate(12)) {
        case 0: // flip bytes
            for (int i = 0, n = 1 + ate(8); i < n && !b.isEmpty(); ++i)
                b[ate(int(b.size()))] = char(ate(256));
            return b;
        case 1: // special bytes inserted
            for (int i = 0, n = 1 + ate(8); i < n; ++i)
                b.insert(ate(int(b.size()) + 1), byteEspecial());
            return b;
        case 2: { // a range removed
            if (b.isEmpty())
                return b;
            const int inicio = ate(int(b.size()));
            return b.remove(inicio, 1 + ate(64));
        }
        case 3: { // a line doubled
            QList<QByteArray> l = linhas(b);
            const int i = ate(int(l.size()));
            l.insert(i, l.value(i));
            return juntar(l);
        }
        case 4: { // a line removed
            QList<QByteArray> l = linhas(b);
            if (!l.isEmpty())
                l.removeAt(ate(int(l.size())));
            return juntar(l);
        }
        case 5: { // two lines swapped
            QList<QByteArray> l = linhas(b);
            if (l.size() > 1)
                l.swapItemsAt(ate(int(l.size())), ate(int(l.size())));
            return juntar(l);
        }
        case 6: // truncated
            return b.left(ate(int(b.size()) + 1));
        case 7: { // a value after a colon replaced by something odd
            QList<QByteArray> l = linhas(b);
            if (l.isEmpty())
                return b;
            QByteArray& linha = l[ate(int(l.size()))];
            const qsizetype c = linha.indexOf(':');
            linha = (c < 0 ? linha : linha.left(c + 1)) + estranhos.at(ate(int(estranhos.size())));
            return juntar(l);
        }
        case 8: // a huge line (now and then)
            if (ate(40) == 0)
                b.insert(ate(int(b.size()) + 1), QByteArray(100000 + ate(200000), ate(2) ? 'A' : '|'));
            return b;
        case 9: { // noise
            QByteArray ruido(ate(4096), '\0');
            for (char& c : ruido)
                c = char(ate(256));
            return ate(3) == 0 ? ruido : b + ruido;
        }
        case 10: { // spliced with the other order
            const int corte = ate(int(b.size()) + 1);
            return b.left(corte) + outro.mid(ate(int(outro.size()) + 1));
        }
        default: { // many item lines
            QByteArray itens;
            for (int i = 0, n = ate(300); i < n; ++i)
                itens += "Código: P" + QByteArray::number(ate(4)) + " | x | " + QByteArray::number(ate(100000)) + "."
                    + QByteArray::number(ate(100)) + " | " + QByteArray::number(ate(5)) + "\r\n";
            return b + itens;
        }
        }
    }

    QRandomGenerator m_aleatorio;
};

const QStringList kUFs = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                          "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};

bool soDigitos(const QString& t)
{
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// What the reader says of any file holds together: an accepted order has
// every value a sale needs, a refused one lists one-line messages.
QString incoerencia(const LeituraPedido& l)
{
    if (!l.falha.isEmpty())
        return QStringLiteral("falha de busca");
    if (!l.erros.isEmpty()) {
        for (const QString& e : l.erros)
            if (e.isEmpty() || e.contains(u'\n') || e.contains(u'\r') || e.size() > kTamanhoMaximoPedido + 100)
                return QStringLiteral("mensagem malformada: ") + e.left(80);
        return {};
    }
    const PedidoLoja& p = l.pedido;
    if (p.codigo.isEmpty() || p.codigo.size() > 30 || !p.data.isValid())
        return QStringLiteral("pedido sem código ou data");
    if (!(p.tipoCliente == 1 && p.cpfCnpj.size() == 11) && !(p.tipoCliente == 2 && p.cpfCnpj.size() == 14))
        return QStringLiteral("documento incoerente");
    if (!soDigitos(p.cpfCnpj) || !soDigitos(p.cep) || p.cep.isEmpty() || p.cep.size() > 8 || !kUFs.contains(p.uf))
        return QStringLiteral("endereço incoerente");
    if (p.nome.isEmpty() || p.nome.size() > 50 || p.cidade.size() > 50 || p.bairro.size() > 50)
        return QStringLiteral("texto maior que a coluna");
    if (p.frete.isNegativo() || p.itens.isEmpty())
        return QStringLiteral("frete ou itens");
    for (const ItemPedido& i : p.itens)
        if ((i.produto != 1 && i.produto != 2) || i.quantidade.isNegativo() || i.valorUnitario.isNegativo())
            return QStringLiteral("item incoerente");
    return {};
}

QString pastaCorpus()
{
    return QStringLiteral(TARVELUNE_CORPUS_PEDIDOS);
}

} // namespace

class TestFuzzPedido : public QObject {
    Q_OBJECT

private slots:
    void arquivosMutados()
    {
        const int casos = qEnvironmentVariableIsSet("TARVELUNE_FUZZ_CASOS")
            ? qEnvironmentVariableIntValue("TARVELUNE_FUZZ_CASOS")
            : 20000;
        const QString guardar = qEnvironmentVariable("TARVELUNE_FUZZ_GUARDAR"); // a folder: keep a sample as the corpus
        const QByteArray pf = test::arquivoPedido(test::pedidoPessoaFisica());
        const QByteArray pj = test::arquivoPedido(test::pedidoPessoaJuridica());
        Mutador mutador(20261213);
        int aceitos = 0;
        int recusados = 0;
        qint64 bytes = 0;
        qsizetype maisErros = 0;
        QElapsedTimer relogio;
        relogio.start();
        for (int i = 0; i < casos; ++i) {
            const bool fisica = i % 2 == 0;
            const QByteArray arquivo = mutador.mutar(fisica ? pf : pj, fisica ? pj : pf);
            bytes += arquivo.size();
            const LeituraPedido l = lerPedido(arquivo, test::itensDeTeste());
            const QString problema = incoerencia(l);
            if (!problema.isEmpty()) {
                QFile f(QDir::temp().filePath(QStringLiteral("pedido-incoerente.txt")));
                if (f.open(QIODevice::WriteOnly))
                    f.write(arquivo);
                QFAIL(qPrintable(QStringLiteral("caso %1: %2 (arquivo em %3)").arg(i).arg(problema, f.fileName())));
            }
            l.ok() ? ++aceitos : ++recusados;
            maisErros = std::max(maisErros, l.erros.size());
            // The error file of any of them takes one line per message.
            QCOMPARE(linhasLoja(l.erros).count("\r\n"), l.erros.size());
            if (!guardar.isEmpty() && i % 800 == 0 && arquivo.size() < 20000) {
                const QString nome = QStringLiteral("caso%1").arg(i, 5, 10, QLatin1Char('0'));
                QFile a(QDir(guardar).filePath(nome + QStringLiteral(".txt")));
                QFile e(QDir(guardar).filePath(nome + QStringLiteral(".erros")));
                QVERIFY(a.open(QIODevice::WriteOnly) && e.open(QIODevice::WriteOnly));
                a.write(arquivo);
                e.write(linhasLoja(l.erros));
            }
        }
        qInfo("%d arquivos mutados (%lld bytes) lidos em %lld ms: %d aceitos, %d recusados, até %lld erros num "
              "arquivo, nenhuma falha",
              casos, bytes, relogio.elapsed(), aceitos, recusados, qint64(maisErros));
        QVERIFY(recusados > 0);
    }

    // The corpus kept from an earlier run: each file gives the lines it gave
    // then. With TARVELUNE_FUZZ_REGRAVAR set, the expected lines are written
    // again from what the reader gives now (after a deliberate change of its messages).
    void corpus()
    {
        const bool regravar = qEnvironmentVariableIsSet("TARVELUNE_FUZZ_REGRAVAR");
        const QDir pasta(pastaCorpus());
        const QStringList arquivos = pasta.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
        QVERIFY2(arquivos.size() >= 20, qPrintable(pasta.path()));
        for (const QString& nome : arquivos) {
            QFile a(pasta.filePath(nome));
            QFile e(pasta.filePath(QFileInfo(nome).completeBaseName() + QStringLiteral(".erros")));
            QVERIFY(a.open(QIODevice::ReadOnly));
            const LeituraPedido l = lerPedido(a.readAll(), test::itensDeTeste());
            QVERIFY2(incoerencia(l).isEmpty(), qPrintable(nome));
            if (regravar) {
                QVERIFY(e.open(QIODevice::WriteOnly));
                e.write(linhasLoja(l.erros));
                continue;
            }
            QVERIFY(e.open(QIODevice::ReadOnly));
            QVERIFY2(linhasLoja(l.erros) == e.readAll(), qPrintable(nome));
        }
    }
};

QTEST_GUILESS_MAIN(TestFuzzPedido)
#include "tst_fuzzpedido.moc"
