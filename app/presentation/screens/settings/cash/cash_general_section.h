#pragma once
// The "Opciones generales" of the cash settings: shifts, the lock on leaving
// a closing, what sellers may see, and the closing report by e-mail. Each
// change is stored at once; the switches that confirm do so only after the
// store succeeded. Shifts cannot start while the register is open nor stop
// while a shift is open; before that second answer is known it is waited for.

#include "core/state/async_value.h"
#include "core/state/state_notifier.h"
#include "presentation/screens/settings/settings_pages_deps.h"

#include <qcoro/qcorotask.h>
#include <QWidget>

class QVBoxLayout;

class CashGeneralSection final : public QWidget {
    Q_OBJECT
public:
    inline static const QString kEmailNote =
        QStringLiteral("Para cambiar la dirección de correo, andá a Ajustes Generales → Correo del negocio.");

    using ShiftState = StateNotifier<AsyncValue<bool>>;

    // `anyActiveShift` answers whether a shift is open; by default the run's.
    explicit CashGeneralSection(SettingsPagesDeps deps, QWidget* parent = nullptr,
                                ShiftState* anyActiveShift = nullptr);

    // What turning the shifts switch does; done when it has decided (and stored).
    QCoro::Task<void> turnShifts(bool on);

private:
    void _rebuild();
    QWidget* _buildData(QWidget* parent);
    QWidget* _buildVisibilityBox(QWidget* parent);
    QWidget* _buildEmailBlock(QWidget* parent);
    void _showOpenShiftWarning();
    void _showOpenBoxWarning();

    SettingsPagesDeps _deps;
    ShiftState& _anyActiveShift;
    QVBoxLayout* _column = nullptr;
    QWidget* _content = nullptr;
};
