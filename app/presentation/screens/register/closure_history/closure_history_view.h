#pragma once
// What the closure history shows for a filter and a moment: which closures
// are listed and in what order, the heading, the empty-list text, the filter
// the panel's fields make, and each card's status texts.

#include "domain/models/closure_filter_state.h"
#include "domain/models/fiscal_closure_model.h"
#include "presentation/providers/register/fiscal_closure_state.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace ClosureHistoryView {

// The default view's window: closures that ended less than seven days ago.
inline constexpr qint64 kWindowSeconds = FiscalClosureState::kRecentWindowSeconds;

// True when any field of the filter is present.
bool isActive(const ClosureFilterState& filter);

// With an active filter the closures as given (the filter's result, in store
// order); otherwise the closed ones that ended within the window before
// `now`, newest end first.
std::vector<FiscalClosureModel> listed(const std::vector<FiscalClosureModel>& closures,
                                       const ClosureFilterState& filter, const QDateTime& now);

// The ids of `closures`, ascending.
std::vector<qint64> sortedIds(const std::vector<FiscalClosureModel>& closures);

QString heading(const ClosureFilterState& filter);
QString emptyText(bool filterActive);

// "dd/MM/yyyy" for the filter's days, "dd/MM/yyyy - hh:mm a" for closure times.
QString dayText(const QDateTime& day);
QString momentText(const QDateTime& moment);

// The filter the panel's fields ask for: the number only when the trimmed
// text is an integer, the status trimmed and in lower case (none when
// blank), each day as its local midnight.
ClosureFilterState filterFrom(const QString& numberText, const std::optional<QDate>& start,
                              const std::optional<QDate>& end, const std::optional<QString>& status);

// The days the picker offers: from 1 January three years back to today.
struct PickerRange {
    QDate first{};
    QDate last{};
};
PickerRange pickerRange(const QDate& today);

enum class Tone { success, warning, error };

struct StatusLook {
    QString title{};    // the status icon's tooltip
    QString message{};  // the card's line of text
    QString icon{};     // Material name
    Tone tone = Tone::success;
};
// From the balance status, trimmed and in any case.
StatusLook statusLook(const QString& balanceStatus);

}  // namespace ClosureHistoryView
