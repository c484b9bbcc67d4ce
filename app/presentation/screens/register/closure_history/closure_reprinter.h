#pragma once
// Where the closure history sends a past closure to be printed again. The
// run's reprinter goes through ClosureReprintService::reprint; tests put a
// recording one in its place.

#include "core/providers/app_context.h"

#include <qcoro/qcorotask.h>

class QWidget;

class ClosureReprinter {
public:
    virtual ~ClosureReprinter() = default;
    // Never throws; reports its own failures on the window of `context`.
    virtual QCoro::Task<void> reprint(qint64 closureId, const QWidget* context) = 0;
};

extern const Provider<ClosureReprinter> closureReprinterProvider;
