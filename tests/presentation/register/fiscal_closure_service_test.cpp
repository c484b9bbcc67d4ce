/*
 * Runs the register's closing from end to end through ClosingTest and checks what it leaves
 * behind: the stored closure and its rows per payment method, the cloud report, the mail, the
 * print and the backup. A test sets the settings, opens a register with openRegister(), records
 * payments with sell() and closes it with close(), which returns a ClosingOutcome. Settings go in
 * before the register opens, because opening already acts on them. The outcome tells apart a
 * failure after the close, a mail that did not go and a closure that was closed before.
 * RefusedRecord makes one disk step fail, to show that the register then stays open.
 */
#include "closing_fixture.h"

#include "core/app_error.h"
#include "core/files/private_temp_folder.h"
#include "core/files/saved_file.h"
#include "infrastructure/database/providers/register_dao_providers.h"
#include "infrastructure/services/cloud/cloud_errors.h"
#include "presentation/providers/register/register_providers.h"
#include "support/pdf_read_back.h"

#include <gtest/gtest.h>
#include <QFileInfo>

namespace {

// Gives these tests a suite name of their own; the state they share within a test comes from the
// fixture.
class ClosingRoutine : public ClosingTest {};

// A disk that takes no new name in place of the closing's owed steps.
class RefusedRecord final : public SavedFile::Steps {
public:
    // useSteps() hands back the steps in force until now, which are kept so that the destructor
    // can put them back. The object therefore works for exactly its own scope.
    RefusedRecord() : _before(SavedFile::useSteps(this)) {}
    ~RefusedRecord() override { SavedFile::useSteps(_before); }
    bool rename(const QString& from, const QString& to) override {
        // Returning false without touching the disk plays the failed rename. Other targets go on
        // to the real rename, so the rest of the closing's files still work.
        return !to.endsWith(QLatin1String("closing_after_steps.json")) && Steps::rename(from, to);
    }

private:
    // Not owned; it must outlive this object, since the destructor installs it again.
    SavedFile::Steps* _before;
};

}  // namespace

TEST_F(ClosingRoutine, StoresOneRowPerMethodAndClosesWithTheStatus) {
    // A method with no sales and no typed count, to show that it gets a row all the same.
    db.paymentMethodDao().insertPaymentMethod(PaymentMethodModel{0, QStringLiteral("SINPE"), true, false});
    const struct {
        const char* cash;
        const char* card;
        const char* status;
    } cases[] = {{"1,260.45", "500", "ok"},
                 {"1,260.46", "500", "sobrante"},
                 {"1260.454", "500", "sobrante"},
                 {"1,260.45", "", "faltante"}};
    // Cash sales are 1250.35 + 10.10 = 1260.45 and card sales 500; the float of 20000 is not part
    // of what is expected. So "1,260.45" balances, with the comma read as a thousands mark, and
    // one cent more is "sobrante". "1260.454" is over by 0.004 and is "sobrante" too, so the count
    // is not rounded to cents first. An empty card count stands for 0, is 500 short and gives
    // "faltante".
    for (const auto& c : cases) {
        const qint64 closure = openRegister(20000);
        sell({}, {paid(cash, 1250.35)});
        sell({}, {paid(cash, 10.10), paid(card, 500)});
        const ClosingOutcome outcome =
            close(closure, {{"Efectivo", c.cash}, {"Tarjeta", c.card}}, QStringLiteral("Sin novedad"));
        EXPECT_FALSE(outcome.alreadyClosed);
        // The streamed text is evaluated only when the check fails, which is just when failure
        // holds a value, so the empty optional is not dereferenced.
        EXPECT_FALSE(outcome.failure) << outcome.failure->toStdString();
        const FiscalClosureModel closed = stored(closure);
        EXPECT_EQ(closed.status, ClosureStatus::closed) << c.cash;
        EXPECT_EQ(closed.balanceStatus, c.status) << c.cash;
        EXPECT_EQ(closed.endDateTime, clock.now());
        // From here to the end of the loop body this name hides the fixture's stored(), so the
        // closure has to be read before it.
        const auto stored = rows(closure);
        ASSERT_EQ(stored.size(), 3u);
        EXPECT_EQ(stored[2].paymentMethod, "SINPE");
        EXPECT_EQ(stored[2].expectedAmount, 0.0);
        EXPECT_EQ(stored[2].countedAmount, 0.0);
        EXPECT_EQ(stored[0].note, QStringLiteral("Sin novedad"));
        EXPECT_FALSE(context.read(fiscalClosureProvider).state().openClosure);
        // The clock moves only by hand; the step gives the next round's closure a later end time
        // to be checked against.
        clock.advance(60'000);
    }
}

TEST_F(ClosingRoutine, RefusesBeforeWritingAndLeavesTheRegisterOpen) {
    const qint64 closure = openRegister();
    sell({}, {paid(cash, 1000)});
    // One character over the limit of 150. The same closure is used through the whole test, which
    // works only because each refusal leaves it open and without rows.
    EXPECT_THROW(close(closure, {{"Efectivo", "1000"}}, QString(151, u'x')), std::invalid_argument);
    EXPECT_EQ(stored(closure).status, ClosureStatus::open);
    EXPECT_TRUE(rows(closure).empty());

    // Without its owed steps on the disk the close would lose them on a cut.
    backup.due = true;
    {
        // The inner braces matter: the real disk steps must be back before the last close below,
        // which has to succeed.
        RefusedRecord disk;
        try {
            close(closure, {{"Efectivo", "1000"}});
            // Reached only if close() did not throw. A plain try is used so that the catch can
            // also compare the message shown to the user.
            ADD_FAILURE() << "closed without its owed steps";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(exceptionMessage(error),
                      "No se pudieron guardar los pasos pendientes del cierre en el disco; la caja sigue abierta.");
        }
    }
    EXPECT_EQ(stored(closure).status, ClosureStatus::open);
    EXPECT_TRUE(rows(closure).empty());

    // 150 characters are taken.
    close(closure, {{"Efectivo", "1000"}}, QString(150, u'x'));
    EXPECT_EQ(stored(closure).status, ClosureStatus::closed);
    EXPECT_EQ(rows(closure).front().note->size(), 150);
}

TEST_F(ClosingRoutine, ShiftCountsCloseTheRegisterWhenNothingWasTyped) {
    // Shifts are switched on and maria logged in before the register opens, since the opening is
    // what starts her shift.
    general([](GeneralSettingsModel& s) { s.enableShifts = true; });
    const qint64 maria = account(QStringLiteral("maria"));
    login(QStringLiteral("maria"));
    const qint64 closure = openRegister(20000);  // opens maria's shift with the same float
    const WorkShiftModel shift = *context.read(workShiftRepositoryProvider).getOpenShiftByUser(closure, maria);
    sell({}, {paid(cash, 5000)}, maria);
    // The drawer holds the float of 20000 plus the sale of 5000, so the shift is counted and
    // expected at 25000, a difference of 0.
    context.read(fiscalClosureProvider)
        .closeCurrentShift({{QStringLiteral("Efectivo"), 25000}}, {{QStringLiteral("Efectivo"), 25000}},
                           QStringLiteral("Turno cuadrado"), shift.id, 0, 25000);

    // The typed counts are empty, so the amounts have to come from the closed shift.
    const ClosingOutcome outcome = close(closure, {}, QStringLiteral("Cierre Global Automático (Turnos)"));
    EXPECT_EQ(outcome.balanceStatus, "ok");
    const auto stored = rows(closure);
    EXPECT_EQ(stored[0].paymentMethod, "Efectivo");
    // The shift's 25000 less its float of 20000 leaves 5000, which matches the cash sales; with
    // the float left in, the closure would look 20000 over.
    EXPECT_DOUBLE_EQ(stored[0].countedAmount, 5000);
    EXPECT_DOUBLE_EQ(stored[0].expectedAmount, 5000);
}

TEST_F(ClosingRoutine, TheReportGoesToTheCloudOnlyUnderAUsableBusinessId) {
    // An unusable stored id is replaced when the register opens with the
    // cloud on, so the report goes under the new one, never under "ab".
    const struct {
        const char* id;
        bool on;
        bool sent;
    } cases[] = {{"ab", true, true}, {"abc", true, true}, {"abc", false, false}};
    for (const auto& c : cases) {
        general([&](GeneralSettingsModel& s) {
            s.cloudBusinessId = QString::fromLatin1(c.id);
            s.cloudSyncEnabled = c.on;
        });
        const qint64 closure = openRegister();
        context.read(accumulatedInvoicesDaoProvider)
            .insert(closure, 700, QStringLiteral("Factura 12"), std::nullopt, clock.now());
        // Drops the calls made while opening, so that what is counted below comes from the close.
        cloud.calls.clear();
        close(closure, {{"Efectivo", "0"}});
        // The report is looked for after settle(), so that one sent late is still caught in the
        // round that expects none.
        settle();
        EXPECT_EQ(reports().size(), c.sent ? 1 : 0) << c.id << c.on;
        // Read back from the settings and not taken from the case, because opening the register
        // may have replaced the id.
        const QString business =
            context.read(generalSettingsProvider).state().value()->cloudBusinessId.value_or(QString());
        if (c.sent) {
            EXPECT_NE(business, QStringLiteral("ab"));
            EXPECT_EQ(reports().front(), QStringLiteral("report %1 #%2 keys=26").arg(business).arg(closure));
        }
    }
}

TEST_F(ClosingRoutine, TheMailedReportIsAnA4FileInThePrivateFolder) {
    // The blanks around the address are deliberate: the recipient checked below has none.
    general([](GeneralSettingsModel& s) { s.businessEmail = QStringLiteral("  duena@example.com "); });
    const struct {
        const char* business;
        const char* sender;
    } cases[] = {{"", "Tolvano POS"}, {"Panadería Sol", "Panadería Sol"}};
    // An empty business name falls back to a fixed sender name. The count "1,000" against a sale
    // of 1500 is 500 short, hence the "faltante" in the mail.
    for (const auto& c : cases) {
        closingSettings([&](ClosingPreviewModel& s) {
            s.emailClosureReportEnabled = true;
            s.businessName = QString::fromUtf8(c.business);
            s.paperSize = QStringLiteral("80mm");
        });
        const qint64 closure = openRegister();
        sell({}, {paid(cash, 1500)});
        mails.clear();
        close(closure, {{"Efectivo", "1,000"}});
        ASSERT_EQ(mails.size(), 1u);
        const SentMail& mail = mails.front();
        EXPECT_EQ(mail.sender, QString::fromUtf8(c.sender));
        EXPECT_EQ(mail.recipient, "duena@example.com");
        EXPECT_EQ(mail.status, "faltante");
        EXPECT_EQ(mail.closureId, closure);
        EXPECT_EQ(QFileInfo(mail.path).fileName(), closing::reportFileName(closure));
        EXPECT_EQ(QFileInfo(mail.path).absolutePath(), QFileInfo(PrivateTempFolder::path()).absoluteFilePath());
        const test_support::PdfReadBack pdf = test_support::readPdfFile(mail.path);
        ASSERT_TRUE(pdf.loaded) << pdf.error.toStdString();
        // Page sizes are in points: 210 mm / 25.4 * 72 is about 595, while the 80 mm set above
        // would give about 227.
        EXPECT_NEAR(pdf.pageSizes.front().width(), 595, 2);  // A4 whatever the printer's paper
        EXPECT_TRUE(pdf.pageTexts.join(u'\n').contains(QStringLiteral("1,500.00")));
    }
    // No recipient, no mail.
    general([](GeneralSettingsModel& s) { s.businessEmail = QStringLiteral("   "); });
    // The mail switch is still on from the loop, so the blank address alone is what keeps the mail
    // back.
    const qint64 closure = openRegister();
    mails.clear();
    close(closure, {});
    EXPECT_TRUE(mails.empty());
}

TEST_F(ClosingRoutine, AFailedPrintLeavesTheClosureClosedAndTheRestRuns) {
    general([](GeneralSettingsModel& s) { s.businessEmail = QStringLiteral("duena@example.com"); });
    closingSettings([](ClosingPreviewModel& s) {
        s.autoPrint = true;
        s.printerName = QStringLiteral("Caja");
        s.emailClosureReportEnabled = true;
    });
    // The printer refuses the job; the outcome must still carry no failure, and the mail and the
    // backup must follow.
    printing->answerWith(0, QStringLiteral("Sin papel"), false);
    backup.due = true;
    window->show();
    QWidget* screen = window.get();
    const qint64 closure = openRegister();
    const ClosingOutcome outcome = close(closure, {{"Efectivo", "0"}}, std::nullopt, screen);
    EXPECT_FALSE(outcome.failure);
    EXPECT_EQ(printing->sent().size(), 1u);
    EXPECT_EQ(stored(closure).status, ClosureStatus::closed);
    EXPECT_EQ(mails.size(), 1u);
    // The whole list is compared, so one more question or a second run would fail the test as
    // surely as a missing one.
    EXPECT_EQ(backup.calls, (QStringList{"isDue onClosure", "isDue onClosure", "run onClosure"}));

    // Without a screen nothing is printed; the backup still runs.
    backup.calls.clear();
    const qint64 next = openRegister();
    close(next, {{"Efectivo", "0"}});
    // The sent jobs were not cleared, so the 1 is still the first closing's job although autoPrint
    // stays on.
    EXPECT_EQ(printing->sent().size(), 1u);
    EXPECT_EQ(backup.calls, (QStringList{"isDue onClosure", "isDue onClosure", "run onClosure"}));
}

TEST_F(ClosingRoutine, AFailureAfterTheCloseIsAFinishedClosingAndASecondRunDoesNothing) {
    general([](GeneralSettingsModel& s) {
        s.businessEmail = QStringLiteral("duena@example.com");
        s.cloudBusinessId = QStringLiteral("panaderia-sol");
        s.cloudSyncEnabled = true;
    });
    closingSettings([](ClosingPreviewModel& s) { s.emailClosureReportEnabled = true; });
    // The backup throws when asked whether it is due. The closure is stored by then, and the
    // report and the mail still go out, so the error comes back in failure and not as an
    // exception.
    backup.failAsking = true;
    const qint64 closure = openRegister();
    sell({}, {paid(cash, 800)});
    const ClosingOutcome first = close(closure, {{"Efectivo", "800"}});
    ASSERT_TRUE(first.failure);
    EXPECT_TRUE(first.failure->contains(QStringLiteral("la carpeta de respaldo no responde")));
    EXPECT_FALSE(first.alreadyClosed);
    EXPECT_EQ(stored(closure).status, ClosureStatus::closed);
    settle();
    ASSERT_EQ(reports().size(), 1);
    ASSERT_EQ(mails.size(), 1u);

    // The backup answers again, so an empty call list after the second run means it was not asked,
    // not that asking failed.
    backup.failAsking = false;
    backup.calls.clear();
    // 900 against 800 would be "sobrante" if it were counted. The second run returns the stored
    // "ok" instead and keeps the two rows with 800.
    const ClosingOutcome second = close(closure, {{"Efectivo", "900"}});
    settle();
    EXPECT_TRUE(second.alreadyClosed);
    EXPECT_EQ(second.balanceStatus, "ok");
    EXPECT_EQ(rows(closure).size(), 2u);
    EXPECT_EQ(rows(closure).front().countedAmount, 800);
    EXPECT_EQ(reports().size(), 1);
    EXPECT_EQ(mails.size(), 1u);
    EXPECT_TRUE(backup.calls.isEmpty());
}

TEST_F(ClosingRoutine, AMailThatCouldNotBeSentIsToldWithTheClosingAndTheRestRuns) {
    general([](GeneralSettingsModel& s) { s.businessEmail = QStringLiteral("duena@example.com"); });
    closingSettings([](ClosingPreviewModel& s) { s.emailClosureReportEnabled = true; });
    bool serverDown = true;
    // The flag is captured by reference, so flipping it later changes what the mailer does without
    // another override. It has to live as long as the mailer is used.
    context.override(closingReportMailerProvider, [this, &serverDown](AppContext&) {
        return std::make_shared<ClosingReportMailer>([this, &serverDown](QString path, int id, QString sender,
                                                                         QString recipient,
                                                                         QString status) -> QCoro::Task<void> {
            // Thrown inside a coroutine, so the error is kept in the task and comes out where the
            // closing awaits it, not at the call.
            if (serverDown) throw std::runtime_error("el servidor de correo no responde");
            mails.push_back({path, sender, recipient, status, id});
            co_return;
        });
    });
    backup.due = true;
    const qint64 closure = openRegister();
    sell({}, {paid(cash, 800)});
    const ClosingOutcome outcome = close(closure, {{"Efectivo", "800"}});
    // A mail that did not go is told in mailFailure and leaves failure empty, so callers have to
    // look at both.
    EXPECT_FALSE(outcome.failure);
    EXPECT_EQ(outcome.mailFailure, QStringLiteral("el servidor de correo no responde"));
    EXPECT_EQ(closingMailNote(outcome),
              QStringLiteral("No se pudo enviar el reporte de cierre por correo: el servidor de correo no responde"));
    EXPECT_EQ(stored(closure).status, ClosureStatus::closed);
    EXPECT_EQ(backup.calls, (QStringList{"isDue onClosure", "isDue onClosure", "run onClosure"}));

    // A mail that went leaves nothing to tell.
    serverDown = false;
    // The first closure is closed by now, so a new register is opened. One mail in total is right,
    // as the first attempt threw before it was recorded.
    const ClosingOutcome sent = close(openRegister(), {{"Efectivo", "0"}});
    EXPECT_FALSE(sent.mailFailure);
    EXPECT_FALSE(closingMailNote(sent));
    EXPECT_EQ(mails.size(), 1u);
}

// The cloud's own failures reach the owner in the words the other mailed
// documents use, without the setting's technical name.
TEST_F(ClosingRoutine, AMailTheCloudCouldNotSendSaysWhyInTheOwnersWords) {
    general([](GeneralSettingsModel& s) { s.businessEmail = QStringLiteral("duena@example.com"); });
    closingSettings([](ClosingPreviewModel& s) { s.emailClosureReportEnabled = true; });
    // The first two errors are replaced by a wording chosen by their type, and their own details
    // are dropped; the refused call keeps the message it came with.
    const struct {
        const char* name;
        std::function<void()> fail;
        QString why;
    } cases[] = {
        {"no cloud", [] { throw CloudNotConfiguredException(QStringLiteral("sin \"functionsBaseUrl\"")); },
         QStringLiteral("la nube no está configurada en esta instalación")},
        {"no answer", [] { throw CloudTimeoutException(60); },
         QStringLiteral("el servidor de correo no respondió; revisa la conexión a internet")},
        {"refused", [] { throw CallableFunctionException(QStringLiteral("INVALID_ARGUMENT"), "Correo no válido"); },
         QStringLiteral("Correo no válido")},
    };
    // Null until the loop sets it. The mailer reads it at the moment of sending, so it must be set
    // before each close().
    const std::function<void()>* failing = nullptr;
    context.override(closingReportMailerProvider, [&failing](AppContext&) {
        return std::make_shared<ClosingReportMailer>(
            [&failing](QString, int, QString, QString, QString) -> QCoro::Task<void> {
                (*failing)();
                // Never reached, yet needed: it makes the lambda a coroutine, so that the
                // exception travels in the task.
                co_return;
            });
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        failing = &c.fail;
        const ClosingOutcome outcome = close(openRegister(), {{"Efectivo", "0"}});
        EXPECT_EQ(closingMailNote(outcome),
                  QStringLiteral("No se pudo enviar el reporte de cierre por correo: ") + c.why);
        clock.advance(60'000);
    }
}
