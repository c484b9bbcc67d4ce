/*
 * Puts the closing's count table and a notice in one column and, on setRows, shows one or the
 * other, depending on whether the shift has rows to count.
 */
#include "presentation/screens/register/shifts/close_shift_detail_table.h"

#include "core/design/app_tone.h"
#include "presentation/screens/register/shifts/shift_count.h"
#include "presentation/utils/shell_colors.h"

#include <QLabel>
#include <QVBoxLayout>

CloseShiftDetailTable::CloseShiftDetailTable(ClosingCounts& counts, ClosureDetailTable::Actions actions,
                                             QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("closeShiftDetailTable"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _table = new ClosureDetailTable(counts, std::move(actions), this);
    column->addWidget(_table);
    _empty = new QLabel(QStringLiteral("No se registraron ventas en este turno."), this);
    _empty->setObjectName(QStringLiteral("closeShiftNothingToCount"));
    _empty->setAlignment(Qt::AlignCenter);
    setAppTone(_empty, AppTone::muted);
    _empty->setStyleSheet(QStringLiteral("padding: 16px;"));
    // The notice starts hidden; setRows decides which of the two widgets shows.
    _empty->hide();
    column->addWidget(_empty);
}

void CloseShiftDetailTable::setRows(const MethodAmounts& expected, const ClosingVisibility& visibility,
                                    const ClosureDetailTable::Money& money) {
    // The filtered copy feeds both the table and the choice below, so the two cannot disagree.
    const MethodAmounts shown = shift_count::shownRows(expected);
    _table->setRows(shown, visibility, money);
    _table->setVisible(!shown.empty());
    _empty->setVisible(shown.empty());
}

// isVisibleTo ignores hidden ancestors, so the answer holds even before the dialog is on screen,
// when isVisible would be false.
bool CloseShiftDetailTable::showsNothingToCount() const { return _empty->isVisibleTo(this); }

#include "moc_close_shift_detail_table.cpp"
