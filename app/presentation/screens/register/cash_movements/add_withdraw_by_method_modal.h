#pragma once
// Puts money into the open register ("add") or takes it out ("withdraw"),
// split over payment methods. Opened by the closure card, the closing count
// and the shift count, always for the open closure.

#include "presentation/screens/register/register_screen_deps.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <QString>

class AddWithdrawController;
class AddWithdrawMethodsTable;
class AppButton;
class BusyIndicator;
class PersonalExpenseToggle;
class QLabel;
class QLineEdit;
class QStackedLayout;
class QWidget;

// Any type but "add" is a withdrawal; the text is stored as the movement's
// type. Ends when the dialog has closed; after a save the register state has
// been refreshed.
QCoro::Task<void> showAddWithdrawByMethodModal(QWidget* context, RegisterScreenDeps deps, int closureId, QString type);

// The dialog's content: header in the mode's colour, the methods table, the
// error banner, the personal-expense tile (withdrawals), the description and
// the buttons. Enter saves when the primary button is enabled; Escape closes
// unless a save runs.
class AddWithdrawByMethodModal : public SurfacePanel {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 680;

    AddWithdrawByMethodModal(const RegisterScreenDeps& deps, qint64 closureId, QString type, QWidget* parent = nullptr);
    ~AddWithdrawByMethodModal() override;

    AddWithdrawController& controller() const { return *_controller; }
    AddWithdrawMethodsTable* table() const { return _table; }
    bool isSaving() const { return _saving; }

    // The primary button's action: stores the movements, offers the voucher
    // and closes. Nothing while a save runs or while the button is disabled.
    QCoro::Task<void> save();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuild();
    void refreshControls();
    bool canSave() const;
    bool isOnTop() const;
    QCoro::Task<void> unlock();

    RegisterScreenDeps _deps;
    AddWithdrawController* _controller;
    QStackedLayout* _frame;
    QWidget* _form;
    BusyIndicator* _loading;
    QLabel* _loadError;
    AddWithdrawMethodsTable* _table = nullptr;
    QLabel* _errorBanner = nullptr;
    QLabel* _saveError = nullptr;
    PersonalExpenseToggle* _personal = nullptr;
    QLineEdit* _description = nullptr;
    AppButton* _cancel = nullptr;
    AppButton* _confirm = nullptr;
    BusyIndicator* _saveProgress = nullptr;
    bool _saving = false;
    bool _unlocking = false;
};
