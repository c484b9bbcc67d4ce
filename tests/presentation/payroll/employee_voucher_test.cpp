// The employee movement voucher: its two roll pages read back from the PDF,
// and where printTicket sends it (the recording device, printing in memory).

#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "presentation/payroll/payroll_fixture.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/payroll/report/movement_printer_helper.h"
#include "presentation/screens/payroll/report/movement_voucher_pdf.h"
#include "support/drive_task.h"
#include "support/fakes/fake_printing.h"
#include "support/fakes/recording_device_printer.h"
#include "support/pdf_read_back.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

// The default salary is what the overtime cases count on: they work out at 3,750 an hour, one
// eightieth of 300,000.
EmployeeModel ana(double baseSalary = 300000, std::optional<QString> position = QStringLiteral("Cajera")) {
    EmployeeModel e;
    e.id = 1;
    e.name = QStringLiteral("Ana Jiménez");
    e.position = position;
    e.baseSalary = baseSalary;
    return e;
}

BillingPreviewModel design(const QString& paper = QStringLiteral("80mm"),
                           const QString& phone = QStringLiteral("2222-3333")) {
    BillingPreviewModel d;
    d.businessName = QStringLiteral("Panadería La Espiga");
    d.phone = phone;
    d.paperSize = paper;
    return d;
}

// Day 15 cannot be read as a month, so a date printed with day and month swapped would not match.
const QDateTime kAt(QDate(2026, 12, 15), QTime(14, 5));

// Goes through the finished PDF, so the tests check text a reader of the page would get and not
// the values handed in.
QString textOf(const pdf::PdfDocument& document) { return test_support::pdftotextLayout(document.toPdf()); }

TEST(EmployeeVoucherPdf, TwoPagesOnTheRollOfThePaperSize) {
    struct Case {
        const char* paper;
        double width;
    };
    // Widths are in points, millimetres × 72 / 25.4: 80 mm gives 226.77, 58 mm gives 164.41 and 44
    // mm gives 124.72. A4 is no roll size and falls back to the 80 mm width.
    const Case cases[] = {{"80mm", 226.77}, {"A4", 226.77}, {"58mm", 164.41}, {"44mm", 124.72}};
    for (const Case& c : cases) {
        const pdf::PdfDocument document = payroll_voucher::generateMovementPdf(
            QStringLiteral("Gerencia"), QStringLiteral("₡"), ana(), design(QString::fromLatin1(c.paper)),
            QStringLiteral("Adelanto"), MovementType::vale, 50000, kAt);
        const test_support::PdfReadBack back = test_support::readPdf(document.toPdf());
        // Stops here on an unreadable PDF, since the page count and sizes below would mean
        // nothing.
        ASSERT_TRUE(back.loaded) << back.error.toStdString();
        ASSERT_EQ(back.pageCount, 2) << c.paper;
        for (const QSizeF& size : back.pageSizes) EXPECT_NEAR(size.width(), c.width, 0.5) << c.paper;
    }
}

TEST(EmployeeVoucherPdf, TitlesRowsAndTheCopy) {
    const QString text = textOf(payroll_voucher::generateMovementPdf(
        QStringLiteral("Gerencia"), QStringLiteral("₡"), ana(), design(), QStringLiteral("Adelanto de quincena"),
        MovementType::deduccion, 50000, kAt));
    // pdftotext ends a page with a form feed, the last one included, so splitting leaves an empty
    // tail that has to be skipped.
    const QStringList pages = text.split(QChar(u'\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("DEDUCCIÓN"))) << pages[0].toStdString();
    // The title check above would also pass on a copy, as "DEDUCCIÓN (COPIA)" contains
    // "DEDUCCIÓN"; this line tells the original apart.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("(COPIA)")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("DEDUCCIÓN (COPIA)"))) << pages[1].toStdString();
    // The business name is expected in capitals with its accent kept, and the amount with a
    // thousands comma and two decimals.
    for (const char* expected : {"PANADERÍA LA ESPIGA", "Tel: 2222-3333", "Fecha:", "15/12/2026",
                                 "Empleado:", "Ana Jiménez", "Cargo:", "Cajera", "Autoriza:", "Gerencia", "Detalle:",
                                 "Adelanto de quincena", "MONTO:", "50,000.00", "Firma Empleado", "Firma Encargado"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(expected))) << expected << "\n" << pages[0].toStdString();
}

TEST(EmployeeVoucherPdf, OvertimeShowsHours) {
    struct Case {
        const char* detail;
        double baseSalary;
        double amount;
        const char* shown;
    };
    // In the first two cases the detail and the amount agree: 13,125 / 3,750 = 3.5 and 11,250 /
    // 3,750 = 3.0, shown with one decimal. In the third the detail names 1.0 hour, but with salary
    // and amount at zero N/A is expected.
    const Case cases[] = {{"3.5 horas extra", 300000, 13125, "3.5 Horas"},
                          {"Horas: 3. revisión", 300000, 11250, "3.0 Horas"},
                          {"Horas: 1.0. inventario", 0, 0, "N/A"}};
    for (const Case& c : cases) {
        const QString text = textOf(payroll_voucher::generateMovementPdf(
            QStringLiteral("Gerencia"), QStringLiteral("₡"), ana(c.baseSalary), design(), QString::fromUtf8(c.detail),
            MovementType::bono, c.amount, kAt));
        EXPECT_TRUE(text.contains(QStringLiteral("CANTIDAD:"))) << c.detail;
        // The employee keeps the position "Cajera" here, so an N/A cannot come from an empty
        // position row.
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.shown))) << c.detail << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("TIEMPO EXTRA (COPIA)"))) << c.detail;
    }
}

TEST(EmployeeVoucherPdf, NoPhoneNoPositionAndTheSmallestRoll) {
    const QString text = textOf(payroll_voucher::generateMovementPdf(
        QStringLiteral("Gerencia"), QStringLiteral("₡"), ana(300000, std::nullopt),
        design(QStringLiteral("44mm"), QString()), QStringLiteral("Abono"), MovementType::abono, 1000, kAt));
    // A missing phone drops its row, while a missing position is expected to print N/A. On the
    // narrowest roll the copy's title must still come out unbroken.
    EXPECT_FALSE(text.contains(QStringLiteral("Tel:")));
    EXPECT_TRUE(text.contains(QStringLiteral("N/A")));
    EXPECT_TRUE(text.contains(QStringLiteral("ABONO (COPIA)")));
}

// Checks where a voucher ends up by comparing two recorders: the device passed to print() and the
// fake print queues. The constructor stores the device as the printer, and a test wanting another
// name saves new settings before it prints.
class VoucherRouting : public PayrollFixture {
protected:
    VoucherRouting() {
        // Starts from the stored settings when they are loaded, so just the printer name changes;
        // otherwise from the defaults.
        BillingSettingsModel settings = context.read(billingSettingsProvider).state().value()
                                            ? *context.read(billingSettingsProvider).state().value()
                                            : BillingSettingsModel{};
        settings.printerName = QStringLiteral("Sunmi");
        // A constructor cannot hold a fatal assertion, so a failed save is recorded and the test
        // goes on.
        EXPECT_TRUE(context.read(billingSettingsProvider).saveSettings(settings).ok());
    }

    void print(RecordingDevicePrinter& device) {
        // The outputs hold a plain pointer to this local service, so the task has to be driven to
        // its end before the function returns. Service and helper share the same timers and clock,
        // the ones drive() is given.
        SunmiPrinterService service(device, timers, clock);
        PrintOutputs outputs;
        outputs.device = &service;
        outputs.printing = printing;
        outputs.timers = &timers;
        outputs.clock = &clock;
        test_support::drive(payroll::MovementPrinterHelper::printTicket(
                                QStringLiteral("Gerencia"), &screen, ana(), QStringLiteral("Adelanto"),
                                payrollScreenDeps(context), MovementType::vale, 50000, outputs),
                            timers, std::chrono::seconds(60));
    }

    QWidget screen;
    // The one queue known here is "Caja", so neither "Sunmi" nor "Otra cola" matches a queue.
    std::shared_ptr<FakePrinting> printing = std::make_shared<FakePrinting>(QStringList{"Caja"});
};

TEST_F(VoucherRouting, BothPrintsOnTheDeviceSendNoPdf) {
    printing->answerWith(7);
    RecordingDevicePrinter device;
    print(device);
    EXPECT_TRUE(printing->sent().empty());
    const QStringList texts = device.printedTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("VALE")));
    EXPECT_TRUE(texts.contains(QStringLiteral("VALE (COPIA)")));
}

TEST_F(VoucherRouting, AFailureOnTheCopyLeavesTheDeviceAndSendsNoPdfToAnyQueue) {
    printing->answerWith(7);
    RecordingDevicePrinter whole;
    print(whole);
    // The complete run covers original and copy, so half its count is one voucher. If it counted
    // 40, a voucher would be 20 and the failure below would start at 25, inside the copy. This
    // relies on both taking the same number of device steps and on a voucher having more than
    // five.
    const int perVoucher = whole.count() / 2;

    // The design carries the same stored printer, the device: the PDF path
    // has no queue for it.
    EXPECT_EQ(context.read(billingPreviewProvider).state().value()->printerName, QStringLiteral("Sunmi"));
    RecordingDevicePrinter device;
    device.failFrom(perVoucher + 5);
    print(device);
    // Reaching a full voucher's count shows that the original went through before the failure.
    EXPECT_GE(device.count(), perVoucher);
    EXPECT_TRUE(printing->sent().empty());
}

TEST_F(VoucherRouting, TheNamesThatMeanNoPdfPrinterPrintNothing) {
    for (const char* name : {"Ninguna", "None", "", "Otra cola"}) {
        // Starts from default settings, replacing the "Sunmi" stored by the constructor. The fake
        // queues are shared by the four rounds, so a stray job would also fail the rounds after
        // it.
        BillingSettingsModel settings;
        settings.printerName = QString::fromUtf8(name);
        ASSERT_TRUE(context.read(billingSettingsProvider).saveSettings(settings).ok());
        RecordingDevicePrinter device;
        print(device);
        EXPECT_TRUE(printing->sent().empty()) << name;
        EXPECT_EQ(device.count(), 0) << name;
    }
}

}  // namespace
