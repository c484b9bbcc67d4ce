#pragma once
// The users and roles pages on a temporary database through the real
// repositories and the real session, in a window with a dialog host and a
// toast, on manual time.

#include "core/manual_timers.h"
#include "core/providers/time_providers.h"
#include "daos/staff_database_test.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/users/permission_providers.h"
#include "presentation/providers/users/role_providers.h"
#include "presentation/providers/users/user_providers.h"
#include "support/drive_task.h"
#include "support/screen_driver.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

class UsersScreensTest : public StaffDatabaseTest, protected test_support::ScreenKit {
protected:
    static constexpr const char* kPassword = "246810";

    UsersScreensTest() {
        context.override(appDatabaseProvider, [this](AppContext&) { return AppContext::borrowed(db); });
        context.override(clockProvider, [this](AppContext&) { return AppContext::borrowed<Clock>(clock); });
        context.override(timersProvider, [this](AppContext&) { return AppContext::borrowed<Timers>(timers); });
        window = std::make_unique<QWidget>();
        new QVBoxLayout(window.get());
        window->layout()->setContentsMargins(0, 0, 0, 0);
        host = new DialogHost(nullptr, window.get());
        toast = new Toast(window.get());
        window->resize(1280, 800);
    }
    // Dialogs the test left open are answered while the fixture is whole, as
    // the app's window does when it goes; their askers would wait forever.
    void TearDown() override {
        host->answerAllNow();
        settle();
    }
    ~UsersScreensTest() override {
        window.reset();
        settle();
    }

    // Puts `page` in the window and shows it.
    template <class Page>
    Page* show() {
        return show(new Page(context));
    }
    template <class Page>
    Page* show(Page* page) {
        window->layout()->addWidget(page);
        window->show();
        host->raise();
        toast->raise();
        settle();
        return page;
    }

    qint64 permissionId(const QString& key) {
        return number(db.connection(), QStringLiteral("SELECT id FROM permissions WHERE key = '%1'").arg(key));
    }
    qint64 roleId(const QString& name) {
        return number(db.connection(), QStringLiteral("SELECT id FROM roles WHERE name = '%1'").arg(name));
    }
    // An account with the password kPassword and its own grants of `keys`.
    qint64 account(const QString& name, const QStringList& keys = {}) {
        UserModel user;
        user.username = name;
        user.passwordHash = QString::fromLatin1(kPassword);
        const qint64 id = context.read(userRepositoryProvider).createUser(user);
        std::vector<qint64> ids;
        for (const QString& key : keys) ids.push_back(permissionId(key));
        context.read(userPermissionRepositoryProvider).assignPermissions(id, ids);
        context.read(userProvider).loadUsers();
        return id;
    }
    void login(const QString& name) {
        AuthNotifier& auth = context.read(authProvider);
        auth.logout();
        test_support::drive(auth.login(name, QString::fromLatin1(kPassword)), timers);
        ASSERT_TRUE(auth.state().user) << name.toStdString();
        settle();
    }
    void loginAsAdmin() {
        context.read(userRepositoryProvider).updateAdminPassword(QString::fromLatin1(kPassword));
        login(QStringLiteral("admin"));
    }

    QString toastText() const { return toast->isVisible() ? toast->text() : QString(); }
    void clearToast() { toast->hide(); }
    QWidget* topDialog() const { return test_support::topDialogOf(host); }
    template <class T>
    T* inDialog(const char* name) const {
        return test_support::inTopDialog<T>(host, name);
    }
    void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton);
        settle();
    }
    // The users page's row of `username`, and a control in it.
    QWidget* rowOf(const QString& username) {
        for (auto* row : window->findChildren<QWidget*>(QStringLiteral("userRow")))
            if (row->property("username").toString() == username) return row;
        return nullptr;
    }
    template <class T = QPushButton>
    T* inRow(const QString& username, const char* name) {
        QWidget* row = rowOf(username);
        return row ? row->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    // Picks `role` in the user editor's role list as a click on it does.
    void chooseRole(const QString& role) {
        auto* roles = inDialog<QComboBox>("userRole");
        ASSERT_NE(roles, nullptr);
        const int index = roles->findText(role);
        ASSERT_GE(index, 0);
        roles->setCurrentIndex(index);
        emit roles->activated(index);
    }

    ManualClock clock{QDateTime(QDate(2026, 3, 2), QTime(9, 0))};
    ManualTimers timers{&clock};
    AppContext context;
    std::unique_ptr<QWidget> window;
    DialogHost* host = nullptr;
    Toast* toast = nullptr;
};
