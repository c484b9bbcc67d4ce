/*
 * Drives the support access dialog with mouse clicks and typed text inside the application shell,
 * with the login dialog beneath it. A test adds accounts, reaches the dialog through the login
 * dialog and submits a code, while the fixture records the network calls and plays back an answer.
 * The checks compare the message shown, the calls sent and the session in the auth state.
 */
#include "presentation/screens/support/support_access_dialog.h"
#include "presentation/screens/auth/login_dialog.h"
#include "support/qstring_printer.h"
#include "support_session_fixture.h"

using namespace std::chrono_literals;

namespace {

class SupportAccessDialogTest : public SupportSessionFixture {
protected:
    // Leaves code pointing to the field of the dialog it opened. After closing and opening the
    // dialog again, the field has to be looked up anew.
    void openFromLogin() {
        shell.start("/inicio");
        shell.advanceUntil([] { return LoginDialog::isShowing(); }, 1s);  // 150 ms after home appears
        ASSERT_TRUE(LoginDialog::isShowing());
        QTest::mouseClick(shell.find<QPushButton>("loginSupportAccess"), Qt::LeftButton);
        shell.settle();
        code = shell.find<QLineEdit>("supportAccessCode");
        ASSERT_TRUE(code);
    }
    void submit(const QString& typed) {
        code->setText(typed);
        QTest::mouseClick(shell.find<QPushButton>("supportAccessSubmit"), Qt::LeftButton);
        // The dialog is looked for first because busy() uses the button without a null check, and
        // a granted code takes the button away with the dialog. A code refused without a network
        // call ends the wait at once.
        shell.advanceUntil([this] { return !shell.find<SupportAccessDialog>("supportAccessDialog") || !busy(); });
    }
    bool busy() const { return !shell.find<QPushButton>("supportAccessSubmit")->isEnabled(); }
    QString error() const {
        auto* label = shell.find<QLabel>("supportAccessError");
        return label && label->isVisible() ? label->text() : QString();
    }
    bool dialogShown() const { return shell.find<SupportAccessDialog>("supportAccessDialog") != nullptr; }

    QLineEdit* code = nullptr;
};

TEST_F(SupportAccessDialogTest, ACodeThatIsNotSixDigitsNeverReachesTheNetwork) {
    shell.accounts.add("admin", "clave123");
    openFromLogin();
    // The last text is seven characters long but has four digits: spaces do not count.
    for (const char* typed : {"", "12345", "  1234 "}) {
        submit(QString::fromLatin1(typed));
        EXPECT_EQ(error(), "El código debe tener 6 dígitos.") << typed;
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(dialogShown());
}

TEST_F(SupportAccessDialogTest, PastedLettersAreDroppedAndTheDigitsKeptUpToSix) {
    shell.accounts.add("admin", "clave123");
    openFromLogin();
    // The digits are 1234567, and the seventh is dropped. Cutting to six characters before
    // removing the letters would keep a1b2-c and leave just 12.
    code->insert(QStringLiteral("a1b2-c3 d4e5f6g7"));
    EXPECT_EQ(code->text(), "123456");
    code->clear();
    QTest::keyClicks(code, "9x8y7");
    EXPECT_EQ(code->text(), "987");
}

TEST_F(SupportAccessDialogTest, ARefusedCodeKeepsTheDialogAndTheCodeForAnotherTry) {
    shell.accounts.add("admin", "clave123");
    openFromLogin();
    struct Case {
        const char* name;
        QByteArray body;
        int status;
        QString message;
    };
    const QString unverified =
        QStringLiteral("No se pudo verificar el código. Por favor, revise su conexión a internet.");
    // An error message from the function is shown as it came. A reply with status 200 is still
    // refused when its minutes are zero or negative, and the user gets the general sentence. Three
    // refusals stay below the five that start a wait.
    const Case cases[] = {
        {"the function's own message", R"({"error":{"status":"NOT_FOUND","message":"Código vencido"}})", 404,
         "Código vencido"},
        {"no minutes", R"({"result":{"minutes":0}})", 200, unverified},
        {"minus five minutes", R"({"result":{"minutes":-5}})", 200, unverified},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer(c.body, c.status);
        submit(QStringLiteral("482913"));
        EXPECT_EQ(error(), c.message);
        EXPECT_TRUE(dialogShown());
        EXPECT_FALSE(busy());
        EXPECT_EQ(code->text(), "482913");
        EXPECT_FALSE(shell.auth().state().supportSessionUntil);
        EXPECT_TRUE(LoginDialog::isShowing());
    }
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].dump(), R"({"name":"redeemSupportAccessCode","data":{"clientId":"cliente-7","code":"482913"}})");
}

TEST_F(SupportAccessDialogTest, AComputerWithoutActiveUsersStartsNothing) {
    // The third argument makes the one account inactive, so a good code finds nobody to sign in.
    shell.accounts.add("admin", "clave123", false);
    openFromLogin();
    submit(QStringLiteral("482913"));
    EXPECT_EQ(error(), "No hay usuarios activos en este equipo.");
    EXPECT_TRUE(dialogShown());
    EXPECT_FALSE(shell.auth().state().user);
}

TEST_F(SupportAccessDialogTest, AGrantedCodeClosesBothDialogsAsTheAdministrator) {
    shell.accounts.add("maria", "cajera1");
    // Added second and written with a capital, yet this account is signed in rather than the first
    // one.
    shell.accounts.add("Admin", "clave123");
    openFromLogin();
    submit(QStringLiteral("482913"));
    shell.advanceUntil([] { return !LoginDialog::isShowing(); });
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(LoginDialog::isShowing());
    ASSERT_TRUE(shell.auth().state().user);
    EXPECT_EQ(shell.auth().state().user->username, "Admin");
    ASSERT_TRUE(shell.auth().state().supportSessionUntil);
    // 15 minutes are 900 s; the margin of 15 s takes up the time that passes on the shell's clock
    // while the dialogs close.
    EXPECT_NEAR(shell.clock.now().secsTo(*shell.auth().state().supportSessionUntil), 15 * 60, 15);
}

TEST_F(SupportAccessDialogTest, CancelAndATapOutsideAnswerFalse) {
    shell.accounts.add("admin", "clave123");
    openFromLogin();
    QTest::mouseClick(shell.find<QPushButton>("supportAccessCancel"), Qt::LeftButton);
    shell.settle();
    EXPECT_FALSE(dialogShown());
    EXPECT_TRUE(LoginDialog::isShowing());

    QTest::mouseClick(shell.find<QPushButton>("loginSupportAccess"), Qt::LeftButton);
    shell.settle();
    ASSERT_TRUE(dialogShown());
    QTest::mouseClick(shell.root->dialogs().top(), Qt::LeftButton, {}, QPoint(5, 5));
    shell.settle();
    EXPECT_FALSE(dialogShown());
    EXPECT_TRUE(LoginDialog::isShowing());
    EXPECT_FALSE(shell.auth().state().user);
}

TEST_F(SupportAccessDialogTest, ADialogClosedWhileTheCodeIsCheckedStartsNothing) {
    shell.accounts.add("admin", "clave123");
    openFromLogin();
    code->setText(QStringLiteral("482913"));
    QTest::mouseClick(shell.find<QPushButton>("supportAccessSubmit"), Qt::LeftButton);
    shell.settle();
    // The answer must still be pending here, or the click outside would test a dialog that had
    // already finished.
    ASSERT_TRUE(busy());
    QTest::mouseClick(shell.root->dialogs().top(), Qt::LeftButton, {}, QPoint(5, 5));
    shell.settle();
    EXPECT_FALSE(dialogShown());
    // Closing the dialog does not take the request back. The test waits for the call and then for
    // its reply, because a sign-in by mistake would show up after that.
    shell.advanceUntil([this] { return !calls.empty(); });
    shell.advance(2s);  // the granted answer arrives
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(shell.auth().state().supportSessionUntil);
    EXPECT_FALSE(shell.auth().state().user);
    EXPECT_TRUE(LoginDialog::isShowing());
}

}  // namespace

namespace {

// Five refused codes in a row and every further try waits, longer each time;
// closing and opening the dialog again does not start the count over.
TEST_F(SupportAccessDialogTest, AfterFiveWrongCodesEachTryWaitsLongerAndSaysSo) {
    shell.accounts.add("admin", "clave123");
    openFromLogin();
    const QByteArray refused = R"({"error":{"status":"NOT_FOUND","message":"Código inválido"}})";
    // Four refusals show the function's message alone; the fifth adds the wait of 30 s.
    for (int i = 0; i < 4; ++i) {
        answer(refused, 404);
        submit(QStringLiteral("482913"));
        EXPECT_EQ(error(), "Código inválido");
    }
    answer(refused, 404);
    submit(QStringLiteral("482913"));
    EXPECT_EQ(error(),
              "Código inválido Demasiados códigos incorrectos. Espere 30 segundos antes de intentar de nuevo.");
    ASSERT_EQ(calls.size(), 5u);

    QTest::mouseClick(shell.find<QPushButton>("supportAccessCancel"), Qt::LeftButton);
    shell.settle();
    QTest::mouseClick(shell.find<QPushButton>("loginSupportAccess"), Qt::LeftButton);
    shell.settle();
    code = shell.find<QLineEdit>("supportAccessCode");
    shell.advance(10s);
    submit(QStringLiteral("482913"));
    EXPECT_EQ(error(), "Demasiados códigos incorrectos. Espere 20 segundos antes de intentar de nuevo.");
    EXPECT_EQ(calls.size(), 5u);  // never sent

    // The 10 s before and these 20 s complete the wait of 30 s, so the sixth try is sent. Its
    // refusal doubles the wait to 60 s.
    shell.advance(20s);
    answer(refused, 404);
    submit(QStringLiteral("482913"));
    EXPECT_EQ(calls.size(), 6u);
    EXPECT_TRUE(error().endsWith("Espere 60 segundos antes de intentar de nuevo.")) << error().toStdString();
}

}  // namespace
