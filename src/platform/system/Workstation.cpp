/*
 * Gives the machine a decimal identifier. A per-thread override wins, then an environment
 * variable, then a hash of the machine's unique id, or of its host name when that id is empty. The
 * environment variable and the hash are each computed once per process, in function statics.
 */
#include "platform/system/Workstation.h"

#include <QFile>
#include <QSysInfo>

namespace tarvelune {

namespace {

thread_local QString t_override;

// FNV-1a folds the machine's unique id into 32 bits.
qint32 machineNumber()
{
    QByteArray id = QSysInfo::machineUniqueId();
    if (id.isEmpty())
        id = QSysInfo::machineHostName().toUtf8();
    // These are FNV-1a's 32-bit offset basis and prime. The cast to qint32 below can make the
    // result negative.
    quint32 hash = 2166136261u;
    for (char c : id) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<qint32>(hash);
}

} // namespace

QString workstationIdFromNumber(qint32 number)
{
    // Widening first lets -2147483648 become "2147483648" instead of overflowing on negation.
    const qint64 wide = number;
    return QString::number(wide < 0 ? -wide : wide);
}

QString workstationId()
{
    if (!t_override.isEmpty())
        return t_override;
    static const QString fromEnvironment = qEnvironmentVariable("TARVELUNE_NUMERO_HD");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    static const QString machine = workstationIdFromNumber(machineNumber());
    return machine;
}

void setWorkstationOverride(const QString& identifier)
{
    t_override = identifier;
}

} // namespace tarvelune
