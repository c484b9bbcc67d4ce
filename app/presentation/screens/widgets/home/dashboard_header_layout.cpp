/*
 * Picks the dashboard's layout by a run of early returns in which the first match wins: an admin
 * session, then a closed register, then the shifts. The two shift reads count only when shifts are
 * enabled, so their errors cannot disturb a shop that does not use them. The result depends on the
 * arguments alone.
 */
#include "presentation/screens/widgets/home/dashboard_header_layout.h"

#include "presentation/providers/auth/auth_state.h"

namespace {

HeaderLayout readyLayout() {
    return {DashboardState::ready, QStringLiteral("Panel principal"), QStringLiteral("Nueva Venta"),
            QStringLiteral("point_of_sale"), DashboardColour::success};
}

// The state stays ready, so a caller must look at error before it acts on state.
HeaderLayout failed(const QString& error) {
    HeaderLayout layout = readyLayout();
    layout.error = error;
    return layout;
}

}  // namespace

HeaderLayout dashboardHeaderLayout(const AuthState& session, bool registerOpen,
                                   const AsyncValue<GeneralSettingsModel>& settings,
                                   const AsyncValue<bool>& anyActiveShift,
                                   const AsyncValue<std::optional<WorkShiftModel>>& ownShift) {
    // Only the presence of the time counts; it is not compared with a clock here, so sales stay
    // blocked until the session clears it.
    if (session.adminSessionUntil)
        return {DashboardState::adminSession,
                QStringLiteral("Sesión de administrador"),
                QStringLiteral("Nueva Venta"),
                QStringLiteral("lock"),
                DashboardColour::muted,
                true,
                QStringLiteral("Las ventas están bloqueadas mientras dure la sesión de admin.")};
    if (!registerOpen)
        return {DashboardState::noRegister, QStringLiteral("Panel principal"), QStringLiteral("Abrir Caja Global"),
                QStringLiteral("lock_open"), DashboardColour::primary};

    // Loading counts as shifts off; a failed read keeps the last value it had.
    if (settings.isError() && !settings.value()) return failed(settings.error());
    const bool shiftsOn = settings.value() && settings.value()->enableShifts;
    if (!shiftsOn) return readyLayout();

    if (anyActiveShift.isError() && !anyActiveShift.value()) return failed(anyActiveShift.error());
    // value() is a pointer, so a read still loading (null) and a known false both end as an
    // inactive shift.
    const bool anyOpen = anyActiveShift.value() && *anyActiveShift.value();
    if (!anyOpen)
        return {DashboardState::shiftInactive, QStringLiteral("Turno inactivo"), QStringLiteral("Abrir Nuevo Turno"),
                QStringLiteral("badge"), DashboardColour::warning};

    if (ownShift.isError() && !ownShift.value()) return failed(ownShift.error());
    // Two levels are tested: null means not yet known, an empty optional means this user has no
    // shift. Both lock the header, so while another read already reports an open shift, a pending
    // one shows it as foreign.
    const bool own = ownShift.value() && ownShift.value()->has_value();
    if (!own)
        return {DashboardState::foreignShift,
                QStringLiteral("Turno ajeno activo"),
                QStringLiteral("Nueva Venta"),
                QStringLiteral("lock"),
                DashboardColour::muted,
                true,
                QStringLiteral("Acceso restringido: Turno de otro usuario en curso.")};
    return readyLayout();
}
