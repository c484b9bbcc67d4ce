#pragma once
// What a closed period's card says of it: its title, its dates and the
// e-mail and print chips, apart from the widgets.

#include "domain/models/payroll_period_model.h"

#include <QString>
#include <optional>

namespace period_chips {

enum class Tone { success, error, muted };

struct Chip {
    QString label{};
    QString icon{};
    Tone tone = Tone::muted;
    QString toolTip{};  // empty: none
};

// "Periodo #<id>", then " · " and the trimmed name when there is one.
QString title(const PayrollPeriodModel& period);
// "dd/MM/yyyy — dd/MM/yyyy", or "—" in place of a missing end.
QString dates(const PayrollPeriodModel& period);
Chip emailChip(const PayrollPeriodModel& period);
Chip printChip(const PayrollPeriodModel& period);

}  // namespace period_chips
