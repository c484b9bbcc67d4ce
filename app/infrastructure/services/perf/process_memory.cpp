/*
 * Reads the resident memory from Linux's /proc/self/statm, whose second field counts pages.
 */
#include "infrastructure/services/perf/process_memory.h"

#include <unistd.h>
#include <QFile>

namespace ProcessMemory {

qint64 residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2) return 0;
    // With 4096-byte pages, 25,600 pages give 104,857,600 bytes.
    return fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

}  // namespace ProcessMemory
