// The cash-movement voucher: its roll PDF, and how printMovement chooses
// between the device and the PDF without ever telling anyone.

#include "presentation/screens/settings/printing/helpers/movement_pdf/movement_printer_helper.h"
#include "core/format/locale_format.h"
#include "infrastructure/database/daos/closing_settings_dao.h"
#include "infrastructure/domain/repositories/users/users_repository_providers.h"
#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/register/register_fixture.h"
#include "presentation/screens/settings/printing/helpers/movement_pdf/movement_voucher_pdf.h"
#include "support/fakes/fake_printing.h"
#include "support/fakes/recording_device_printer.h"
#include "support/pdf_read_back.h"

#include <functional>

namespace {

// Baseline for the voucher tests: money out, with method, description, user and shift all present,
// so a case only has to change or blank the one field it is about.
CashMovementModel withdrawal() {
    CashMovementModel m;
    m.id = 9;
    m.closureId = 12;
    m.methodName = QStringLiteral("Efectivo");
    // Stored negative on purpose: the PDF must keep the minus while the device ticket must print
    // 1,500.00 without it, and a positive amount could not tell the two apart.
    m.amount = -1500;
    m.type = QStringLiteral("withdraw");
    m.description = QStringLiteral("Pago a proveedor");
    m.userId = 1;
    m.date = QDateTime(QDate(2024, 5, 10), QTime(14, 30));
    m.workShiftId = 3;
    return m;
}

// Leaves printerName unset. The layout tests pass this model straight to the builder, and
// useSettings fills in the name for the printing tests.
ClosingPreviewModel heading(const QString& paper = QStringLiteral("80mm")) {
    ClosingPreviewModel s;
    s.paperSize = paper;
    s.businessName = QStringLiteral("La Espiga");
    s.phone = QStringLiteral("2222-3333");
    s.address = QStringLiteral("San José");
    return s;
}

// Reads the first page only and keeps the order in which the kit holds the texts, so the document
// needs at least one page and anything on a second page would go unseen.
QStringList textsOf(const pdf::PdfDocument& doc) {
    QStringList all;
    for (const pdf::LaidText& t : doc.pages().at(0).texts()) all << t.text;
    return all;
}

}  // namespace

TEST(MovementVoucherPdf, LaysOutTheVoucher) {
    const pdf::PdfDocument doc =
        movement_voucher::build(heading(), withdrawal(), {QStringLiteral("ana"), QStringLiteral("10/05/2024")});
    // Stops here on a second page, since textsOf would not show what had moved there.
    ASSERT_EQ(doc.pageCount(), 1);
    // Compares the whole list, so an added, dropped or moved text fails. A label and its value are
    // separate texts, and the cashier and date appear as handed in; the movement's own 14:30 is
    // not printed.
    EXPECT_EQ(textsOf(doc), (QStringList{"La Espiga",
                                         "2222-3333",
                                         "San José",
                                         "RETIRO DE CAJA",
                                         "Cierre #:",
                                         "12",
                                         "Turno #:",
                                         "3",
                                         "Cajero:",
                                         "ana",
                                         "Fecha:",
                                         "10/05/2024",
                                         "Método",
                                         "Monto",
                                         "Efectivo",
                                         LocaleFormat::number(-1500, 2),
                                         "Motivo:",
                                         "Pago a proveedor",
                                         "Firma Cajero: __________________",
                                         "Recibo generado por Tolvano POS"}));
    // The amount as stored: a withdrawal keeps its minus sign here.
    EXPECT_TRUE(LocaleFormat::number(-1500, 2).startsWith(u'-'));
}

// Each case changes one thing in withdrawal() or in the paper, then states the texts that must and
// must not appear, the page width and the left edge of the content.
TEST(MovementVoucherPdf, VariantsOfTheMovementAndThePaper) {
    struct Case {
        const char* name;
        QString paper;
        std::function<void(CashMovementModel&)> change;
        QStringList present;
        QStringList absent;
        double width;
        // Expected left edge of the "Cierre #:" label, which stands for the side margin: 2 mm on
        // the narrow page, 6.5 mm on the wide one.
        double side;
    };
    const auto same = [](CashMovementModel&) {};
    // Only "58mm" gives the narrow voucher. "44mm" and "A4" both land on the 80 mm page here,
    // whereas the closing report has pages of its own for them.
    const double wide = pdf::mm(80), narrow = pdf::mm(58);
    const std::vector<Case> cases = {
        {"58 mm", "58mm", same, {}, {}, narrow, pdf::mm(2)},
        {"44 mm is the wide page", "44mm", same, {}, {}, wide, pdf::mm(6.5)},
        {"A4 is the wide page", "A4", same, {}, {}, wide, pdf::mm(6.5)},
        {"no description",
         "80mm",
         [](CashMovementModel& m) { m.description.reset(); },
         {"SIN DESCRIPCIÓN"},
         {},
         wide,
         pdf::mm(6.5)},
        {"blanks only",
         "80mm",
         [](CashMovementModel& m) { m.description = QStringLiteral("  "); },
         {"SIN DESCRIPCIÓN"},
         {},
         wide,
         pdf::mm(6.5)},
        {"no shift", "80mm", [](CashMovementModel& m) { m.workShiftId.reset(); }, {}, {"Turno #:"}, wide, pdf::mm(6.5)},
        {"money in, no method",
         "80mm",
         [](CashMovementModel& m) {
             m.type = QStringLiteral("add");
             m.amount = 800;
             // An empty method name must come out as "General", so the amount row never has a
             // blank label.
             m.methodName.clear();
         },
         {"INGRESO DE CAJA", "General"},
         {"RETIRO DE CAJA"},
         wide,
         pdf::mm(6.5)},
        {"retiro is money out",
         "80mm",
         [](CashMovementModel& m) { m.type = QStringLiteral("retiro"); },
         {"RETIRO DE CAJA"},
         {},
         wide,
         pdf::mm(6.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh movement for each case; a shared one would carry a removed description or shift
        // into the cases that follow.
        CashMovementModel movement = withdrawal();
        c.change(movement);
        const pdf::PdfDocument doc = movement_voucher::build(heading(c.paper), movement, {"ana", "10/05/2024"});
        const QStringList texts = textsOf(doc);
        for (const QString& t : c.present) EXPECT_TRUE(texts.contains(t)) << t.toStdString();
        for (const QString& t : c.absent) EXPECT_FALSE(texts.contains(t)) << t.toStdString();
        EXPECT_NEAR(doc.pages().at(0).size.width(), c.width, 0.01);
        const pdf::LaidPage& page = doc.pages().at(0);
        // No case touches closureId, so this label is on the page every time and can serve as the
        // measuring point.
        EXPECT_NEAR(page.findText(QStringLiteral("Cierre #:"))->rect.left(), c.side, 0.01);
    }
}

// Runs printMovement against a real settings table, a recording device and a fake system printer.
// A test calls useSettings first, then print, and looks at both outputs to see which one was used.
class MovementPrinter : public RegisterFixture {
protected:
    // Saved through the DAO, not handed to print, so the run has to find the printer name through
    // the settings repository as the application does.
    void useSettings(const QString& printer) {
        ClosingPreviewModel settings = heading();
        settings.printerName = printer;
        db.closingSettingsDao().saveSettings(settings);
    }
    void print(CashMovementModel movement) {
        PrintOutputs outputs;
        outputs.device = &service;
        outputs.printing = printing;
        // The outputs, the printer service and drive all share this one timers object, so whatever
        // the run waits for is on the timers that drive is given.
        outputs.timers = &timers;
        test_support::drive(MovementPrinterHelper::printMovement(
                                MovementVoucherSources::of(context.read(closingSettingsRepositoryProvider),
                                                           context.read(userRepositoryProvider)),
                                std::move(movement), outputs),
                            timers);
    }
    QString printedText() {
        const auto sent = printing->sent();
        // Any count but one comes back as text such as "<0 documents>", so a failed check shows
        // the count and sent[0] is only read when it exists.
        if (sent.size() != 1) return QStringLiteral("<%1 documents>").arg(sent.size());
        return test_support::readPdf(sent[0].bytes).pageTexts.join(u'\n');
    }

    // Must stay declared before service, which is constructed from it and writes to it; members
    // are built in declaration order and destroyed in reverse.
    RecordingDevicePrinter device;
    SunmiPrinterService service{device, timers, clock, [](const QString&) {}};
    // "Caja" is the only system printer known here, so a stored "Sunmi" can match the device but
    // no PDF printer.
    std::shared_ptr<FakePrinting> printing = std::make_shared<FakePrinting>(QStringList{"Caja"});
};

TEST_F(MovementPrinter, NamesTheCashier) {
    const qint64 ana = addUser(QStringLiteral("ana"));
    const qint64 gone = addUser(QStringLiteral("temporal"));
    // The user is removed after the id was taken, which leaves a movement pointing at a row that
    // is gone.
    deleteBehindTheirBack(QStringLiteral("DELETE FROM users WHERE id = %1").arg(gone));
    useSettings(QStringLiteral("Caja"));
    struct Case {
        std::optional<qint64> user;
        QString cashier;
    };
    // Three different outcomes: an id with a row gives the name, no id at all gives SISTEMA, and
    // an id without a row gives DESCONOCIDO.
    for (const Case& c : std::vector<Case>{{ana, "ana"}, {std::nullopt, "SISTEMA"}, {gone, "DESCONOCIDO"}}) {
        SCOPED_TRACE(c.cashier.toStdString());
        // printedText accepts exactly one document, so each case needs an empty fake; with a
        // shared one the second case would read "<2 documents>". print picks up the current
        // pointer on each call.
        printing = std::make_shared<FakePrinting>(QStringList{"Caja"});
        CashMovementModel movement = withdrawal();
        movement.userId = c.user;
        print(movement);
        EXPECT_TRUE(printedText().contains(c.cashier)) << printedText().toStdString();
    }
    // Checked after all three runs: a named system printer leaves the device untouched.
    EXPECT_EQ(device.count(), 0);
}

TEST_F(MovementPrinter, TheDeviceFirstWithoutASign) {
    useSettings(QStringLiteral("Sunmi"));
    CashMovementModel movement = withdrawal();
    movement.description.reset();
    print(movement);
    EXPECT_TRUE(printing->sent().empty());
    const QStringList ops = device.operations();
    // The same stored -1500 that keeps its minus in the PDF.
    EXPECT_TRUE(ops.contains("row|Efectivo:6:24:left:bold|1,500.00:6:24:right:bold"));
    // The device has its own wording for a missing description, in mixed case where the PDF writes
    // SIN DESCRIPCIÓN.
    EXPECT_TRUE(ops.contains("text|Sin descripción|24|left"));
    EXPECT_TRUE(ops.contains("text|Tel: 2222-3333|24|center"));
    EXPECT_TRUE(ops.contains("row|Turno #::6:24:left|3:6:24:right"));
    // Only the last three operations: the paper is fed before the cut, and the printer is reset
    // last.
    EXPECT_EQ(ops.mid(ops.size() - 3), (QStringList{"feed|3", "cut", "initialise"}));
}

TEST_F(MovementPrinter, AFailingDeviceLeavesThePdfWithNoPrinterAndSilence) {
    useSettings(QStringLiteral("Sunmi"));
    device.failAt(6);  // inside the ticket
    print(withdrawal());
    // A complete ticket ends with feed, cut and initialise, so a missing cut shows that the run
    // broke off before the end.
    EXPECT_FALSE(device.operations().contains("cut"));
    // "Sunmi" is no system printer: the PDF is built and nothing comes out.
    EXPECT_TRUE(printing->sent().empty());
}

TEST_F(MovementPrinter, WithoutAPrinterNothingComesOut) {
    // A stored "Ninguna" and an empty name must behave alike: neither the device nor the PDF path
    // is used. The counts run over both passes, so output from either one would show.
    for (const char* name : {"Ninguna", ""}) {
        SCOPED_TRACE(name);
        useSettings(QString::fromUtf8(name));
        print(withdrawal());
        EXPECT_TRUE(printing->sent().empty());
        EXPECT_EQ(device.count(), 0);
    }
}
