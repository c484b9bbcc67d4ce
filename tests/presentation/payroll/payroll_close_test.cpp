/*
 * Closes payroll periods against a fake cloud server, a fake print service and a recording device
 * printer, then compares the answer with the stored row, the mails and the print jobs. Tests write
 * the settings first and open a period; then they either close it through the current period
 * provider or store it as closed through the repository and run one step of the report service
 * alone. The rule behind them: a failed store leaves the period active and stops everything, while
 * a mail or print that fails afterwards is recorded on the row and never undoes the close.
 */
#include "core/files/private_temp_folder.h"
#include "infrastructure/cloud/cloud_fixture.h"
#include "infrastructure/database/daos/closing_settings_dao.h"
#include "infrastructure/database/daos/general_settings_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/services/cloud/cloud_errors.h"
#include "infrastructure/services/email/email_service.h"
#include "payroll_fixture.h"
#include "presentation/providers/employees/payroll_report_service.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/screens/settings/printing/helpers/print_smart.h"
#include "support/drive_task.h"
#include "support/fakes/fake_printing.h"
#include "support/fakes/recording_device_printer.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTcpServer>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;
using test_support::FakeCloudServer;

namespace {

// The fakes are members shared with the plugin registry, so a test can change a printer's
// behaviour or read its jobs while the code under test uses the same object.
class PayrollCloseTest : public PayrollFixture {
protected:
    PayrollCloseTest() {
        registry.provide<platform::Printing>(printing);
        registry.provide<platform::DevicePrinter>(device);
        usePluginRegistry(context, &registry);
        // The handler runs at the moment the mail request arrives and notes what the database and
        // the printer show right then. That is how the tests prove the order of the steps, which
        // the end state alone could not tell.
        cloud.server.setFunctionHandler([this](const QString& name, const Json& data) {
            mails.push_back(data);
            // Status 1 is the closed state. The count must be exactly one, so the row has to be
            // stored before the mail goes out.
            closedWhenMailed = count(QStringLiteral("payroll_periods"), QStringLiteral("status = 1")) == 1;
            printedBeforeMail = !printing->sent().empty();
            (void)name;
            return FakeCloudServer::Reply{200, R"({"result":{"ok":true}})"};
        });
        db.generalSettingsDao().ensureInitialized();
    }

    // Reads both settings rows, changes a few fields and writes them back, so the other fields
    // keep their values. An empty email means there is no address; the printer "Ninguna" means
    // none is chosen.
    void settings(const QString& email, const QString& printer) {
        GeneralSettingsModel general = db.generalSettingsDao().getSettings();
        general.businessEmail = email;
        db.generalSettingsDao().updateSettings(general);
        ClosingPreviewModel closing = db.closingSettingsDao().getSettings();
        closing.printerName = printer;
        closing.businessName = QStringLiteral("Panadería La Espiga");
        db.closingSettingsDao().saveSettings(closing);
    }
    // An empty result means that nothing was closed, either because no period is active or because
    // the store failed. A failed mail or print comes back inside the result instead.
    std::optional<PayrollCloseResult> close(bool print, bool email) {
        return test_support::drive(context.read(currentPeriodProvider).closePeriod(nullptr, print, email), timers,
                                   std::chrono::seconds(120));
    }
    // Reads the row from the repository on each call, so the checks see what was really saved and
    // not a state kept in memory. An unknown id throws and fails the test.
    PayrollPeriodModel stored(qint64 id) {
        for (const PayrollPeriodModel& period : context.read(payrollRepositoryProvider).getAllPeriods())
            if (period.id == id) return period;
        throw std::runtime_error("no period");
    }
    PayrollReportService& service() { return context.read(payrollReportServiceProvider); }

    platform::PluginRegistry registry;
    // "Caja" is the one printer the system knows at the start; a test that needs it to be missing
    // replaces the names.
    std::shared_ptr<FakePrinting> printing = std::make_shared<FakePrinting>(QStringList{QStringLiteral("Caja")});
    std::shared_ptr<RecordingDevicePrinter> device = std::make_shared<RecordingDevicePrinter>();
    cloud_testing::RestCloud cloud{clock, timers};
    std::vector<Json> mails;
    bool closedWhenMailed = false;
    bool printedBeforeMail = false;
};

TEST_F(PayrollCloseTest, ClosingStoresTheRowThenMailsThenPrints) {
    settings(QStringLiteral("duena@example.com"), QStringLiteral("Caja"));
    const qint64 ana = employee(QStringLiteral("Ana"), 300000);
    const qint64 period = openPeriod();
    move(ana, MovementType::vale, 50000);
    printing->answerWith(12);
    clock.advance(1000);

    const std::optional<PayrollCloseResult> result = close(true, true);
    ASSERT_TRUE(result);
    // Both steps succeeded and neither left an error text.
    EXPECT_EQ(*result, (PayrollCloseResult{true, std::nullopt, true, std::nullopt}));
    EXPECT_FALSE(context.read(currentPeriodProvider).state());
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_TRUE(closedWhenMailed);
    // The mail goes before the paper: no print job existed when the request came in.
    EXPECT_FALSE(printedBeforeMail);
    EXPECT_EQ(mails[0]["kind"], "payroll");
    EXPECT_EQ(mails[0]["params"]["periodId"], period);
    // The sender's name is the business name from the closing settings, not from the general ones.
    EXPECT_EQ(mails[0]["fromName"], "Panadería La Espiga");
    ASSERT_EQ(printing->sent().size(), 1u);
    EXPECT_EQ(printing->sent()[0].printer, QStringLiteral("Caja"));

    const PayrollPeriodModel row = stored(period);
    EXPECT_EQ(row.status, PeriodStatus::closed);
    // The total is what is left to pay: 300000 - 50000 = 250000.
    EXPECT_EQ(row.totalAmount, 250000);
    EXPECT_EQ(row.emailStatus, QStringLiteral("sent"));
    EXPECT_EQ(row.printStatus, QStringLiteral("printed"));
    EXPECT_TRUE(row.printedAt);
    const QString file = PrivateTempFolder::path() + QStringLiteral("/planilla_periodo_") + QString::number(period) +
                         QStringLiteral(".pdf");
    // The mask keeps the user, group and other bits and drops Qt's separate owner bits. The result
    // must be exactly read and write for the user, 0x0600, because the report holds salaries and
    // nobody else on the machine may read it.
    EXPECT_EQ(QFileInfo(file).permissions() & 0x0777, QFile::ReadUser | QFile::WriteUser);
}

TEST_F(PayrollCloseTest, WithoutAnEmailOrAPrinterBothStepsFailAndTheCloseStands) {
    // With neither an address nor a printer, both steps fail before anything leaves the program,
    // so the lists of mails and print jobs stay empty.
    settings(QString(), QStringLiteral("Ninguna"));
    const qint64 period = openPeriod();
    const std::optional<PayrollCloseResult> result = close(true, true);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->emailError, QStringLiteral("No hay correo del negocio configurado en Ajustes → Generales."));
    EXPECT_EQ(result->printError, noPrinterMessage(PrinterSetting::cash));
    const PayrollPeriodModel row = stored(period);
    EXPECT_EQ(row.status, PeriodStatus::closed);
    EXPECT_EQ(row.emailStatus, QStringLiteral("failed"));
    // The text returned to the screen and the one saved on the row must be the same.
    EXPECT_EQ(row.emailError, result->emailError);
    EXPECT_EQ(row.printStatus, QStringLiteral("failed"));
    // The print time stands for a successful print, so a failed first attempt leaves it empty.
    EXPECT_FALSE(row.printedAt);
    EXPECT_TRUE(mails.empty());
    EXPECT_TRUE(printing->sent().empty());
}

TEST_F(PayrollCloseTest, AStepNotAskedForIsNotDone) {
    settings(QStringLiteral("a@b.cr"), QStringLiteral("Caja"));
    const qint64 period = openPeriod();
    // A result with its default values says that the period was closed and no step was asked for.
    EXPECT_EQ(*close(false, false), PayrollCloseResult{});
    EXPECT_TRUE(mails.empty());
    EXPECT_TRUE(printing->sent().empty());
    // A step not asked for leaves its status null, which keeps "not wanted" apart from "failed".
    EXPECT_FALSE(stored(period).emailStatus);
    EXPECT_FALSE(stored(period).printStatus);
    // The period is already closed, so a second call finds nothing active and runs no step,
    // although both are requested.
    EXPECT_EQ(close(true, true), std::nullopt);
}

TEST_F(PayrollCloseTest, AFailedStoreLeavesThePeriodActive) {
    settings(QStringLiteral("a@b.cr"), QStringLiteral("Caja"));
    const qint64 period = openPeriod();
    // The trigger rejects any update of the table, so the write that closes the period fails.
    db.connection().execute(QStringLiteral(
        "CREATE TRIGGER no_close BEFORE UPDATE ON payroll_periods BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    EXPECT_EQ(close(true, true), std::nullopt);
    // The state in memory must agree with the row: both still say active, and the user can try
    // again.
    ASSERT_TRUE(context.read(currentPeriodProvider).state());
    EXPECT_EQ(stored(period).status, PeriodStatus::active);
    // The snapshot is not left behind either; a period is closed with its report or not at all.
    EXPECT_FALSE(stored(period).reportJson);
    // No mail and no paper may report a close that did not happen.
    EXPECT_TRUE(mails.empty());
    EXPECT_TRUE(printing->sent().empty());
}

TEST_F(PayrollCloseTest, AFailedStatusWriteStillAnswers) {
    settings(QStringLiteral("a@b.cr"), QStringLiteral("Caja"));
    const qint64 period = openPeriod();
    // This trigger fires only for updates that name the two status columns. The close itself gets
    // through, and just the later notes about mail and print are refused.
    db.connection().execute(
        QStringLiteral("CREATE TRIGGER no_status BEFORE UPDATE OF print_status, email_status ON payroll_periods "
                       "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    printing->answerWith(3);
    const std::optional<PayrollCloseResult> result = close(true, true);
    ASSERT_TRUE(result);
    // The mail did go and the paper was printed, so the answer says so even though the row could
    // not record it.
    EXPECT_EQ(*result, (PayrollCloseResult{true, std::nullopt, true, std::nullopt}));
    EXPECT_EQ(stored(period).status, PeriodStatus::closed);
}

// For a silent case the server never answers, so its reply is left empty and has no effect.
struct MailCase {
    const char* name;
    FakeCloudServer::Reply reply;
    bool silent;
    QString expected;
};

TEST_F(PayrollCloseTest, MailFailuresGiveTheirTexts) {
    settings(QStringLiteral("a@b.cr"), QStringLiteral("Ninguna"));
    const std::vector<MailCase> cases = {
        {"refused",
         {400, R"({"error":{"status":"INVALID_ARGUMENT","message":"Correo no válido"}})"},
         false,
         QStringLiteral("No se pudo enviar el correo: Correo no válido")},
        {"silent",
         {},
         true,
         QStringLiteral(
             "No se pudo enviar el correo: el servidor de correo no respondió; revisa la conexión a internet")},
    };
    const qint64 period = openPeriod();
    // Closes the row directly through the repository, with an empty report and a total of 0. No
    // mail or print step runs that way, and the loop can test the mail step alone on one period.
    context.read(payrollRepositoryProvider).closePeriod(period, clock.now(), QStringLiteral("{}"), 0);
    for (const MailCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode is set in each round, so no case inherits it from the one before.
        cloud.server.setMode(c.silent ? FakeCloudServer::Mode::silent : FakeCloudServer::Mode::normal);
        // The handler keeps its own copy of the reply, because it stays installed on the server
        // after this round's variables are gone.
        const FakeCloudServer::Reply reply = c.reply;
        cloud.server.setFunctionHandler([reply](const QString&, const Json&) { return reply; });
        const std::optional<QString> error = test_support::drive(
            service().sendEmail(service().forClosedPeriod(stored(period)), true), timers, std::chrono::seconds(70));
        // A refusal passes on the server's own message; silence gets a text that names the mail
        // server and the connection. Each case overwrites the status and text left by the previous
        // one.
        EXPECT_EQ(error, c.expected);
        EXPECT_EQ(stored(period).emailStatus, QStringLiteral("failed"));
        EXPECT_EQ(stored(period).emailError, c.expected);
    }
}

TEST_F(PayrollCloseTest, AMailWithTheServerGoneSaysThereIsNoConnection) {
    settings(QStringLiteral("a@b.cr"), QStringLiteral("Ninguna"));
    const qint64 period = openPeriod();
    context.read(payrollRepositoryProvider).closePeriod(period, clock.now(), QStringLiteral("{}"), 0);
    // The server goes away after the row is stored, so only the mail request meets the missing
    // connection. The user reads "sin conexión", a different text from the one for a server that
    // accepts and stays silent.
    cloud.server.shutDown();
    const std::optional<QString> error = test_support::drive(
        service().sendEmail(service().forClosedPeriod(stored(period)), true), timers, std::chrono::seconds(70));
    EXPECT_EQ(error, QStringLiteral("No se pudo enviar el correo: sin conexión a internet"));
    EXPECT_EQ(stored(period).emailStatus, QStringLiteral("failed"));
    EXPECT_EQ(stored(period).emailError, error);
}

// The owner reads why the mail did not go, not only that it did not.
TEST_F(PayrollCloseTest, AMailWithoutTheCloudSaysWhy) {
    settings(QStringLiteral("a@b.cr"), QStringLiteral("Ninguna"));
    const qint64 period = openPeriod();
    context.read(payrollRepositoryProvider).closePeriod(period, clock.now(), QStringLiteral("{}"), 0);
    // Without an installed cloud app there is nothing to send through. The step must turn that
    // into a stored error text like any other failure instead of throwing.
    CloudApp::uninstall();
    const std::optional<QString> error =
        test_support::drive(service().sendEmail(service().forClosedPeriod(stored(period)), true), timers);
    EXPECT_EQ(error, QStringLiteral("No se pudo enviar el correo: ") + kCloudNotConfiguredMessage);
    EXPECT_EQ(stored(period).emailError, error);
}

// Runs without the payroll fixture and calls the email service directly, to see the exception type
// itself. In the fixture's tests the report service has already turned such failures into text.
TEST(PayrollMailClosedPort, NoConnectionSaysSo) {
    // A port that nobody listens on any more.
    QTcpServer probe;
    // Listening lets the system choose a free port. Closing the probe afterwards leaves a number
    // that refuses connections at once, so the test need not wait for a time-out.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    ManualClock clock;
    ManualTimers timers(&clock);
    cloud_testing::RestCloud cloud{clock, timers};
    const QString base = cloud.server.baseUrl();
    QString text = QString::fromUtf8(cloud.server.configJson());
    // Only the port is swapped in the fake server's configuration, so the rest stays valid and the
    // connection is the one thing that can fail.
    text.replace(QString::number(QUrl(base).port()), QString::number(port));
    // The app that is already installed has to go, and the changed file has to be written, before
    // the new startup runs; otherwise the mail would still reach the live fake server.
    CloudApp::uninstall();
    cloud.writeConfig(text.toUtf8());
    CloudKitStartup::Setup setup;
    setup.stores = cloud_testing::cloudPlugins().get<platform::CloudStoreFactory>();
    setup.auths = cloud_testing::cloudPlugins().get<platform::CloudAuthFactory>();
    setup.timers = &timers;
    setup.clock = &clock;
    setup.supportFolder = cloud.folder.path();
    cloud.startup = std::make_unique<CloudKitStartup>(setup);
    test_support::awaitReal(cloud.startup->initialize());
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("p.pdf"));
    QFile file(pdf);
    // The service needs an existing file to attach. Its content does not matter here, because the
    // request never arrives.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF");
    file.close();
    EXPECT_THROW(
        test_support::awaitReal(EmailService::sendPayrollEmail(pdf, std::nullopt, 1, QStringLiteral("a@b.cr"))),
        CloudConnectionException);
}

TEST_F(PayrollCloseTest, AFailedReprintKeepsTheLastPrintTime) {
    settings(QStringLiteral("a@b.cr"), QStringLiteral("Caja"));
    const qint64 period = openPeriod();
    printing->answerWith(4);
    // A first, successful print sets the time that the failed reprint must not touch.
    ASSERT_TRUE(close(true, false));
    const std::optional<QDateTime> printedAt = stored(period).printedAt;
    ASSERT_TRUE(printedAt);
    // Takes "Caja" off the system while the settings still name it, so the reprint fails at
    // looking up the printer.
    printing->setNames({QStringLiteral("Otra")});
    const std::optional<QString> error =
        test_support::drive(service().printReport(service().forClosedPeriod(stored(period)), nullptr, true), timers);
    EXPECT_EQ(error, QStringLiteral("No se encontró la impresora \"Caja\". Revise la configuración de impresión."));
    EXPECT_EQ(stored(period).printStatus, QStringLiteral("failed"));
    // The status now says failed, but the time keeps telling when paper last came out.
    EXPECT_EQ(stored(period).printedAt, printedAt);
}

// One way through the choice of printer. failFrom tells the fake device from which call on it
// fails: 1 fails at the very first, 3 lets two calls pass and breaks off midway.
struct RouteCase {
    const char* name;
    QString printer;
    int failFrom;  // 0: the device answers
    bool onDevice;
};

TEST_F(PayrollCloseTest, TheDevicePrinterOrThePdfPath) {
    settings(QStringLiteral("a@b.cr"), QStringLiteral("Sunmi"));
    const qint64 period = openPeriod();
    context.read(payrollRepositoryProvider).closePeriod(period, clock.now(), QStringLiteral("{}"), 0);
    const std::vector<RouteCase> cases = {
        {"ready", QStringLiteral("Sunmi"), 0, true},
        {"not ready", QStringLiteral("Sunmi"), 1, false},
        {"throwing", QStringLiteral("Sunmi"), 3, false},
        {"none", QStringLiteral("Ninguna"), 0, false},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case starts with an empty list of operations, so a "cut" from an
        // earlier case cannot count for a later one.
        device = std::make_shared<RecordingDevicePrinter>();
        if (c.failFrom) device->failFrom(c.failFrom);
        // A new context makes the services pick up this round's device. Database, clock and timers
        // are lent from the fixture, so the stored period and the settings remain visible.
        AppContext fresh;
        fresh.override(appDatabaseProvider, [this](AppContext&) { return AppContext::borrowed(db); });
        fresh.override(clockProvider, [this](AppContext&) { return AppContext::borrowed<Clock>(clock); });
        fresh.override(timersProvider, [this](AppContext&) { return AppContext::borrowed<Timers>(timers); });
        platform::PluginRegistry plugins;
        plugins.provide<platform::Printing>(printing);
        plugins.provide<platform::DevicePrinter>(device);
        usePluginRegistry(fresh, &plugins);
        ClosingPreviewModel closing = db.closingSettingsDao().getSettings();
        closing.printerName = c.printer;
        db.closingSettingsDao().saveSettings(closing);
        PayrollReportService& report = fresh.read(payrollReportServiceProvider);
        const std::optional<QString> error = test_support::drive(
            report.printReport(report.forClosedPeriod(stored(period)), nullptr), timers, std::chrono::seconds(60));
        EXPECT_EQ(error.has_value(), !c.onDevice);
        if (!c.onDevice) {
            // When the device fails, the report falls back to the PDF path. "Sunmi" is no system
            // printer there, so the user gets the same message as with "Ninguna" and not the one
            // about a printer that was not found.
            EXPECT_EQ(error, noPrinterMessage(PrinterSetting::cash));
        }
        // The cut stands for a ticket that was printed to its end: the case that breaks off midway
        // must not have one.
        EXPECT_EQ(device->operations().contains(QStringLiteral("cut")), c.onDevice);
        EXPECT_TRUE(printing->sent().empty());
    }
}

// The report's file name can be known beforehand, so something else may already sit at that path.
// The close has to put its own file there and must not write through a link to another place.
TEST_F(PayrollCloseTest, APlantedLinkIsReplacedNotFollowed) {
    settings(QStringLiteral("a@b.cr"), QStringLiteral("Ninguna"));
    const qint64 period = openPeriod();
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("victima.txt"));
    QFile victim(target);
    ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    victim.write("intacto");
    victim.close();
    const QString name = PrivateTempFolder::path() + QStringLiteral("/planilla_periodo_") + QString::number(period) +
                         QStringLiteral(".pdf");
    QFile::remove(name);  // an earlier close in this run may have left it
    // The link stands at exactly the path where the close will store its PDF and points to the
    // text file outside the folder.
    ASSERT_TRUE(QFile::link(target, name));
    // Asks for the mail alone, since the PDF is written for the attachment as well.
    ASSERT_TRUE(close(false, true));
    EXPECT_FALSE(QFileInfo(name).isSymLink());
    QFile check(target);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    // Unchanged content proves that the salaries were not written into the linked file. The mail
    // counted below shows that the close carried on normally.
    EXPECT_EQ(check.readAll(), QByteArray("intacto"));
    EXPECT_EQ(mails.size(), 1u);
}

}  // namespace
