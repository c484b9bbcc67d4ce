/*
 * Runs the whole setup wizard from the business data to the finishing mark, checking after each
 * stage both what the screen says and what the tables hold. Refused input or a failed write must
 * keep the page and its texts; a successful store moves on one page. The password step begins with
 * a check on another thread, so tests wait for its answer before they use its buttons. The last
 * tests cover the size of the panel and run the steps again on small screens, where the buttons
 * have to stay visible.
 */
#include "setup_wizard_fixture.h"

#include "core/installation_settings.h"
#include "core/password_hasher.h"
#include "presentation/overlays/dialog_layer.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/setup/setup_wizard_side_panel.h"
#include "presentation/screens/setup/steps/setup_step_admin_password.h"
#include "presentation/screens/setup/steps/setup_step_business.h"

#include <gtest/gtest.h>
#include <QLabel>

using namespace std::chrono_literals;

namespace {

class SetupWizardTest : public SetupWizardFixture {
protected:
    SetupStepBusiness* business() { return find<SetupStepBusiness>("setupStepBusiness"); }
    SetupStepAdminPassword* password() { return find<SetupStepAdminPassword>("setupStepAdminPassword"); }
    // value(0) gives an empty text instead of failing when there is no such user.
    QString adminHash() { return stored("SELECT password_hash FROM users WHERE id = 1").value(0); }
    void refuseWritesTo(const QString& table) {
        // Blocks inserts as well as updates, so the store fails whichever it uses. For
        // closing_settings_table this creates refuse_closing_settings_table_INSERT and
        // refuse_closing_settings_table_UPDATE, the names needed to drop them again.
        for (const char* event : {"INSERT", "UPDATE"})
            database->connection().execute(QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %2 ON %1 BEGIN "
                                                          "SELECT RAISE(ABORT, 'disk I/O error'); END")
                                               .arg(table, event));
    }
};

}  // namespace

TEST_F(SetupWizardTest, TheBusinessStepStoresTrimmedDataInTheThreeRecords) {
    openWizard();
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(find<SetupWizardSidePanel>("setupWizardSidePanel")->caption(), "Configura tu negocio");

    type("setupBusinessName", "   ");
    press("setupBusinessContinue");
    EXPECT_EQ(business()->errorMessage(), "Debes ingresar el nombre del negocio.");
    type("setupBusinessName", "  Panadería Sol ");
    type("setupBusinessEmail", "sol@panaderia");
    press("setupBusinessContinue");
    EXPECT_EQ(business()->errorMessage(), "El correo ingresado no es válido.");
    EXPECT_EQ(page(), 0);
    // Two refused attempts must not have written anything, not even the name, which was valid the
    // second time.
    EXPECT_EQ(stored("SELECT business_name FROM billing_settings"), QStringList{""});

    type("setupBusinessPhone", " 2222-3333 ");
    type("setupBusinessEmail", "  sol@panaderia.cr ");
    press("setupBusinessContinue");
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(find<SetupWizardSidePanel>("setupWizardSidePanel")->caption(), "Seguridad del admin");
    // The name typed before the refusal is still in its field and is stored without its blanks. No
    // address was entered, so nothing follows the last bar.
    EXPECT_EQ(stored("SELECT business_name, phone, address FROM billing_settings"),
              QStringList{"Panadería Sol|2222-3333|"});
    EXPECT_EQ(stored("SELECT business_name, phone, address FROM closing_settings_table"),
              QStringList{"Panadería Sol|2222-3333|"});
    // The general record takes only the e-mail; its own business_name stays NULL.
    EXPECT_EQ(stored("SELECT business_email, business_name FROM general_settings_table"),
              QStringList{"sol@panaderia.cr|NULL"});
    // The record held in memory has to follow the store too, not just the table.
    EXPECT_EQ(loadedRecord(context.read(billingPreviewProvider))->businessName, "Panadería Sol");

    // An unfinished run leaves the data for the next one, which opens on page 0 prefilled.
    root.reset();
    openWizard();
    settle();
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(find<QLineEdit>("setupBusinessName")->text(), "Panadería Sol");
    EXPECT_EQ(find<QLineEdit>("setupBusinessPhone")->text(), "2222-3333");
    EXPECT_EQ(find<QLineEdit>("setupBusinessEmail")->text(), "sol@panaderia.cr");
}

TEST_F(SetupWizardTest, AFailedStoreKeepsTheBusinessStepAndOnePressAdvancesOnce) {
    openWizard();
    // One failing record out of the three is enough to keep the step and show the message.
    refuseWritesTo("closing_settings_table");
    type("setupBusinessName", "Panadería Sol");
    type("setupBusinessEmail", "sol@panaderia.cr");
    press("setupBusinessContinue");
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(business()->errorMessage(), "No se pudieron guardar las configuraciones.");

    database->connection().execute("DROP TRIGGER refuse_closing_settings_table_UPDATE");
    database->connection().execute("DROP TRIGGER refuse_closing_settings_table_INSERT");
    auto* next = find<QPushButton>("setupBusinessContinue");
    next->click();
    next->click();  // a second press from a page no longer shown
    settle();
    // Page 1 and not 2: the second click must not count for the page that has just come up.
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(stored("SELECT business_name FROM closing_settings_table"), QStringList{"Panadería Sol"});
}

TEST_F(SetupWizardTest, TheInitialPasswordMustBeReplacedBeforeGoingOn) {
    const QString initial = InstallationSettings::ensureInitialAdminPassword();
    // Makes sure the account really starts with the initial password; otherwise the rest would
    // test the case where skipping is allowed.
    ASSERT_TRUE(PasswordHasher::verify(initial, adminHash()));
    openWizard();
    type("setupBusinessName", "Panadería Sol");
    type("setupBusinessEmail", "sol@panaderia.cr");
    find<QPushButton>("setupBusinessContinue")->click();  // no event loop until the checks below
    ASSERT_EQ(page(), 1);
    // The check runs off the UI thread; until it answers nothing can be pressed.
    EXPECT_TRUE(password()->isChecking());
    EXPECT_FALSE(find<QPushButton>("setupSavePassword")->isEnabled());
    advanceUntil([&] { return !password()->isChecking(); });
    // Skipping would leave the initial password in force, so it is not offered.
    EXPECT_FALSE(find<QPushButton>("setupSkipPassword")->isVisible());
    // The notice may speak of the initial password but must not show it in plain text.
    EXPECT_FALSE(find<QLabel>("setupInitialPasswordBox")->text().contains(initial));

    press("setupSavePassword");
    EXPECT_EQ(password()->errorMessage(), "Debes cambiar la contraseña inicial del administrador para continuar.");
    type("setupNewPassword", "clave");
    type("setupConfirmPassword", "clave");
    press("setupSavePassword");
    EXPECT_EQ(password()->errorMessage(), "La nueva contraseña debe tener al menos 6 caracteres.");
    type("setupNewPassword", "  clave-nueva ");
    // Trimmed, the two are "clave-nueva" and "clave-otra": long enough, but different.
    type("setupConfirmPassword", "clave-otra");
    press("setupSavePassword");
    EXPECT_EQ(password()->errorMessage(), "La confirmación no coincide con la nueva contraseña.");
    EXPECT_EQ(page(), 1);
    // After three refusals the stored hash still belongs to the initial password.
    EXPECT_TRUE(PasswordHasher::verify(initial, adminHash()));

    // The blanks differ, in front of one text and behind both, yet the trimmed texts are equal and
    // pass.
    type("setupConfirmPassword", "clave-nueva  ");
    press("setupSavePassword");
    EXPECT_EQ(page(), 2);
    // The hash is made from the trimmed text, so the admin logs in without the blanks typed here.
    EXPECT_TRUE(PasswordHasher::verify("clave-nueva", adminHash()));
    // The prefix of a bcrypt hash: variant 2a with cost 10.
    EXPECT_TRUE(adminHash().startsWith("$2a$10$"));
}

TEST_F(SetupWizardTest, SkippingIsOfferedOnceThePasswordWasChanged) {
    InstallationSettings::ensureInitialAdminPassword();
    // The initial password exists but is no longer the admin's, so the check finds it not in force
    // and the step may be skipped.
    context.read(userProvider).updateAdminPassword("cambiada-antes");
    const QString before = adminHash();
    openWizard();
    passBusinessStep();
    advanceUntil([&] { return !password()->isChecking(); });
    // The notice is shown on every run, masked.
    EXPECT_TRUE(find<QLabel>("setupInitialPasswordBox")->isVisible());
    ASSERT_TRUE(find<QPushButton>("setupSkipPassword")->isVisible());
    // With both fields empty, saving points to the skip button and does not move on.
    press("setupSavePassword");
    EXPECT_EQ(password()->errorMessage(), "Si no deseas cambiar la contraseña ahora, puedes saltar este paso.");
    press("setupSkipPassword");
    EXPECT_EQ(page(), 2);
    // bcrypt salts every hash, so even storing the same password again would change this text.
    // Equal hashes prove that nothing was written.
    EXPECT_EQ(adminHash(), before);
}

TEST_F(SetupWizardTest, AChangeThatReachesNoAccountIsAnErrorAndKeepsTheTexts) {
    // Under another user name the password change finds no account, while the row with id 1
    // remains for adminHash() to read.
    database->connection().execute("UPDATE users SET username = 'jefe' WHERE id = 1", {}, {"users"});
    const QString before = adminHash();
    openWizard();
    passBusinessStep();
    advanceUntil([&] { return !password()->isChecking(); });
    type("setupNewPassword", "clave-nueva");
    type("setupConfirmPassword", "clave-nueva");
    press("setupSavePassword");
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(password()->errorMessage(), "Ocurrió un error al intentar actualizar la contraseña.");
    // The texts stay and the button is released, so the user can try again without typing
    // everything anew.
    EXPECT_EQ(find<QLineEdit>("setupNewPassword")->text(), "clave-nueva");
    EXPECT_EQ(find<QLineEdit>("setupConfirmPassword")->text(), "clave-nueva");
    EXPECT_TRUE(find<QPushButton>("setupSavePassword")->isEnabled());
    EXPECT_EQ(adminHash(), before);
}

TEST_F(SetupWizardTest, EachEyeTogglesOnlyItsOwnField) {
    openWizard();
    passBusinessStep();
    auto* first = find<QLineEdit>("setupNewPassword");
    auto* second = find<QLineEdit>("setupConfirmPassword");
    EXPECT_EQ(first->echoMode(), QLineEdit::Password);
    // The eye is an action inside its own field, so it is looked up there and not from the root.
    first->findChild<QAction*>("setupNewPasswordEye")->trigger();
    EXPECT_EQ(first->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(second->echoMode(), QLineEdit::Password);
}

TEST_F(SetupWizardTest, FinishingStoresTheMarkAndCloses) {
    openWizard();
    passBusinessStep();
    passPasswordStep();
    press("setupPrinterContinue");
    ASSERT_EQ(page(), 3);
    EXPECT_EQ(find<SetupWizardSidePanel>("setupWizardSidePanel")->caption(), QString::fromUtf8("¡Todo listo!"));

    // Escape, the back action and the barrier leave it on its page.
    QTest::keyClick(find<QPushButton>("setupFinish"), Qt::Key_Escape);
    // The point (5, 5) is in the corner of the layer, away from the panel, so the click lands on
    // the barrier.
    QTest::mouseClick(root->findChild<DialogLayer*>(), Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    ASSERT_EQ(root->dialogs().count(), 1);
    EXPECT_EQ(page(), 3);
    // Reaching the last page is not finishing: the mark is stored only by the button.
    EXPECT_EQ(stored("SELECT is_first_setup_completed FROM general_settings_table"), QStringList{"0"});

    press("setupFinish");
    settle();
    EXPECT_EQ(root->dialogs().count(), 0);
    EXPECT_EQ(stored("SELECT is_first_setup_completed FROM general_settings_table"), QStringList{"1"});
    // The table and the record in memory must agree, since code that reads the provider does not
    // look at the table.
    EXPECT_TRUE(loadedRecord(context.read(generalSettingsProvider))->isFirstSetupCompleted);
}

TEST_F(SetupWizardTest, ThePanelFollowsTheScreenScaling) {
    openWizard({1440, 900});
    // The panel takes 62.5 % of the width and 60 % of the height: 1440 x 0.625 = 900 and 900 x 0.6
    // = 540. After the resize below, 1024 and 640 give 640 and 384.
    EXPECT_EQ(wizard->size(), QSize(900, 540));
    root->resize(1024, 640);
    settle();
    EXPECT_EQ(wizard->size(), QSize(640, 384));
}

// Lets GoogleTest print a size as "1366x768" instead of raw bytes. It is found through QSize's own
// namespace, the global one, so it cannot move into the unnamed namespace.
void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << "x" << size.height(); }

namespace {

// Whole, not cut by the scrolling part or by the wizard's frame.
bool wholeInSight(const QWidget* button) {
    // visibleRegion() leaves out what parent widgets clip, so its bounds equal the full rectangle
    // only when no edge is cut off. A missing button counts as not in sight.
    return button && button->isVisible() && button->visibleRegion().boundingRect() == button->rect();
}

// The parameter is the size of the root window the wizard opens on.
class SetupWizardOnSmallScreens : public SetupWizardTest, public ::testing::WithParamInterface<QSize> {};

}  // namespace

TEST_P(SetupWizardOnSmallScreens, TheButtonsStayInSightAndEnterInTheLastFieldGoesOn) {
    // Twelve printers make the list on the third page long enough to compete with the Continue
    // button for room. They have to be set before the wizard opens.
    printing->setNames({"EPSON-TM20", "Brother HL", "Caja 2", "Oficina", "Bodega", "HP LaserJet", "Zebra", "Star TSP",
                        "Bixolon", "Citizen", "Canon", "Kyocera"});
    openWizard(GetParam());
    // An error above the fields.
    press("setupBusinessContinue");
    // The message takes height from the page and pushes the button down. Without it the next check
    // would not test the tight case.
    ASSERT_FALSE(business()->errorMessage().isEmpty());
    EXPECT_TRUE(wholeInSight(find("setupBusinessContinue")));
    type("setupBusinessName", "Panadería Sol");
    type("setupBusinessEmail", "sol@panaderia.cr");
    // The Return key takes the place of the button here and has to store the step and move on just
    // the same.
    QTest::keyClick(find("setupBusinessEmail"), Qt::Key_Return);
    settle();
    ASSERT_EQ(page(), 1);

    advanceUntil([&] { return find<QPushButton>("setupSavePassword")->isEnabled(); });
    // Five characters, one too few, to bring up the message on this page as well.
    type("setupNewPassword", "corta");
    type("setupConfirmPassword", "otra");
    press("setupSavePassword");
    ASSERT_FALSE(password()->errorMessage().isEmpty());
    EXPECT_TRUE(wholeInSight(find("setupSavePassword")));
    type("setupNewPassword", "clave-nueva");
    type("setupConfirmPassword", "clave-nueva");
    QTest::keyClick(find("setupConfirmPassword"), Qt::Key_Return);
    settle();
    ASSERT_EQ(page(), 2);

    // The long list of system printers.
    EXPECT_TRUE(wholeInSight(find("setupPrinterContinue")));
}

// Every size runs as a test of its own. The last argument builds its name, such as 1366x768, where
// GoogleTest allows only letters, digits and underscores and needs each name to be unique.
INSTANTIATE_TEST_SUITE_P(Sizes, SetupWizardOnSmallScreens, ::testing::Values(QSize(1366, 768), QSize(1024, 700)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });
