/*
 * Prints a movement's voucher in stages: wait for the invoice design and the printing settings,
 * try both prints on the device, then fall back to a PDF. The screen can close during any of the
 * waits, so it is held by a guarded pointer and tested again before the next visible step. A
 * failure at any stage leaves the try block as text and is reported once at the end.
 */
#include "presentation/screens/payroll/report/movement_printer_helper.h"

#include "core/app_error.h"
#include "core/clock.h"
#include "core/delay.h"
#include "core/log_sink.h"
#include "domain/models/app_currency.h"
#include "domain/printer_name.h"
#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/payroll/report/movement_voucher_pdf.h"
#include "presentation/screens/settings/printing/helpers/print_smart.h"
#include "presentation/screens/settings/printing/sunmi_templates/sunmi_movement_voucher_template.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <stdexcept>

using namespace std::chrono_literals;

namespace payroll {

namespace {

// The record once one is loaded, waiting on the injected timers for at most
// `budget` (shared by the records read one after the other).
template <class Model>
QCoro::Task<std::optional<Model>> loadedWithin(StateNotifier<AsyncValue<Model>>& notifier, Timers& timers,
                                               std::chrono::milliseconds& budget) {
    // Each pass takes 100 ms off the caller's budget, which is how two reads in a row share it: a
    // first read that needs 12 passes leaves 3800 ms of the 5000 to the second.
    constexpr std::chrono::milliseconds step{100};
    // The value is tested before the budget, so a record that is already loaded is returned even
    // when no time is left. A state without a value, for whatever reason, is waited on.
    while (!notifier.state().value()) {
        if (budget.count() <= 0) co_return std::nullopt;
        co_await delay(timers, step);
        budget -= step;
    }
    // The record is copied out, so a change of the settings during the print does not reach it.
    co_return *notifier.state().value();
}

// True once the device printed the voucher.
QCoro::Task<bool> printOnDevice(SunmiPrinterService* device, SunmiEmployeeVoucher voucher, const Clock& clock) {
    // A missing device and one that does not get ready are plain refusals without a log line; an
    // exception is logged below. Both give false, which the caller takes as the sign to use the
    // PDF.
    if (!device) co_return false;
    std::optional<QString> failure;
    try {
        QCoro::Task<bool> ready = device->initPrinter();
        if (!co_await std::move(ready)) co_return false;
        QCoro::Task<void> printed = SunmiMovementVoucherTemplate::printVoucher(*device, std::move(voucher), clock);
        co_await std::move(printed);
        co_return true;
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
    } catch (...) {
        failure = QStringLiteral("error desconocido");
    }
    LogSink::debug(QStringLiteral("⚠️ [Print Vale] Falló Sunmi: ") + *failure);
    co_return false;
}

}  // namespace

QCoro::Task<void> MovementPrinterHelper::printTicket(QString authorizer, const QWidget* context, EmployeeModel employee,
                                                     QString detail, PayrollScreenDeps deps, MovementType type,
                                                     double amount, PrintOutputs outputs) {
    // The guarded pointer turns null when the widget is destroyed. The raw `context` is not to be
    // used after the first wait, since it would not show that.
    const QPointer<QWidget> screen(const_cast<QWidget*>(context));
    std::optional<QString> failure;
    try {
        std::chrono::milliseconds budget = kSettingsWait;
        QCoro::Task<std::optional<BillingPreviewModel>> designRead =
            loadedWithin(deps.billingPreview.get(), outputs.timersOrSystem(), budget);
        const std::optional<BillingPreviewModel> design = co_await std::move(designRead);
        if (!design) throw std::runtime_error(kSettingsError.toStdString());
        // The general settings are read as they stand, without waiting: if they are not loaded or
        // name no currency, the voucher uses the symbol of CRC.
        const GeneralSettingsModel* general = deps.generalSettings.get().state().value();
        const QString code =
            general && !general->currencyCode.isEmpty() ? general->currencyCode : QStringLiteral("CRC");
        const QString symbol = AppCurrencies::byCode(code).symbol;
        QCoro::Task<std::optional<BillingSettingsModel>> printingRead =
            loadedWithin(deps.billingSettings.get(), outputs.timersOrSystem(), budget);
        const std::optional<BillingSettingsModel> printing = co_await std::move(printingRead);
        if (!printing) throw std::runtime_error(kSettingsError.toStdString());
        // Nothing has been sent so far, so a screen closed during the two waits ends the print
        // here without a message.
        if (!screen) co_return;

        ToastOptions note;
        note.duration = 1s;
        Toast::showMessage(screen, QStringLiteral("Imprimiendo ticket..."), note);

        // Starts true just for a device printer and stays true while the prints succeed. If the
        // voucher fails, the copy is not tried; if the copy fails, the PDF below still holds both
        // pages, including the one already printed.
        bool bothOnDevice = isDevicePrinter(printing->printerName);
        for (const bool isCopy : {false, true}) {
            if (!bothOnDevice) break;
            SunmiEmployeeVoucher voucher;
            voucher.authorizer = authorizer;
            voucher.businessName = design->businessName;
            voucher.currencySymbol = symbol;
            voucher.employee = employee;
            voucher.isCopy = isCopy;
            voucher.note = detail;
            voucher.amount = amount;
            voucher.phone = design->phone;
            voucher.kind = type;
            QCoro::Task<bool> printed = printOnDevice(outputs.device, std::move(voucher), outputs.clockOrSystem());
            bothOnDevice = co_await std::move(printed);
        }
        if (bothOnDevice || !screen) co_return;

        PrintSmartOptions options;
        options.context = screen.data();
        // Two records carry a printer name: the device test above reads the one in the billing
        // settings, the PDF takes the one in the design.
        options.printerName = pdfPrinterName(design->printerName);
        options.setting = PrinterSetting::invoices;
        options.showSnackbars = true;
        options.printing = outputs.printing;
        // Read once, so the voucher and its copy show the same time.
        const QDateTime now = outputs.clockOrSystem().now();
        QCoro::Task<PrintSmartResult> sent = printSmart(
            payroll_voucher::generateMovementPdf(authorizer, symbol, employee, *design, detail, type, amount, now),
            std::move(options));
        co_await std::move(sent);
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
    } catch (...) {
        failure = QStringLiteral("error desconocido");
    }
    if (!failure) co_return;
    LogSink::debug(QStringLiteral("Error imprimiendo movimiento: ") + *failure);
    if (screen) {
        ToastOptions shown;
        shown.kind = ToastKind::error;
        Toast::showMessage(screen, QStringLiteral("Error de impresión: ") + *failure, shown);
    }
}

}  // namespace payroll
