#pragma once
// The dialog in which the register is closed: the opening amount, what every
// payment method should hold and the field for what was counted, money added
// or withdrawn on the spot, accumulated invoices, an observation, and after a
// confirmation the closing itself. With the general setting
// `blockClosingExit` it cannot be left until the register is closed, and a
// closing the program did not finish is resumed at the next login.

#include "core/providers/provider_ref.h"
#include "domain/models/method_amounts.h"
#include "presentation/screens/register/closing/closing_computation.h"
#include "presentation/screens/register/closing/closing_visibility.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <chrono>
#include <memory>
#include <optional>

class AccumulatedInvoicesNotifier;
class ClosureDetailTable;
class ClosureTotalSection;
class NoteSection;
class BusyIndicator;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

class ClosureDetailModal : public SurfacePanel {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kCloseAfterSuccess{800};

    ClosureDetailModal(AppContext& providers, bool isInterruptedClose, QWidget* parent = nullptr);
    ~ClosureDetailModal() override;

    // True after a closing (also one found done already, or when no register
    // is open any more); none when the user left without closing.
    static QCoro::Task<std::optional<bool>> present(QWidget* context, AppContext& providers,
                                                    bool isInterruptedClose = false);

    double difference() const { return _difference; }
    bool exitLocked() const { return _exitLock; }
    bool isSaving() const { return _saving; }
    bool revealed() const { return _revealed; }
    const std::optional<QString>& observation() const { return _observation; }
    QSize sizeHint() const override;

    // The confirm button's action: the confirmation, then the closing.
    QCoro::Task<void> handleConfirm();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void scheduleRebuild();
    void rebuild();
    void checkLockStatus();
    QCoro::Task<void> requestUnlock();
    QCoro::Task<void> editObservation();
    double calculateDifference(const MethodAmounts& totals) const;
    void updateObservationSection();
    void leave(const std::optional<bool>& result);
    void leaveWithoutOpenClosure();
    void clearPendingClosing();
    QString money(double amount);
    ClosingVisibility visibility();
    void watchAccumulated(qint64 closureId);

    AppContext& _providers;
    ProviderRef _ref;
    bool _interrupted;
    ClosingCounts _counts;
    double _difference = 0.0;
    std::optional<QString> _observation;
    bool _saving = false;
    bool _exitLock = false;
    bool _revealed = false;
    bool _rebuildPending = false;
    bool _shownOnce = false;
    std::optional<qint64> _closureId;
    std::shared_ptr<AccumulatedInvoicesNotifier> _accumulated;

    QStackedWidget* _pages;
    QLabel* _errorText;
    QLabel* _start;
    QWidget* _interruptedPanel;
    QLabel* _opening;
    QPushButton* _accumulatedButton;
    QLabel* _accumulatedBadge;
    ClosureDetailTable* _table;
    ClosureTotalSection* _totals;
    NoteSection* _observationSection;
    QPushButton* _cancel;
    QPushButton* _confirm;
    BusyIndicator* _confirmSpinner;
};
