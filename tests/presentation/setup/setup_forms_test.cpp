/*
 * Checks the rules behind the wizard's steps as plain function calls, without a window or a
 * database. The tests are mostly tables: a row gives the input and the expected result, an empty
 * optional stands for accepted input, and the scoped trace names the row that failed. Business
 * data is trimmed by the form before the check sees it, while the password check gets the raw
 * texts and trims them itself. The printer part goes from stored settings to the kind shown, back
 * to the settings written, and then to the list of devices a scan builds up.
 */
#include "presentation/screens/setup/steps/invoice_printer_choice.h"
#include "presentation/screens/setup/steps/setup_admin_password_form.h"
#include "presentation/screens/setup/steps/setup_business_form.h"
#include "presentation/utils/phone_text.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

namespace {
// Messages are compared word for word, so a text changed in the form has to be changed here as
// well.
const QString kNoName = QStringLiteral("Debes ingresar el nombre del negocio.");
const QString kNoEmail = QStringLiteral("Debes ingresar un correo para continuar.");
const QString kBadEmail = QStringLiteral("El correo ingresado no es válido.");
}  // namespace

TEST(SetupBusinessForm, NameFirstThenTheEmailRules) {
    struct Case {
        QString name, email;
        // Empty when the form is accepted; otherwise the message of the first rule broken.
        std::optional<QString> error;
    };
    const Case cases[] = {
        {"   ", "", kNoName},  // blanks only, checked before the empty e-mail
        {"", "no-es-correo", kNoName},
        {"Sol", "  ", kNoEmail},
        {"Sol", "solpanaderia.cr", kBadEmail},      // no at sign
        {"Sol", "@panaderia.cr", kBadEmail},        // nothing before it
        {"Sol", "sol@pan@aderia.cr", kBadEmail},    // a second one
        {"Sol", "sol@panaderiacr", kBadEmail},      // no dot after it
        {"Sol", "sol@.cr", kBadEmail},              // nothing between at sign and dot
        {"Sol", "sol@panaderia.", kBadEmail},       // nothing after the dot
        {"Sol", "sol panaderia@mi correo.cr", {}},  // spaces inside pass
        {"Sol", "sol@correo.co.cr", {}},            // several dots pass
        {"  Sol  ", "  sol@panaderia.cr  ", {}},    // surrounding spaces dropped first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.name + " / " + c.email).toStdString());
        // The phone is valid in every row, so only the name and the e-mail decide the result.
        // Trimming first turns "   " into "", which the name rule then refuses as missing.
        const SetupBusinessForm form = SetupBusinessForm{c.name, " 2222 ", "", c.email}.trimmed();
        EXPECT_EQ(setupBusinessFormError(form), c.error);
    }
    // The error check cannot show what trimming did to a field, so all four are read back here:
    // outer blanks go, the one inside "San José" stays.
    const SetupBusinessForm trimmed = SetupBusinessForm{"  Sol ", " 2222-3333 ", " San José ", " a@b.cr "}.trimmed();
    EXPECT_EQ(trimmed.businessName, "Sol");
    EXPECT_EQ(trimmed.phone, "2222-3333");
    EXPECT_EQ(trimmed.address, "San José");
    EXPECT_EQ(trimmed.email, "a@b.cr");
}

TEST(SetupBusinessForm, ThePhoneTakesWhatAPhoneNumberIsMadeOf) {
    const QString badPhone = QStringLiteral("El teléfono solo puede tener números, espacios y los signos + - ( ).");
    // The flag tells whether the text is accepted. Letters, dots and slashes are refused even next
    // to valid digits, and an empty phone passes because the field is optional.
    const std::pair<const char*, bool> cases[] = {
        {"", true},          {"2222-3333", true},        {"+506 2222 3333", true}, {"(506) 8888-1234", true},
        {"abc-8888", false}, {"2222 3333 ext 4", false}, {"8888.1234", false},     {"8888/1234", false},
    };
    for (const auto& [phone, taken] : cases) {
        SCOPED_TRACE(phone);
        const SetupBusinessForm form = SetupBusinessForm{"Sol", QString::fromLatin1(phone), "", "a@b.cr"}.trimmed();
        // Name and e-mail are valid here, so a refusal can only come from the phone.
        EXPECT_EQ(setupBusinessFormError(form), taken ? std::nullopt : std::optional<QString>(badPhone));
        // The pattern has to agree with the form's check. hasMatch() is also true when just part
        // of a text matches, so refusing "abc-8888" needs a pattern that covers it from start to
        // end.
        EXPECT_EQ(phoneTextPattern().match(form.phone).hasMatch(), taken);
    }
}

TEST(SetupAdminPasswordForm, EmptyShortMismatchAndTrimmedTexts) {
    struct Case {
        QString password, confirmation;
        // True while the admin still has the initial password. It turns the answer to an empty
        // form from a hint about skipping into a demand, and forbids entering the initial password
        // again.
        bool initialInForce;
        std::optional<QString> error;
    };
    const QString skipHint = "Si no deseas cambiar la contraseña ahora, puedes saltar este paso.";
    const QString mustChange = "Debes cambiar la contraseña inicial del administrador para continuar.";
    const QString tooShort = "La nueva contraseña debe tener al menos 6 caracteres.";
    const QString mismatch = "La confirmación no coincide con la nueva contraseña.";
    const QString tooLong =
        "La contraseña no puede tener más de 72 caracteres (las letras con tilde y la ñ cuentan como dos).";
    // The rows also fix the order of the rules: an empty password confirmed with "secreto1" is too
    // short, not a mismatch. The upper limit counts UTF-8 bytes: 71 letters plus ñ are 72
    // characters but 71 + 2 = 73 bytes, one over.
    const Case cases[] = {
        {"", "", false, skipHint},
        {"  ", " ", false, skipHint},
        {"", "", true, mustChange},
        {"", "secreto1", false, tooShort},  // empty password, filled confirmation
        {"12345", "12345", false, tooShort},
        {" 12345 ", "12345", true, tooShort},  // five once trimmed
        {"123456", "123457", false, mismatch},
        {"123456", "123456", true, {}},  // six characters pass
        {"  clave-nueva ", "clave-nueva   ", true, {}},
        // The initial password is no new one while it is in force.
        {"inicial-123", "inicial-123", true, "La nueva contraseña debe ser distinta de la contraseña inicial."},
        {"inicial-123", "inicial-123", false, {}},
        // bcrypt takes 72 bytes whole: 72 pass, one more (or a letter with
        // a tilde, two bytes) is refused.
        {QString(72, u'a'), QString(72, u'a'), true, {}},
        {QString(73, u'a'), QString(73, u'a'), true, tooLong},
        {QString(71, u'a') + u'ñ', QString(71, u'a') + u'ñ', true, tooLong},
        {QString(512, u'a'), QString(512, u'a'), true, tooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(("'" + c.password + "' / '" + c.confirmation + "'").toStdString());
        // " 12345 " has seven characters and is too short only because the function trims it to
        // five. The last argument is the initial password, which matters only while initialInForce
        // is true.
        EXPECT_EQ(setupAdminPasswordError(c.password, c.confirmation, c.initialInForce, "inicial-123"), c.error);
    }
}

TEST(InvoicePrinterChoice, TheKindTheStepOpensOn) {
    struct Case {
        QString name;
        std::optional<QString> address;
        PrinterConnection kind;
    };
    // The rows amount to an order of decisions: the exact name Sunmi wins, then a non-empty
    // address means Bluetooth, then an empty name also means Bluetooth, and what is left is a
    // system printer.
    const Case cases[] = {
        {"Sunmi", std::nullopt, PrinterConnection::sunmi},
        {"Sunmi", "AA:BB:CC:DD:EE:FF", PrinterConnection::sunmi},  // the name wins
        {"sunmi", std::nullopt, PrinterConnection::system},        // letter case counts
        {"TM-20", "AA:BB:CC:DD:EE:FF", PrinterConnection::bluetooth},
        {"TM-20", QString(), PrinterConnection::system},  // an empty address is none
        {"EPSON", std::nullopt, PrinterConnection::system},
        {"Ninguna", std::nullopt, PrinterConnection::system},  // a fresh installation
        {"", std::nullopt, PrinterConnection::bluetooth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        BillingSettingsModel settings;
        settings.printerName = c.name;
        settings.printerMacAddress = c.address;
        // Compared as text, so that a failure shows the kind's word instead of a bare enum value.
        EXPECT_EQ(toString(initialConnection(settings)), toString(c.kind));
    }
}

TEST(InvoicePrinterChoice, WhatEachKindStores) {
    // The paper, template and credit sales values are here to be left alone: applyChoice has to
    // build on the stored record, not on a blank one.
    BillingSettingsModel stored;
    stored.printerName = "TM-20";
    stored.printerMacAddress = "11:22:33:44:55:66";
    stored.paperSize = "a4";
    stored.templateJson = "{}";
    stored.enableCreditSales = true;
    struct Case {
        const char* what;
        PrinterConnection kind;
        QString name;
        std::optional<QString> address;
        QString storedName;
        // QString() in an optional is a present but empty address, which is not equal to nullopt.
        // Without it the system kind would keep the old address, and initialConnection() would
        // open on Bluetooth the next time.
        std::optional<QString> storedAddress;
    };
    // For Bluetooth a missing address means that no device was tapped, so the stored one stays. A
    // given address is stored together with its name, even an empty name.
    const Case cases[] = {
        {"device printer, whatever the field holds", PrinterConnection::sunmi, "EPSON", "AA", "Sunmi", QString()},
        {"system printer, trimmed, no address", PrinterConnection::system, "  EPSON ", "AA", "EPSON", QString()},
        {"system, Ninguna chosen", PrinterConnection::system, "", std::nullopt, "", QString()},
        {"bluetooth without a tapped device", PrinterConnection::bluetooth, "TM-20", std::nullopt, "TM-20",
         "11:22:33:44:55:66"},
        {"bluetooth device without a name", PrinterConnection::bluetooth, "", "AA:BB", "", "AA:BB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from the stored record fills what the rows do not set, such as the paper size
        // checked below.
        InvoicePrinterChoice choice = choiceFrom(stored);
        choice.kind = c.kind;
        choice.printerName = c.name;
        choice.printerMacAddress = c.address;
        const BillingSettingsModel result = applyChoice(stored, choice);
        EXPECT_EQ(result.printerName, c.storedName);
        EXPECT_EQ(result.printerMacAddress, c.storedAddress);
        EXPECT_EQ(result.paperSize, "a4");  // kept as stored unless a chip is tapped
        EXPECT_EQ(result.templateJson, stored.templateJson);
        EXPECT_TRUE(result.enableCreditSales);
    }
}

TEST(InvoicePrinterChoice, ADeviceSeenAgainIsListedOnceInItsFirstPlace) {
    // The address identifies a device, and the result tells whether the list changed. "AA" comes
    // first without a name, gets "MTP-II" later and still stands before "BB".
    std::vector<platform::BleDevice> found;
    EXPECT_TRUE(addSeenDevice(found, {"", "AA"}));
    EXPECT_TRUE(addSeenDevice(found, {"TM-P20", "BB"}));
    EXPECT_FALSE(addSeenDevice(found, {"TM-P20", "BB"}));
    EXPECT_TRUE(addSeenDevice(found, {"MTP-II", "AA"}));  // the name it lacked
    EXPECT_FALSE(addSeenDevice(found, {"", "AA"}));       // a later empty name keeps it
    EXPECT_EQ(found, (std::vector<platform::BleDevice>{{"MTP-II", "AA"}, {"TM-P20", "BB"}}));
}
