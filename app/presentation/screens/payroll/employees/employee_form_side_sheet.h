#pragma once
// Creates or edits one employee in the side sheet of the employees list,
// and deactivates or deletes an existing one. From the first press of a
// storing button until the store answers the sheet is busy: its buttons are
// disabled and Enter is ignored, so one press makes one change.

#include "domain/models/employee_model.h"
#include "presentation/screens/payroll/payroll_screen_deps.h"

#include <qcoro/qcorotask.h>
#include <QDateTime>
#include <QWidget>
#include <functional>
#include <optional>

class ProviderRef;
class QLabel;
class QLineEdit;
class QPushButton;

class EmployeeFormSideSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 500;

    EmployeeFormSideSheet(const PayrollScreenDeps& deps, std::optional<EmployeeModel> employee,
                          std::function<void()> close, QWidget* parent = nullptr);
    ~EmployeeFormSideSheet() override;

    bool isBusy() const { return _busy; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> _save();
    QCoro::Task<void> _confirmDeactivate();
    QCoro::Task<void> _confirmDelete();
    QCoro::Task<void> _pickDate(bool entry);
    QLineEdit* addField(class QBoxLayout* column, const QString& label, const QString& icon, const char* name,
                        const QString& prefix = {});
    QLineEdit* addDateField(QBoxLayout* column, const QString& label, const char* name, bool entry);
    void buildActionZone();
    void setBusy(bool busy);
    void showFieldError(QLineEdit* field, const std::optional<QString>& error);

    PayrollScreenDeps _deps;
    std::optional<EmployeeModel> _employee;
    std::function<void()> _close;
    ProviderRef* _ref;
    QLineEdit* _nameCtrl = nullptr;
    QLineEdit* _idCtrl = nullptr;
    QLineEdit* _phoneCtrl = nullptr;
    QLineEdit* _emailCtrl = nullptr;
    QLineEdit* _positionCtrl = nullptr;
    QLineEdit* _salaryCtrl = nullptr;
    QLineEdit* _entryCtrl = nullptr;
    QLineEdit* _exitCtrl = nullptr;
    QDateTime _entryDate;
    std::optional<QDateTime> _exitDate;
    QWidget* _actionZone = nullptr;
    QPushButton* _deactivate = nullptr;
    QPushButton* _delete = nullptr;
    QPushButton* _cancel = nullptr;
    QPushButton* _submit = nullptr;
    class QToolButton* _closeButton = nullptr;
    class QVBoxLayout* _zoneColumn = nullptr;
    bool _busy = false;
};
