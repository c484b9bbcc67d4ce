#pragma once
// Setup page 1: replacing the administrator's initial password. Skipping is
// offered only once that password no longer opens the account.

#include <QWidget>
#include <functional>

class BusyButton;
class QLineEdit;
class QPushButton;
class SetupMessageBox;
class UserNotifier;
struct SetupScreenDeps;

class SetupStepAdminPassword : public QWidget {
    Q_OBJECT
public:
    SetupStepAdminPassword(const SetupScreenDeps& deps, std::function<void()> next, QWidget* parent = nullptr);

    QString errorMessage() const;
    // Still checking whether the initial password is in force.
    bool isChecking() const { return _checking; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void checkInitialPassword();
    void refreshButtons();
    void handleSave();
    QLineEdit* passwordField(const QString& placeholder, const char* objectName);

    UserNotifier& _users;
    std::function<void()> _next;
    QLineEdit* _password;
    QLineEdit* _confirmation;
    SetupMessageBox* _error;
    QPushButton* _skip;
    BusyButton* _save;
    bool _checkStarted = false;
    bool _checking = true;
    bool _initialInForce = false;
    bool _saving = false;
};
