#pragma once
#include "platform/printing.h"

// Printers through libcups; the server comes from the usual CUPS settings
// (CUPS_SERVER, client.conf).
class CupsPrinting final : public platform::Printing {
public:
    std::vector<platform::PrinterInfo> listPrinters() override;
    platform::PrintResult printPdf(const QString& printerName, const QString& pdfPath, const QString& jobName,
                                   const QSizeF& pagePoints) override;
};
