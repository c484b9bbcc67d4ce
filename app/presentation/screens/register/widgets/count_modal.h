#pragma once
// What the register's closing count and a cashier's shift count share: the
// opening row with its money and accumulated-invoice buttons, the Cancel and
// confirm row with its spinner, the note, the exit lock's stored flag, the
// way out (never while locked or saving) and the closing toasts. The two
// counts differ by the words and names in `CountModalTexts` and by their data.

#include "core/providers/provider_ref.h"
#include "presentation/screens/register/closing/closing_computation.h"
#include "presentation/screens/register/closing/closing_visibility.h"
#include "presentation/screens/register/register_screen_deps.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <functional>
#include <memory>
#include <optional>

class AccumulatedInvoicesNotifier;
class BusyIndicator;
class QHBoxLayout;
class QLabel;
class QPushButton;

struct CountModalTexts {
    QString prefix;                   // of the object names: prefix + "Cancel", "Confirm", "AddMoney"...
    QString confirmLabel;             // the confirm button's text
    QString logTag;                   // the file log's tag for the stored lock flag
    bool gatedMoney = false;          // "Agregar"/"Retirar" follow the register's rights
    bool warningAccumulated = false;  // the accumulated button in the warning tone, else primary
};

class CountModal : public SurfacePanel {
    Q_OBJECT
public:
    ~CountModal() override;

    bool isSaving() const { return _saving; }
    const std::optional<QString>& observation() const { return _observation; }

    // Opens the modal `make` builds over the window of `context`: true after a
    // close, none when it was left. Barrier and Escape are the modal's own.
    static QCoro::Task<std::optional<bool>> presentModal(QWidget* context, std::function<CountModal*()> make);

protected:
    CountModal(const RegisterScreenDeps& deps, CountModalTexts texts, QWidget* parent);

    // The register closing the count belongs to; none while unknown.
    virtual std::optional<qint64> closureId() const = 0;
    virtual void rebuild() = 0;
    // After "Agregar" or "Retirar" stored or not.
    virtual void moneyMoved() {}
    virtual void updateObservationSection() = 0;
    // Before a scheduled rebuild.
    virtual void beforeRebuild() {}

    static QLabel* heading(const QString& text, int size, QWidget* parent);
    // The opening amount, "Agregar", "Retirar" and "Factura acumulada".
    QHBoxLayout* openingRow(QWidget* parent);
    // "Cancelar" and the confirm button; the confirm press calls `confirm`.
    QHBoxLayout* buttonRow(QWidget* parent, std::function<void()> confirm);
    // Follows the invoices of `closureId` (again only when it changes).
    void watchAccumulated(qint64 closureId);
    // The accumulated button's visibility and badge.
    void showAccumulated();
    // The buttons after the lock and the saving; confirm only when `ready`.
    void showButtons(bool ready);
    // Stores whether a closing is in process; a failure is logged only.
    void storeClosingInProcess(bool on);
    ClosingVisibility visibility(bool revealed);
    // True, with the error toast, when a count is above the largest amount.
    bool refusesAboveMax(const ClosingCounts& counts);
    void scheduleRebuild();
    void leave(const std::optional<bool>& result);
    QCoro::Task<void> editObservation(std::optional<int> maxLength);
    void toastDone(const QString& text);
    void toastWarning(const QString& text);
    void keyPressEvent(QKeyEvent* event) override;

    RegisterScreenDeps _deps;
    ProviderRef _ref;
    std::optional<QString> _observation;
    bool _saving = false;
    bool _locked = false;
    QLabel* _opening = nullptr;
    QPushButton* _cancel = nullptr;
    QPushButton* _confirm = nullptr;

private:
    QCoro::Task<void> moveMoney(QString type);

    CountModalTexts _texts;
    bool _rebuildPending = false;
    std::shared_ptr<AccumulatedInvoicesNotifier> _accumulated;
    QPushButton* _accumulatedButton = nullptr;
    QLabel* _accumulatedBadge = nullptr;
    BusyIndicator* _confirmSpinner = nullptr;
};
