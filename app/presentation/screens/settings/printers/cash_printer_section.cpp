#include "presentation/screens/settings/printers/cash_printer_section.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "core/providers/app_context.h"
#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "presentation/screens/settings/printers/printer_test_prints.h"
#include "presentation/screens/settings/printing/helpers/closing_print/closing_printer_helper.h"
#include "presentation/screens/settings/printing/helpers/print_outputs.h"

#include <QDebug>
#include <QPointer>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

CashPrinterSection::CashPrinterSection(AppContext& providers, ClosingPreviewModel settings, Changed onChanged,
                                       QWidget* parent)
    : PrinterSection(providers, PrinterFamily::cash, parent),
      _settings(std::move(settings)),
      _onChanged(std::move(onChanged)) {
    setObjectName(QStringLiteral("CashPrinterSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(
        _buildContent(this, initialRecordPrinterType(_settings.printerName, _settings.printerMacAddress)));
    _loadPrinters();
}

void CashPrinterSection::setSettings(const ClosingPreviewModel& settings) {
    _settings = settings;
    _refresh();
}

PrinterSection::Stored CashPrinterSection::_stored() const {
    return {_settings.autoPrint, _settings.paperSize, _settings.printerName, _settings.printerMacAddress};
}

Result<void> CashPrinterSection::_hand(const ClosingPreviewModel::Changes& changes) {
    const ClosingPreviewModel changed = _settings.copyWith(changes);
    const Result<void> stored = _onChanged ? _onChanged(changed) : Result<void>::success();
    if (stored.ok()) _settings = changed;
    return stored;
}

Result<void> CashPrinterSection::_storeAutoPrint(bool on) {
    ClosingPreviewModel::Changes changes;
    changes.autoPrint = on;
    return _hand(changes);
}

Result<void> CashPrinterSection::_storePaperSize(const QString& size) {
    ClosingPreviewModel::Changes changes;
    changes.paperSize = size;
    return _hand(changes);
}

Result<void> CashPrinterSection::_storePrinter(const std::optional<QString>& name,
                                               const std::optional<QString>& address) {
    ClosingPreviewModel::Changes changes;
    changes.printerName = name.value_or(QString());
    changes.printerMacAddress = address.value_or(QString());
    return _hand(changes);
}

QCoro::Task<void> CashPrinterSection::testPrint() {
    QPointer<CashPrinterSection> self(this);
    const PrintOutputs outputs = PrintOutputs::of(_providers);
    if (_printerType == PrinterType::sunmi && outputs.device) {
        try {
            QCoro::Task<bool> init = printer_tests::readyDevicePrinter(_providers);
            const bool ready = co_await std::move(init);
            if (!ready) {
                if (self) printer_tests::showNoDevicePrinter(self);
                co_return;
            }
        } catch (const std::exception& error) {
            LogSink::debug(QStringLiteral("Error probando Sunmi: ") + exceptionMessage(error));
        }
    }
    if (!self) co_return;
    // The stored printer decides where the report goes, not the type shown.
    QCoro::Task<ClosingPrintOutcome> printed =
        ClosingPrinterHelper::printClosing(this, printer_tests::cashTestData(), _settings, outputs);
    co_await std::move(printed);
}

#include "moc_cash_printer_section.cpp"
