#pragma once
// The invoice printer as a list of what it was asked to print.

#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_printer_helper.h"

#include <vector>

class RecordingInvoicePrinter final : public InvoicePrinter {
public:
    QCoro::Task<void> printInvoice(InvoicePrintJob job) override {
        jobs.push_back(std::move(job));
        co_return;
    }
    QCoro::Task<void> warmUp() override {
        ++warmUps;
        co_return;
    }

    std::vector<InvoicePrintJob> jobs;
    int warmUps = 0;
};
