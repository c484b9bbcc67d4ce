#include "infrastructure/services/local_log_service.h"

#include "core/app_error.h"
#include "core/app_paths.h"
#include "core/build_info.h"
#include "core/clock.h"
#include "core/files/saved_file.h"
#include "core/format/date_patterns.h"
#include "core/log_sink.h"
#include "core/private_files.h"

#include <QDebug>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSysInfo>
#include <algorithm>

namespace {

// One lock for appending, trimming and clearing, so that a trim never writes
// back a text that misses entries appended meanwhile.
QMutex& fileLock() {
    static QMutex mutex;
    return mutex;
}

struct LogState {
    QString path;
    const Clock* clock = nullptr;
};

LogState& state() {
    static LogState s;
    return s;
}

const QRegularExpression& entryStart() {
    static const QRegularExpression re(QStringLiteral("^\\[(\\d{4}-\\d{2}-\\d{2})"),
                                       QRegularExpression::MultilineOption);
    return re;
}

QString timestamp(const QDateTime& now) { return now.toString(DatePatterns::kStamp); }

QString readAll(QFile& file) { return QString::fromUtf8(file.readAll()); }

// Drops entries dated before `cutoff` (yyyy-MM-dd) and keeps the text under
// the size cap, starting at an entry when one is left.
QString trimmed(const QString& text, const QString& cutoff) {
    QString result = text;
    auto it = entryStart().globalMatch(result);
    while (it.hasNext()) {
        const auto match = it.next();
        if (match.captured(1) >= cutoff) {
            result = result.mid(match.capturedStart());
            break;
        }
    }
    QRegularExpressionMatch last;
    for (auto all = entryStart().globalMatch(result); all.hasNext();) last = all.next();
    if (last.hasMatch() && last.captured(1) < cutoff) result.clear();

    if (result.size() > LocalLogService::kMaxChars) {
        result = result.right(LocalLogService::kMaxChars);
        const auto first = entryStart().match(result);
        if (first.hasMatch()) result = result.mid(first.capturedStart());
    }
    return result;
}

// Every character that a trim can keep lies in this many bytes at the end:
// no character of the text takes more than four.
constexpr qint64 kTailBytes = 4 * LocalLogService::kMaxChars;

// Reads only the end of the file, so that a huge log costs no more memory to
// trim than one at the cap. Entries are appended in time order, so what is
// kept is always the file's end.
void trimFile(const QString& path, const QDateTime& now) {
    QFile file(path);
    if (!file.exists()) return;
    if (!file.open(QIODevice::ReadOnly)) {
        LogSink::warning("❌ No se pudo recortar el log: " + file.errorString());
        return;
    }
    const qint64 size = file.size();
    const qint64 window = std::min(size, kTailBytes);
    if (!file.seek(size - window)) {
        LogSink::warning("❌ No se pudo recortar el log: " + file.errorString());
        return;
    }
    QByteArray tail = file.read(window);
    file.close();
    if (window < size) {
        // Starts on a whole character, not inside one.
        qsizetype skip = 0;
        while (skip < tail.size() && (static_cast<unsigned char>(tail[skip]) & 0xC0) == 0x80) ++skip;
        tail.remove(0, skip);
    }
    const QString text = QString::fromUtf8(tail);
    tail.clear();
    const QString cutoff = now.addSecs(-LocalLogService::kMaxAgeSeconds).toString(Qt::ISODate).left(10);
    const QString kept = trimmed(text, cutoff);
    // A file longer than the window always loses its beginning.
    if (window == size && kept.size() == text.size()) return;

    SavedFile::Writer out(path, SavedFile::Access::ownerOnly);
    if (!out.open(QIODevice::WriteOnly) || out.write(kept.toUtf8()) < 0 || !out.commit())
        LogSink::warning("❌ No se pudo recortar el log: " + out.errorString());
}

void append(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append, PrivateFiles::kFilePermissions) ||
        file.write(bytes) != bytes.size() || !file.flush())
        LogSink::warning("❌ No se pudo escribir en el log: " + file.errorString());
}

QString runHeader() {
    const QString version = BuildInfo::version();
    const QString build = BuildInfo::buildNumber();
    const QString label = version.isEmpty() ? QStringLiteral("?")
                          : build.isEmpty() ? version
                                            : version + QLatin1Char('+') + build;
    return QStringLiteral("=== INICIO DE SESIÓN APP POS === v") + label + QStringLiteral(" · ") +
           QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::prettyProductName();
}

}  // namespace

void LocalLogService::init() { init(Clock::system()); }

void LocalLogService::init(const Clock& clock) {
    {
        QMutexLocker lock(&fileLock());
        const QString folder = AppPaths::documents();
        if (folder.isEmpty()) {
            LogSink::warning("❌ Error al iniciar servicio de logs: sin carpeta de documentos");
            return;
        }
        state().path = folder + QStringLiteral("/pos_error_log.txt");
        state().clock = &clock;
        // It tells who sold what and when: the user's alone.
        PrivateFiles::restrict(state().path);
        trimFile(state().path, clock.now());
    }
    // Every caller logs through the sink; from now on it lands here.
    LogSink::setTarget([](const LogEntry& entry) { log(entry.message, entry.error, entry.stackTrace); });
    log(runHeader());
}

void LocalLogService::log(const QString& message, const std::optional<QString>& error,
                          const std::optional<QString>& stackTrace) {
    QMutexLocker lock(&fileLock());
    if (state().path.isEmpty()) return;
    QString entry = QLatin1Char('[') + timestamp(state().clock->now()) + QStringLiteral("] ") + sanitize(message) +
                    QLatin1Char('\n');
    if (error) entry += QStringLiteral("ERROR: ") + sanitize(*error) + QLatin1Char('\n');
    if (stackTrace) entry += QStringLiteral("STACKTRACE:\n") + *stackTrace + QLatin1Char('\n');
    entry += QString(40, QLatin1Char('-')) + QLatin1Char('\n');
    append(state().path, entry.toUtf8());
}

void LocalLogService::log(const QString& message, const std::exception& error) {
    log(message, exceptionMessage(error));
}

QString LocalLogService::sanitize(const QString& text) {
    static const QRegularExpression nulRuns(QStringLiteral("\\x{0000}+"));
    static const QRegularExpression controls(
        QStringLiteral("[\\x{0001}-\\x{0008}\\x{000B}\\x{000C}\\x{000E}-\\x{001F}]"));
    QString result;
    qsizetype from = 0;
    for (auto it = nulRuns.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        result += text.mid(from, match.capturedStart() - from);
        result += QStringLiteral("[%1 bytes nulos]").arg(match.capturedLength());
        from = match.capturedEnd();
    }
    result += text.mid(from);
    result.replace(controls, QStringLiteral("?"));
    return result;
}

QString LocalLogService::readLogs() {
    QMutexLocker lock(&fileLock());
    const QString path = state().path;
    QFile file(path);
    if (path.isEmpty() || !file.exists()) return QStringLiteral("El archivo de logs está vacío o no existe.");
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("Error al leer los logs: ") + file.errorString();
    if (file.size() <= kViewerBytes) return sanitize(readAll(file));

    if (!file.seek(file.size() - kViewerBytes)) return QStringLiteral("Error al leer los logs: ") + file.errorString();
    QString text = readAll(file);
    const auto first = entryStart().match(text);
    if (first.hasMatch()) text = text.mid(first.capturedStart());
    return QStringLiteral("(Mostrando solo lo más reciente — archivo completo: ") + path + QStringLiteral(")\n\n") +
           sanitize(text);
}

void LocalLogService::clearLogs() {
    QMutexLocker lock(&fileLock());
    QFile file(state().path);
    if (state().path.isEmpty() || !file.exists()) return;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        LogSink::warning("Error al limpiar logs: " + file.errorString());
}

QString LocalLogService::filePath() {
    QMutexLocker lock(&fileLock());
    return state().path;
}
