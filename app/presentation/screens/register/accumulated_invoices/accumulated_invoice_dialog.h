#pragma once
// The accumulated invoices of a closure: listed, added, changed, removed.
// Opened from the closing count and the shift count. They never enter the
// expected amounts of a count.

#include "domain/models/accumulated_invoice_model.h"
#include "presentation/screens/register/register_screen_deps.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <QtGlobal>
#include <memory>
#include <optional>

class AccumulatedInvoicesNotifier;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

class AccumulatedInvoiceDialog : public SurfacePanel {
    Q_OBJECT
public:
    static constexpr int kDescriptionLength = 120;

    AccumulatedInvoiceDialog(const RegisterScreenDeps& deps, qint64 closureId, QWidget* parent = nullptr);
    ~AccumulatedInvoiceDialog() override;

    // Ends when the dialog has closed; a tap outside closes it.
    static QCoro::Task<void> show(QWidget* context, RegisterScreenDeps deps, qint64 closureId);

    const std::optional<AccumulatedInvoiceModel>& editing() const { return _editing; }
    bool isSaving() const { return _saving; }
    QSize sizeHint() const override;
    // The height is the body's (see sizeHint), not the wrapped texts' guess.
    bool hasHeightForWidth() const override { return false; }

    void save();
    void startEdit(const AccumulatedInvoiceModel& invoice);
    void cancelEdit();
    QCoro::Task<void> remove(AccumulatedInvoiceModel invoice);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The amount field read: "," removed; none when it is not a number.
    std::optional<double> amount() const;
    void showError(const std::optional<QString>& error);
    void rebuild();
    void rebuildList(const std::vector<AccumulatedInvoiceModel>& invoices);
    QString money(double amount);

    RegisterScreenDeps _deps;
    qint64 _closureId;
    std::shared_ptr<AccumulatedInvoicesNotifier> _list;
    std::optional<AccumulatedInvoiceModel> _editing;
    bool _saving = false;
    bool _rebuildPending = false;

    QScrollArea* _scroll;
    QWidget* _registered;
    QLabel* _registeredSummary;
    QVBoxLayout* _rows;
    QWidget* _form;
    QLabel* _newHeading;
    QWidget* _banner;
    QLabel* _bannerText;
    QPushButton* _bannerCancel;
    QLineEdit* _amount;
    QLineEdit* _description;
    QLabel* _error;
    QPushButton* _left;
    QPushButton* _right;
};

QCoro::Task<void> showAccumulatedInvoiceDialog(QWidget* context, RegisterScreenDeps deps, qint64 closureId);
