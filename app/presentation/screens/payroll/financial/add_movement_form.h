#pragma once
// The dialog that registers one salary movement of one employee in the open
// period: the amount (or, for overtime, the hours), the reason and who
// authorised it. Saving stores the movement, prints its voucher and closes.
// Enter saves from any field and Escape closes without storing.

#include "domain/enums/movement_type.h"
#include "domain/models/employee_model.h"
#include "presentation/screens/payroll/payroll_screen_deps.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <memory>

class EmployeeCurrentSalaryNotifier;
class ProviderRef;
class QComboBox;
class QLabel;
class QLineEdit;

// Ends when the form has closed.
QCoro::Task<void> showAddMovementForm(QWidget* context, PayrollScreenDeps deps, EmployeeModel employee,
                                      MovementType type);

class AddMovementForm : public SurfacePanel {
    Q_OBJECT
public:
    static constexpr int kWidth = 500;
    inline static const QString kPrintingText = QStringLiteral("Imprimiendo comprobante...");

    AddMovementForm(const PayrollScreenDeps& deps, EmployeeModel employee, MovementType type,
                    QWidget* parent = nullptr);
    ~AddMovementForm() override;

    QLineEdit* amountField() const { return _amount; }
    QLineEdit* noteField() const { return _note; }
    QLineEdit* authorizedField() const { return _authorized; }
    QComboBox* hoursField() const { return _hours; }
    bool isSaving() const { return _saving; }

    // Validates, stores, prints and closes; nothing while a save runs.
    QCoro::Task<void> save();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool validate();
    void showFieldError(QLineEdit* field, QLabel* message, const QString& text);
    double chosenHours() const;

    PayrollScreenDeps _deps;
    EmployeeModel _employee;
    MovementType _type;
    ProviderRef* _ref;
    std::shared_ptr<EmployeeCurrentSalaryNotifier> _salary;
    QLineEdit* _amount = nullptr;
    QComboBox* _hours = nullptr;
    QLineEdit* _note = nullptr;
    QLineEdit* _authorized = nullptr;
    QLabel* _amountError = nullptr;
    QLabel* _noteError = nullptr;
    QLabel* _authorizedError = nullptr;
    bool _saving = false;
};
