#pragma once
// A printer section over a stored record (the invoice and the cash-report
// settings): it shows the record's printer fields and hands every change,
// made on a copy, to the host page through `onChanged`, keeping the copy
// only once it is stored.

#include "core/result.h"
#include "presentation/screens/settings/printers/printer_section.h"

#include <QVBoxLayout>
#include <functional>

template <class Model>
class RecordPrinterSection : public PrinterSection {
public:
    using Changed = std::function<Result<void>(const Model&)>;

    // The record the host stored meanwhile.
    void setSettings(const Model& settings) {
        _settings = settings;
        _refresh();
    }
    const Model& settings() const { return _settings; }

protected:
    RecordPrinterSection(SettingsPagesDeps deps, PrinterFamily family, const QString& name, Model settings,
                         Changed onChanged, QWidget* parent)
        : PrinterSection(std::move(deps), family, parent),
          _settings(std::move(settings)),
          _onChanged(std::move(onChanged)) {
        setObjectName(name);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(
            _buildContent(this, initialRecordPrinterType(_settings.printerName, _settings.printerMacAddress)));
        _loadPrinters();
    }

    Model _settings;

private:
    Stored _stored() const override {
        return {_settings.autoPrint, _settings.paperSize, _settings.printerName, _settings.printerMacAddress};
    }
    Result<void> _storeAutoPrint(bool on) override {
        typename Model::Changes changes;
        changes.autoPrint = on;
        return _hand(changes);
    }
    Result<void> _storePaperSize(const QString& size) override {
        typename Model::Changes changes;
        changes.paperSize = size;
        return _hand(changes);
    }
    Result<void> _storePrinter(const std::optional<QString>& name, const std::optional<QString>& address) override {
        typename Model::Changes changes;
        changes.printerName = name.value_or(QString());
        changes.printerMacAddress = address.value_or(QString());
        return _hand(changes);
    }
    Result<void> _hand(const typename Model::Changes& changes) {
        const Model changed = _settings.copyWith(changes);
        const Result<void> stored = _onChanged ? _onChanged(changed) : Result<void>::success();
        // What was stored is what the host publishes next; shown at once.
        if (stored.ok()) _settings = changed;
        return stored;
    }

    Changed _onChanged;
};
