#pragma once
// The confirmation every settings section shows after storing a change:
// "Cambios guardados automáticamente" for 1 s on the success colour, and the
// store's error on the error colour when it failed.

#include "core/result.h"

#include <QString>

class QWidget;

class BillingGeneralSection {
public:
    inline static const QString kSavedText = QStringLiteral("Cambios guardados automáticamente");
    static constexpr int kSnackWidth = 350;

    // Replaces any message on screen.
    static void showAutoSaveSnack(const QWidget* context, const Result<void>& stored = Result<void>::success());
};
