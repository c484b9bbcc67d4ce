#pragma once
// The shifts that ran inside a past closure, newest first, one card each:
// cashier, times and difference; the card opens to its count, its own cash
// movements and its observations.

#include "presentation/screens/register/closure_history/previous_closure_reader.h"
#include "presentation/screens/register/register_screen_deps.h"

#include <QFrame>
#include <QWidget>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

class PreviousClosureShiftCard : public QFrame {
    Q_OBJECT
public:
    PreviousClosureShiftCard(const RegisterScreenDeps& deps, ShiftWithDetails shift, QWidget* parent = nullptr);

    const ShiftWithDetails& shift() const { return _shift; }
    bool isExpanded() const { return _expanded; }
    // False when there is nothing to open.
    bool canExpand() const { return _toggle != nullptr; }
    void setExpanded(bool expanded);

private:
    ShiftWithDetails _shift;
    bool _expanded = false;
    QWidget* _more = nullptr;
    QPushButton* _toggle = nullptr;
};

class PreviousClosureShiftsTab : public QWidget {
    Q_OBJECT
public:
    enum class Shown { error, empty, list };

    PreviousClosureShiftsTab(const RegisterScreenDeps& deps, qint64 closureId, QWidget* parent = nullptr);

    Shown shown() const { return _shown; }
    std::vector<PreviousClosureShiftCard*> cards() const;

private:
    Shown _shown = Shown::empty;
    QVBoxLayout* _list = nullptr;
};
