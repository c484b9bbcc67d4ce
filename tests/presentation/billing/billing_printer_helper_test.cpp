// The static entry points run on the run's invoice printer, which a test can
// replace through its provider.

#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_printer_helper.h"

#include "billing_test_support.h"
#include "core/manual_timers.h"
#include "presentation/app_scope.h"
#include "support/drive_task.h"

#include <gtest/gtest.h>

using namespace billing_test;

namespace {

// Stands in for the real printer and keeps each job it receives, so a test can look at the
// arguments after the call has ended.
class RecordingInvoicePrinter final : public InvoicePrinter {
public:
    QCoro::Task<void> printInvoice(InvoicePrintJob job) override {
        jobs.push_back(std::move(job));
        co_return;
    }
    QCoro::Task<void> warmUp() override {
        ++warmUps;
        co_return;
    }
    std::vector<InvoicePrintJob> jobs;
    int warmUps = 0;
};

}  // namespace

TEST(BillingPrinterHelper, HandsTheSaleToTheRunsInvoicePrinter) {
    auto recording = std::make_shared<RecordingInvoicePrinter>();
    AppContext context;
    // Has to be in place before the helper is called, since the helper finds its printer through
    // the scope. The lambda shares ownership, so the provider and the assertions use the same
    // recorder.
    context.override(invoicePrinterProvider, [recording](AppContext&) { return recording; });
    AppScope::set(&context);
    ManualTimers timers;
    QWidget screen;
    BillingSettingsModel settings;
    settings.printerName = QStringLiteral("PelmaroPDF");
    test_support::drive(
        BillingPrinterHelper::printInvoice(&screen, QStringLiteral("₡"), sale(), {line("Pan", 1, 500, 500)},
                                           payments({"Efectivo"}), design("58mm"), settings),
        timers);
    test_support::drive(BillingPrinterHelper::warmUp(), timers);
    // Cleared before the first ASSERT, because a failing one returns at once and would leave the
    // scope pointing at a destroyed local context. The next test also requires that no scope is
    // set.
    AppScope::set(nullptr);

    ASSERT_EQ(recording->jobs.size(), 1u);
    const InvoicePrintJob& job = recording->jobs[0];
    // The job must carry the caller's own widget; screen is still alive at this point.
    EXPECT_EQ(job.context.data(), &screen);
    EXPECT_EQ(s(job.currencySymbol), "₡");
    EXPECT_EQ(job.invoice.id, 4821);
    EXPECT_EQ(job.items.at(0).at("name"), "Pan");
    EXPECT_EQ(job.payments.at(0).at("method"), "Efectivo");
    EXPECT_EQ(s(job.design.paperSize), "58mm");
    EXPECT_EQ(s(job.settings.printerName), "PelmaroPDF");
    EXPECT_EQ(recording->warmUps, 1);
}

// With no scope there is no provider to ask, so both calls have to finish quietly, even with a
// null widget and empty lists.
TEST(BillingPrinterHelper, WithoutARunNothingHappensAndNothingThrows) {
    ASSERT_FALSE(AppScope::isSet());
    ManualTimers timers;
    EXPECT_NO_THROW(test_support::drive(
        BillingPrinterHelper::printInvoice(nullptr, {}, sale(), {}, {}, design("80mm"), {}), timers));
    EXPECT_NO_THROW(test_support::drive(BillingPrinterHelper::warmUp(), timers));
}
