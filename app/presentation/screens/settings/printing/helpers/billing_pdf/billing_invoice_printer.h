#pragma once
// The run's InvoicePrinter: the device template first for "Sunmi", then the
// PDF through printSmart, at most twice, 1.5 s apart.

#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_printer_helper.h"

#include <functional>
#include <memory>

class Clock;
class SunmiPrinterService;
class Timers;
namespace platform {
class Printing;
}

class BillingInvoicePrinter final : public InvoicePrinter {
public:
    // One line for the debug console and the local log.
    using LogLine = std::function<void(const QString&)>;

    static constexpr std::chrono::milliseconds kRetryDelay{1500};

    // `printing` none: printSmart's own (the run's); `log` none: both the
    // console and the local log. The references must outlive the printer.
    BillingInvoicePrinter(SunmiPrinterService& device, Timers& timers, const Clock& clock,
                          std::shared_ptr<platform::Printing> printing = nullptr, LogLine log = {});

    QCoro::Task<void> printInvoice(InvoicePrintJob job) override;
    QCoro::Task<void> warmUp() override;

private:
    // The device's failure, or none when the ticket came out.
    QCoro::Task<std::optional<QString>> printOnDevice(const InvoicePrintJob& job);
    QCoro::Task<void> printPdf(const InvoicePrintJob& job, std::optional<QString> deviceFailure);

    SunmiPrinterService& _device;
    Timers& _timers;
    const Clock& _clock;
    std::shared_ptr<platform::Printing> _printing;
    LogLine _log;
};
