#pragma once
// Placeholders for the printer sections and the print design editor, until
// their real classes land: each a plain panel with a label, with the
// constructor and members the settings pages use.

#include "core/result.h"
#include "domain/models/billing_settings_model.h"
#include "domain/models/closing_preview_model.h"

#include <QString>
#include <QWidget>
#include <functional>

class AppContext;

class BillingPrinterSection final : public QWidget {
    Q_OBJECT
public:
    BillingPrinterSection(AppContext& providers, BillingSettingsModel settings,
                          std::function<Result<void>(const BillingSettingsModel&)> onChanged,
                          QWidget* parent = nullptr);
    void setSettings(const BillingSettingsModel& settings);
};

class CashPrinterSection final : public QWidget {
    Q_OBJECT
public:
    CashPrinterSection(AppContext& providers, ClosingPreviewModel settings,
                       std::function<Result<void>(const ClosingPreviewModel&)> onChanged, QWidget* parent = nullptr);
    void setSettings(const ClosingPreviewModel& settings);
};

class InventoryPrinterSection final : public QWidget {
    Q_OBJECT
public:
    explicit InventoryPrinterSection(AppContext& providers, QWidget* parent = nullptr);
};

class PrintingDesignSection final : public QWidget {
    Q_OBJECT
public:
    PrintingDesignSection(AppContext& providers, QString kind, QWidget* parent = nullptr);

signals:
    // After "Cancelar" or a successful "Guardar".
    void closeRequested();
};
