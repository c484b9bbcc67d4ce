/*
 * Keeps the inventory printer settings on screen in step with the general settings record. The
 * constructor starts the printer listing and subscribes to the notifier; _follow then shows a
 * loading bar, builds the content once when a record first exists, and from then on only refreshes
 * it. Choices flow back through the _store methods, which write to the same notifier that _follow
 * reads.
 */
#include "presentation/screens/settings/printers/inventory_printer_section.h"

#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/settings/cash/cash_setting_rows.h"
#include "presentation/screens/settings/printers/printer_test_prints.h"
#include "presentation/screens/settings/printing/helpers/print_outputs.h"

#include <QPointer>
#include <QVBoxLayout>

InventoryPrinterSection::InventoryPrinterSection(SettingsPagesDeps deps, QWidget* parent)
    : PrinterSection(std::move(deps), PrinterFamily::inventory, parent), _settings(_deps.generalSettings.get()) {
    setObjectName(QStringLiteral("InventoryPrinterSection"));
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _loadPrinters();
    connect(&_settings, &NotifierBase::changed, this, &InventoryPrinterSection::_follow);
    // The connection reports later changes only, so the state already there is shown by hand.
    _follow();
}

void InventoryPrinterSection::_follow() {
    const auto& state = _settings.state();
    const GeneralSettingsModel* record = state.value();  // a failed write keeps the stored record
    // The bar also goes when loading ends without a record; the section then stays empty until a
    // change brings one.
    if (_loading && (record || !state.isLoading())) {
        _column->removeWidget(_loading);
        _loading->deleteLater();
        _loading = nullptr;
    }
    if (!record) {
        if (state.isLoading() && !_loading && !_content) {
            _loading = cash_rows::loadingBar(this, "inventoryPrinterLoading");
            _column->addWidget(_loading);
        }
        return;
    }
    if (!_typeResolved) {
        // Once per life of the section; later stores do not move the type.
        _typeResolved = true;
        _content = _buildContent(
            this, initialInventoryPrinterType(record->inventoryPrinterName, record->inventoryPrinterMacAddress));
        _column->addWidget(_content);
        return;
    }
    _refresh();
}

PrinterSection::Stored InventoryPrinterSection::_stored() const {
    const GeneralSettingsModel* record = _settings.state().value();
    if (!record) return {};
    return {false, record->inventoryPaperSize, record->inventoryPrinterName, record->inventoryPrinterMacAddress};
}

// The inventory content has no automatic printing switch, so there is nothing to write here.
Result<void> InventoryPrinterSection::_storeAutoPrint(bool) { return Result<void>::success(); }

Result<void> InventoryPrinterSection::_storePaperSize(const QString& size) {
    return _settings.updateInventoryPaperSize(size);
}

Result<void> InventoryPrinterSection::_storePrinter(const std::optional<QString>& name,
                                                    const std::optional<QString>& address) {
    // The name goes first and a refusal ends here, so the address is written only after the name
    // was accepted.
    const Result<void> named = _settings.updateInventoryPrinterName(name);
    if (!named.ok()) return named;
    return _settings.updateInventoryPrinterMacAddress(address);
}

QCoro::Task<void> InventoryPrinterSection::testPrint() {
    QPointer<InventoryPrinterSection> self(this);
    // Copied into the coroutine frame, because _deps is gone if the section is deleted during the
    // wait.
    const SettingsPagesDeps deps = _deps;
    if (_printerType == PrinterType::sunmi) {
        QCoro::Task<bool> init = deps.readyDevicePrinter();
        const bool ready = co_await std::move(init);
        if (!ready) {
            if (self) printer_tests::showNoDevicePrinter(self);
            co_return;
        }
    }
    // The report takes this section as its widget, so leaving during the wait ends the test.
    if (!self) co_return;
    printer_tests::ReportTestPrint report = printer_tests::inventoryTestReport();
    QCoro::Task<void> printed = deps.printReport(std::move(report.headers), this, std::move(report.rows),
                                                 std::move(report.subtitle), std::move(report.title));
    co_await std::move(printed);
}

#include "moc_inventory_printer_section.cpp"
