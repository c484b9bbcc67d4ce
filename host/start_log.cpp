/*
 * Sends a message to standard error first and then, where it can, appends it to a log file in the
 * documents folder. The file is opened and closed within each call, so no state is kept between
 * lines.
 */
#include "start_log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cstdio>

namespace StartLog {

void line(const QString& message) {
    std::fprintf(stderr, "%s\n", message.toUtf8().constData());
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) return;
    // The same file and entry form as the application's log.
    QFile file(folder + QStringLiteral("/pos_error_log.txt"));
    // Append mode creates a missing file, and the owner-only permissions apply just then. A failed
    // open ends quietly.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append, QFile::ReadOwner | QFile::WriteOwner)) return;
    const QString entry =
        QLatin1Char('[') + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) +
        QStringLiteral("] ") + message + QLatin1Char('\n') + QString(40, QLatin1Char('-')) + QLatin1Char('\n');
    file.write(entry.toUtf8());
}

}  // namespace StartLog
