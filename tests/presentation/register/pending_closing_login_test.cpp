#include "presentation/qstring_printer.h"
#include "presentation/screens/auth/login_dialog.h"
#include "presentation/shell_fixture.h"

#include "presentation/overlays/toast.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/screens/register/closing/closure_detail_modal.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>

using namespace std::chrono_literals;

namespace {

class PendingClosingLogin : public ::testing::Test {
protected:
    PendingClosingLogin() {
        shell.accounts.add("maria", "cajera1");
        GeneralSettingsNotifier& general = shell.context.read(generalSettingsProvider);
        EXPECT_TRUE(general.setClosingProcessStatus(true).ok());
    }
    void shifts(bool on) { EXPECT_TRUE(shell.context.read(generalSettingsProvider).updateEnableShifts(on).ok()); }
    qint64 openRegister() { return shell.context.read(fiscalClosureProvider).openClosure(10000); }
    void logIn() {
        shell.start("/inicio");
        shell.advance(200ms);
        ASSERT_TRUE(LoginDialog::isShowing());
        QTest::mouseClick(shell.find<QPushButton>("userTile_maria"), Qt::LeftButton);
        shell.find<QLineEdit>("loginPassword")->setText("cajera1");
        QTest::mouseClick(shell.find<QPushButton>("loginSubmit"), Qt::LeftButton);
        shell.advanceUntil([&] { return !shell.auth().state().isLoading; });
        shell.advance(1300ms);
    }
    QString toastText() {
        auto* toast = shell.root->findChild<Toast*>();
        return toast && toast->isVisible() ? toast->text() : QString();
    }

    ShellFixture shell;
};

}  // namespace

TEST_F(PendingClosingLogin, WithoutAnOpenShiftTheInterruptedClosingMustBeFinished) {
    shifts(false);
    const qint64 closure = openRegister();
    logIn();
    auto* modal = shell.find<ClosureDetailModal>("closureDetailModal");
    ASSERT_TRUE(modal);
    EXPECT_EQ(toastText(), "Cierre de caja pendiente. Debe finalizarlo para acceder.");
    EXPECT_TRUE(shell.find<QWidget>("closureInterruptedPanel")->isVisible());
    ASSERT_TRUE(shell.auth().state().user);

    QTest::mouseClick(shell.find<QPushButton>("closureCancel"), Qt::LeftButton);
    shell.settle();
    EXPECT_FALSE(shell.auth().state().user);  // refused: logged out, the login stays
    EXPECT_TRUE(LoginDialog::isShowing());
    EXPECT_EQ(shell.context.read(fiscalClosureRepositoryProvider).getById(closure)->status, ClosureStatus::open);
}

TEST_F(PendingClosingLogin, AnOpenShiftIsCountedInsteadOfTheClosing) {
    shifts(true);
    const qint64 closure = openRegister();
    shell.context.read(workShiftRepositoryProvider).openShift(closure, QStringLiteral("Turno"), 1, 10000);
    logIn();
    EXPECT_FALSE(shell.find<ClosureDetailModal>("closureDetailModal"));
    EXPECT_EQ(toastText(), "El cierre de turno no está disponible todavía");
    EXPECT_FALSE(shell.auth().state().user);
    EXPECT_TRUE(LoginDialog::isShowing());
}

TEST_F(PendingClosingLogin, WithNothingLeftToCloseTheUserGetsIn) {
    shifts(true);  // shifts on but no register open
    logIn();
    ASSERT_TRUE(shell.find<ClosureDetailModal>("closureDetailModal"));
    QTest::mouseClick(shell.find<QPushButton>("closureNoneLeave"), Qt::LeftButton);
    shell.advanceUntil([] { return !LoginDialog::isShowing(); });
    EXPECT_FALSE(LoginDialog::isShowing());
    ASSERT_TRUE(shell.auth().state().user);
    EXPECT_FALSE(shell.context.read(generalSettingsProvider).state().value()->isClosingInProcess);
}
