/*
 * Checks what happens when the register is opened, reopened, handed to another user and closed,
 * and how closure history and closure result rows are loaded. Most tests act through the closure
 * notifier and compare its state with the stored rows and with the calls the cloud fake recorded.
 * At most one closure is open at a time, so tests that loop over openings close each one before
 * the next round. The history test writes its closures directly and then loads them into the
 * notifier.
 */
#include "presentation/providers/settings/cloud_business_id.h"
#include "presentation/register/register_fixture.h"

namespace {

class RegisterOpeningTest : public RegisterFixture {};

TEST_F(RegisterOpeningTest, AnOpenClosureIsReusedWithNoSecondClosureAndNoSecondShift) {
    const qint64 user = logIn();
    const qint64 id = closures().openClosure(20000.0);
    // The second opening returns the existing id and drops its 5000: the closure and the shift
    // both keep 20000.
    EXPECT_EQ(closures().openClosure(5000.0), id);

    EXPECT_EQ(count("fiscal_closures"), 1);
    EXPECT_EQ(count("work_shifts"), 1);
    ASSERT_TRUE(closures().state().openClosure);
    EXPECT_EQ(closures().state().openClosure->id, id);
    EXPECT_EQ(closures().state().openClosure->openingAmount, 20000.0);
    EXPECT_EQ(closures().state().closures.size(), 1u);
    const auto shift = shifts().getOpenShiftByUser(id, user);
    ASSERT_TRUE(shift);
    EXPECT_EQ(shift->openingAmount, 20000.0);
    EXPECT_EQ(shift->observations, QStringLiteral("Apertura automática al iniciar caja"));
    const auto& current = context.read(currentWorkShiftProvider).state();
    ASSERT_TRUE(current.isData());
    // There are two levels here: isData() says the provider has loaded, and the inner optional
    // says whether there is a shift at all.
    ASSERT_TRUE(*current.value());
    EXPECT_EQ((*current.value())->id, shift->id);
}

TEST_F(RegisterOpeningTest, NobodyLoggedInOpensTheClosureWithoutAShift) {
    const qint64 id = closures().openClosure(1000.0);
    EXPECT_GT(id, 0);
    EXPECT_EQ(count("work_shifts"), 0);
    // Loaded but empty: the outer value is there and the optional inside it holds no shift.
    EXPECT_FALSE(*context.read(currentWorkShiftProvider).state().value());
}

TEST_F(RegisterOpeningTest, TheOpeningIsReportedOnlyWithAUsableBusinessIdAndWithTheStoredAmount) {
    struct Case {
        bool enabled;
        const char* businessId;
        bool reported;
    };
    const Case cases[] = {{true, "abc", true}, {false, "tienda01", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.businessId);
        cloudSync(c.enabled, c.businessId);
        // Cleared after the settings change, so the count below covers the opening alone.
        cloud.calls.clear();
        const qint64 id = closures().openClosure(20000.0);
        EXPECT_EQ(cloud.calls.size(), c.reported ? 1 : 0);
        if (c.reported) {
            // The recorded text holds the business id, the closure id and the amount with two
            // decimals.
            EXPECT_EQ(cloud.calls.value(0), QStringLiteral("opened abc #%1 20000.00").arg(id));
        }
        // Without this closing, the next round would get the same closure back instead of opening
        // a new one.
        closures().updateClosure(id, clock.now());
    }

    // Opening again reports what was stored, not the amount typed this time.
    cloudSync(true, "tienda01");
    cloud.calls.clear();
    const qint64 id = closures().openClosure(20000.0);
    // This reuses the open closure and still reports to the cloud, so two equal lines are
    // expected, both with 20000.00 and neither with 750.00.
    closures().openClosure(750.0);
    EXPECT_EQ(cloud.calls, QStringList({QStringLiteral("opened tienda01 #%1 20000.00").arg(id),
                                        QStringLiteral("opened tienda01 #%1 20000.00").arg(id)}));
}

// With the cloud on and no usable id yet, the opening makes and stores the id
// the first sale would, so that the phone app sees the opening.
TEST_F(RegisterOpeningTest, TheShopsFirstOpeningWithTheCloudOnMakesTheBusinessId) {
    for (const char* unusable : {"", "ab"}) {
        SCOPED_TRACE(unusable);
        // In the second round this overwrites the id made in the first, so a new one has to be
        // made again.
        cloudSync(true, QString::fromLatin1(unusable));
        cloud.calls.clear();
        const qint64 id = closures().openClosure(20000.0);
        const std::optional<QString> stored = context.read(generalSettingsProvider).state().value()->cloudBusinessId;
        ASSERT_TRUE(stored);
        // Three characters is the least asked of a made id; "ab" has two and must be replaced.
        EXPECT_GE(stored->size(), 3);
        EXPECT_NE(*stored, QString::fromLatin1(unusable));
        // The report already carries the new id, so the id has to be stored before the cloud is
        // called.
        EXPECT_EQ(cloud.calls, QStringList({QStringLiteral("opened %1 #%2 20000.00").arg(*stored).arg(id)}));
        closures().updateClosure(id, clock.now());
        // The first sale after it goes under the same id.
        EXPECT_EQ(ensureCloudBusinessId(context, *context.read(generalSettingsProvider).state().value()), stored);
    }
}

TEST_F(RegisterOpeningTest, AFailingCloudOrShiftStepNeverStopsTheOpening) {
    cloudSync(true, "tienda01");
    cloud.fail = true;
    // The login comes before the delete: the session still names the user, so the opening does try
    // to start a shift, and the foreign key refuses the row.
    logIn();
    // The automatic shift cannot be stored: its user row is gone.
    deleteBehindTheirBack(QStringLiteral("DELETE FROM users WHERE username = 'cajera'"));
    const qint64 id = closures().openClosure(100.0);
    EXPECT_GT(id, 0);
    // The fake records a call even when it is set to fail, which shows the report was tried and
    // its failure swallowed.
    EXPECT_EQ(cloud.calls.size(), 1);
    EXPECT_EQ(count("work_shifts"), 0);
    ASSERT_TRUE(closures().state().openClosure);
}

TEST_F(RegisterOpeningTest, AChangeOfUserStartsTheirOwnShiftOnTheOpenClosure) {
    closures().startNewShift(0.0);  // nothing open, nobody logged in
    logIn(QStringLiteral("ana"));
    const qint64 id = closures().openClosure(5000.0);
    logOut();
    const qint64 luis = logIn(QStringLiteral("luis"));
    closures().startNewShift(2000.0);
    // A repeated start for the same user adds nothing. The count of 2 is ana's shift, made by the
    // opening, plus one for luis; the call made before anyone logged in left no row.
    closures().startNewShift(2000.0);

    EXPECT_EQ(count("work_shifts"), 2);
    const auto shift = shifts().getOpenShiftByUser(id, luis);
    ASSERT_TRUE(shift);
    EXPECT_EQ(shift->openingAmount, 2000.0);
    EXPECT_EQ(shift->observations, QStringLiteral("Inicio de turno tras cambio de usuario"));
    EXPECT_EQ((*context.read(currentWorkShiftProvider).state().value())->id, shift->id);
}

TEST_F(RegisterOpeningTest, ClosingTheClosureEmptiesTheOpenOneAndKeepsTheGivenBalance) {
    const qint64 id = closures().openClosure(0.0);
    closures().updateClosure(id, clock.now(), QStringLiteral("faltante"));
    EXPECT_FALSE(closures().state().openClosure);
    ASSERT_EQ(closures().state().closures.size(), 1u);
    EXPECT_EQ(closures().state().closures[0].status, ClosureStatus::closed);
    EXPECT_EQ(closures().state().closures[0].balanceStatus, QStringLiteral("faltante"));
    EXPECT_EQ(closures().getClosureById(id)->endDateTime, clock.now());
    // An id with no row gives an empty result, not an error.
    EXPECT_FALSE(closures().getClosureById(id + 1));
    EXPECT_FALSE(*context.read(anyActiveShiftProvider).state().value());
}

TEST_F(RegisterOpeningTest, TheHistoryFilterTakesTheEndDayWholeAndStatusesInAnyCase) {
    const QDate may10(2024, 5, 10);
    const QDate may11(2024, 5, 11);
    // The three closures end one minute before midnight, exactly at midnight and one second after
    // it, to pin down both edges of the date filter.
    const qint64 late = closedClosure(QDateTime(may10, QTime(8, 0)), QDateTime(may10, QTime(23, 59)), "faltante");
    const qint64 midnight = closedClosure(QDateTime(may10, QTime(9, 0)), QDateTime(may11, QTime(0, 0)), "ok");
    const qint64 after = closedClosure(QDateTime(may10, QTime(9, 0)), QDateTime(may11, QTime(0, 0, 1)), "faltante");
    // The rows were inserted past the notifier, so it has to load them before it can filter.
    closures().loadClosures();

    struct Case {
        const char* name;
        std::optional<qint64> number;
        std::optional<QDateTime> start;
        std::optional<QDateTime> end;
        std::optional<QString> status;
        std::vector<qint64> kept;
    };
    // Both dates are compared with a closure's end time: the "start" case keeps two closures that
    // began on May 10 because they ended on May 11. An end day of May 10 reaches up to May 11
    // 00:00 inclusive, so midnight stays and 00:00:01 falls out. In "all", the number and dates
    // match the first closure but its status is "faltante", so nothing is left: the conditions
    // must all hold.
    const std::vector<Case> cases = {
        {"end day", {}, {}, QDateTime(may10, QTime(0, 0)), {}, {late, midnight}},
        {"status", {}, {}, {}, QStringLiteral("FALTANTE"), {late, after}},
        {"blank status", {}, {}, {}, QString(), {late, midnight, after}},
        {"start", {}, QDateTime(may11, QTime(0, 0)), {}, {}, {midnight, after}},
        {"number", midnight, {}, {}, {}, {midnight}},
        {"all", late, QDateTime(may10, QTime(0, 0)), QDateTime(may10, QTime(0, 0)), QStringLiteral("ok"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each call filters the full history, not the last result: "blank status" gets back the
        // closure that "status" had just removed.
        closures().filterClosures(c.number, c.start, c.end, c.status);
        std::vector<qint64> ids;
        for (const FiscalClosureModel& closure : closures().state().closures) ids.push_back(closure.id);
        EXPECT_EQ(ids, c.kept);
        EXPECT_FALSE(closures().state().isLoading);
    }
}

TEST_F(RegisterOpeningTest, ClosureResultRowsLoadInTheGivenOrderAndAFailureKeepsThem) {
    const qint64 first = closedClosure(clock.now(), clock.now());
    const qint64 second = closedClosure(clock.now(), clock.now());
    auto& details = context.read(fiscalClosureDetailProvider);
    const auto row = [&](qint64 closure, const char* method, double expected, double counted) {
        // The difference is counted minus expected, so 90 counted against 100 expected is stored
        // as -10, a shortage.
        return FiscalClosureDetailModel{0, closure, method, expected, counted, counted - expected, {}, clock.now()};
    };
    details.insertMultiple({row(first, "Efectivo", 100, 90), row(first, "Tarjeta", 50, 50)});
    details.insertMultiple({row(second, "Efectivo", 10, 10)});
    // A note over 150 characters refuses the whole batch.
    auto tooLong = row(second, "Tarjeta", 1, 1);
    tooLong.note = QString(151, u'x');
    // The first row of this batch is valid by itself, yet it must not stay behind: the count below
    // is still the 3 rows of the earlier batches.
    EXPECT_ANY_THROW(details.insertMultiple({row(second, "Sinpe", 1, 1), tooLong}));
    EXPECT_EQ(count("fiscal_closure_details"), 3);

    // The closures are asked for newest first, against their insertion order, so the result shows
    // that the order of the ids decides.
    details.loadDetailsForClosures({second, first});
    QStringList seen;
    for (const auto& detail : details.state().details)
        seen << QStringLiteral("%1 %2").arg(detail.closureId).arg(detail.paymentMethod);
    EXPECT_EQ(seen, QStringList({QStringLiteral("%1 Efectivo").arg(second), QStringLiteral("%1 Efectivo").arg(first),
                                 QStringLiteral("%1 Tarjeta").arg(first)}));

    int publications = 0;
    QObject::connect(&details, &NotifierBase::changed, [&] { ++publications; });
    // An empty list publishes no change at all, so listeners are not woken for nothing.
    details.loadDetailsForClosures({});
    EXPECT_EQ(publications, 0);

    // Renaming the table makes the next query fail. The error is set and loading ends, but the
    // three rows loaded before stay in the state.
    db.connection().execute(QStringLiteral("ALTER TABLE fiscal_closure_details RENAME TO aside"));
    details.loadDetails(first);
    EXPECT_TRUE(details.state().error);
    EXPECT_FALSE(details.state().isLoading);
    EXPECT_EQ(details.state().details.size(), 3u);
}

}  // namespace
