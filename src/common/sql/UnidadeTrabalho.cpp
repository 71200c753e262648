#include "common/sql/UnidadeTrabalho.h"

#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "platform/db/TextWidths.h"

#include <QRegularExpression>

#include <algorithm>

namespace tarvelune {

namespace {

// The document being written on each connection of this thread, so that a
// unit of work started inside another joins it.
thread_local QHash<const Database*, Escrita*> documentosAtivos;

// A stable 64-bit key of a business value (FNV-1a over its folded text):
// the same on every workstation and every run, unlike qHash.
qint64 chaveEstavel(const QString& registro, const QString& valor)
{
    const QByteArray bytes = (registro.toLower() + QChar(0x1f) + valor.trimmed().toCaseFolded()).toUtf8();
    quint64 hash = 1469598103934665603ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return static_cast<qint64>(hash);
}

} // namespace

Escrita::Escrita(const ContextoOperacao& contexto, Database& banco) : m_contexto(contexto), m_banco(&banco)
{
    m_contexto.banco = &banco;
}

namespace {

QString chaveDoProximo(const QString& nome, bool acima)
{
    return nome.toLower() + (acima ? QStringLiteral(">") : QStringLiteral("<"));
}

} // namespace

void Escrita::anteciparIds(const QStringList& tabelas)
{
    QStringList nomes;
    for (const QString& tabela : tabelas) {
        const QString nome = nomeTabelaSeguro(tabela);
        if (!nome.isEmpty() && !nomes.contains(nome, Qt::CaseInsensitive)
            && !m_proximos.contains(chaveDoProximo(nome, true)))
            nomes.append(nome);
    }
    if (nomes.isEmpty() || !m_erroLeitura.isEmpty())
        return;
    travarIdentificadores(nomes);
    if (!m_erroLeitura.isEmpty())
        return;
    QStringList maiores;
    for (const QString& nome : std::as_const(nomes))
        maiores.append(QStringLiteral("(SELECT MAX(%1ID) FROM %1)").arg(nome));
    Rows linha = banco().query(SqlStatement(QStringLiteral("SELECT ") + maiores.join(QStringLiteral(", "))));
    if (!linha.ok()) {
        m_erroLeitura = linha.error();
        return;
    }
    const bool lida = linha.next();
    for (qsizetype i = 0; i < nomes.size(); ++i)
        m_proximos.insert(chaveDoProximo(nomes.at(i), true), (lida ? gfNuloInteiro(linha.value(int(i))) : 0) + 1);
}

qint64 Escrita::tomarId(const QString& tabela, bool acima, qint64 limite)
{
    const QString nome = nomeTabelaSeguro(tabela);
    const QString chave = chaveDoProximo(nome, acima);
    const int passo = acima ? 1 : -1;
    qint64 id = 0;
    if (const auto proximo = m_proximos.constFind(chave); proximo != m_proximos.constEnd()) {
        id = *proximo;
    } else {
        travarIdentificadores({nome});
        const Lido<qint64> extrema = chaveExtrema(banco(), nome, acima);
        if (!extrema)
            m_erroLeitura = extrema.erro();
        id = extrema.valor() + passo;
    }
    id = acima ? qMax(id, limite) : qMin(id, limite);
    m_proximos.insert(chave, id + passo);
    m_idsTomados.append({nome, id});
    m_tabelaId = nome;
    return id;
}

void Escrita::travarIdentificadores(const QStringList& tabelas)
{
    if (banco().engine() != Dialect::PostgreSql || !m_erroLeitura.isEmpty())
        return;
    // A server shows no writer the rows another has not committed yet, so two
    // documents reading the highest key at once would take the same one and
    // one of them would run again, and again under load. The table's lock,
    // held until this transaction ends, makes the next writer read the key
    // after this one's rows are committed. Several tables' locks are taken
    // left to right by one statement.
    QStringList travas;
    QVariantList chaves;
    for (const QString& tabela : tabelas) {
        travas.append(QStringLiteral("pg_advisory_xact_lock(?)"));
        chaves.append(chaveEstavel(QStringLiteral("identificador"), tabela));
    }
    const DbResult feito =
        banco().exec(SqlStatement(QStringLiteral("SELECT ") + travas.join(QStringLiteral(", ")), chaves));
    if (!feito.ok) {
        m_erroLeitura = feito.description;
        anotarConflito(feito);
    }
}

void Escrita::anotarConflito(const DbResult& feito)
{
    // A deadlock or a serialization failure ends the transaction of one of
    // the writers; the document can run again whole.
    if (banco().engine() == Dialect::PostgreSql
        && (feito.nativeCode == u"40P01" || feito.nativeCode == u"40001"))
        m_conflito = true;
}

qint64 Escrita::novoId(const QString& tabela, qint64 piso)
{
    return tomarId(tabela, true, piso);
}

qint64 Escrita::novoIdAbaixo(const QString& tabela, qint64 teto)
{
    return tomarId(tabela, false, teto);
}

namespace {

// The integer values of a statement (the identifiers it may carry).
QList<qint64> inteirosDe(const SqlStatement& comando)
{
    QList<qint64> inteiros;
    for (const QVariant& valor : comando.values) {
        const int tipo = valor.typeId();
        if (tipo == QMetaType::Int || tipo == QMetaType::LongLong || tipo == QMetaType::UInt
            || tipo == QMetaType::ULongLong)
            inteiros.append(valor.toLongLong());
    }
    return inteiros;
}

// The word at `i` of `texto` when it is `palavra` (any case) followed by a
// space; `i` then stands after the spaces that follow it.
bool palavraSeguida(QStringView texto, qsizetype& i, QLatin1StringView palavra)
{
    if (!texto.mid(i).startsWith(palavra, Qt::CaseInsensitive))
        return false;
    qsizetype j = i + palavra.size();
    if (j >= texto.size() || !texto.at(j).isSpace())
        return false;
    while (j < texto.size() && texto.at(j).isSpace())
        ++j;
    i = j;
    return true;
}

bool letraDeNome(QChar c, bool primeira)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || (!primeira && u >= '0' && u <= '9');
}

// The table an INSERT writes ("" for any other statement): read word by word,
// for it runs on every statement a document writes.
QString tabelaInserida(const SqlStatement& comando)
{
    const QStringView texto(comando.text);
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i).isSpace())
        ++i;
    if (!palavraSeguida(texto, i, QLatin1StringView("INSERT")) || !palavraSeguida(texto, i, QLatin1StringView("INTO")))
        return {};
    const qsizetype inicio = i;
    while (i < texto.size() && letraDeNome(texto.at(i), i == inicio))
        ++i;
    return texto.mid(inicio, i - inicio).toString();
}

} // namespace

void Escrita::anotarGravados(const SqlStatement& comando)
{
    if (m_idsTomados.isEmpty())
        return;
    const QString tabela = tabelaInserida(comando);
    if (tabela.isEmpty())
        return;
    const QList<qint64> inteiros = inteirosDe(comando);
    for (IdTomado& tomado : m_idsTomados)
        if (!tomado.gravado && tomado.tabela.compare(tabela, Qt::CaseInsensitive) == 0 && inteiros.contains(tomado.id))
            tomado.gravado = true;
}

Resultado Escrita::falhaDe(const DbResult& feito, const SqlStatement& comando)
{
    anotarConflito(feito);
    if (feito.duplicateKey) {
        const QString tabela = tabelaInserida(comando);
        const QList<qint64> inteiros = inteirosDe(comando);
        for (IdTomado& tomado : m_idsTomados)
            if (!tomado.gravado && tomado.tabela.compare(tabela, Qt::CaseInsensitive) == 0
                && inteiros.contains(tomado.id))
                tomado.suspeito = true;
    }
    return resultadoDaGravacao(feito);
}

bool Escrita::identificadorTomadoPorOutro()
{
    for (const IdTomado& tomado : std::as_const(m_idsTomados)) {
        if (!tomado.suspeito)
            continue;
        Rows linha = banco().query(SqlStatement(QStringLiteral("SELECT %1ID FROM %1 WHERE %1ID = ?").arg(tomado.tabela),
                                                {tomado.id}));
        if (linha.ok() && linha.next())
            return true;
    }
    return false;
}

Resultado Escrita::executarLinhas(const SqlStatement& comando, const QList<QVariantList>& linhas)
{
    if (!m_erroLeitura.isEmpty())
        return Resultado::falhaGravacao(m_erroLeitura);
    if (linhas.isEmpty())
        return Resultado::sucesso();
    const DbResult feito = banco().execRows(comando, linhas);
    if (!feito.ok) {
        SqlStatement comValores = comando;
        comValores.values = linhas.first();
        return falhaDe(feito, comValores);
    }
    return Resultado::sucesso();
}

Resultado Escrita::rodar(const SqlStatement& comando, bool exigeLinha)
{
    if (!m_erroLeitura.isEmpty())
        return Resultado::falhaGravacao(m_erroLeitura);
    const DbResult feito = banco().exec(comando);
    if (!feito.ok)
        return falhaDe(feito, comando);
    if (exigeLinha && feito.rowsAffected == 0)
        return Resultado::recusado(QString(), kRegistroRemovido);
    anotarGravados(comando);
    return Resultado::sucesso();
}

Resultado Escrita::executar(const SqlStatement& comando)
{
    return rodar(comando, false);
}

Resultado Escrita::executar(const QList<SqlStatement>& comandos)
{
    for (const SqlStatement& comando : comandos)
        if (Resultado r = executar(comando); !r.ok())
            return r;
    return Resultado::sucesso();
}

namespace {

// What one INSERT of many rows takes at most.
constexpr qsizetype kValoresPorInsercao = 900;
constexpr qsizetype kLinhasPorInsercao = 100;

// Where the row of values of "INSERT INTO t (...) VALUES (...)" starts; -1
// for any other statement (a SELECT, a clause after the values).
qsizetype inicioDaLinha(const SqlStatement& comando)
{
    // A document writes the same few texts over and over: each is matched once.
    thread_local QHash<QString, qsizetype> inicios;
    if (!comando.buildError.isEmpty())
        return -1;
    if (const auto sabido = inicios.constFind(comando.text); sabido != inicios.constEnd())
        return *sabido;
    static const QRegularExpression insercao(
        QStringLiteral("^\\s*INSERT\\s+INTO\\s+[A-Za-z_][A-Za-z0-9_]*\\s*\\([^()]*\\)\\s*VALUES\\s*(\\([^()]*\\))\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch achado = insercao.match(comando.text);
    const qsizetype inicio = achado.hasMatch() ? achado.capturedStart(1) : -1;
    if (inicios.size() > 512)
        inicios.clear();
    inicios.insert(comando.text, inicio);
    return inicio;
}

// On a server each statement is a round trip: PostgreSQL's own connection
// takes many rows in one INSERT and several INSERTs in one statement. SQLite
// runs in-process, and its parse of a statement slows down with the number of
// its values; an ODBC data source keeps one statement per row.
bool juntaLinhas(const Database& banco)
{
    return banco.dialect() == Dialect::PostgreSql;
}

} // namespace

Resultado Escrita::executarInsercoes(const QList<SqlStatement>& insercoes)
{
    // Runs of the same text as INSERTs of many rows.
    const bool juntar = juntaLinhas(banco());
    QList<SqlStatement> juntas;
    bool todasSimples = true;
    for (qsizetype i = 0; i < insercoes.size();) {
        const SqlStatement& primeira = insercoes.at(i);
        SqlStatement junta = primeira;
        qsizetype j = i + 1;
        const qsizetype inicio = juntar ? inicioDaLinha(primeira) : -1;
        todasSimples = todasSimples && inicio >= 0;
        if (inicio >= 0) {
            const QString linha = QLatin1Char(',') + primeira.text.mid(inicio);
            while (j < insercoes.size() && j - i < kLinhasPorInsercao && insercoes.at(j).text == primeira.text
                   && insercoes.at(j).buildError.isEmpty()
                   && junta.values.size() + insercoes.at(j).values.size() <= kValoresPorInsercao) {
                junta.text += linha;
                junta.values += insercoes.at(j).values;
                junta.boundColumns += insercoes.at(j).boundColumns;
                ++j;
            }
        }
        juntas.append(junta);
        i = j;
    }
    if (juntar && todasSimples && juntas.size() > 1)
        return executarJuntas(juntas);
    for (const SqlStatement& junta : std::as_const(juntas))
        if (Resultado r = executar(junta); !r.ok())
            return r;
    return Resultado::sucesso();
}

Resultado Escrita::executarJuntas(const QList<SqlStatement>& juntas)
{
    if (!m_erroLeitura.isEmpty())
        return Resultado::falhaGravacao(m_erroLeitura);
    // Each part's texts are checked against their columns here, with its
    // table; the statement that carries them all has no one table. A text too
    // long goes part by part, for the refusal to name its field.
    if (banco().textWidthsChecked()
        && std::any_of(juntas.begin(), juntas.end(), [](const SqlStatement& junta) { return findTextTooLong(junta).has_value(); })) {
        for (const SqlStatement& junta : juntas)
            if (Resultado r = executar(junta); !r.ok())
                return r;
        return Resultado::sucesso();
    }
    // One statement: the inserts before the last one as its WITH parts (they
    // all run; the rows' references are checked when the statement ends).
    SqlStatement uma;
    for (qsizetype n = 0; n < juntas.size(); ++n) {
        const SqlStatement& junta = juntas.at(n);
        if (n + 1 < juntas.size())
            uma.text += (n == 0 ? QStringLiteral("WITH ") : QStringLiteral(", ")) + QStringLiteral("i%1 AS (").arg(n)
                        + junta.text + QLatin1Char(')');
        else
            uma.text += QLatin1Char(' ') + junta.text;
        uma.values += junta.values;
    }
    const bool conferia = banco().textWidthsChecked();
    banco().setTextWidthsChecked(false);
    const DbResult feito = banco().exec(uma);
    banco().setTextWidthsChecked(conferia);
    if (!feito.ok) {
        Resultado r;
        for (const SqlStatement& junta : juntas)
            r = falhaDe(feito, junta);
        return r;
    }
    for (const SqlStatement& junta : juntas)
        anotarGravados(junta);
    return Resultado::sucesso();
}

Resultado Escrita::executarComChavesNovas(const SqlStatement& comando)
{
    Resultado r = executar(comando);
    if (r.situacao == Situacao::Duplicado && !m_idsTomados.isEmpty())
        m_idRepetido = true;
    return r;
}

Resultado Escrita::alterar(const SqlStatement& comando)
{
    return rodar(comando, true);
}

Resultado Escrita::reservarChave(const QString& registro, const QStringList& valores)
{
    const Dialect motor = banco().engine();
    if (motor != Dialect::PostgreSql && motor != Dialect::SqlServer && motor != Dialect::SqlServerTc)
        return Resultado::sucesso(); // SQLite: the immediate transaction holds the whole file
    // Always taken in the same order, so two documents never wait on each other.
    QList<qint64> chaves;
    for (const QString& valor : valores)
        if (!valor.trimmed().isEmpty())
            chaves.append(chaveEstavel(registro, valor));
    std::sort(chaves.begin(), chaves.end());
    chaves.erase(std::unique(chaves.begin(), chaves.end()), chaves.end());
    for (const qint64 chave : chaves) {
        const SqlStatement trava =
            motor == Dialect::PostgreSql
                ? SqlStatement(QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {chave})
                : SqlStatement(QStringLiteral("EXEC sp_getapplock @Resource = ?, @LockMode = 'Exclusive', "
                                              "@LockOwner = 'Transaction'"),
                               {QString::number(chave)});
        const DbResult feito = banco().exec(trava);
        if (!feito.ok) {
            anotarConflito(feito);
            return Resultado::falhaGravacao(feito.description);
        }
    }
    return Resultado::sucesso();
}

Resultado Escrita::existe(const SqlStatement& consulta, bool& encontrado)
{
    const Lido<bool> lido = existeLinha(banco(), consulta);
    encontrado = lido.valor();
    return lido ? Resultado::sucesso() : Resultado::falhaGravacao(lido.erro());
}

Resultado Escrita::verificarUnico(const QString& registro, const QString& valor, const SqlStatement& consulta,
                                  const QString& campo, const QString& mensagem)
{
    if (Resultado r = reservarChave(registro, {valor}); !r.ok())
        return r;
    return duplicadoSeExiste(banco(), consulta, campo, mensagem);
}

UnidadeTrabalho::UnidadeTrabalho(ContextoOperacao contexto, TipoEscrita tipo)
    : m_contexto(std::move(contexto)), m_tipo(tipo)
{
}

Resultado UnidadeTrabalho::executar(const std::function<Resultado(Escrita&)>& documento) const
{
    if (!m_contexto.podeGravar())
        return Resultado::semPermissao(textoRecusaGravacao(m_tipo == TipoEscrita::Exclusao));
    Database& banco = m_contexto.conexao();

    // Inside another document of this connection: part of it.
    if (Escrita* ativa = documentosAtivos.value(&banco)) {
        const ContextoOperacao deFora = ativa->m_contexto;
        ativa->m_contexto = m_contexto;
        ativa->m_contexto.banco = &banco;
        Resultado r = documento(*ativa);
        ativa->m_contexto = deFora;
        return r;
    }
    // Inside a transaction the caller opened itself: its statements join it,
    // and the caller commits or rolls back.
    if (banco.inTransaction()) {
        Escrita escrita(m_contexto, banco);
        documentosAtivos.insert(&banco, &escrita);
        Resultado r = documento(escrita);
        documentosAtivos.remove(&banco);
        return r;
    }

    QString tabela;
    for (int tentativa = 0; tentativa < kTentativasDocumento; ++tentativa) {
        Transaction transacao(banco);
        if (!transacao.started())
            return falhaTransacao(banco.transactionFailure(), QStringLiteral("A transação não pôde ser iniciada."));
        Escrita escrita(m_contexto, banco);
        documentosAtivos.insert(&banco, &escrita);
        Resultado r = documento(escrita);
        documentosAtivos.remove(&banco);
        tabela = escrita.m_tabelaId;
        if (!r.ok() && escrita.m_conflito) {
            transacao.rollback();
            continue;
        }
        if (r.situacao == Situacao::Duplicado) {
            // Another workstation took an identifier first (its row holds it
            // now): again, whole. Any other repeated value is the user's to mend.
            // SQLite still answers inside the transaction; a server that ended
            // it is asked after the rollback, when the other row is committed.
            const bool dentro = banco.engine() == Dialect::Sqlite;
            bool corrida = escrita.m_idRepetido || (dentro && escrita.identificadorTomadoPorOutro());
            transacao.rollback();
            if (!corrida && !dentro)
                corrida = escrita.identificadorTomadoPorOutro();
            if (corrida)
                continue;
        }
        if (!r.ok())
            return r; // the guard rolls everything back
        if (!transacao.commit())
            return falhaTransacao(banco.transactionFailure(), QStringLiteral("A transação não pôde ser concluída."));
        return r;
    }
    return Resultado::falhou(textoChaveSempreDuplicada(tabela));
}

} // namespace tarvelune
