/*
 * Runs the login dialog inside a whole shell whose time the tests move by hand. Accounts are added
 * first, then the shell starts at the home page, which asks for the login after a moment. The
 * dialog offers either a typed name or one tile for each user, and the helpers cover both. After a
 * press, the tests wait for the outcome, then read the banner, the signed-in user or the button's
 * look. The last two tests build their own shell, because they need to choose whether the first
 * setup is done.
 */
#include "presentation/screens/auth/login_dialog.h"
#include "shell_fixture.h"
#include "support/qstring_printer.h"

#include "core/installation_settings.h"
#include "core/password_hasher.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QDeadlineTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QThreadPool>

using namespace std::chrono_literals;

namespace {

// Each test adds its accounts before open(), since the active ones decide between the typed form
// and the tiles.
class LoginFlow : public ::testing::Test {
protected:
    // It returns void because the ASSERT macros need that; a failed one leaves open() but not the
    // test that called it.
    void open() {
        shell.start("/inicio");
        shell.advance(200ms);  // the home page asks for the login 150 ms after it appears
        ASSERT_TRUE(LoginDialog::isShowing());
        dialog = shell.find<LoginDialog>("loginDialog");
        ASSERT_TRUE(dialog);
    }
    // With tiles, the name must be exactly the one the account was added with, as it becomes part
    // of the object name "userTile_...".
    void type(const QString& name, const QString& password) {
        if (!dialog->selectorMode())
            shell.find<QLineEdit>("loginUsername")->setText(name);
        else
            QTest::mouseClick(shell.find<QPushButton>(("userTile_" + name.toStdString()).c_str()), Qt::LeftButton);
        shell.find<QLineEdit>("loginPassword")->setText(password);
    }
    void press() { QTest::mouseClick(shell.find<QPushButton>("loginSubmit"), Qt::LeftButton); }
    // First waits for the attempt itself, however long it takes, then gives the dialog 1.5 s to
    // show the result. That is well under the 5 s a banner lasts, so the banner can still be read
    // afterwards.
    void finishAttempt() {
        shell.advanceUntil([&] { return !shell.auth().state().isLoading; });
        shell.advance(1500ms);
    }

    ShellFixture shell;
    LoginDialog* dialog = nullptr;
};

}  // namespace

TEST_F(LoginFlow, RightWrongAndInactiveAccountsInTheTypedForm) {
    for (int i = 0; i < 6; ++i) shell.accounts.add(QStringLiteral("cajero%1").arg(i), "clave123");
    // Inactive, so pedro is left out of the count that picks the form.
    shell.accounts.add("pedro", "vendedor", false);
    open();
    EXPECT_FALSE(dialog->selectorMode());  // six active users

    // "corta" has five letters, one too few. The dialog refuses it by itself and no login begins,
    // so settling is enough here.
    type("cajero1", "corta");
    press();
    shell.settle();
    EXPECT_EQ(shell.find<QLabel>("loginPasswordError")->text(), "Mínimo 6 caracteres");
    EXPECT_FALSE(shell.auth().state().isLoading);

    // Nine letters pass the length check, so this one is turned down by the login and not by the
    // form.
    type("cajero1", "malaclave");
    press();
    finishAttempt();
    EXPECT_EQ(dialog->bannerText(), QString::fromUtf8("Usuario o contraseña inválidos."));
    EXPECT_EQ(shell.find<QLabel>("loginBannerIcon")->property("iconName").toString(), "error");
    shell.advance(5s);
    EXPECT_TRUE(dialog->bannerText().isEmpty());  // the banner goes after 5 s

    // The password is right; what stops pedro is the inactive account, shown as a warning and not
    // as an error.
    type("pedro", "vendedor");
    press();
    finishAttempt();
    EXPECT_TRUE(dialog->bannerText().contains("Tu cuenta está inactiva. Contacta al administrador."));
    EXPECT_EQ(shell.find<QLabel>("loginBannerIcon")->property("iconName").toString(), "warning");
    EXPECT_FALSE(shell.auth().state().user);

    // Capitals and a trailing blank still lead to the account cajero1.
    type("CAJERO1 ", "clave123");
    press();
    press();  // a second press while the first runs
    // Waits for the dialog to close and not just for the login to end: the dialog stays a little
    // longer to show its check mark.
    shell.advanceUntil([] { return !LoginDialog::isShowing(); });
    EXPECT_FALSE(LoginDialog::isShowing());
    ASSERT_TRUE(shell.auth().state().user);
    EXPECT_EQ(shell.auth().state().user->username, "cajero1");
}

TEST_F(LoginFlow, ABrokenStoredPasswordShowsAnErrorAndTheDialogStaysUsable) {
    shell.accounts.addWithStoredValue("viejo", "clave123");
    shell.accounts.add("maria", "cajera1");
    open();
    ASSERT_TRUE(dialog->selectorMode());
    // The typed text equals the stored value, yet it must not log in: the attempt ends in an
    // internal error.
    type("viejo", "clave123");
    press();
    finishAttempt();
    EXPECT_TRUE(dialog->bannerText().contains("Error interno: "));
    EXPECT_FALSE(shell.auth().state().user);

    // The same dialog goes on: the failure has to end the loading state, or this second attempt
    // could not start.
    type("maria", "cajera1");
    press();
    shell.advanceUntil([] { return !LoginDialog::isShowing(); });
    ASSERT_TRUE(shell.auth().state().user);
    EXPECT_EQ(shell.auth().state().user->username, "maria");
}

TEST_F(LoginFlow, TheButtonTurnsSpinnerThenCheckAndSupportIsATextButton) {
    shell.accounts.add("maria", "cajera1");
    open();
    auto* button = shell.find<QPushButton>("loginSubmit");
    auto* spinner = shell.find<QWidget>("loginSubmitSpinner");
    ASSERT_TRUE(spinner);
    EXPECT_EQ(button->text(), "Iniciar sesión");
    EXPECT_FALSE(spinner->isVisible());
    EXPECT_EQ(shell.find<QPushButton>("loginSupportAccess")->property("appButton").toString(), "text");

    auto* password = shell.find<QLineEdit>("loginPassword");
    auto* eye = password->findChild<QAction*>("loginPasswordEye");
    ASSERT_TRUE(eye);
    // Icons are compared as rendered pixels, because QIcon has no equality operator.
    const QImage crossed = eye->icon().pixmap(24).toImage();
    eye->trigger();
    EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
    EXPECT_NE(eye->icon().pixmap(24).toImage(), crossed);  // the open eye once the text shows
    eye->trigger();
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);

    type("maria", "cajera1");
    press();
    // Starts counting at the moment the spinner appears, so the spans below do not depend on when
    // that happens.
    shell.advanceUntil([&] { return spinner->isVisible(); });
    EXPECT_TRUE(button->text().isEmpty());
    EXPECT_TRUE(button->icon().isNull());
    shell.advance(650ms);
    EXPECT_FALSE(spinner->isVisible());
    EXPECT_TRUE(button->text().isEmpty());
    EXPECT_FALSE(button->icon().isNull());  // the check mark
    // 650 + 600 = 1250 ms after the spinner appeared, the check mark has had its time and the
    // dialog is gone.
    shell.advance(600ms);
    EXPECT_FALSE(LoginDialog::isShowing());
}

TEST_F(LoginFlow, TheOnlyActiveAccountIsChosenAlready) {
    shell.accounts.add("maria", "cajera1");
    // Inactive, so maria is the only one left to choose.
    shell.accounts.add("pedro", "vendedor", false);
    open();
    ASSERT_TRUE(dialog->selectorMode());
    auto* tile = shell.find<QPushButton>("userTile_maria");
    ASSERT_TRUE(tile);
    EXPECT_TRUE(tile->isChecked());
    // Only the password: no "Selecciona un usuario".
    shell.find<QLineEdit>("loginPassword")->setText("cajera1");
    press();
    shell.advanceUntil([] { return !LoginDialog::isShowing(); });
    ASSERT_TRUE(shell.auth().state().user);
    EXPECT_EQ(shell.auth().state().user->username, "maria");
}

TEST(LoginDefaults, TheInitialPasswordIsOfferedOnlyWhileItIsInForceAndTheFirstSetupIsNotDone) {
    // The same text is stored for the account, looked for in the label and compared with the
    // field, so the test does not need to know its value.
    const QString initial = InstallationSettings::ensureInitialAdminPassword();
    const struct {
        const char* what;
        bool completed;
        QString adminPassword;  // as stored
        bool offered;
    } cases[] = {
        {"fresh installation", false, initial, true},
        {"setup completed", true, initial, false},
        // The wizard changed it, then the program was killed before the end.
        {"changed before the setup was done", false, QStringLiteral("clave-nueva"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShellFixture shell(c.completed);
        shell.accounts.add("admin", c.adminPassword);
        // Read after the account is added, so that any hashing done for it does not count, and
        // before the start, so that the dialog's own check cannot be missed.
        const quint64 runs = PasswordHasher::bcryptRuns();
        shell.start("/inicio");
        shell.advance(200ms);
        auto* password = shell.find<QLineEdit>("loginPassword");
        ASSERT_TRUE(password);
        // The check runs on a worker thread; its answer then comes as an event.
        if (!c.completed) {
            // Real time, because a worker thread does not follow the shell's clock. With the setup
            // completed there is no check to wait for.
            QDeadlineTimer patience(10000);
            while (PasswordHasher::bcryptRuns() == runs && !patience.hasExpired()) QThread::msleep(5);
            ASSERT_GT(PasswordHasher::bcryptRuns(), runs);
            // A higher count does not yet mean that the job is over; once the pool is idle,
            // settle() can deliver its answer.
            QThreadPool::globalInstance()->waitForDone(10000);
        }
        shell.settle();
        auto* info = shell.find<QLabel>("loginDefaultInfo");
        ASSERT_TRUE(info);
        EXPECT_EQ(info->isVisible(), c.offered);
        EXPECT_FALSE(info->text().contains(initial));  // never shown in clear
        // When nothing is offered, the field stays empty.
        EXPECT_EQ(password->text(), c.offered ? initial : QString());
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    }
}

TEST(LoginSetup, OnAFreshInstallationTheWizardOpens200msAfterTheLogin) {
    // The completed setup is the counter-check: same login, but no wizard.
    for (bool completed : {false, true}) {
        SCOPED_TRACE(completed ? "setup completed" : "fresh installation");
        ShellFixture shell(completed);
        shell.accounts.add("admin", "clave123");
        shell.start("/inicio");
        shell.advance(200ms);
        shell.find<QLineEdit>("loginUsername")->setText("admin");
        shell.find<QLineEdit>("loginPassword")->setText("clave123");
        QTest::mouseClick(shell.find<QPushButton>("loginSubmit"), Qt::LeftButton);
        shell.advanceUntil([] { return !LoginDialog::isShowing(); });
        ASSERT_FALSE(LoginDialog::isShowing());
        EXPECT_FALSE(shell.find<QWidget>("setupWizardDialog"));
        // 20 ms past the delay; just before, right after the login closed, the wizard must not be
        // there yet.
        shell.advance(220ms);
        EXPECT_EQ(shell.find<QWidget>("setupWizardDialog") != nullptr, !completed);
    }
}
