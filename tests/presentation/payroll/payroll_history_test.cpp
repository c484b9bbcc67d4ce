/*
 * Checks the payroll history from its text rules up to the working screen. The first tests feed
 * hand-built rows to period_chips and need no database; the rest open the screen over closed
 * periods and press the buttons on its cards. A fake cloud server answers the mail calls and a
 * fake printer records jobs, so a test can tell whether a delivery really left. The screen has to
 * be past its first stacked page before cards are read, which screen() takes care of.
 */
#include "employee_money_fixture.h"
#include "infrastructure/cloud/cloud_fixture.h"
#include "infrastructure/database/daos/general_settings_dao.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/screens/payroll/history/payroll_history_screen.h"
#include "presentation/screens/payroll/history/payroll_period_card.h"
#include "presentation/screens/payroll/history/period_chips.h"
#include "presentation/screens/widgets/security/admin_unlock_dialog.h"
#include "support/fakes/fake_printing.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

using Json = nlohmann::ordered_json;
using test_support::FakeCloudServer;
using ChipTone = period_chips::Tone;

namespace {

// Builds a row in memory with fixed id 7 and start 1 February 2026, which the expected titles and
// dates rely on. The one moment `at` fills both the sent and the printed time, so a case has
// either both times or neither.
PayrollPeriodModel period(std::optional<QString> emailStatus, std::optional<QString> printStatus,
                          std::optional<QDateTime> at = std::nullopt,
                          std::optional<QString> emailError = std::nullopt) {
    PayrollPeriodModel row{};
    row.id = 7;
    row.startDate = QDateTime(QDate(2026, 2, 1), QTime(8, 0));
    row.emailStatus = std::move(emailStatus);
    row.emailSentAt = at;
    row.emailError = std::move(emailError);
    row.printStatus = std::move(printStatus);
    row.printedAt = at;
    return row;
}

// Each row is run through both chip functions, so one case covers a mail status and a print status
// together. The mail label is added to the failure messages to show which case broke.
TEST(PeriodChips, EachStatusGivesItsChip) {
    const QDateTime at(QDate(2026, 3, 2), QTime(9, 5));
    struct Case {
        PayrollPeriodModel row;
        const char* email;
        ChipTone emailTone;
        const char* emailTip;
        const char* print;
        ChipTone printTone;
    };
    // A known moment is appended to the label, so 2 March 2026 at 9:05 gives "02/03/2026 09:05",
    // and without one the label stands alone. The error text goes to the tooltip only. A status
    // that is absent or not recognised, such as "pending" for mail or "raro" for print, falls back
    // to the muted chip.
    const Case cases[] = {
        {period(QStringLiteral("sent"), QStringLiteral("printed"), at), "Correo enviado · 02/03/2026 09:05",
         ChipTone::success, "", "Impreso · 02/03/2026 09:05", ChipTone::success},
        {period(QStringLiteral("sent"), QStringLiteral("printed")), "Correo enviado", ChipTone::success, "", "Impreso",
         ChipTone::success},
        {period(QStringLiteral("failed"), QStringLiteral("failed"), std::nullopt, QStringLiteral("Sin conexión")),
         "Correo no enviado", ChipTone::error, "Sin conexión", "Impresión fallida", ChipTone::error},
        {period(QStringLiteral("failed"), std::nullopt, std::nullopt, QString()), "Correo no enviado", ChipTone::error,
         "", "Sin imprimir", ChipTone::muted},
        {period(std::nullopt, std::nullopt), "Correo no solicitado", ChipTone::muted, "", "Sin imprimir",
         ChipTone::muted},
        {period(QStringLiteral("pending"), QStringLiteral("raro")), "Correo no solicitado", ChipTone::muted, "",
         "Sin imprimir", ChipTone::muted},
    };
    for (const Case& c : cases) {
        const period_chips::Chip email = period_chips::emailChip(c.row);
        const period_chips::Chip print = period_chips::printChip(c.row);
        // The expected labels are narrow literals with accents and a middle dot, so they are
        // decoded as UTF-8 before comparing.
        EXPECT_EQ(email.label, QString::fromUtf8(c.email));
        EXPECT_EQ(email.tone, c.emailTone) << c.email;
        EXPECT_EQ(email.toolTip, QString::fromUtf8(c.emailTip)) << c.email;
        EXPECT_EQ(print.label, QString::fromUtf8(c.print)) << c.email;
        EXPECT_EQ(print.tone, c.printTone) << c.email;
    }
}

// The name is trimmed before it joins the title: "  Marzo " gives "Periodo #7 · Marzo", while a
// name of blanks counts as no name and leaves just the number.
TEST(PeriodChips, TitleAndDates) {
    const std::pair<std::optional<QString>, const char*> names[] = {
        {std::nullopt, "Periodo #7"},
        {QStringLiteral("   "), "Periodo #7"},
        {QStringLiteral("  Marzo "), "Periodo #7 · Marzo"},
    };
    for (const auto& [name, title] : names) {
        PayrollPeriodModel row = period(std::nullopt, std::nullopt);
        row.name = name;
        EXPECT_EQ(period_chips::title(row), QString::fromUtf8(title));
    }
    PayrollPeriodModel row = period(std::nullopt, std::nullopt);
    // Without an end date a dash takes its place, so the text still has two sides.
    EXPECT_EQ(period_chips::dates(row), QStringLiteral("01/02/2026 — —"));
    row.endDate = QDateTime(QDate(2026, 2, 15), QTime(18, 0));
    EXPECT_EQ(period_chips::dates(row), QStringLiteral("01/02/2026 — 15/02/2026"));
}

class PayrollHistoryTest : public EmployeeMoneyTest {
protected:
    // Runs after the base fixture has set up db and context. The settings row is ensured before it
    // is read, then written back with a business address for the mail deliveries to use.
    PayrollHistoryTest() {
        registry.provide<platform::Printing>(printing);
        usePluginRegistry(context, &registry);
        db.generalSettingsDao().ensureInitialized();
        GeneralSettingsModel general = db.generalSettingsDao().getSettings();
        general.businessEmail = QStringLiteral("duena@example.com");
        db.generalSettingsDao().updateSettings(general);
        // Answers every function call with success whatever its name, so mails counts all calls
        // that reach this handler.
        cloud.server.setFunctionHandler([this](const QString&, const Json&) {
            ++mails;
            return FakeCloudServer::Reply{200, R"({"result":{"ok":true}})"};
        });
    }
    // Waits until the stack leaves index 0, so callers get a page that already shows either the
    // empty notice or the list.
    PayrollHistoryScreen* screen() {
        auto* page = show(new PayrollHistoryScreen(deps));
        waitFor([&] { return page->findChild<QStackedWidget*>()->currentIndex() != 0; });
        return page;
    }
    QPushButton* button(PayrollPeriodCard* card, const char* name) {
        return card->findChild<QPushButton*>(QLatin1String(name));
    }
    // A missing label reads as empty text instead of dereferencing null, so a comparison fails in
    // the ordinary way.
    QString text(QWidget* parent, const char* name) {
        auto* label = parent->findChild<QLabel*>(QLatin1String(name));
        return label ? label->text() : QString();
    }

    platform::PluginRegistry registry;
    // Shared with the registry, so the test can look at what was sent through the same object the
    // screen prints with.
    std::shared_ptr<FakePrinting> printing = std::make_shared<FakePrinting>(QStringList{QStringLiteral("Caja")});
    // Built from the base fixture's clock and timers, which exist before any member of this class,
    // so network timeouts run on manual time.
    cloud_testing::RestCloud cloud{clock, timers};
    int mails = 0;
};

// The screen is opened on an empty table and stays open while two periods are added, so the cards
// can come only from following the table. The latest period is listed first.
TEST_F(PayrollHistoryTest, TheListFollowsThePeriodsTable) {
    loginAsAdmin();
    PayrollHistoryScreen* page = screen();
    EXPECT_EQ(page->findChild<QStackedWidget*>()->currentWidget()->objectName(), QStringLiteral("payrollHistoryEmpty"));
    // Stored with a blank name and without the "{}" passed for the second period, which is what
    // makes this card show the legacy label.
    closedPeriod(QDate(2026, 1, 1), QDate(2026, 1, 15), QStringLiteral(" "));
    closedPeriod(QDate(2026, 1, 16), QDate(2026, 1, 31), QStringLiteral("Enero"), QStringLiteral("{}"));
    waitFor([&] { return page->cards().size() == 2; });
    ASSERT_EQ(page->cards().size(), 2);
    PayrollPeriodCard* latest = page->cards()[0];
    EXPECT_EQ(text(latest, "periodCardTitle"), QStringLiteral("Periodo #2 · Enero"));
    // isVisibleTo asks about visibility relative to the card, so the answer does not depend on
    // whether the card itself is on screen.
    EXPECT_FALSE(latest->findChild<QLabel*>(QStringLiteral("periodCardLegacy"))->isVisibleTo(latest));
    PayrollPeriodCard* older = page->cards()[1];
    EXPECT_EQ(text(older, "periodCardTitle"), QStringLiteral("Periodo #1"));
    EXPECT_EQ(text(older, "periodCardDates"), QStringLiteral("01/01/2026 — 15/01/2026"));
    EXPECT_TRUE(older->findChild<QLabel*>(QStringLiteral("periodCardLegacy"))->isVisibleTo(older));
    EXPECT_EQ(text(older, "periodEmailChipText"), QStringLiteral("Correo no solicitado"));
    EXPECT_EQ(text(older, "periodPrintChipText"), QStringLiteral("Sin imprimir"));
}

TEST_F(PayrollHistoryTest, ASendTurnsTheButtonIntoResend) {
    loginAsAdmin();
    closedPeriod(QDate(2026, 1, 1), QDate(2026, 1, 15), QStringLiteral("Enero"), QStringLiteral("{}"));
    PayrollHistoryScreen* page = screen();
    ASSERT_EQ(page->cards().size(), 1);
    PayrollPeriodCard* card = page->cards()[0];
    EXPECT_EQ(button(card, "periodCardSend")->text(), QStringLiteral("Enviar correo"));
    click(button(card, "periodCardSend"));
    // Waits for both signs of the end, because the checks below read the toast as well as the
    // card.
    waitFor([&] { return !card->isBusy() && !toastText().isEmpty(); });
    EXPECT_EQ(mails, 1);
    EXPECT_EQ(toastText(), QStringLiteral("Correo enviado correctamente"));
    ASSERT_EQ(page->cards().size(), 1);
    EXPECT_EQ(page->cards()[0], card);  // the same card, following its row
    EXPECT_EQ(button(card, "periodCardSend")->text(), QStringLiteral("Reenviar correo"));
    EXPECT_TRUE(text(card, "periodEmailChipText").startsWith(QStringLiteral("Correo enviado · ")));
}

// The two buttons share the card's busy state, so starting a mail also blocks the reprint until
// the mail ends, here by failing.
TEST_F(PayrollHistoryTest, WhileOneDeliveryRunsBothButtonsWait) {
    loginAsAdmin();
    closedPeriod(QDate(2026, 1, 1), QDate(2026, 1, 15), QStringLiteral("Enero"), QStringLiteral("{}"));
    PayrollHistoryScreen* page = screen();
    // value(0) gives null for an empty list, so the assertion below reports a missing card instead
    // of indexing past the end.
    PayrollPeriodCard* card = page->cards().value(0);
    ASSERT_NE(card, nullptr);
    // The server takes the request but never replies, which keeps the delivery running for as long
    // as the test needs to look at the buttons.
    cloud.server.setMode(FakeCloudServer::Mode::silent);
    click(button(card, "periodCardSend"));
    EXPECT_TRUE(card->isBusy());
    EXPECT_FALSE(button(card, "periodCardSend")->isEnabled());
    EXPECT_FALSE(button(card, "periodCardReprint")->isEnabled());
    EXPECT_TRUE(button(card, "periodCardSend")->text().isEmpty());  // the indicator in place of the label
    // Moves manual time forward, by at most 90 seconds, until the send gives up; no real waiting
    // for the timeout is needed.
    test_support::advanceUntil(
        timers, [&] { return !card->isBusy(); }, std::chrono::seconds(90));
    EXPECT_TRUE(button(card, "periodCardReprint")->isEnabled());
    EXPECT_EQ(toastText(), QStringLiteral("No se pudo enviar el correo: el servidor de correo no respondió; revisa la "
                                          "conexión a internet"));
    EXPECT_EQ(toast->kind(), ToastKind::error);
}

// This account may close periods but not print, and the mail button asks for the administrator's
// password just as the reprint button does. Dismissing the dialog must leave no trace: an idle
// card, no toast, no mail and no print job.
TEST_F(PayrollHistoryTest, WithoutThePrintRightBothDeliveriesAskForThePassword) {
    account(QStringLiteral("cierre"), {QStringLiteral("planilla.cerrarperiodo")});
    login(QStringLiteral("cierre"));
    closedPeriod(QDate(2026, 1, 1), QDate(2026, 1, 15), QStringLiteral("Enero"), QStringLiteral("{}"));
    PayrollHistoryScreen* page = screen();
    PayrollPeriodCard* card = page->cards().value(0);
    ASSERT_NE(card, nullptr);
    for (const char* name : {"periodCardSend", "periodCardReprint"}) {
        SCOPED_TRACE(name);
        click(button(card, name));
        ASSERT_NE(top<AdminUnlockDialog>(), nullptr);
        host->top()->dismiss();
        settle();
        EXPECT_FALSE(card->isBusy());
        EXPECT_EQ(toastText(), QString());
    }
    EXPECT_EQ(mails, 0);
    EXPECT_TRUE(printing->sent().empty());
}

}  // namespace
