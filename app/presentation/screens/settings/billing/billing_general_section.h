#pragma once
// The "Opciones generales" of the invoicing settings: whether the quantity
// dialog opens when a product is tapped. Also the confirmation every settings
// section shows after storing a change: "Cambios guardados automáticamente"
// for 1 s on the success colour, and the store's error on the error colour
// when it failed.

#include "core/result.h"
#include "domain/models/billing_settings_model.h"

#include <QString>
#include <QWidget>
#include <functional>

class ToggleSwitch;

class BillingGeneralSection final : public QWidget {
    Q_OBJECT
public:
    inline static const QString kSavedText = QStringLiteral("Cambios guardados automáticamente");
    static constexpr int kSnackWidth = 350;

    using Save = std::function<Result<void>(const BillingSettingsModel&)>;

    // `save` stores a changed copy of the record and answers whether it did.
    BillingGeneralSection(BillingSettingsModel settings, Save save, QWidget* parent = nullptr);
    // The record the host page has stored meanwhile.
    void setSettings(const BillingSettingsModel& settings);

    // Replaces any message on screen.
    static void showAutoSaveSnack(const QWidget* context, const Result<void>& stored = Result<void>::success());

private:
    void _turn(bool on);

    BillingSettingsModel _settings;
    Save _save;
    ToggleSwitch* _switch = nullptr;
};
