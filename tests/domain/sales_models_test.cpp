// Movement types, currencies and the copy rules of the sales value types.

#include "domain/enums/stock_movement_type.h"
#include "domain/models/app_currency.h"
#include "domain/models/custom_report_filters.h"
#include "domain/models/invoice_model.h"
#include "domain/models/payment_method_model.h"
#include "domain/models/profit_report_item_model.h"

#include <gtest/gtest.h>

// Each case ties a movement type to its stored text, label, stock direction and printed name.
// Stored texts use underscores while printed names do not, so the two cannot stand in for each
// other.
TEST(StockMovementTypeTest, StoredTextsLabelsAndDirections) {
    struct Case {
        StockMovementType type;
        const char* db;
        const char* label;
        bool increases;
        const char* printed;
    };
    const Case cases[] = {
        {StockMovementType::sale, "sale", "Venta", false, "StockMovementType.sale"},
        {StockMovementType::purchase, "purchase", "Compra / Entrada", true, "StockMovementType.purchase"},
        {StockMovementType::adjustmentIn, "adjustment_in", "Ajuste (+)", true, "StockMovementType.adjustmentIn"},
        {StockMovementType::adjustmentOut, "adjustment_out", "Ajuste (-)", false, "StockMovementType.adjustmentOut"},
        {StockMovementType::saleReversal, "sale_reversal", "Reversión de venta", true,
         "StockMovementType.saleReversal"},
    };
    int position = 0;
    for (const Case& c : cases) {
        // The cases stand in index order, so a type that is moved or inserted between them makes
        // this fail.
        EXPECT_EQ(c.type.index(), position++);
        EXPECT_EQ(c.type.dbValue(), QString::fromUtf8(c.db));
        EXPECT_EQ(c.type.label(), QString::fromUtf8(c.label));
        EXPECT_EQ(c.type.increasesStock(), c.increases);
        EXPECT_EQ(c.type.toString(), QString::fromUtf8(c.printed));
        // Reading back the stored text must give the same type, otherwise a saved movement could
        // change direction when loaded.
        EXPECT_EQ(StockMovementTypeX::fromDbValue(c.type.dbValue()), c.type);
    }
}

// The match is exact, with no trimming and no case folding: "sale " and "SALE" both fall back to
// adjustmentIn, which increases stock although a sale decreases it.
TEST(StockMovementTypeTest, UnknownStoredTextsReadAsAdjustmentIn) {
    for (const char* text : {"SALE", "", "Sale", "sale ", "venta"})
        EXPECT_EQ(StockMovementTypeX::fromDbValue(QString::fromUtf8(text)), StockMovementType::adjustmentIn) << text;
}

TEST(AppCurrenciesTest, ListAndLookup) {
    const auto& all = AppCurrencies::all();
    ASSERT_EQ(all.size(), 19u);
    EXPECT_EQ(all.front().code, "CRC");
    EXPECT_EQ(all.back().code, "CUP");

    const AppCurrency& usd = AppCurrencies::byCode("USD");
    EXPECT_EQ(usd.symbol, "$");
    EXPECT_EQ(usd.name, QString::fromUtf8("Dólar estadounidense"));
    // Codes are compared as they stand, so lower case or a leading space is enough to miss. A miss
    // returns the first currency of the list, not an error.
    for (const char* code : {"usd", "", "XXX", " USD"}) {
        const AppCurrency& fallback = AppCurrencies::byCode(QString::fromUtf8(code));
        EXPECT_EQ(fallback.code, "CRC") << code;
        EXPECT_EQ(fallback.symbol, QString::fromUtf8("₡"));
        EXPECT_EQ(fallback.name, QString::fromUtf8("Colón costarricense"));
    }
}

TEST(SalesModelsTest, CopyingSetsButNeverClears) {
    InvoiceModel invoice;
    invoice.workShiftId = 7;
    invoice.customerName = "Ana";
    // An empty optional means "keep the value", the same as leaving the field out, so copyWith
    // cannot clear a shift or a customer. Designated initialisers have to follow the declaration
    // order of the fields.
    const InvoiceModel kept = invoice.copyWith({.isSynced = true, .workShiftId = std::nullopt});
    EXPECT_EQ(kept.workShiftId, 7);
    EXPECT_EQ(kept.customerName, "Ana");
    EXPECT_TRUE(kept.isSynced);
    EXPECT_EQ(invoice.copyWith({.userName = "luis"}).userName, "luis");
    EXPECT_FALSE(invoice.isVoided());
    // Voiding is read from the status text alone; there is no separate flag to keep in step.
    invoice.status = "voided";
    EXPECT_TRUE(invoice.isVoided());

    PaymentMethodModel method{3, "Sinpe", true, false};
    const PaymentMethodModel off = method.copyWith({.isActive = false});
    EXPECT_EQ(off.id, 3);
    EXPECT_EQ(off.name, "Sinpe");
    EXPECT_FALSE(off.isActive);

    CustomReportFilters filters;
    filters = filters.copyWith({.fromDate = QDate(2024, 1, 1)});
    const CustomReportFilters same = filters.copyWith({.fromDate = std::nullopt});
    EXPECT_EQ(same.fromDate, QDate(2024, 1, 1));
    EXPECT_EQ(same, filters);
    // Equal filters need equal hashes, or a QHash keyed by them would miss entries that are there.
    EXPECT_EQ(qHash(same), qHash(filters));
    EXPECT_NE(filters.copyWith({.showOverage = false}), filters);
}

TEST(SalesModelsTest, MarginPercent) {
    EXPECT_DOUBLE_EQ((ProfitReportItemModel{"Pan", 2, 1000.0, 0.0}).marginPercent(), 100.0);
    // Without revenue the margin is set to 0, which avoids dividing by zero even though there is a
    // cost of 300.
    EXPECT_DOUBLE_EQ((ProfitReportItemModel{"Pan", 0, 0.0, 300.0}).marginPercent(), 0.0);
    // (1000 - 750) / 1000 gives 25 percent. The quantity of 4 plays no part, so both amounts are
    // totals and not unit prices.
    EXPECT_DOUBLE_EQ((ProfitReportItemModel{"Pan", 4, 1000.0, 750.0}).marginPercent(), 25.0);
}
