#pragma once
// The shift count's table: the closing's count table over the shift's
// expected amounts, without the methods that hold nothing ("Efectivo" always
// stays), and a line of its own when the shift has nothing to count.

#include "presentation/screens/register/closing/closure_detail_table.h"

class QLabel;

class CloseShiftDetailTable : public QWidget {
    Q_OBJECT
public:
    CloseShiftDetailTable(ClosingCounts& counts, ClosureDetailTable::Actions actions, QWidget* parent = nullptr);

    // All expected amounts; the table picks the rows it shows.
    void setRows(const MethodAmounts& expected, const ClosingVisibility& visibility,
                 const ClosureDetailTable::Money& money);
    void setCancel(std::function<void()> cancel) { _table->setCancel(std::move(cancel)); }

    ClosureDetailTable* table() const { return _table; }
    bool showsNothingToCount() const;

private:
    ClosureDetailTable* _table;
    QLabel* _empty;
};
