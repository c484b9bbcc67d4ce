#pragma once
// Counts and closes one work shift: what each payment method should hold,
// the counted amounts, money added or withdrawn on the spot, accumulated
// invoices, a note, a last summary and the close with its report. Opened by
// the register card and by the login when a closing is pending behind an
// open shift. With `blockClosingExit` it cannot be left until the shift is
// closed, and the login forces the count after a restart.

#include "domain/models/method_amounts.h"
#include "domain/models/work_shift_model.h"
#include "presentation/screens/register/closing/closing_computation.h"
#include "presentation/screens/register/widgets/count_modal.h"

#include <qcoro/qcorotask.h>
#include <chrono>
#include <optional>

class CloseShiftDetailTable;
class CloseShiftTotalSection;
class NoteSection;
class QLabel;
class QStackedWidget;

class CloseShiftModal : public CountModal {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kLoadPause{300};
    static constexpr std::chrono::milliseconds kCloseAfterSuccess{800};

    CloseShiftModal(const RegisterScreenDeps& deps, WorkShiftModel shift, QWidget* parent = nullptr);
    ~CloseShiftModal() override;

    // True when the shift was closed (also by someone else meanwhile); none
    // when the dialog was left without closing. A tap outside never closes it.
    static QCoro::Task<std::optional<bool>> present(QWidget* context, const RegisterScreenDeps& deps,
                                                    WorkShiftModel shift);

    double difference() const { return _difference; }
    double totalExpected() const { return _totalExpected; }
    const MethodAmounts& expectedTotals() const { return _expectedTotals; }
    bool isLocked() const { return _locked; }
    bool totalsLoaded() const { return _totalsLoaded; }
    bool isUnlocked() const { return _isUnlocked; }
    QSize sizeHint() const override;

    // "Confirmar Cierre" and Enter in a count field: the summary, then the close.
    QCoro::Task<void> handleConfirm();

protected:
    void showEvent(QShowEvent* event) override;
    std::optional<qint64> closureId() const override { return _shift.fiscalClosureId; }
    void rebuild() override;
    void moneyMoved() override;
    void updateObservationSection() override;
    void beforeRebuild() override;

private:
    QCoro::Task<void> initHeavyTasks();
    void checkLockStatus();
    void loadShiftTotals();
    void calculateDifference();
    QCoro::Task<bool> requestUnlock();
    void clearClosingInProcess();

    WorkShiftModel _shift;
    ClosingCounts _countControllers;
    MethodAmounts _expectedTotals;
    double _totalExpected = 0.0;
    double _difference = 0.0;
    std::optional<QString> _loadError;
    bool _summaryOpen = false;
    bool _lockChecked = false;
    bool _totalsLoaded = false;
    bool _isUnlocked = false;
    bool _shownOnce = false;

    QStackedWidget* _pages;
    QLabel* _errorText;
    CloseShiftDetailTable* _table;
    CloseShiftTotalSection* _totals;
    NoteSection* _noteSection;
};

// The count as the register card and the login open it: true only when the
// shift was closed.
QCoro::Task<bool> showCloseShiftModal(QWidget* context, RegisterScreenDeps deps, WorkShiftModel shift);
