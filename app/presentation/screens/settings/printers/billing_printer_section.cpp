#include "presentation/screens/settings/printers/billing_printer_section.h"

#include "core/clock.h"
#include "core/providers/app_context.h"
#include "core/providers/time_providers.h"
#include "domain/printer_name.h"
#include "infrastructure/services/local_log_service.h"
#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "presentation/providers/printing/device_printer_providers.h"
#include "presentation/screens/settings/printers/printer_test_prints.h"
#include "presentation/screens/settings/printing/helpers/print_outputs.h"
#include "presentation/screens/settings/printing/helpers/print_smart.h"

#include <QPointer>
#include <QVBoxLayout>

BillingPrinterSection::BillingPrinterSection(AppContext& providers, BillingSettingsModel settings, Changed onChanged,
                                             QWidget* parent)
    : PrinterSection(providers, PrinterFamily::invoices, parent),
      _settings(std::move(settings)),
      _onChanged(std::move(onChanged)) {
    setObjectName(QStringLiteral("BillingPrinterSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(
        _buildContent(this, initialRecordPrinterType(_settings.printerName, _settings.printerMacAddress)));
    _loadPrinters();
}

void BillingPrinterSection::setSettings(const BillingSettingsModel& settings) {
    _settings = settings;
    _refresh();
}

PrinterSection::Stored BillingPrinterSection::_stored() const {
    return {_settings.autoPrint, _settings.paperSize, _settings.printerName, _settings.printerMacAddress};
}

Result<void> BillingPrinterSection::_hand(const BillingSettingsModel::Changes& changes) {
    const BillingSettingsModel changed = _settings.copyWith(changes);
    const Result<void> stored = _onChanged ? _onChanged(changed) : Result<void>::success();
    // What was stored is what the host publishes next; shown at once.
    if (stored.ok()) _settings = changed;
    return stored;
}

Result<void> BillingPrinterSection::_storeAutoPrint(bool on) {
    BillingSettingsModel::Changes changes;
    changes.autoPrint = on;
    return _hand(changes);
}

Result<void> BillingPrinterSection::_storePaperSize(const QString& size) {
    BillingSettingsModel::Changes changes;
    changes.paperSize = size;
    return _hand(changes);
}

Result<void> BillingPrinterSection::_storePrinter(const std::optional<QString>& name,
                                                  const std::optional<QString>& address) {
    BillingSettingsModel::Changes changes;
    changes.printerName = name.value_or(QString());
    changes.printerMacAddress = address.value_or(QString());
    return _hand(changes);
}

QCoro::Task<void> BillingPrinterSection::testPrint() {
    QPointer<BillingPrinterSection> self(this);
    const PrinterType type = _printerType;
    LocalLogService::log(QStringLiteral("🚀 Iniciando _testPrint con tipo: ") + printerTypeValue(type));
    if (type == PrinterType::sunmi) {
        SunmiPrinterService& device = _providers.read(sunmiPrinterServiceProvider);
        try {
            QCoro::Task<bool> init = printer_tests::readyDevicePrinter(_providers);
            const bool ready = co_await std::move(init);
            LocalLogService::log(QStringLiteral("Sunmi isConnected: ") +
                                 (ready ? QStringLiteral("true") : QStringLiteral("false")));
            if (ready) {
                QCoro::Task<void> ticket = device.printTestTicket();
                co_await std::move(ticket);
                LocalLogService::log(QStringLiteral("✅ Ticket prueba Sunmi enviado"));
            } else {
                LocalLogService::log(QStringLiteral("⚠️ initPrinter() devolvió false para Sunmi"));
                if (self) printer_tests::showNoDevicePrinter(self);
            }
        } catch (const std::exception& error) {
            LocalLogService::log(QStringLiteral("❌ Error en _testPrint Sunmi: "), error);
        }
        co_return;
    }
    try {
        const QDateTime now = _providers.read(clockProvider).now();
        PrintSmartOptions options;
        options.context = this;
        // "", "Ninguna", "None" and "Sunmi" print nothing and ask for a printer.
        options.printerName = pdfPrinterName(_settings.printerName);
        options.showSnackbars = true;
        options.printing = PrintOutputs::of(_providers).printing;
        QCoro::Task<PrintSmartResult> sent =
            printSmart(printer_tests::invoiceTestPage(now, _settings.paperSize), std::move(options));
        const PrintSmartResult result = co_await std::move(sent);
        // printSmart told the user; the log says only what went out.
        if (result.outcome == PrintOutcome::sent)
            LocalLogService::log(QStringLiteral("✅ Prueba PDF enviada correctamente"));
    } catch (const std::exception& error) {
        LocalLogService::log(QStringLiteral("❌ Error enviando prueba PDF: "), error);
    }
}

#include "moc_billing_printer_section.cpp"
