#pragma once
// The count of the closing: one row per payment method with the amount the
// register should hold, its over/short mark and the field for what was
// counted; arrows move between the fields. The typed texts live in the
// dialog's counts, so rows built again never lose them.

#include "domain/models/method_amounts.h"
#include "presentation/screens/register/closing/closing_computation.h"
#include "presentation/screens/register/closing/closing_visibility.h"

#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class ClosureDetailTable : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> changed{};  // after every edit of a count
        std::function<void()> cancel{};   // none: Escape does nothing
        std::function<void()> confirm{};
        std::function<void()> unlock{};
    };
    using Money = std::function<QString(double)>;

    ClosureDetailTable(ClosingCounts& counts, Actions actions, QWidget* parent = nullptr);

    // Shows one row per entry, in order. Rows of methods already shown keep
    // their field; a method that appears later gets its row and field then.
    void setRows(const MethodAmounts& totals, const ClosingVisibility& visibility, const Money& money);
    void setCancel(std::function<void()> cancel) { _actions.cancel = std::move(cancel); }

    int rowCount() const { return int(_rows.size()); }
    QLineEdit* fieldAt(int row) const;
    // Moves the focus to the field of row + step when that row exists.
    void changeFocus(int row, int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Row {
        QString method;
        QWidget* frame = nullptr;
        QLabel* expected = nullptr;
        QLabel* indicator = nullptr;
        QPushButton* lock = nullptr;
        QLineEdit* field = nullptr;
    };
    Row makeRow(const QString& method);
    void refreshRow(Row& row, int index, double expected);
    int rowOf(const QObject* field) const;

    ClosingCounts& _counts;
    Actions _actions;
    QLabel* _notice;
    QVBoxLayout* _body;
    std::vector<Row> _rows;
    ClosingVisibility _visibility;
    Money _money;
    MethodAmounts _totals;
    bool _focusedOnce = false;
};
