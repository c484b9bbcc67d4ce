#pragma once
// The one rule for "no printer": what we store ("Ninguna"), what older
// installations stored ("None") and an empty name all mean nothing is printed.

#include <QString>

inline const QString kNoPrinterName = QStringLiteral("Ninguna");

inline bool isNoPrinter(const QString& name) {
    return name.isEmpty() || name == kNoPrinterName || name == QLatin1String("None");
}
