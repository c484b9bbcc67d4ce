#pragma once
// The quick check of the database, once the program is in use: it reads the
// whole file (seconds on a shop of some years) on the worker connection,
// logs what it finds and tells the user, over `context`, what to do.

#include "core/providers/provider_handle.h"

#include <qcoro/qcorotask.h>
#include <QPointer>
#include <QWidget>

class DatabaseLifecycle;

QCoro::Task<void> checkDatabaseIntegrity(ProviderHandle<DatabaseLifecycle> lifecycle, QPointer<QWidget> context);
