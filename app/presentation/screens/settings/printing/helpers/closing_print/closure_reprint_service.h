#pragma once
// Prints a past closure again: reads the closure, its result lines, its cash
// movements and (with work shifts on) its shifts, rebuilds its report map and
// prints it with the current closing-report settings. Nothing is changed.

#include "presentation/screens/settings/printing/helpers/closing_print/closing_printer_helper.h"
#include "presentation/screens/settings/printing/helpers/closing_print/closure_reprint_deps.h"
#include "presentation/screens/settings/printing/helpers/closing_print/closure_reprint_map.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

class ClosureReprintService {
public:
    static constexpr const char* kNotFound = "No se encontró el cierre.";

    // A user's name by id, or none when there is no such user.
    using UserLookup = std::function<std::optional<QString>(qint64)>;

    // What the reprint prints; none when there is no such closure. Each user
    // is looked up once (none: the users' data access). Failures reach the
    // caller.
    static std::optional<ClosureReprintSource> read(qint64 closureId, const ClosureReprintDeps& deps,
                                                    UserLookup users = {});

    // Never throws: "No se encontró el cierre." or "Error al reimprimir: …"
    // on the window of `context` while it exists.
    static QCoro::Task<std::optional<ClosingPrintOutcome>> reprint(qint64 closureId, const QWidget* context,
                                                                   ClosureReprintDeps deps);
};
