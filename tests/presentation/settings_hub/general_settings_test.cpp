// The general settings page: what the two text fields store, the single
// filling from the stored settings, the currency and the keyboard option
// with its confirmation, and a failed load.

#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/settings/backup/toggle_switch.h"
#include "presentation/screens/settings/billing/billing_general_section.h"
#include "presentation/screens/settings/general/currency_picker.h"
#include "presentation/screens/settings/general/general_settings_screen.h"
#include "presentation/settings_hub/settings_sections_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

namespace {

// Tests the general settings page against the record held by the settings notifier. Text fields
// store on each change, without a save button or a message, while the keyboard switch confirms
// with a toast. The page is built on first use, so tests that need a loading or failed state
// publish it before the first call to page() or field(). Stored settings flow into the text fields
// once, when they first arrive; after that the text flows the other way, from the fields to the
// record.
class GeneralSettingsTest : public SettingsSectionsTest {
protected:
    GeneralSettingsScreen* page() {
        if (!screen) screen = show(new GeneralSettingsScreen(settingsPagesDeps(context)));
        return screen;
    }
    GeneralSettingsNotifier& settings() { return context.read(generalSettingsProvider); }
    const GeneralSettingsModel& record() { return *settings().state().value(); }
    // Builds the page when it doesn't exist yet, so the first call fixes which settings state the
    // page starts from.
    QLineEdit* field(const char* name) { return page()->findChild<QLineEdit*>(QLatin1String(name)); }

    GeneralSettingsScreen* screen = nullptr;
};

// Surrounding blanks are cut before storing, and an emptied field is stored as no value instead of
// an empty string.
TEST_F(GeneralSettingsTest, TheTextFieldsStoreTrimmedTextAndNoneWhenEmptied) {
    struct Case {
        const char* field;
        // Both fields are optional strings of the record, so a pointer to member lets one loop
        // check either.
        std::optional<QString> GeneralSettingsModel::*stored;
        QString typed, kept;
    };
    const Case cases[] = {
        {"businessNameField", &GeneralSettingsModel::businessName, QStringLiteral("  Panadería Sol  "),
         QStringLiteral("Panadería Sol")},
        // No check of the form: any text is the business e-mail.
        {"businessEmailField", &GeneralSettingsModel::businessEmail, QStringLiteral(" ventas sin arroba "),
         QStringLiteral("ventas sin arroba")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        field(c.field)->setText(c.typed);
        // The change of text alone has stored the value: no Enter and no loss of focus came before
        // this check.
        EXPECT_EQ(record().*c.stored, c.kept);
        field(c.field)->clear();
        // nullopt differs from an optional holding an empty string, so a field that stored ""
        // would fail here.
        EXPECT_EQ(record().*c.stored, std::nullopt);
        EXPECT_EQ(toastText(), QString());
    }
}

TEST_F(GeneralSettingsTest, TheNameTakesFortyCharactersAndNoMore) {
    QLineEdit* name = field("businessNameField");
    name->setFocus();
    // Sends 41 single key presses to a field that takes 40, so the last one must be dropped on
    // screen, in the record and in the counter.
    QTest::keyClicks(name, QString(41, QLatin1Char('a')));
    EXPECT_EQ(name->text().size(), 40);
    EXPECT_EQ(record().businessName, QString(40, QLatin1Char('a')));
    EXPECT_EQ(page()->findChild<QLabel*>(QStringLiteral("businessNameCounter"))->text(), QStringLiteral("40/40"));
}

// Text typed before the settings arrive must neither survive the filling nor reach the record.
TEST_F(GeneralSettingsTest, TheFieldsFillOnceWhenTheSettingsArriveOverWhatWasTyped) {
    ASSERT_TRUE(settings().updateBusinessName(QStringLiteral("Sol")).ok());
    ASSERT_TRUE(settings().updateBusinessEmail(QStringLiteral("sol@pan.cr")).ok());
    // The order matters: both values are stored first, then the state goes back to loading, and
    // only then does field() build the page.
    publishState(settings(), AsyncValue<GeneralSettingsModel>::loading());
    field("businessNameField")->setText(QStringLiteral("tecleado antes"));
    EXPECT_FALSE(page()->filled());
    // With no settings to read yet, the picker already stands on the colón.
    EXPECT_EQ(page()->findChild<CurrencyPicker*>()->code(), QStringLiteral("CRC"));

    // Brings back the stored values, which triggers the one filling: "tecleado antes" gives way to
    // "Sol".
    ASSERT_TRUE(settings().reload().ok());
    EXPECT_TRUE(page()->filled());
    EXPECT_EQ(field("businessNameField")->text(), QStringLiteral("Sol"));
    EXPECT_EQ(field("businessEmailField")->text(), QStringLiteral("sol@pan.cr"));
    EXPECT_EQ(record().businessName, QStringLiteral("Sol"));  // the early text was not stored

    // Later publications leave the fields alone.
    ASSERT_TRUE(settings().updateBusinessName(QStringLiteral("Otro")).ok());
    // The record now says "Otro" but the field keeps "Sol". Filling again on each publication
    // would overwrite the text while somebody types, since each change of text publishes too.
    EXPECT_EQ(field("businessNameField")->text(), QStringLiteral("Sol"));
}

TEST_F(GeneralSettingsTest, ChoosingTheDollarStoresItsCodeWithoutAMessage) {
    auto* picker = page()->findChild<CurrencyPicker*>();
    // Later steps look entries up by their currency code, so the position of the dollar in the
    // list isn't part of the test.
    ASSERT_EQ(picker->count(), 19);
    EXPECT_EQ(picker->itemText(0), QStringLiteral("Colón costarricense (CRC)"));
    const int usd = picker->findData(QStringLiteral("USD"));
    picker->setCurrentIndex(usd);
    // Qt sends activated for a choice made by the user and not for setCurrentIndex, so the test
    // has to send it itself.
    emit picker->activated(usd);
    settle();
    EXPECT_EQ(record().currencyCode, QStringLiteral("USD"));
    EXPECT_EQ(toastText(), QString());
}

TEST_F(GeneralSettingsTest, TheKeyboardSwitchConfirmsOnlyWhatWasStored) {
    auto* keyboard = page()->findChild<ToggleSwitch*>(QStringLiteral("keyboardFloatingSwitch"));
    click(keyboard);
    EXPECT_TRUE(record().keyboardFloatingFieldsEnabled);
    EXPECT_EQ(toastText(), BillingGeneralSection::kSavedText);

    // From here the table refuses writes. The first click was stored, so the second one asks for
    // off and must fail.
    refuseWrites(QStringLiteral("general_settings_table"));
    click(keyboard);
    // The notifier reports the error, yet the last stored record stays readable, and the switch
    // goes back to it.
    EXPECT_TRUE(settings().state().isError());
    EXPECT_TRUE(toastText().contains(QStringLiteral("disco lleno"))) << toastText().toStdString();
    EXPECT_EQ(toast->kind(), ToastKind::error);
    EXPECT_TRUE(keyboard->isChecked());  // what is stored
}

TEST_F(GeneralSettingsTest, AFailedLoadShowsTheErrorInsteadOfTheCards) {
    // Published before page() is first called on the next line, so the page starts with a failed
    // load.
    publishState(settings(), AsyncValue<GeneralSettingsModel>::error(QStringLiteral("archivo dañado")));
    auto* error = page()->findChild<QLabel*>(QStringLiteral("generalSettingsError"));
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), QStringLiteral("Error: archivo dañado"));
    EXPECT_FALSE(page()->findChild<QScrollArea*>(QStringLiteral("generalSettingsScroll"))->isVisible());

    // The page must recover without being rebuilt: the same error label, found above, is now
    // hidden and the scroll area shows.
    ASSERT_TRUE(settings().reload().ok());
    EXPECT_FALSE(error->isVisible());
    EXPECT_TRUE(page()->findChild<QScrollArea*>(QStringLiteral("generalSettingsScroll"))->isVisible());
}

}  // namespace
