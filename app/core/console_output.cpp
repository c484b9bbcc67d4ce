/*
 * Writes each line as UTF-8 to the redirected stream, or to stdout while the target is null, and
 * flushes it at once.
 */
#include "core/console_output.h"

#include <atomic>

namespace {
std::atomic<std::FILE*> target{nullptr};
}  // namespace

void consoleLine(const QString& line) {
    std::FILE* stream = target.load();
    if (!stream) stream = stdout;
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

void redirectConsoleLines(std::FILE* stream) { target.store(stream); }
