#include "schema/upgrade/CompletionMark.h"

#include "platform/db/Database.h"
#include "schema/model/Schema.h"

#include <QCryptographicHash>

#include <cstring>

#include <elf.h>
#include <link.h>

namespace tarvelune::schema {

namespace {

// Moved whenever the completion adds something in another form (the width
// triggers' text, the checks' names): a database completed the old way is
// then examined again.
constexpr int kCompletionForm = 1;

// The mark's two halves (its column holds 40 characters): the model's
// fingerprint, cut, then the build's.
constexpr int kMetadeMarca = 20;

// The file's schema counter; -1 when it cannot be read.
qint64 schemaCounter(Database& database)
{
    bool ok = false;
    const qint64 counter = database.scalar(QStringLiteral("PRAGMA schema_version")).toLongLong(&ok);
    return ok ? counter : -1;
}

// The GNU build identifier of the loaded object that holds `address` (the
// program, or the library the model's code was linked into); empty when the
// linker wrote none.
QByteArray buildIdOf(const void* address)
{
    struct Search {
        ElfW(Addr) address;
        QByteArray id;
    } search{reinterpret_cast<ElfW(Addr)>(address), {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) -> int {
            auto* s = static_cast<Search*>(data);
            bool holds = false;
            for (int i = 0; i < info->dlpi_phnum && !holds; ++i) {
                const ElfW(Phdr)& part = info->dlpi_phdr[i];
                const ElfW(Addr) start = info->dlpi_addr + part.p_vaddr;
                holds = part.p_type == PT_LOAD && s->address >= start && s->address < start + part.p_memsz;
            }
            if (!holds)
                return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& part = info->dlpi_phdr[i];
                if (part.p_type != PT_NOTE)
                    continue;
                const char* note = reinterpret_cast<const char*>(info->dlpi_addr + part.p_vaddr);
                const char* const end = note + part.p_memsz;
                while (note + sizeof(ElfW(Nhdr)) <= end) {
                    const auto* header = reinterpret_cast<const ElfW(Nhdr)*>(note);
                    const char* name = note + sizeof(ElfW(Nhdr));
                    const char* description = name + ((header->n_namesz + 3) & ~3u);
                    if (description + header->n_descsz > end)
                        break;
                    if (header->n_type == NT_GNU_BUILD_ID && header->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                        s->id = QByteArray(description, int(header->n_descsz));
                        return 1;
                    }
                    note = description + ((header->n_descsz + 3) & ~3u);
                }
            }
            return 1;
        },
        &search);
    return search.id;
}

} // namespace

QString modelBuild()
{
    static const QString build = [] {
        const QByteArray id = buildIdOf(reinterpret_cast<const void*>(&modelFingerprint));
        return id.isEmpty() ? QString()
                            : QString::fromLatin1(QCryptographicHash::hash(id, QCryptographicHash::Sha1).toHex().left(
                                  kMetadeMarca));
    }();
    return build;
}

QString completionStamp()
{
    return modelBuild().isEmpty() ? modelFingerprint() : modelFingerprint().left(kMetadeMarca) + modelBuild();
}

QString modelFingerprint()
{
    static const QString fingerprint = [] {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        const auto text = [&hash](const QString& value) {
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(value.utf16()), value.size() * 2));
            hash.addData(QByteArrayView("\0\0", 2));
        };
        const auto number = [&hash](qint32 value) {
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(&value), sizeof value));
        };
        number(kCompletionForm);
        for (const TableDef& table : currentTables()) {
            text(table.name);
            text(table.primaryKey);
            number(table.complementar ? 1 : 0);
            for (const ColumnDef& column : table.columns)
                if (column.existsAt(kSchemaVersion)) {
                    text(column.name);
                    number(qint32(column.kindAt(kSchemaVersion)));
                    number(column.sizeAt(kSchemaVersion));
                    number(column.notNull ? 1 : 0);
                }
            for (const IndexDef& index : table.indexes) {
                text(index.name);
                for (const QString& column : index.columns)
                    text(column);
                number(index.unique ? 1 : 0);
            }
            number(-1); // the table's end
        }
        return QString::fromLatin1(hash.result().toHex());
    }();
    return fingerprint;
}

bool completionMarked(Database& database)
{
    if (database.engine() != Dialect::Sqlite)
        return false;
    // A database without the table (an earlier program's) fails the reading
    // and is examined; the completion then creates the table.
    QString stamp;
    {
        Rows rows = database.query(QStringLiteral("SELECT m.VersaoEsquema, m.Modelo, s.schema_version "
                                                  "FROM EsquemaConferido m, pragma_schema_version s"));
        if (!rows.ok() || !rows.next() || rows.value(0).toLongLong() != rows.value(2).toLongLong())
            return false;
        stamp = rows.value(1).toString();
    }
    // The build that stamped it had this very model: it is not built again
    // to be compared (the first write builds it when it needs it).
    if (!modelBuild().isEmpty() && QStringView(stamp).mid(kMetadeMarca) == modelBuild())
        return true;
    if (stamp.size() < kMetadeMarca || QStringView(stamp).left(kMetadeMarca) != modelFingerprint().left(kMetadeMarca))
        return false;
    // Another build of the same model: the mark takes this build's name so
    // that its next start compares no model, when the file can be written at
    // once (the start does not wait on another workstation for it; a failure
    // only costs the comparison at the next start).
    if (!modelBuild().isEmpty()) {
        const QVariant espera = database.scalar(QStringLiteral("PRAGMA busy_timeout"));
        database.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
        database.exec(SqlStatement(QStringLiteral("UPDATE EsquemaConferido SET Modelo = ?"), {completionStamp()}));
        database.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(espera.toInt()));
    }
    return true;
}

bool markCompletion(Database& database)
{
    if (database.engine() != Dialect::Sqlite)
        return true;
    const qint64 counter = schemaCounter(database);
    if (counter < 0)
        return false;
    return database.exec(QStringLiteral("DELETE FROM EsquemaConferido")).ok
        && database
               .exec(SqlStatement(QStringLiteral("INSERT INTO EsquemaConferido (EsquemaConferidoID, VersaoEsquema, "
                                                 "Modelo) VALUES (1, ?, ?)"),
                                  {counter, completionStamp()}))
               .ok;
}

} // namespace tarvelune::schema
