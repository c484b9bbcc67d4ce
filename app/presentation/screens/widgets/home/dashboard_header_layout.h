#pragma once
// What the dashboard's main button does, chosen from the register, the
// shifts and the session; kept apart from the widget.

#include "core/state/async_value.h"
#include "domain/models/general_settings_model.h"
#include "domain/models/work_shift_model.h"

#include <QString>
#include <optional>

struct AuthState;

enum class DashboardState { adminSession, noRegister, shiftInactive, foreignShift, ready };
enum class DashboardColour { muted, primary, warning, success };

struct HeaderLayout {
    DashboardState state = DashboardState::ready;
    QString title{};
    QString buttonLabel{};
    QString icon{};
    DashboardColour colour = DashboardColour::success;
    bool locked = false;
    std::optional<QString> lockNote{};
    // A read the choice needs failed with nothing known before: shown in
    // place of the button.
    std::optional<QString> error{};

    bool operator==(const HeaderLayout&) const = default;
};

HeaderLayout dashboardHeaderLayout(const AuthState& session, bool registerOpen,
                                   const AsyncValue<GeneralSettingsModel>& settings,
                                   const AsyncValue<bool>& anyActiveShift,
                                   const AsyncValue<std::optional<WorkShiftModel>>& ownShift);
