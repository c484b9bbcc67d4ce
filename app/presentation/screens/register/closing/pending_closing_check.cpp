#include "presentation/screens/register/closing/pending_closing_check.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "domain/models/general_settings_model.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/register/closing/closing_after_steps.h"
#include "presentation/screens/register/closing/closure_detail_modal.h"
#include "presentation/screens/register/shifts/close_shift_modal.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_dialog.h"
#include "presentation/widgets/common/app_icons.h"

#include <QPointer>
#include <QWidget>

namespace {

void logError(const char* what, const std::exception& error) {
    LogSink::log(QString::fromUtf8(what) + exceptionMessage(error), error);
}

// False when the register could not be read: the mark then keeps its lock.
bool readOpenClosure(const RegisterScreenDeps& deps, std::optional<FiscalClosureModel>& open) {
    try {
        open = deps.fiscalClosureRepository.get().getOpenClosure();
        return true;
    } catch (const std::exception& error) {
        logError("❌ Error verificando la caja: ", error);
    }
    return false;
}

// The open shift of the user who logged in: another user's shift is hers
// to count. False when the shifts could not be read.
bool readOwnOpenShift(const RegisterScreenDeps& deps, qint64 closureId, std::optional<WorkShiftModel>& open) {
    try {
        const std::optional<UserModel> user = deps.auth.get().state().user;
        if (!user) return true;
        for (WorkShiftModel& shift : deps.workShiftRepository.get().getShiftsByClosure(closureId))
            if (shift.status == QLatin1String("open") && shift.userId == user->id) {
                open = std::move(shift);
                break;
            }
        return true;
    } catch (const std::exception& error) {
        logError("❌ Error verificando turnos: ", error);
    }
    return false;
}

std::optional<qint64> lastClosedClosure(const RegisterScreenDeps& deps) {
    try {
        return deps.fiscalClosureRepository.get().lastClosedId();
    } catch (const std::exception& error) {
        logError("❌ Error leyendo los cierres: ", error);
    }
    return std::nullopt;
}

// The mark outlived what it stood for (the close or the count was stored
// before the interruption): it goes, and the user is told what happened.
void clearStaleMark(const QPointer<QWidget>& screen, const RegisterScreenDeps& deps, const QString& message) {
    if (!deps.generalSettings.get().setClosingProcessStatus(false).ok())
        LogSink::log(QStringLiteral("⚠️ [CerrarCaja] No se pudo quitar la marca de cierre en proceso"));
    LogSink::log(QStringLiteral("ℹ️ [CerrarCaja] ") + message);
    ToastOptions notice;
    notice.kind = ToastKind::warning;
    notice.icon = AppIcons::icon(QStringLiteral("info"), Qt::white);
    Toast::showMessage(screen, message, notice);
}

}  // namespace

QString interruptedClosingMessage(std::optional<qint64> closureId) {
    if (!closureId) return QStringLiteral("No quedó ningún cierre de caja pendiente.");
    return QStringLiteral(
               "El cierre de caja #%1 se guardó antes de la interrupción: la caja ya está cerrada. "
               "Puede reimprimir su reporte en «Cierres anteriores».")
        .arg(*closureId);
}

QCoro::Task<bool> finishPendingClosing(QWidget* context, RegisterScreenDeps deps,
                                       const GeneralSettingsModel& settings) {
    const QPointer<QWidget> screen(context);
    std::optional<FiscalClosureModel> open;
    const bool readable = readOpenClosure(deps, open);
    if (readable && !open) {
        // A closing cut off after its close: the offer of what it still owes
        // follows the login and names it.
        if (ClosingAfterStepsFile::read()) {
            clearStaleMark(nullptr, deps, interruptedClosingMessage(lastClosedClosure(deps)));
            co_return true;
        }
        clearStaleMark(screen, deps, interruptedClosingMessage(lastClosedClosure(deps)));
        co_return true;
    }
    std::optional<WorkShiftModel> shift;
    if (settings.enableShifts && open) {
        // With shifts the mark comes from a shift's count; no open shift of
        // the user's own means that count was stored, and the register
        // closes as usual.
        if (readOwnOpenShift(deps, open->id, shift) && !shift) {
            clearStaleMark(screen, deps, QString::fromUtf8(kShiftCountedMessage));
            co_return true;
        }
    }

    ToastOptions notice;
    if (shift) {
        notice.kind = ToastKind::warning;
        notice.icon = AppIcons::icon(QStringLiteral("badge"), Qt::white);
        Toast::showMessage(screen,
                           QStringLiteral("Se detectó un turno abierto. Debe cerrarlo para continuar con el "
                                          "cierre de caja."),
                           notice);
        QCoro::Task<bool> counting = showCloseShiftModal(screen, deps, *shift);
        const bool closed = co_await std::move(counting);
        if (closed && screen) {
            // The count may have been a day's closing cut short; the mark does
            // not say, so the day is not closed behind the user's back.
            AppConfirmOptions options;
            options.cancelLabel = std::nullopt;
            options.icon = AppIcons::icon(QStringLiteral("point_of_sale"), look::warning(screen));
            QCoro::Task<std::optional<bool>> telling =
                AppDialog::confirm(screen, QStringLiteral("La caja sigue abierta"),
                                   QString::fromUtf8(kRegisterStillOpenMessage), QStringLiteral("Entendido"), options);
            co_await std::move(telling);
        }
        co_return closed;
    }
    notice.kind = ToastKind::error;
    notice.icon = AppIcons::icon(QStringLiteral("lock_clock"), Qt::white);
    Toast::showMessage(screen, QStringLiteral("Cierre de caja pendiente. Debe finalizarlo para acceder."), notice);
    QCoro::Task<std::optional<bool>> closing = ClosureDetailModal::present(screen, deps, true);
    const std::optional<bool> closed = co_await std::move(closing);
    co_return closed.value_or(false);
}
