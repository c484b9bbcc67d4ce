#pragma once
// The private CUPS server's PDF queue that scripts/test.sh starts
// (scripts/test_services.sh): where a test prints for real and what came out.
// Under CI (CI=true) a test that cannot reach the queue fails; elsewhere it
// is skipped with the reason, so a plain ctest still runs.

#include "support/pdf_read_back.h"

#include <gtest/gtest.h>
#include <QString>
#include <QStringList>
#include <optional>

namespace test_support {

struct TestPrintQueue {
    QString name;       // the CUPS queue
    QString outputDir;  // where the queue writes each job's PDF
};

// The queue when it answers; otherwise empty and `whyNot` says why.
std::optional<TestPrintQueue> reachTestPrintQueue(QString* whyNot);
// Whether a missing queue fails the test instead of skipping it.
bool missingPrintQueueFails();

// One printed job read back: the file, QtPdf's pages and sizes, and the text
// as `pdftotext -layout` lays it out.
struct PrintedDocument {
    QString path;  // empty when no file came out
    PdfReadBack pdf;
    QString text;

    // The width of the first page in millimetres (0 without pages).
    double widthMm() const;
    int pages() const { return pdf.pageCount; }
};

PrintedDocument printedJob(const TestPrintQueue& queue, int jobId);

// For a print that gives no job id: the PDFs in the queue's folder now, and
// the first file not among `before` whose text carries `marker` (other tests
// print on the same queue meanwhile).
QStringList printedFiles(const TestPrintQueue& queue);
// A text no other test prints, to find our file among theirs: `prefix` and
// the time in base 36, short enough for one line of the narrowest roll.
QString shortMarker(const QString& prefix);
PrintedDocument printedAfter(const TestPrintQueue& queue, const QStringList& before, const QString& marker);

}  // namespace test_support

// Sets `target` (a TestPrintQueue) or ends the test: skipped, or failed
// under CI. For SetUp() or a test body.
#define REQUIRE_TEST_PRINT_QUEUE(target)                                                         \
    do {                                                                                         \
        QString whyNot_;                                                                         \
        const auto reached_ = ::test_support::reachTestPrintQueue(&whyNot_);                     \
        if (!reached_) {                                                                         \
            if (::test_support::missingPrintQueueFails()) GTEST_FAIL() << whyNot_.toStdString(); \
            GTEST_SKIP() << whyNot_.toStdString();                                               \
        }                                                                                        \
        (target) = *reached_;                                                                    \
    } while (false)
