#pragma once
// What a closing still owes after its close was stored: the report's print,
// its e-mail and the backup on closing. It is written down before the close
// and struck off step by step, in "closing_after_steps.json" in the
// application-support folder, so that a run killed in between leaves the
// next login what is missing, and no step runs twice.

#include "domain/models/closing_preview_model.h"

#include <QByteArray>
#include <QString>
#include <optional>

struct ClosingAfterSteps {
    qint64 closureId = 0;
    bool print = false;
    bool mail = false;
    // The backup on closing is asked for (it runs when it is due then).
    bool backup = false;

    bool any() const { return print || mail || backup; }
    bool operator==(const ClosingAfterSteps&) const = default;
};

// What a closing owes with the shop's setup: the print with automatic
// printing and a printer, the e-mail when it is on and has an address, the
// backup when it is due on closing.
ClosingAfterSteps owedAfterClosing(qint64 closureId, const ClosingPreviewModel& settings, const QString& recipient,
                                   bool backupDue);

namespace ClosingAfterStepsFile {

QString filePath();

// {"closureId":12,"print":true,"mail":false,"backup":true}
QByteArray toJson(const ClosingAfterSteps& steps);
// None unless the bytes are such an object with a positive id.
std::optional<ClosingAfterSteps> fromJson(const QByteArray& bytes);

// What the file holds; none without a file or when it cannot be read as steps.
std::optional<ClosingAfterSteps> read();
// Writes the steps whole, or removes the file when none is owed. False when
// it could not be written.
bool write(const ClosingAfterSteps& steps);
void clear();

}  // namespace ClosingAfterStepsFile
