#pragma once
// What a closed period's card says of it: its title, its dates and the
// e-mail and print chips, apart from the widgets.

#include "infrastructure/database/tables/employees/payroll_periods_row.h"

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
QString title(const PayrollPeriod& period);
// "dd/MM/yyyy — dd/MM/yyyy", or "—" in place of a missing end.
QString dates(const PayrollPeriod& period);
Chip emailChip(const PayrollPeriod& period);
Chip printChip(const PayrollPeriod& period);

}  // namespace period_chips
