/*
 * Fixes the JSON layout, the default values and the copy rules of the billing and closing
 * settings. Copies take the values that are given and keep the others, with a few fields that
 * follow rules of their own. The models differ in how they write switches, as numbers in the
 * billing settings and as booleans in the billing preview. Key order is checked as well, so adding
 * or moving a field shows up here.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "domain/models/billing_preview_model.h"
#include "domain/models/billing_settings_model.h"
#include "domain/models/closing_preview_model.h"

TEST(BillingSettingsModel, JsonWritesSwitchesAsNumbersInFieldOrder) {
    BillingSettingsModel model;
    model.autoPrint = true;
    model.templateJson = QStringLiteral("{\"x\":1}");
    // The template is written as a JSON string with its quotes escaped, not as a nested object. A
    // printer address that is not set is written as null instead of being left out.
    EXPECT_EQ(model.toJson().dump(),
              R"({"autoPrint":1,"paperSize":"80mm","printerName":"Ninguna","printerMacAddress":null,)"
              R"("templateJson":"{\"x\":1}","showQuantityDialog":1,"enableCreditSales":0})");
}

TEST(BillingSettingsModel, CopyKeepsWhatIsNotGivenAndAlwaysTheTemplate) {
    BillingSettingsModel model;
    model.templateJson = QStringLiteral("t");
    model.printerMacAddress = QStringLiteral("AA:BB");
    const BillingSettingsModel copy = model.copyWith({.autoPrint = true, .printerName = QStringLiteral("Sunmi")});
    EXPECT_TRUE(copy.autoPrint);
    EXPECT_EQ(copy.printerName, QStringLiteral("Sunmi"));
    // The template is not among the values given, so it has to come from the source model.
    EXPECT_EQ(copy.templateJson, model.templateJson);
    EXPECT_EQ(copy.printerMacAddress, model.printerMacAddress);
    EXPECT_EQ(copy.paperSize, model.paperSize);
}

TEST(BillingPreviewModel, CopyKeepsPrintingFieldsAndShowsCustomerAndUser) {
    BillingPreviewModel model;
    model.showIva = false;
    model.printerName = QStringLiteral("Caja");
    model.showCustomer = false;
    model.showUser = false;
    const BillingPreviewModel copy = model.copyWith({.phone = QStringLiteral("2222-0000"), .showDiscount = false});
    EXPECT_EQ(copy.phone, QStringLiteral("2222-0000"));
    EXPECT_FALSE(copy.showDiscount);
    EXPECT_FALSE(copy.showIva);
    EXPECT_EQ(copy.printerName, QStringLiteral("Caja"));
    // Both switches were off in the source and are not given to the copy, yet they come back on;
    // unlike showIva, they are not carried over.
    EXPECT_TRUE(copy.showCustomer);
    EXPECT_TRUE(copy.showUser);
}

TEST(BillingPreviewModel, JsonHasSixteenKeysWithBooleans) {
    const auto json = BillingPreviewModel{}.toJson();
    ASSERT_EQ(json.size(), 16u);
    EXPECT_EQ(json.begin().key(), "autoPrint");
    EXPECT_EQ(json["autoPrint"], false);
    EXPECT_EQ(json["footerMessage"], "¡GRACIAS POR SU COMPRA!");
    // The end iterator is stepped back once to reach the last key, which works as an order check
    // because the JSON object keeps insertion order.
    EXPECT_EQ((--json.end()).key(), "footerMessage");
}

TEST(ClosingPreviewModel, CopyAlwaysCarriesShowObservationsAndCannotClearTheAddress) {
    ClosingPreviewModel model;
    model.showObservations = false;
    model.printerMacAddress = QStringLiteral("AA:BB");
    // The empty optional counts as not given, so the old address survives.
    const ClosingPreviewModel copy =
        model.copyWith({.printerMacAddress = std::nullopt, .showUsers = false, .emailClosureReportEnabled = true});
    EXPECT_FALSE(copy.showObservations);
    EXPECT_EQ(copy.printerMacAddress, QStringLiteral("AA:BB"));
    EXPECT_FALSE(copy.showUsers);
    EXPECT_TRUE(copy.emailClosureReportEnabled);
}

TEST(ClosingPreviewModel, JsonInFieldOrder) {
    const auto json = ClosingPreviewModel{}.toJson();
    ASSERT_EQ(json.size(), 20u);
    // The keys are collected in iteration order so that places in the middle can be checked, not
    // just the two ends.
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys.front(), "autoPrint");
    EXPECT_EQ(keys[3], "printerMacAddress");
    EXPECT_EQ(keys[18], "showObservations");
    EXPECT_EQ(keys.back(), "emailClosureReportEnabled");
    EXPECT_TRUE(json["printerMacAddress"].is_null());
}
