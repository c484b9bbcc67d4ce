#pragma once
// The way into the program: user name (or a tile when there are one to five
// active users) and password. After a good check it makes an interrupted
// register closing be finished first, closes with true, and on a fresh
// installation opens the setup wizard 200 ms later.

#include "core/timers.h"
#include "presentation/screens/auth/login_screen_deps.h"

#include <qcoro/qcorotask.h>
#include <QFrame>
#include <QPointer>

class BusyIndicator;
class AuthNotifier;
class GeneralSettingsNotifier;
class LoginCollaborators;
class QLabel;
class QLineEdit;
class QPushButton;
class QuickUserSelector;
class SupportFab;
class Timers;

class LoginDialog : public QFrame {
    Q_OBJECT
public:
    explicit LoginDialog(LoginScreenDeps deps, QWidget* parent = nullptr);
    ~LoginDialog() override;

    // On while a login dialog exists.
    static bool isShowing();
    // Opens it over the window of `context`, not dismissible; returns when it
    // has closed (after a login).
    static QCoro::Task<bool> present(QWidget* context, LoginScreenDeps deps);

    bool selectorMode() const;
    QString bannerText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // How many login dialogs exist in the program.
    inline static int _openDialogs = 0;

    QCoro::Task<void> submit();
    QCoro::Task<void> attempt();
    void rebuild();
    void prefillDefaultCredentialsIfNeeded();
    void setBanner(const QString& text, bool timed);
    void forceLogout();
    void closeWithSuccess();
    QString checkFields();

    LoginScreenDeps _deps;
    AuthNotifier& _auth;
    GeneralSettingsNotifier& _settings;
    LoginCollaborators& _collaborators;
    Timers& _timers;
    QLineEdit* _username;
    QLineEdit* _password;
    QLabel* _usernameLabel;
    QLabel* _usernameError;
    QLabel* _passwordError;
    QLabel* _defaultInfo;
    QFrame* _banner;
    QLabel* _bannerIcon;
    QLabel* _bannerText;
    QuickUserSelector* _selector;
    QPushButton* _button;
    BusyIndicator* _spinner;
    SupportFab* _supportFab;
    TimerHandle _bannerTimer;
    bool _prefillAsked = false;
    // The administrator still has the initial password: known once checked.
    bool _initialInForce = false;
    bool _submitting = false;
    bool _verifying = false;
    bool _success = false;
};
