#pragma once
// Reading PDFs back in tests: QtPdf for the page count, the page sizes in
// points and the text of each page; `pdftotext -layout` (poppler-utils) for
// the order of text in columns and for tall rolls, whose text QtPdf stops
// reading part-way when the page mixes fonts.

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace test_support {

struct PdfReadBack {
    bool loaded = false;
    QString error;
    int pageCount = 0;
    std::vector<QSizeF> pageSizes;  // points
    QStringList pageTexts;
};

PdfReadBack readPdf(const QByteArray& bytes);
PdfReadBack readPdfFile(const QString& path);

// The text of every page as `pdftotext -layout` lays it out, pages apart by
// form feeds; empty when the tool fails.
QString pdftotextLayout(const QByteArray& bytes);
QString pdftotextLayoutFile(const QString& path);

// Waits up to `seconds` for a file in `folder` whose name carries the CUPS job
// id ("job_<id>"), as the test queue names its output, and returns its path
// once its size has stopped changing; empty when none comes.
QString waitForPrintedJob(const QString& folder, int jobId, int seconds = 90);
// The same for the first file whose name without extension `matches`.
QString waitForPrintedFile(const QString& folder, const std::function<bool(const QString&)>& matches, int seconds = 90);

}  // namespace test_support
