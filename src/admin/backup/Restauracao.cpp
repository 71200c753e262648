#include "admin/backup/Restauracao.h"

#include "admin/backup/CopiaBase.h"
#include "platform/db/SqliteCopy.h"
#include "platform/system/FileLock.h"
#include "platform/system/PartialFile.h"
#include "platform/system/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

#include <sqlite3.h>

namespace tarvelune::admin {

namespace {

// How long a restore waits for another restore or creation in the folder.
constexpr int kEsperaTravaMs = 5000;

// Holds the database file exclusively while it is swapped. Leaving WAL mode
// needs every other connection gone, which is how "no one else has it open"
// is told; the exclusive transaction then keeps newcomers out. With the
// journal back in DELETE mode every committed page is in the file itself.
// When it cannot be had, codigo() says why (the engine's result code).
class UsoExclusivo {
public:
    explicit UsoExclusivo(const QString& arquivo)
    {
        m_codigo = sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        if (m_codigo != SQLITE_OK)
            return;
        sqlite3_busy_timeout(m_db, 2000);
        sqlite3_stmt* modo = nullptr;
        if ((m_codigo = sqlite3_prepare_v2(m_db, "PRAGMA journal_mode=DELETE", -1, &modo, nullptr)) != SQLITE_OK)
            return;
        m_codigo = sqlite3_step(modo);
        if (m_codigo == SQLITE_ROW) {
            const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(modo, 0));
            // Still in WAL mode: another connection holds it open.
            m_codigo = texto && qstricmp(texto, "delete") == 0 ? SQLITE_OK : SQLITE_BUSY;
        }
        sqlite3_finalize(modo);
        if (m_codigo != SQLITE_OK)
            return;
        m_codigo = sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        m_exclusivo = m_codigo == SQLITE_OK;
    }
    ~UsoExclusivo()
    {
        if (m_exclusivo)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }
    bool exclusivo() const { return m_exclusivo; }
    int codigo() const { return m_codigo & 0xff; }
    // A file the engine cannot read as a database: no one works in it.
    bool danificada() const { return codigo() == SQLITE_CORRUPT || codigo() == SQLITE_NOTADB; }
    QString textoMotor() const { return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString(); }

private:
    sqlite3* m_db = nullptr;
    bool m_exclusivo = false;
    int m_codigo = SQLITE_OK;
};

// The note a restore leaves beside the database while it swaps the files:
// which file is to take the database's name and where the database in use is
// kept. The next start reads it to finish or undo a restore that was stopped.
QString arquivoNota(const QString& base)
{
    return base + QStringLiteral(".restauracao");
}

struct NotaRestauracao {
    QString identidadeCopia; // fileIdentity of the prepared copy
    QString guardada;        // the kept database
};

bool gravarNota(const QString& base, const NotaRestauracao& nota)
{
    const QString texto = QStringLiteral("copia=") + nota.identidadeCopia + QStringLiteral("\nguardada=")
        + QFileInfo(nota.guardada).fileName() + u'\n';
    return writePrivateFile(arquivoNota(base), texto.toUtf8());
}

std::optional<NotaRestauracao> lerNota(const QString& base)
{
    QFile arquivo(arquivoNota(base));
    if (!arquivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    NotaRestauracao nota;
    const QStringList linhas = QString::fromUtf8(arquivo.read(64 * 1024)).split(u'\n');
    for (const QString& linha : linhas) {
        if (linha.startsWith(QStringLiteral("copia=")))
            nota.identidadeCopia = linha.mid(6);
        else if (linha.startsWith(QStringLiteral("guardada=")))
            nota.guardada = linha.mid(9);
    }
    // Only a name in the database's own folder is ever removed.
    if (nota.guardada.isEmpty() || nota.guardada.contains(u'/') || nota.guardada.startsWith(u'.'))
        nota.guardada.clear();
    else
        nota.guardada = QFileInfo(base).dir().filePath(nota.guardada);
    return nota;
}

// The journal, WAL and shared-memory files of `de` take the names of `para`'s
// (one that is there already stays): they belong to that database, and one
// left beside the restored file would be read into it.
void moverAnexos(const QString& de, const QString& para)
{
    for (const char* sufixo : {"-journal", "-wal", "-shm"}) {
        const QString origem = de + QLatin1String(sufixo);
        const QString destino = para + QLatin1String(sufixo);
        if (QFileInfo::exists(origem) && !QFileInfo::exists(destino))
            QFile::rename(origem, destino);
    }
}

// Finishes or undoes the swap a stopped restore left; the caller holds the
// database's lock. Empty when there was no note.
QString retomarComTrava(const QString& base)
{
    const std::optional<NotaRestauracao> nota = lerNota(base);
    QString mensagem;
    if (nota) {
        const bool copiaNoLugar =
            !nota->identidadeCopia.isEmpty() && fileIdentity(base) == nota->identidadeCopia;
        if (copiaNoLugar) {
            mensagem = QStringLiteral("Uma restauração de cópia de segurança foi interrompida depois de pôr a cópia no "
                                      "lugar da base de dados: a base de dados é a da cópia restaurada.");
            if (!nota->guardada.isEmpty() && QFileInfo::exists(nota->guardada))
                mensagem += QStringLiteral(" A base anterior está guardada em ")
                    + QDir::toNativeSeparators(nota->guardada) + u'.';
        } else {
            // The database in use never left its name: its kept copy goes,
            // and its journal files come back to it.
            if (!nota->guardada.isEmpty()) {
                moverAnexos(nota->guardada, base);
                QFile::remove(nota->guardada);
            }
            mensagem = QStringLiteral("Uma restauração de cópia de segurança foi interrompida antes de pôr a cópia no "
                                      "lugar da base de dados e foi desfeita: a base de dados continua a de antes.");
        }
        QFile::remove(arquivoNota(base));
        syncFolder(QFileInfo(base).absolutePath());
    }
    removeStalePartialFiles(QFileInfo(base).absolutePath());
    return mensagem;
}

Resultado falhaGravacaoPasta(const QString& base)
{
    return Resultado::falhou(QStringLiteral("Não foi possível gravar na pasta ")
                             + QDir::toNativeSeparators(QFileInfo(base).absolutePath()) + u'.');
}

} // namespace

QString nomeBaseSubstituida(const QString& base, const QDateTime& agora)
{
    const QFileInfo info(base);
    const QString raiz = info.completeBaseName() + QStringLiteral(" substituída em ")
        + agora.toString(QStringLiteral("yyyyMMdd_hhmmss"));
    const QString extensao = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QString nome = info.dir().filePath(raiz + extensao);
    for (int contador = 2; QFileInfo::exists(nome); ++contador)
        nome = info.dir().filePath(raiz + u'_' + QString::number(contador) + extensao);
    return nome;
}

bool haRestauracaoInterrompida(const QString& base)
{
    return QFileInfo::exists(arquivoNota(base))
        || !QFileInfo(base)
                .absoluteDir()
                .entryList({QStringLiteral(".*.parcial*")}, QDir::Files | QDir::Hidden)
                .isEmpty();
}

QString retomarRestauracaoInterrompida(const QString& base)
{
    if (!haRestauracaoInterrompida(base))
        return {};
    FileLock trava(base + QStringLiteral(".trava"));
    if (!trava.take(0))
        return {}; // a restore or a creation is at work: it is not stopped
    return retomarComTrava(base);
}

Resultado restaurarBase(const QString& copia, const QString& base, int versaoPrograma, const QDateTime& agora,
                        const AcompanharRestauracao& acompanhar)
{
    const auto etapa = [&acompanhar](EtapaRestauracao e) {
        if (acompanhar)
            acompanhar(e);
    };
    if (const QString problema = problemaArquivoCopia(copia); !problema.isEmpty())
        return Resultado::recusado(QString(), QStringLiteral("A cópia não pode ser restaurada: ") + problema);
    if (QFileInfo(copia).canonicalFilePath() == QFileInfo(base).canonicalFilePath())
        return Resultado::recusado(QString(), QStringLiteral("A cópia é o próprio arquivo da base de dados."));

    FileLock trava(base + QStringLiteral(".trava"));
    if (!trava.take(kEsperaTravaMs))
        return Resultado::recusado(QString(), QStringLiteral("Outra restauração ou criação da base de dados está em "
                                                             "andamento nesta pasta; tente novamente depois."));
    // What an earlier, stopped restore left is settled first.
    if (const QString anterior = retomarComTrava(base); !anterior.isEmpty())
        qWarning("Tarvelune: %s", qPrintable(anterior));

    // The copy is read by the engine, as a program that opens it would see
    // it: changes it committed that are still in its WAL file come with it.
    // What is checked is what will take the database's name.
    PartialFile nova(base);
    if (!nova.ok())
        return falhaGravacaoPasta(base);
    const SqliteCopyOutcome lida = copySqliteFile(copia, nova.path(), SqliteFileUse::AtRest, kEsperaTravaMs);
    if (!lida.ok()) {
        qWarning("Tarvelune: reading the copy %s failed: %s", qPrintable(copia), qPrintable(lida.engineText));
        if (lida.code == SQLITE_NOTADB || lida.code == SQLITE_CORRUPT)
            return Resultado::recusado(QString(), QStringLiteral("A cópia não pode ser restaurada: ")
                                                      + (lida.code == SQLITE_NOTADB
                                                             ? QStringLiteral("O arquivo não é uma base de dados válida.")
                                                             : QStringLiteral("A base de dados está danificada.")));
        return Resultado::falhou(QStringLiteral("A cópia não pode ser restaurada: ") + motivoFalhaCopia(lida) + u'.',
                                 lida.engineText);
    }
    const BaseVerificada verificada = verificarBase(nova.path());
    if (!verificada.resultado.ok())
        return Resultado::recusado(QString(), QStringLiteral("A cópia não pode ser restaurada: ") + verificada.resultado.mensagem);
    if (verificada.versao > versaoPrograma)
        return Resultado::recusado(QString(), QStringLiteral("A cópia não pode ser restaurada: ela é da versão ")
                                   + QString::number(verificada.versao)
                                   + QStringLiteral(" da base de dados, mais nova que a deste programa (")
                                   + QString::number(versaoPrograma) + QStringLiteral(")."));
    etapa(EtapaRestauracao::CopiaPreparada);

    QString guardada;
    if (QFileInfo::exists(base)) {
        UsoExclusivo uso(base);
        if (!uso.exclusivo() && !uso.danificada()) {
            qWarning("Tarvelune: the database %s could not be held for the restore: %s", qPrintable(base),
                     qPrintable(uso.textoMotor()));
            if (uso.codigo() == SQLITE_BUSY || uso.codigo() == SQLITE_LOCKED)
                return Resultado::recusado(QString(), QStringLiteral("A Base de Dados está sendo utilizada por outro "
                                                                     "usuário. Retire todos os usuários do sistema e "
                                                                     "restaure novamente."));
            return Resultado::falhou(QStringLiteral("A base de dados atual não pôde ser reservada para a troca: ")
                                         + motivoFalhaCopia({uso.codigo(), uso.textoMotor(), false}) + u'.',
                                     uso.textoMotor());
        }
        // A damaged database (the reason for many a restore) is kept and
        // replaced as it is: the engine cannot hold it, and no one works in it.
        // The database in use is copied first and keeps its name until the
        // prepared copy takes it: a stop at any moment leaves a database there.
        guardada = nomeBaseSubstituida(base, agora);
        PartialFile anterior(guardada);
        if (!anterior.ok() || !copyFileContent(base, anterior.path()))
            return falhaGravacaoPasta(base);
        if (!gravarNota(base, {fileIdentity(nova.path()), guardada}))
            return falhaGravacaoPasta(base);
        if (anterior.placeAs(guardada) != Placement::Done) {
            QFile::remove(arquivoNota(base));
            return falhaGravacaoPasta(base);
        }
        moverAnexos(base, guardada);
        etapa(EtapaRestauracao::AnteriorGuardada);
        if (!nova.replaceTarget()) {
            moverAnexos(guardada, base);
            QFile::remove(guardada);
            QFile::remove(arquivoNota(base));
            return Resultado::falhou(QStringLiteral("Não foi possível pôr a cópia no lugar da base de dados."));
        }
        etapa(EtapaRestauracao::CopiaNoLugar);
        QFile::remove(arquivoNota(base));
        syncFolder(QFileInfo(base).absolutePath());
    } else {
        if (!nova.replaceTarget())
            return Resultado::falhou(QStringLiteral("Não foi possível pôr a cópia no lugar da base de dados."));
        etapa(EtapaRestauracao::CopiaNoLugar);
    }
    Resultado feito = Resultado::sucesso();
    feito.mensagem = guardada;
    return feito;
}

} // namespace tarvelune::admin
