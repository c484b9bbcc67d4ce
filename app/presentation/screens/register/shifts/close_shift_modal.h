#pragma once
// Counts and closes one work shift: what each payment method should hold,
// the counted amounts, money added or withdrawn on the spot, accumulated
// invoices, a note, a last summary and the close with its report. Opened by
// the register card and by the login when a closing is pending behind an
// open shift. With `blockClosingExit` it cannot be left until the shift is
// closed, and the login forces the count after a restart.

#include "core/providers/provider_ref.h"
#include "domain/models/method_amounts.h"
#include "domain/models/work_shift_model.h"
#include "presentation/screens/register/closing/closing_computation.h"
#include "presentation/screens/register/closing/closing_visibility.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <chrono>
#include <memory>
#include <optional>

class AccumulatedInvoicesNotifier;
class BusyIndicator;
class CloseShiftDetailTable;
class CloseShiftTotalSection;
class NoteSection;
class QLabel;
class QPushButton;
class QStackedWidget;

class CloseShiftModal : public SurfacePanel {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kLoadPause{300};
    static constexpr std::chrono::milliseconds kCloseAfterSuccess{800};

    CloseShiftModal(AppContext& providers, WorkShiftModel shift, QWidget* parent = nullptr);
    ~CloseShiftModal() override;

    // True when the shift was closed (also by someone else meanwhile); none
    // when the dialog was left without closing. A tap outside never closes it.
    static QCoro::Task<std::optional<bool>> present(QWidget* context, AppContext& providers, WorkShiftModel shift);

    double difference() const { return _difference; }
    double totalExpected() const { return _totalExpected; }
    const MethodAmounts& expectedTotals() const { return _expectedTotals; }
    bool isLocked() const { return _isLocked; }
    bool isSaving() const { return _isSaving; }
    bool totalsLoaded() const { return _totalsLoaded; }
    bool isUnlocked() const { return _isUnlocked; }
    const std::optional<QString>& observation() const { return _observation; }
    QSize sizeHint() const override;

    // "Confirmar Cierre" and Enter in a count field: the summary, then the close.
    QCoro::Task<void> handleConfirm();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> initHeavyTasks();
    void checkLockStatus();
    void loadShiftTotals();
    void calculateDifference();
    QCoro::Task<bool> requestUnlock();
    QCoro::Task<void> editObservation();
    QCoro::Task<void> moveMoney(QString type);
    void updateObservationSection();
    void scheduleRebuild();
    void rebuild();
    void leave(const std::optional<bool>& result);
    void clearClosingInProcess();
    ClosingVisibility visibility();

    AppContext& _providers;
    ProviderRef _ref;
    WorkShiftModel _shift;
    ClosingCounts _countControllers;
    MethodAmounts _expectedTotals;
    double _totalExpected = 0.0;
    double _difference = 0.0;
    std::optional<QString> _observation;
    std::optional<QString> _loadError;
    bool _isSaving = false;
    bool _summaryOpen = false;
    bool _isLocked = false;
    bool _lockChecked = false;
    bool _totalsLoaded = false;
    bool _isUnlocked = false;
    bool _shownOnce = false;
    bool _rebuildPending = false;
    std::shared_ptr<AccumulatedInvoicesNotifier> _accumulated;

    QStackedWidget* _pages;
    QLabel* _errorText;
    QLabel* _opening;
    QPushButton* _accumulatedButton;
    QLabel* _accumulatedBadge;
    CloseShiftDetailTable* _table;
    CloseShiftTotalSection* _totals;
    NoteSection* _noteSection;
    QPushButton* _cancel;
    QPushButton* _confirm;
    BusyIndicator* _confirmSpinner;
};

// The count as the register card and the login open it: true only when the
// shift was closed.
QCoro::Task<bool> showCloseShiftModal(QWidget* context, AppContext& providers, WorkShiftModel shift);
