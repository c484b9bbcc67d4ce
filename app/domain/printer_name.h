#pragma once
// The one rule for "no printer": what we store ("Ninguna"), what older
// installations stored ("None") and an empty name all mean nothing is printed.
// "Sunmi" names the built-in receipt printer, which takes device tickets, not
// PDF documents.

#include <QString>

inline const QString kNoPrinterName = QStringLiteral("Ninguna");
inline const QString kDevicePrinterName = QStringLiteral("Sunmi");

inline bool isNoPrinter(const QString& name) {
    return name.isEmpty() || name == kNoPrinterName || name == QLatin1String("None");
}

inline bool isDevicePrinter(const QString& name) { return name == kDevicePrinterName; }

// The name to hand to printSmart for a stored printer name: empty for no
// printer and for the device printer, the stored name itself otherwise.
// Exact comparisons (case and blanks count), as the document families that
// compare exactly need.
inline QString pdfPrinterName(const QString& stored) {
    return isNoPrinter(stored) || isDevicePrinter(stored) ? QString() : stored;
}
