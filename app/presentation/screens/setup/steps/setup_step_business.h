#pragma once
// Setup page 0: the business data that invoices and closing reports print,
// and the business e-mail. Stored when the user continues.

#include <QWidget>
#include <functional>

class BillingPreviewNotifier;
class BusyButton;
class ClosingSettingsNotifier;
class GeneralSettingsNotifier;
class QLineEdit;
class SetupMessageBox;
struct SetupBusinessForm;
struct SetupScreenDeps;

class SetupStepBusiness : public QWidget {
    Q_OBJECT
public:
    SetupStepBusiness(const SetupScreenDeps& deps, std::function<void()> next, QWidget* parent = nullptr);

    QString errorMessage() const;

private:
    void prefill();
    void refreshButton();
    void handleNext();
    bool store(const SetupBusinessForm& form);

    BillingPreviewNotifier& _design;
    ClosingSettingsNotifier& _closing;
    GeneralSettingsNotifier& _general;
    std::function<void()> _next;
    QLineEdit* _name;
    QLineEdit* _phone;
    QLineEdit* _address;
    QLineEdit* _email;
    SetupMessageBox* _error;
    BusyButton* _continue;
    bool _storing = false;
};
