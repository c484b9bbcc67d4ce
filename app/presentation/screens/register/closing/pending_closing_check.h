#pragma once
// After a login while a register closing is marked as in process: the open
// shift behind it is counted first, else the closing is finished in its
// interrupted mode. Whatever the user's rights, nobody gets past it.

#include <qcoro/qcorotask.h>

class AppContext;
class QWidget;
struct GeneralSettingsModel;

// True when the user may go on; false when the count or the closing was
// refused (the login then logs the user out).
QCoro::Task<bool> finishPendingClosing(QWidget* context, AppContext& providers, const GeneralSettingsModel& settings);
