#include "admin/backup/Restauracao.h"

#include "admin/backup/CopiaBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <sqlite3.h>

namespace tarvelune::admin {

namespace {

// Holds the database file exclusively while it is swapped. Leaving WAL mode
// needs every other connection gone, which is how "no one else has it open"
// is told; the exclusive transaction then keeps newcomers out.
class UsoExclusivo {
public:
    explicit UsoExclusivo(const QString& arquivo)
    {
        if (sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return;
        sqlite3_busy_timeout(m_db, 2000);
        sqlite3_stmt* modo = nullptr;
        if (sqlite3_prepare_v2(m_db, "PRAGMA journal_mode=DELETE", -1, &modo, nullptr) != SQLITE_OK)
            return;
        bool deixouWal = false;
        if (sqlite3_step(modo) == SQLITE_ROW) {
            const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(modo, 0));
            deixouWal = texto && qstricmp(texto, "delete") == 0;
        }
        sqlite3_finalize(modo);
        if (!deixouWal)
            return;
        m_exclusivo = sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~UsoExclusivo()
    {
        if (m_exclusivo)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }
    bool exclusivo() const { return m_exclusivo; }

private:
    sqlite3* m_db = nullptr;
    bool m_exclusivo = false;
};

} // namespace

QString nomeBaseSubstituida(const QString& base, const QDateTime& agora)
{
    const QFileInfo info(base);
    QString nome = info.completeBaseName() + QStringLiteral(" substituída em ")
        + agora.toString(QStringLiteral("yyyyMMdd_hhmmss"));
    if (!info.suffix().isEmpty())
        nome += u'.' + info.suffix();
    return info.dir().filePath(nome);
}

Resultado restaurarBase(const QString& copia, const QString& base, int versaoPrograma, const QDateTime& agora)
{
    const BaseVerificada verificada = verificarBase(copia);
    if (!verificada.resultado.ok())
        return Resultado::recusado(QString(), QStringLiteral("A cópia não pode ser restaurada: ") + verificada.resultado.mensagem);
    if (verificada.versao > versaoPrograma)
        return Resultado::recusado(QString(), QStringLiteral("A cópia não pode ser restaurada: ela é da versão ")
                                   + QString::number(verificada.versao)
                                   + QStringLiteral(" da base de dados, mais nova que a deste programa (")
                                   + QString::number(versaoPrograma) + QStringLiteral(")."));
    if (QFileInfo(copia).canonicalFilePath() == QFileInfo(base).canonicalFilePath())
        return Resultado::recusado(QString(), QStringLiteral("A cópia é o próprio arquivo da base de dados."));

    const QFileInfo alvo(base);
    const QString parcial = alvo.dir().filePath(
        QStringLiteral(".%1.%2.parcial").arg(alvo.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    if (!QFile::copy(copia, parcial)) {
        QFile::remove(parcial);
        return Resultado::falhou(QStringLiteral("Não foi possível gravar na pasta ")
                                 + QDir::toNativeSeparators(alvo.absolutePath()) + u'.');
    }

    QString guardada;
    if (alvo.exists()) {
        UsoExclusivo uso(base);
        if (!uso.exclusivo()) {
            QFile::remove(parcial);
            return Resultado::recusado(QString(), QStringLiteral("A Base de Dados está sendo utilizada por outro usuário. "
                                                      "Retire todos os usuários do sistema e restaure novamente."));
        }
        guardada = nomeBaseSubstituida(base, agora);
        if (!QFile::rename(base, guardada)) {
            QFile::remove(parcial);
            return Resultado::falhou(QStringLiteral("Não foi possível renomear a base de dados atual."));
        }
        if (!QFile::rename(parcial, base)) {
            QFile::rename(guardada, base);
            QFile::remove(parcial);
            return Resultado::falhou(QStringLiteral("Não foi possível pôr a cópia no lugar da base de dados."));
        }
    } else if (!QFile::rename(parcial, base)) {
        QFile::remove(parcial);
        return Resultado::falhou(QStringLiteral("Não foi possível pôr a cópia no lugar da base de dados."));
    }
    Resultado feito = Resultado::sucesso();
    feito.mensagem = guardada;
    return feito;
}

} // namespace tarvelune::admin
