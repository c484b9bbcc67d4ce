/*
 * Fixes the text forms of the closure models: how a status is read, the JSON of a closure and of
 * its detail, and what a copy may change. The JSON is compared as a whole string, so key order,
 * null members and the .0 of whole amounts all count. The closure uses snake case keys and the
 * detail camel case.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "domain/models/fiscal_closure_detail_model.h"
#include "domain/models/fiscal_closure_model.h"

TEST(ClosureStatus, OnlyExactClosedIsClosed) {
    struct Case {
        const char* text;
        ClosureStatus status;
    };
    // The text is neither trimmed nor case-folded, and what does not match falls back to open, the
    // empty text included.
    const Case cases[] = {{"closed", ClosureStatus::closed},
                          {"open", ClosureStatus::open},
                          {"Closed", ClosureStatus::open},
                          {"closed ", ClosureStatus::open},
                          {"", ClosureStatus::open}};
    for (const Case& c : cases) EXPECT_EQ(closureStatusFromText(QString::fromUtf8(c.text)), c.status) << c.text;
    EXPECT_EQ(toString(ClosureStatus::closed), QStringLiteral("ClosureStatus.closed"));
}

TEST(FiscalClosureModel, JsonOfAnOpenClosure) {
    FiscalClosureModel model;
    model.id = 7;
    // The 40 ms must be padded to .040, and the local time is written without a zone.
    model.startDateTime = QDateTime(QDate(2024, 3, 9), QTime(8, 5, 3, 40));
    model.openingAmount = 15000;
    EXPECT_EQ(model.toJson().dump(), R"({"id":7,"start_date_time":"2024-03-09T08:05:03.040","end_date_time":null,)"
                                     R"("opening_amount":15000.0,"total_cash":0.0,"total_card":0.0,"status":"open",)"
                                     R"("balance_status":"ok","observations":null})");
}

TEST(FiscalClosureModel, CopyReplacesOnlyTheTotals) {
    FiscalClosureModel model;
    model.id = 3;
    model.status = ClosureStatus::closed;
    model.observations = QStringLiteral("x");
    const FiscalClosureModel copy = model.copyWith(120.5, 80.0);
    // Starts as a full copy, so the closed status and the observations must come through copyWith
    // unchanged.
    FiscalClosureModel expected = model;
    expected.totalCash = 120.5;
    expected.totalCard = 80.0;
    EXPECT_EQ(copy, expected);
}

TEST(FiscalClosureDetailModel, JsonKeysAndCreationTime) {
    // The difference is counted minus expected, 90 - 100 = -10. The null note is written as an
    // empty text, unlike the unset observations of a closure, which are written as null.
    FiscalClosureDetailModel model{
        0, 4, QStringLiteral("Efectivo"), 100, 90, -10, QString(), QDateTime(QDate(2024, 1, 2), QTime(18, 0))};
    EXPECT_EQ(model.toJson().dump(),
              R"({"id":0,"closureId":4,"paymentMethod":"Efectivo","expectedAmount":100.0,)"
              R"("countedAmount":90.0,"difference":-10.0,"note":"","createdAt":"2024-01-02T18:00:00.000"})");
}
