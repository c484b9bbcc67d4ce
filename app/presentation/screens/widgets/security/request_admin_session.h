#pragma once
// A locked option borrows the administrator's authority for three minutes:
// the administrator's password opens a temporary administrator session.

#include "presentation/screens/widgets/security/security_deps.h"

#include <qcoro/qcorotask.h>
#include <QString>

class QWidget;

// True when a temporary administrator session runs afterwards.
QCoro::Task<bool> requestAdminSession(QWidget* context, SecurityDeps deps, QString label);

// Selling is refused while such a session runs.
QCoro::Task<bool> showAdminSessionSalesBlocked(QWidget* context, SecurityDeps deps);
