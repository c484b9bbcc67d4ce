#pragma once
// System printers: list the queues and print a finished PDF on one by name.

#include <QSizeF>
#include <QString>
#include <vector>

namespace platform {

struct PrinterInfo {
    QString name;
    QString location;
    QString model;
    bool isDefault = false;
    bool isAvailable = true;
};

struct PrintResult {
    bool ok = false;
    int jobId = 0;
    QString error;
};

class Printing {
public:
    static constexpr const char* kInterfaceName = "printing";
    virtual ~Printing() = default;
    virtual std::vector<PrinterInfo> listPrinters() = 0;
    // `pagePoints` is the document's page in points, asked of the queue as
    // its paper (an empty size leaves the queue's own): without it CUPS lays
    // a receipt roll onto the queue's default sheet.
    virtual PrintResult printPdf(const QString& printerName, const QString& pdfPath, const QString& jobName,
                                 const QSizeF& pagePoints) = 0;
};

}  // namespace platform
