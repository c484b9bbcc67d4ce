#pragma once
// The quick check of the database, once the program is in use: it reads the
// whole file (seconds on a shop of some years) on the worker connection,
// logs what it finds and tells the user, over `context`, what to do.

#include <qcoro/qcorotask.h>
#include <QPointer>
#include <QWidget>

class AppContext;

QCoro::Task<void> checkDatabaseIntegrity(AppContext& providers, QPointer<QWidget> context);
