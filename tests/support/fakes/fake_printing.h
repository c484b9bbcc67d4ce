#pragma once
// A printing service with a fixed list of printer names; prints nothing.

#include "platform/printing.h"

#include <QStringList>

class FakePrinting final : public platform::Printing {
public:
    explicit FakePrinting(QStringList names = {}) : names(std::move(names)) {}
    QStringList names;

    std::vector<platform::PrinterInfo> listPrinters() override {
        std::vector<platform::PrinterInfo> printers;
        for (const QString& name : names) {
            platform::PrinterInfo printer;
            printer.name = name;
            printers.push_back(printer);
        }
        return printers;
    }
    platform::PrintResult printPdf(const QString&, const QString&, const QString&) override { return {}; }
};
