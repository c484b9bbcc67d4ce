/*
 * Turns PDFs into values a test can compare, and waits for those a print queue writes. Bytes are
 * first put in a temporary file, so both readers work from a path: QtPdf in this process,
 * `pdftotext` as a separate one. Failures come back as an error text or an empty string, not as
 * exceptions. The waiting functions poll a folder and share one loop; the job version only
 * supplies the name test.
 */
#include "support/pdf_read_back.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPdfDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QThread>

#include <algorithm>

namespace test_support {

namespace {

// The caller owns `file` and must keep it alive while the path is in use, since its destruction
// deletes the file. Returns an empty path when it can't be opened.
QString asTemporaryFile(const QByteArray& bytes, QTemporaryFile& file) {
    file.setFileTemplate(QDir::tempPath() + QStringLiteral("/read-back-XXXXXX.pdf"));
    if (!file.open()) return {};
    file.write(bytes);
    // The readers open the path anew and would miss bytes still in this object's buffer.
    file.flush();
    return file.fileName();
}

}  // namespace

PdfReadBack readPdfFile(const QString& path) {
    PdfReadBack result;
    QPdfDocument document;
    const QPdfDocument::Error error = document.load(path);
    if (error != QPdfDocument::Error::None) {
        result.error = QStringLiteral("QtPdf no pudo leer %1 (error %2)").arg(path).arg(int(error));
        return result;
    }
    result.loaded = true;
    result.pageCount = document.pageCount();
    for (int page = 0; page < result.pageCount; ++page) {
        result.pageSizes.push_back(document.pagePointSize(page));
        result.pageTexts << document.getAllText(page).text();
    }
    return result;
}

PdfReadBack readPdf(const QByteArray& bytes) {
    QTemporaryFile file;
    const QString path = asTemporaryFile(bytes, file);
    if (path.isEmpty()) return PdfReadBack{false, QStringLiteral("no se pudo escribir el PDF"), 0, {}, {}};
    return readPdfFile(path);
}

QString pdftotextLayoutFile(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    // A tool that isn't installed ends here too: the wait returns false when the process never
    // started.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdftotextLayout(const QByteArray& bytes) {
    QTemporaryFile file;
    const QString path = asTemporaryFile(bytes, file);
    return path.isEmpty() ? QString() : pdftotextLayoutFile(path);
}

namespace {

bool endsWithTrailer(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // Reads just the last 1024 bytes: a file of 5000 is read from 3976, one of 300 from the start.
    file.seek(std::max<qint64>(0, file.size() - 1024));
    return file.readAll().contains("%%EOF");
}

}  // namespace

QString waitForPrintedFile(const QString& folder, const std::function<bool(const QString&)>& matches, int seconds) {
    QElapsedTimer clock;
    clock.start();
    QString found;
    // No real size equals -1, so a file is never accepted on the poll that first sees it.
    qint64 lastSize = -1;
    while (clock.elapsed() < seconds * 1000LL) {
        // Once a name matches it is kept, and later polls only check that file's size and ending.
        if (found.isEmpty()) {
            for (const QFileInfo& info : QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
                if (matches(info.completeBaseName())) found = info.absoluteFilePath();
        }
        if (!found.isEmpty()) {
            // A busy queue can pause mid-file for longer than one poll: the
            // file is whole once its size holds and it ends with the trailer.
            const qint64 size = QFileInfo(found).size();
            if (size > 0 && size == lastSize && endsWithTrailer(found)) return found;
            lastSize = size;
        }
        QCoreApplication::processEvents();
        QThread::msleep(250);
    }
    return {};
}

QString waitForPrintedJob(const QString& folder, int jobId, int seconds) {
    // The digits must end with the id: job 12 matches "job_12" and "x-job_12-a", but not
    // "job_123".
    const QRegularExpression name(QStringLiteral("(^|[^0-9])job_%1([^0-9]|$)").arg(jobId));
    return waitForPrintedFile(
        folder, [&name](const QString& baseName) { return name.match(baseName).hasMatch(); }, seconds);
}

}  // namespace test_support
