/*
 * Opens an SQLite file for each test and hands it to the settings notifiers through an overridden
 * provider, then checks what they publish against what the tables hold. Each save is judged from
 * both sides: the state read back from the notifier, and raw column values read by SQL over the
 * same database object. Printing choices and receipt design are two records kept in one table,
 * billing_settings, so the tests also check that saving one leaves the other's columns alone.
 * Failure is produced inside the database by triggers, so the real save path runs up to the
 * refused write.
 */
#include "core/log_sink.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

class PrintSettingsNotifiersTest : public DatabaseFixture {
protected:
    void SetUp() override {
        // The -wal and -shm files belong to the database file beside them. Left behind from an
        // earlier run, they could bring old pages into the new database, so all three go before it
        // is opened.
        for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(path() + suffix);
        database = open();
        // This has to be in place before the first provider is read, because the notifiers get
        // their database through it. The context only borrows the database; the fixture stays the
        // owner.
        context.override(appDatabaseProvider, [this](AppContext&) { return AppContext::borrowed(*database); });
    }
    void TearDown() override {
        // The target set by the failure test writes to a list local to that test, so it must not
        // stay installed for the tests that follow.
        if (previousLog) LogSink::setTarget(std::move(*previousLog));
    }

    // Gives one string per row with the columns joined by "|", for example "X|58mm|1|left". The
    // columns go into the SQL as written, so an expression such as COUNT(*) works too.
    QStringList stored(const QString& columns, const QString& table = "billing_settings") {
        return rows(database->connection(), "SELECT " + columns + " FROM " + table);
    }
    // Makes each insert or update of the table fail with a fixed text, while reads go on working.
    // The trigger names are built from table and event, as in refuse_billing_settings_UPDATE, and
    // a test drops one by that name.
    void refuseWritesTo(const QString& table) {
        for (const char* event : {"INSERT", "UPDATE"})
            database->connection().execute(QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %2 ON %1 BEGIN "
                                                          "SELECT RAISE(ABORT, 'disk I/O error'); END")
                                               .arg(table, event));
    }

    // Declared before the context, so it is destroyed after it: the context holds a borrowed
    // reference to this object.
    std::unique_ptr<AppDatabase> database;
    AppContext context;
    std::optional<LogTarget> previousLog;  // only the test that logs replaces the target
};

}  // namespace

TEST_F(PrintSettingsNotifiersTest, AFreshDatabasePublishesTheDefaultsWithoutASave) {
    const auto& billing = context.read(billingSettingsProvider).state();
    const auto& design = context.read(billingPreviewProvider).state();
    const auto& closing = context.read(closingSettingsProvider).state();
    // The states are checked right after the first read, with no waiting in between, so loading
    // has to be finished by the time the provider returns its notifier.
    ASSERT_TRUE(billing.isData() && design.isData() && closing.isData());
    EXPECT_EQ(*billing.value(), BillingSettingsModel{});
    EXPECT_EQ(*design.value(), BillingPreviewModel{});
    EXPECT_EQ(*closing.value(), ClosingPreviewModel{});
    // The test saves nothing, yet one row exists in each table: the defaults are backed by a
    // stored record.
    EXPECT_EQ(stored("COUNT(*)"), QStringList{"1"});
    EXPECT_EQ(stored("COUNT(*)", "closing_settings_table"), QStringList{"1"});
    // Made once and kept.
    EXPECT_EQ(&context.read(billingSettingsProvider), &context.read(billingSettingsProvider));
}

TEST_F(PrintSettingsNotifiersTest, ASavePublishesExactlyTheRecordGivenAndLeavesTheOtherRecordAlone) {
    auto& billing = context.read(billingSettingsProvider);
    auto& design = context.read(billingPreviewProvider);
    auto& closing = context.read(closingSettingsProvider);
    // A copy, so that the comparison after the design save is against the record as it was before
    // it.
    const BillingSettingsModel billingBefore = *billing.state().value();

    BillingPreviewModel receipt = *design.state().value();
    receipt.businessName = "Panadería Sol";
    receipt.phone = "2222-3333";
    receipt.footerMessage = "Vuelva pronto";
    ASSERT_TRUE(design.save(receipt).ok());
    EXPECT_EQ(*design.state().value(), receipt);  // the stored update time is not part of it
    EXPECT_EQ(*billing.state().value(), billingBefore);
    EXPECT_EQ(stored("business_name, phone, footer_message"), QStringList{"Panadería Sol|2222-3333|Vuelva pronto"});

    // Built from the copy taken before the design was saved. The receipt texts in the shared row
    // must survive this save all the same.
    BillingSettingsModel printing = billingBefore;
    printing.enableCreditSales = true;
    printing.showQuantityDialog = false;
    printing.templateJson = QStringLiteral("{\"v\":1}");
    ASSERT_TRUE(billing.saveSettings(printing).ok());
    EXPECT_EQ(*billing.state().value(), printing);
    EXPECT_EQ(*design.state().value(), receipt);
    // The printing save writes its own columns only.
    EXPECT_EQ(stored("business_name, phone, footer_message, enable_credit_sales, show_quantity_dialog, template_json"),
              QStringList{"Panadería Sol|2222-3333|Vuelva pronto|1|0|{\"v\":1}"});

    ClosingPreviewModel report = *closing.state().value();
    report.emailClosureReportEnabled = true;
    report.printerMacAddress = QStringLiteral("AA:BB");
    ASSERT_TRUE(closing.save(report).ok());
    EXPECT_EQ(*closing.state().value(), report);
    EXPECT_EQ(stored("email_closure_report_enabled, printer_mac_address", "closing_settings_table"),
              QStringList{"1|AA:BB"});
}

// Printer name, paper size and automatic printing appear in both models, but the billing record
// decides them. A billing save passes them on to the design state, and a design save must not
// write its own copies of them.
TEST_F(PrintSettingsNotifiersTest, TheDesignFollowsThePrinterChoiceAndASaveNeverBringsBackAnOlderOne) {
    auto& billing = context.read(billingSettingsProvider);
    auto& design = context.read(billingPreviewProvider);
    // Copied before the printer changes, so it stands for a form that was opened earlier and is
    // saved later.
    const BillingPreviewModel loadedDesign = *design.state().value();  // printer "Ninguna"

    BillingSettingsModel printing = *billing.state().value();
    printing.printerName = "X";
    printing.paperSize = "58mm";
    printing.autoPrint = true;
    ASSERT_TRUE(billing.saveSettings(printing).ok());
    // The design, which the invoices print from, follows at once.
    const auto printingOf = [](const BillingPreviewModel& d) {
        return QStringList{d.printerName, d.paperSize, d.autoPrint ? "1" : "0"};
    };
    EXPECT_EQ(printingOf(*design.state().value()), (QStringList{"X", "58mm", "1"}));

    BillingPreviewModel receipt = loadedDesign;  // still carries "Ninguna" and 80 mm
    receipt.alignment = "left";
    ASSERT_TRUE(design.save(receipt).ok());
    // Of the stale record only the alignment arrives. The row keeps "X" and 58mm where the record
    // carried "Ninguna" and 80 mm.
    EXPECT_EQ(stored("printer_name, paper_size, auto_print, alignment"), QStringList{"X|58mm|1|left"});
    EXPECT_EQ(printingOf(*design.state().value()), (QStringList{"X", "58mm", "1"}));
    EXPECT_EQ(design.state().value()->alignment, "left");
    EXPECT_EQ(billing.state().value()->printerName, "X");
}

// A refused write has to show in four places: the returned result, the error in the state, one log
// entry, and the last good record still readable beside that error.
TEST_F(PrintSettingsNotifiersTest, AFailedSaveIsAnsweredLoggedAndKeepsTheLastRecord) {
    QStringList log;
    // setTarget hands back the target it replaces, which is kept here for TearDown to restore.
    previousLog = LogSink::setTarget(
        [&](const LogEntry& entry) { log << entry.message + " | " + entry.error.value_or(QString()); });
    auto& billing = context.read(billingSettingsProvider);
    auto& design = context.read(billingPreviewProvider);
    auto& closing = context.read(closingSettingsProvider);
    // The triggers come after the three notifiers have been read, so the saves below are what
    // meets the refused writes.
    refuseWritesTo("billing_settings");
    refuseWritesTo("closing_settings_table");

    // The notifiers have different types and differently named save methods. Wrapping the calls in
    // functions lets one loop check them all.
    const struct {
        std::function<Result<void>()> save;
        std::function<QString()> error;
        std::function<bool()> keptLastRecord;
        QString what;
    } cases[] = {
        {[&] { return billing.saveSettings(billing.state().value()->copyWith({.printerName = QString("X")})); },
         [&] { return billing.state().error(); },
         [&] { return billing.state().value() && billing.state().value()->printerName == kNoPrinterName; },
         "configuración de impresión de facturas"},
        {[&] { return design.save(design.state().value()->copyWith({.footerMessage = QString("Adiós")})); },
         [&] { return design.state().error(); },
         [&] {
             return design.state().value() &&
                    design.state().value()->footerMessage == BillingPreviewModel{}.footerMessage;
         },
         "configuración del diseño de factura"},
        {[&] { return closing.save(closing.state().value()->copyWith({.phone = QString("8888")})); },
         [&] { return closing.state().error(); },
         [&] { return closing.state().value() && closing.state().value()->phone.isEmpty(); },
         "configuración del reporte de cierre"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        // Emptied for each case, so that a size of 1 below means this save logged exactly once.
        log.clear();
        const Result<void> result = c.save();
        ASSERT_FALSE(result.ok());
        EXPECT_TRUE(result.error().contains("disk I/O error")) << result.error().toStdString();
        EXPECT_TRUE(c.error().contains("disk I/O error"));
        EXPECT_TRUE(c.keptLastRecord());
        ASSERT_EQ(log.size(), 1);
        // The part up to " | " is the logged message; the separator and the error after it are
        // joined on by the target set above.
        EXPECT_TRUE(log.front().startsWith("❌ [Ajustes] No se pudo guardar la " + c.what + " | "))
            << log.front().toStdString();
    }
    EXPECT_EQ(stored("printer_name, footer_message"), QStringList{"Ninguna|¡GRACIAS POR SU COMPRA!"});

    // A later save that works brings the data form back.
    database->connection().execute("DROP TRIGGER refuse_billing_settings_UPDATE");
    // Only the UPDATE trigger was dropped. The one for INSERT still stands, so this save can
    // succeed only by updating the existing row.
    ASSERT_TRUE(billing.saveSettings(BillingSettingsModel{}).ok());
    EXPECT_TRUE(billing.state().isData());
}
