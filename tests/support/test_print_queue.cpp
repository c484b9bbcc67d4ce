/*
 * Connects tests to a real print queue and reads back the PDFs it writes. A test first gets the
 * queue from the environment and an lpstat check, then finds its output either by job id or by
 * comparing the folder with an earlier listing and searching for a marker. Both ways end in
 * readBack(), which loads the file's pages and text.
 */
#include "support/test_print_queue.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>

namespace test_support {

// `whyNot` is written on each failure without a null check, so it must point to a string.
std::optional<TestPrintQueue> reachTestPrintQueue(QString* whyNot) {
    TestPrintQueue queue{qEnvironmentVariable("PELMARO_TEST_PRINTER"), qEnvironmentVariable("PELMARO_TEST_PDF_DIR")};
    if (queue.name.isEmpty() || queue.outputDir.isEmpty()) {
        *whyNot = QStringLiteral(
            "no test print queue: PELMARO_TEST_PRINTER and PELMARO_TEST_PDF_DIR are set by "
            "scripts/test.sh (scripts/test_services.sh start)");
        return std::nullopt;
    }
    // lpstat asks the server named by CUPS_SERVER; a queue that is down or
    // unknown answers with a non-zero exit.
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-p"), queue.name});
    // waitForFinished() is also false when lpstat could not be started, so a machine without CUPS
    // tools ends here too.
    if (!lpstat.waitForFinished(15000) || lpstat.exitStatus() != QProcess::NormalExit || lpstat.exitCode() != 0) {
        *whyNot = QStringLiteral("the test print queue %1 on %2 does not answer: %3")
                      .arg(queue.name, qEnvironmentVariable("CUPS_SERVER"),
                           QString::fromLocal8Bit(lpstat.readAllStandardError()).trimmed());
        return std::nullopt;
    }
    return queue;
}

// Only the word "true" counts, in any case; an unset CI or CI=1 leaves the test skipped.
bool missingPrintQueueFails() {
    return qEnvironmentVariable("CI").compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

// Page sizes are in points, 72 to the inch: 144 points are 2 inches, or 50.8 mm.
double PrintedDocument::widthMm() const {
    if (pdf.pageSizes.empty()) return 0.0;
    return pdf.pageSizes.front().width() * 25.4 / 72.0;
}

namespace {
PrintedDocument readBack(const QString& path) {
    PrintedDocument document;
    document.path = path;
    if (path.isEmpty()) return document;
    document.pdf = readPdfFile(path);
    document.text = pdftotextLayoutFile(path);
    return document;
}
}  // namespace

PrintedDocument printedJob(const TestPrintQueue& queue, int jobId) {
    return readBack(waitForPrintedJob(queue.outputDir, jobId));
}

QStringList printedFiles(const TestPrintQueue& queue) {
    return QDir(queue.outputDir).entryList({QStringLiteral("*.pdf")}, QDir::Files);
}

// The modulus is 36 to the 6th power, which keeps the number to six digits at most. The values
// come round again after about 25 days.
QString shortMarker(const QString& prefix) {
    return prefix + QLatin1Char(' ') + QString::number(QDateTime::currentMSecsSinceEpoch() % 2176782336, 36);
}

// `before` must be listed before printing starts, or the new file would be taken for an old one.
// Names arrive here without ".pdf" while the listing has it, hence the suffix; testing the list
// first spares running pdftotext on old files.
PrintedDocument printedAfter(const TestPrintQueue& queue, const QStringList& before, const QString& marker) {
    const QString file = waitForPrintedFile(queue.outputDir, [&](const QString& name) {
        const QString fileName = name + QStringLiteral(".pdf");
        return !before.contains(fileName) &&
               pdftotextLayoutFile(queue.outputDir + QLatin1Char('/') + fileName).contains(marker);
    });
    return readBack(file);
}

}  // namespace test_support
