#pragma once
// The dialog in which the register is closed: the opening amount, what every
// payment method should hold and the field for what was counted, money added
// or withdrawn on the spot, accumulated invoices, an observation, and after a
// confirmation the closing itself. With the general setting
// `blockClosingExit` it cannot be left until the register is closed, and a
// closing the program did not finish is resumed at the next login.

#include "domain/models/method_amounts.h"
#include "presentation/screens/register/closing/closing_computation.h"
#include "presentation/screens/register/widgets/count_modal.h"

#include <qcoro/qcorotask.h>
#include <chrono>
#include <optional>

class AsyncStateView;
class ClosureDetailTable;
class ClosureTotalSection;
class NoteSection;
class QLabel;

class ClosureDetailModal : public CountModal {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kCloseAfterSuccess{800};

    ClosureDetailModal(const RegisterScreenDeps& deps, bool isInterruptedClose, QWidget* parent = nullptr);
    ~ClosureDetailModal() override;

    // True after a closing (also one found done already, or when no register
    // is open any more); none when the user left without closing.
    static QCoro::Task<std::optional<bool>> present(QWidget* context, const RegisterScreenDeps& deps,
                                                    bool isInterruptedClose = false);

    double difference() const { return _difference; }
    bool exitLocked() const { return _locked; }
    bool revealed() const { return _revealed; }
    QSize sizeHint() const override;

    // The confirm button's action: the confirmation, then the closing.
    QCoro::Task<void> handleConfirm();

protected:
    void showEvent(QShowEvent* event) override;
    std::optional<qint64> closureId() const override { return _closureId; }
    void rebuild() override;
    void updateObservationSection() override;

private:
    void checkLockStatus();
    QCoro::Task<void> requestUnlock();
    double calculateDifference(const MethodAmounts& totals) const;
    void leaveWithoutOpenClosure();
    void clearPendingClosing();
    QString money(double amount);

    bool _interrupted;
    ClosingCounts _counts;
    double _difference = 0.0;
    bool _revealed = false;
    bool _shownOnce = false;
    std::optional<qint64> _closureId;

    AsyncStateView* _pages;
    QLabel* _start;
    QWidget* _interruptedPanel;
    ClosureDetailTable* _table;
    ClosureTotalSection* _totals;
    NoteSection* _observationSection;
};
