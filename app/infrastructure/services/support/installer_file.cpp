/*
 * Checks a file before it is started, by its ELF header and by its real location. The accepted
 * machine and word size are fixed at compile time to those this program was built for. A file that
 * cannot be opened, is too short or cannot be resolved gives false.
 */
#include "infrastructure/services/support/installer_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

#if defined(__x86_64__)
constexpr quint16 kMachine = 62;  // EM_X86_64
constexpr char kClass = 2;
#elif defined(__aarch64__)
constexpr quint16 kMachine = 183;  // EM_AARCH64
constexpr char kClass = 2;
#elif defined(__i386__)
constexpr quint16 kMachine = 3;  // EM_386
constexpr char kClass = 1;
#else
constexpr quint16 kMachine = 0;  // unknown processor: nothing is started
constexpr char kClass = 0;
#endif

}  // namespace

bool InstallerFile::isNativeExecutable(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(20);
    if (head.size() < 20 || !head.startsWith("\x7f"
                                             "ELF"))
        return false;
    if (head[4] != kClass || head[5] != 1) return false;  // little-endian only
    // The low byte comes first, so the bytes 3E 00 give 62. The casts to quint8 keep bytes above
    // 127 from turning negative.
    const auto type = quint16(quint8(head[16]) | (quint8(head[17]) << 8));
    const auto machine = quint16(quint8(head[18]) | (quint8(head[19]) << 8));
    // Type 2 is a fixed-address executable; type 3 also covers position-independent ones.
    return (type == 2 || type == 3) && machine == kMachine && kMachine != 0;
}

bool InstallerFile::isDirectlyInside(const QString& path, const QString& folder) {
    const QFileInfo file(path);
    const QString realFile = file.canonicalFilePath();
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    if (realFile.isEmpty() || realFolder.isEmpty() || !QFileInfo(realFile).isFile()) return false;
    return QFileInfo(realFile).absolutePath() == realFolder;
}
