#include "presentation/screens/register/closing/pending_closing_check.h"

#include "domain/models/general_settings_model.h"
#include "infrastructure/services/local_log_service.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/screens/register/closing/closure_detail_modal.h"
#include "presentation/screens/register/shifts/close_shift_modal.h"
#include "presentation/widgets/common/app_icons.h"

#include <QPointer>
#include <QWidget>

namespace {

std::optional<WorkShiftModel> openShiftOfOpenClosure(AppContext& providers) {
    try {
        const std::optional<FiscalClosureModel> open = providers.read(fiscalClosureRepositoryProvider).getOpenClosure();
        if (!open) return std::nullopt;
        for (WorkShiftModel& shift : providers.read(workShiftRepositoryProvider).getShiftsByClosure(open->id))
            if (shift.status == QLatin1String("open")) return std::move(shift);
    } catch (const std::exception& error) {
        LocalLogService::log(QStringLiteral("❌ Error verificando turnos: ") + QString::fromUtf8(error.what()), error);
    }
    return std::nullopt;
}

}  // namespace

QCoro::Task<bool> finishPendingClosing(QWidget* context, AppContext& providers, const GeneralSettingsModel& settings) {
    const QPointer<QWidget> screen(context);
    std::optional<WorkShiftModel> shift;
    if (settings.enableShifts) shift = openShiftOfOpenClosure(providers);

    ToastOptions notice;
    if (shift) {
        notice.kind = ToastKind::warning;
        notice.icon = AppIcons::icon(QStringLiteral("badge"), Qt::white);
        Toast::showMessage(screen,
                           QStringLiteral("Se detectó un turno abierto. Debe cerrarlo para continuar con el "
                                          "cierre de caja."),
                           notice);
        QCoro::Task<bool> counting = showCloseShiftModal(screen, providers, *shift);
        const bool closed = co_await std::move(counting);
        co_return closed;
    }
    notice.kind = ToastKind::error;
    notice.icon = AppIcons::icon(QStringLiteral("lock_clock"), Qt::white);
    Toast::showMessage(screen, QStringLiteral("Cierre de caja pendiente. Debe finalizarlo para acceder."), notice);
    QCoro::Task<std::optional<bool>> closing = ClosureDetailModal::present(screen, providers, true);
    const std::optional<bool> closed = co_await std::move(closing);
    co_return closed.value_or(false);
}
