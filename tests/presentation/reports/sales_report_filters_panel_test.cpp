// "Reporte Personalizado" on screen: the buttons follow the dates and the
// running job, a print goes where the closing settings say, the e-mail is
// always A4, and the filters outlive the panel.

#include "presentation/screens/reports/sales/sales_report_filters_panel.h"
#include "infrastructure/cloud/cloud_fixture.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/reports/custom_report_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/reports/panels/compact_date_range_row.h"
#include "presentation/screens/reports/panels/report_action_buttons.h"
#include "presentation/screens/reports/panels/selectable_choice_card.h"
#include "presentation/screens/reports/sales/send_report_dialog.h"
#include "report_panels_fixture.h"
#include "support/drive_task.h"
#include "support/pdf_read_back.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;
using test_support::FakeCloudServer;

namespace {

// Each test starts with one stored sale inside the days that chooseDays() picks, so a printed
// report has exactly one invoice to count.
class SalesReportFiltersPanelTest : public ReportPanelsFixture {
protected:
    // The settings go through closing() because a fatal assertion needs a function returning void
    // and a constructor is not one. A failed save leaves closing() early, but the constructor
    // still runs on.
    SalesReportFiltersPanelTest() {
        host = new DialogHost(nullptr, &window);
        closing([](ClosingPreviewModel& c) {
            c.businessName = QStringLiteral("Panadería La Espiga");
            c.printerName = QStringLiteral("Inventario");
            c.paperSize = QStringLiteral("80mm");
        });
        const qint64 cash = db.paymentMethods().insert(PaymentMethodsCompanion::insert(QStringLiteral("Efectivo")));
        const qint64 pan = productNamed(QStringLiteral("Pan"), 1500.0);
        // Two units at 1500 make 3000, so the cash payment settles the invoice exactly.
        db.payments().insert(
            PaymentsCompanion::insert(sell(QDateTime(QDate(2026, 3, 10), QTime(9, 0)), pan, 2), cash, 3000.0));
    }

    // Copies the current record, changes the copy and saves it whole, so fields the callback
    // leaves alone keep their values. The state is dereferenced without a check, so the settings
    // must be loaded by then.
    template <class Change>
    void closing(Change change) {
        ClosingSettingsNotifier& notifier = context.read(closingSettingsProvider);
        ClosingPreviewModel record = *notifier.state().value();
        change(record);
        ASSERT_TRUE(notifier.save(record));
    }
    CustomReportFiltersNotifier& filters() { return context.read(customReportFiltersProvider); }
    void chooseDays() {
        filters().setFromDate(QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
        filters().setToDate(QDateTime(QDate(2026, 3, 14), QTime(0, 0)));
    }
    // Compares the two buttons on the way, so a call also fails the test when one is enabled
    // without the other. Callers can then read the answer as being about both.
    static bool enabled(SalesReportFiltersPanel* panel) {
        EXPECT_EQ(panel->emailButton()->isEnabled(), panel->printButton()->isEnabled());
        return panel->printButton()->isEnabled();
    }
    // Moves the fixture's timers on until the condition holds, with a limit of 60 seconds. Jobs
    // started by a click finish through here.
    void until(const std::function<bool()>& done) {
        test_support::advanceUntil(timers, done, std::chrono::seconds(60));
    }

    DialogHost* host = nullptr;
};

TEST_F(SalesReportFiltersPanelTest, TheButtonsWaitForBothDatesAndForTheRunningJob) {
    auto* panel = open<SalesReportFiltersPanel>();
    EXPECT_EQ(panel->dates()->startField()->dateText(), QStringLiteral("--/--/----"));
    EXPECT_FALSE(enabled(panel));
    filters().setFromDate(QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    // A start date alone is half a range and must not enable anything.
    EXPECT_FALSE(enabled(panel));
    filters().setToDate(QDateTime(QDate(2026, 3, 14), QTime(0, 0)));
    EXPECT_TRUE(enabled(panel));
    EXPECT_EQ(panel->dates()->endField()->dateText(), QStringLiteral("14/03/2026"));

    panel->printButton()->click();
    // One pass of the event loop starts the job without finishing it. The busy state has to be
    // checked here, before until() carries the job to its end.
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel->isPrinting());
    EXPECT_TRUE(panel->printButton()->isBusy());
    EXPECT_FALSE(enabled(panel));
    until([&] { return !panel->isPrinting(); });
    EXPECT_TRUE(enabled(panel));
    // Fatal, because the lines below index the first job.
    ASSERT_EQ(printing->sent().size(), 1u);
    EXPECT_EQ(printing->sent()[0].printer, QStringLiteral("Inventario"));
    const test_support::PdfReadBack back = test_support::readPdf(printing->sent()[0].bytes);
    ASSERT_TRUE(back.loaded);
    // 80 mm is 80 / 25.4 * 72 = 226.8 points, so the roll width from the closing settings reached
    // the PDF.
    EXPECT_NEAR(back.pageSizes[0].width(), 226.8, 1);
    const QString text = test_support::pdftotextLayout(printing->sent()[0].bytes);
    EXPECT_TRUE(text.contains(QStringLiteral("Total Facturas (1)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Efectivo")));
}

// The closing settings still say 80mm here, so an A4 page proves that the mail ignores them.
TEST_F(SalesReportFiltersPanelTest, TheMailIsA4WhateverThePaperAndEnterSends) {
    cloud_testing::RestCloud cloud{clock, Timers::system()};
    std::vector<Json> calls;
    cloud.server.setFunctionHandler([&calls](const QString& name, const Json& data) {
        calls.push_back(Json{{"name", name.toStdString()}, {"data", data}});
        return FakeCloudServer::Reply{200, R"({"result":{"ok":true}})"};
    });
    // The stored address has a blank at both ends. The request further down must carry it trimmed.
    ASSERT_TRUE(context.read(generalSettingsProvider).updateBusinessEmail(QStringLiteral(" duena@example.com ")));
    chooseDays();
    auto* panel = open<SalesReportFiltersPanel>();
    panel->emailButton()->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(host->count(), 1);
    auto* dialog = qobject_cast<SendReportDialog*>(host->top()->content());
    ASSERT_NE(dialog, nullptr);
    QCoreApplication::processEvents();
    // Qt tells the keypad's Enter, Key_Enter, from the main Key_Return, and this sends the keypad
    // one.
    QTest::keyClick(dialog, Qt::Key_Enter, Qt::KeypadModifier);
    // Both halves are needed: the panel may be idle before the request goes out, and it is still
    // busy when the server has the call but the reply is not handled yet.
    until([&] { return !calls.empty() && !panel->isSending(); });
    EXPECT_EQ(host->count(), 0);
    ASSERT_EQ(calls.size(), 1u);
    const Json& data = calls[0]["data"];
    EXPECT_EQ(data["recipient"], "duena@example.com");
    EXPECT_EQ(data["params"]["period"], "01/03/2026 - 14/03/2026");
    // The report travels as base64 text inside the JSON, so it is decoded before the PDF is read.
    const QByteArray pdf = QByteArray::fromBase64(QByteArray::fromStdString(data["pdfBase64"].get<std::string>()));
    const test_support::PdfReadBack back = test_support::readPdf(pdf);
    ASSERT_TRUE(back.loaded);
    // 210 by 297 mm is 595.3 by 841.9 points.
    EXPECT_NEAR(back.pageSizes[0].width(), 595.3, 1);
    EXPECT_NEAR(back.pageSizes[0].height(), 841.9, 1);
    EXPECT_EQ(toast->text(), QStringLiteral("Reporte enviado exitosamente"));
    EXPECT_TRUE(printing->sent().empty());

    // "Cancelar" sends nothing and leaves the panel idle.
    panel->emailButton()->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(host->count(), 1);
    host->top()->content()->findChild<QPushButton*>(QStringLiteral("appDialogCancel"))->click();
    until([&] { return host->count() == 0; });
    EXPECT_FALSE(panel->isSending());
    // Still the one call from the first half of the test.
    EXPECT_EQ(calls.size(), 1u);
}

// Saving three blanks succeeds, so the emptiness is caught when the button is pressed. The user
// then gets a warning toast in place of the dialog, and the panel does not stay in its sending
// state.
TEST_F(SalesReportFiltersPanelTest, ABlankBusinessAddressWarnsWithoutADialog) {
    ASSERT_TRUE(context.read(generalSettingsProvider).updateBusinessEmail(QStringLiteral("   ")));
    chooseDays();
    auto* panel = open<SalesReportFiltersPanel>();
    panel->emailButton()->click();
    until([&] { return toast->isVisible(); });
    EXPECT_EQ(host->count(), 0);
    EXPECT_EQ(toast->text(), QStringLiteral("No hay un correo registrado en Configuración General"));
    EXPECT_EQ(toast->kind(), ToastKind::warning);
    EXPECT_FALSE(panel->isSending());
}

// The choices live in the provider that the context holds, not in the widget, so a second panel
// must show what was set through the first.
TEST_F(SalesReportFiltersPanelTest, TheFiltersSurviveLeavingAndReopening) {
    auto* panel = open<SalesReportFiltersPanel>();
    chooseDays();
    ASSERT_EQ(panel->cards().size(), 5u);
    // "Sobrantes" and "Total Facturas" off.
    panel->cards()[3]->click();
    // With cards 3 and 1 switched off, the reopened panel must show on, off, on, off, on.
    panel->cards()[1]->click();
    EXPECT_FALSE(panel->cards()[3]->isSelected());
    // Destroys the widget while the context stays alive, which is what leaving the screen amounts
    // to here.
    delete panel;
    panel = open<SalesReportFiltersPanel>();
    EXPECT_EQ(panel->dates()->startField()->dateText(), QStringLiteral("01/03/2026"));
    EXPECT_EQ(panel->dates()->endField()->dateText(), QStringLiteral("14/03/2026"));
    const bool expected[] = {true, false, true, false, true};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(panel->cards()[std::size_t(i)]->isSelected(), expected[i]) << i;
    EXPECT_TRUE(enabled(panel));
    // The provider must agree with the card, so the click changed the filter itself and not just
    // the drawing.
    EXPECT_FALSE(filters().state().showOverage);
}

}  // namespace
