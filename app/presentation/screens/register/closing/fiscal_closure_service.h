#pragma once
// Closes the open register: works out and stores the result of every payment
// method and the balance status, marks the closure closed, then reports it:
// the phone app's upload, the automatic print, the e-mailed A4 report and the
// backup on closing. Used by the closing count and the automatic global close.

#include "presentation/screens/register/closing/closing_after_steps.h"
#include "presentation/screens/register/closing/closing_computation.h"
#include "presentation/screens/register/closing/closing_report_mailer.h"
#include "presentation/screens/register/register_screen_deps.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// How a closing ended once nothing more can be undone. Failures before the
// close are thrown instead, and then nothing was stored.
struct ClosingOutcome {
    // The closure was closed already (an earlier run got that far): nothing
    // was stored, sent, printed or mailed this time.
    bool alreadyClosed = false;
    // A step after the close that failed; the closure stays closed.
    std::optional<QString> failure{};
    // The e-mailed report could not be built or sent; the owner is told.
    std::optional<QString> mailFailure{};
    QString balanceStatus{};
};

// "No se pudo enviar el reporte de cierre por correo: …", or none.
std::optional<QString> closingMailNote(const ClosingOutcome& outcome);

// The steps after a stored close, for the closing itself and for the login
// that finishes an interrupted one.
struct AfterStepsRun {
    qint64 closureId = 0;
    ClosingReportData data{};
    QString balanceStatus{};
    ClosingAfterSteps owed{};
    // The user asked for the report: it prints even without automatic printing.
    bool printAsked = false;
};

class FiscalClosureService {
public:
    static constexpr int kMaxObservationLength = 150;
    static constexpr const char* kDefaultSender = "Tolvano POS";

    // `context` is the calling screen; while it exists the report is printed
    // on its window and the backup shows its progress there.
    static QCoro::Task<ClosingOutcome> saveFiscalClosureDetails(qint64 closureId, RegisterScreenDeps deps,
                                                                QWidget* context, ClosingCounts counts,
                                                                std::optional<QString> observation);

    // Prints, e-mails and backs up as `run.owed` says and the settings allow,
    // striking each step off the stored record as it ends; the record is gone
    // afterwards. Failures are told in the outcome, never thrown.
    static QCoro::Task<ClosingOutcome> runAfterSteps(RegisterScreenDeps deps, QWidget* context, AfterStepsRun run);
};
