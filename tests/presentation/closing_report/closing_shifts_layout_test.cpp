// The closing report with work shifts on A4 and on the roll.

#include "closing_test_support.h"
#include "support/pdf_read_back.h"
#include "support/qstring_printer.h"

#include <nlohmann/json.hpp>

#include <nlohmann/json.hpp>

using namespace closing_test;
using nlohmann::ordered_json;
using pdf::PdfDocument;

namespace {

// An A4 difference is expected in red when less was reported than expected and in blue when more
// was. The cases below still want black at -0.01 and a colour from 0.02 on.
const QColor kRed(244, 67, 54);
const QColor kBlue(33, 150, 243);

// Builds a shift with one cash line, no float and no movements, so its sales equal `expected`
// until a test changes a field. Amounts are strings, as in the rest of the data. The user is made
// from the id, which `cardTitle` relies on. `ordered_json::array` forces a list, since nlohmann
// may read nested braces as an object.
ordered_json shift(const char* id, const char* expected, const char* reported) {
    return {
        {"id", id},
        {"user", std::string("Cajero ") + id},
        {"start", "7:00 AM"},
        {"end", "3:00 PM"},
        {"details", ordered_json::array({{{"method", "Efectivo"}, {"expected", expected}, {"reported", reported}}})},
        {"observations", ""},
        {"openingAmount", "0.00"},
        {"additions", "0.00"},
        {"withdrawals", "0.00"}};
}

// A closure that is valid as it stands; tests copy it and change what they check.
ClosingReportData shiftsData() {
    ClosingReportData d = ClosingReportData::object();
    d["closingNumber"] = "9";
    d["date"] = "15/12/2026";
    d["userClose"] = "maria";
    d["openingAmount"] = "1000.00";
    // These two totals disagree on purpose with the payment method below, where 1500.00 expected
    // and 1500.00 counted leave no difference. A figure taken from the wrong place therefore shows
    // up.
    d["totalReported"] = "999999.00";
    d["difference"] = "123.00";
    d["paymentMethods"] = ordered_json::array({{{"name", "Efectivo"}, {"expected", "1500.00"}, {"amount", "1500.00"}}});
    d["movementsList"] = ordered_json::array();
    d["observations"] = "";
    // The ids are out of number order, and sorting them as text would give 12, 3, 7 again. Only a
    // sort by number puts 3 first and 12 last.
    d["shiftsList"] = ordered_json::array(
        {shift("12", "300.00", "300.00"), shift("3", "100.00", "100.00"), shift("7", "200.00", "200.00")});
    return d;
}

// The design comes by value because the paper size is overwritten here; the other switches set by
// the caller are kept.
PdfDocument build(const QString& paper, const ClosingReportData& data, ClosingPreviewModel d = {}) {
    d.paperSize = paper;
    return buildClosingPreviewPdf(d, data);
}

const char* const kPapers[] = {"A4", "80mm"};

// One `arg` fills both places of `%1`, so id 3 gives "Turno #3 - Cajero 3" on A4 and "#3 Cajero 3"
// on the roll. Lookups compare the whole text, so the wording must match exactly.
QString cardTitle(bool a4, const char* id) {
    return a4 ? QStringLiteral("Turno #%1 - Cajero %1").arg(id) : QStringLiteral("#%1 Cajero %1").arg(id);
}

}  // namespace

TEST(ClosingShiftsLayout, ShiftsPrintInNumberOrderAndTheCallersListKeepsItsOrder) {
    const ClosingReportData data = shiftsData();
    for (const char* paper : kPapers) {
        SCOPED_TRACE(paper);
        const bool a4 = QString(paper) == "A4";
        const PdfDocument doc = build(paper, data);
        EXPECT_TRUE(find(doc, QStringLiteral("CIERRE CON TURNOS")));
        const int i3 = indexOf(doc, cardTitle(a4, "3")), i7 = indexOf(doc, cardTitle(a4, "7")),
                  i12 = indexOf(doc, cardTitle(a4, "12"));
        // `indexOf` gives -1 for a title that was not laid out. With the first one known to be
        // present, the two comparisons also prove that the others are.
        ASSERT_GE(i3, 0);
        EXPECT_LT(i3, i7);
        EXPECT_LT(i7, i12);
    }
    // Checked after both builds: the sorting for print must not reach the caller's own list.
    EXPECT_EQ(data["shiftsList"][0]["id"], "12");
    EXPECT_EQ(data["shiftsList"][2]["id"], "7");
}

TEST(ClosingShiftsLayout, SalesAndDifferenceOfEachShift) {
    struct Case {
        const char* name;
        // A null value here means that the shift has no "details" key at all.
        ordered_json details;
        const char *opening, *additions, *withdrawals;
        QString sales, diff;
        QColor a4Colour;
    };
    // The method is Tarjeta because the closure's own payment methods hold only Efectivo. On the
    // roll, finding "Tarjeta" thus proves that the shift's detail line was printed.
    const auto detail = [](const char* e, const char* r) {
        return ordered_json{{"method", "Tarjeta"}, {"expected", e}, {"reported", r}};
    };
    // Sales are expected − additions + withdrawals: 500 − 50 + 20 = 470.00, and without details 0
    // − 50 + 20 = -30.00. The opening of 100 takes no part for these lines. The difference is
    // reported − expected, as in 9.98 − 10.00 = -0.02, and the two 0.01 and 0.02 cases mark where
    // the colour starts.
    const Case cases[] = {
        {"balanced", ordered_json::array({detail("500", "500")}), "100", "50", "20", "470.00", "0.00", Qt::black},
        {"no details", ordered_json(), "100", "50", "20", "-30.00", "0.00", Qt::black},
        {"short by 0.01", ordered_json::array({detail("10.00", "9.99")}), "0", "0", "0", "10.00", "-0.01", Qt::black},
        {"short by 0.02", ordered_json::array({detail("10.00", "9.98")}), "0", "0", "0", "10.00", "-0.02", kRed},
        {"over by 0.02", ordered_json::array({detail("10.00", "10.02")}), "0", "0", "0", "10.00", "0.02", kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClosingReportData data = shiftsData();
        ordered_json s = shift("1", "0", "0");
        // The key is removed rather than set to null, so the case covers a shift that never had
        // details.
        if (c.details.is_null())
            s.erase("details");
        else
            s["details"] = c.details;
        s["openingAmount"] = c.opening;
        s["additions"] = c.additions;
        s["withdrawals"] = c.withdrawals;
        data["shiftsList"] = ordered_json::array({s});
        const PdfDocument a4 = build("A4", data);
        // The card's own difference, beside its sales (the summary has a "Diferencia Total" too).
        const auto diff = beside(a4, QStringLiteral("Venta: %1   Dif:").arg(c.sales));
        // The sales figure is part of the label searched for, so a wrong amount already fails
        // here. The lambda runs only on failure and lists each laid text in brackets, which makes
        // a small change of wording or blanks easy to spot.
        ASSERT_TRUE(diff) << [&] {
            QStringList all;
            for (auto& t : texts(a4)) all << "[" + t.text + "]";
            return all.join(" ").toStdString();
        }();
        EXPECT_EQ(diff->text, c.diff);
        EXPECT_TRUE(diff->style.bold);
        EXPECT_EQ(diff->style.color, c.a4Colour);
        // The card says that there are no movements just when the details are absent; a balanced
        // shift must not show it.
        EXPECT_EQ(bool(find(a4, QStringLiteral("Sin movimientos registrados."))), c.details.is_null());
        const PdfDocument roll = build("80mm", data);
        EXPECT_TRUE(find(roll, QStringLiteral("Venta: ") + c.sales));
        // The roll joins label and amount in one text and prints it black, even where A4 uses red
        // or blue. `found` throws when the text is missing, which fails the test.
        EXPECT_EQ(found(roll, QStringLiteral("Dif: ") + c.diff).style.color, QColor(Qt::black));
        EXPECT_EQ(bool(find(roll, QStringLiteral("Tarjeta"))), !c.details.is_null());
    }
}

TEST(ClosingShiftsLayout, ShiftNotes) {
    struct Case {
        const char* name;
        // The note keys given to the shift, and no others.
        std::vector<std::pair<const char*, ordered_json>> keys;
        QString note;  // empty: no note
    };
    // The word NULL in upper or mixed case counts as no note. "observations" wins over
    // "observation", which is read when the first key is absent or null.
    const Case cases[] = {
        {"NULL", {{"observations", "NULL"}}, {}},
        {"nUlL", {{"observations", "nUlL"}}, {}},
        {"only observation", {{"observation", "Sin cambio"}}, "Sin cambio"},
        {"null observations reads observation", {{"observations", nullptr}, {"observation", "Otro"}}, "Otro"},
        {"both", {{"observations", "Primero"}, {"observation", "Segundo"}}, "Primero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClosingReportData data = shiftsData();
        ordered_json s = shift("1", "10", "10");
        // `shift` writes an empty "observations"; it goes first so that the case alone decides
        // which keys exist.
        s.erase("observations");
        for (const auto& [key, value] : c.keys) s[key] = value;
        data["shiftsList"] = ordered_json::array({s});
        const PdfDocument a4 = build("A4", data);
        // A4 lays the label and the note as two texts, while the roll puts both in one, hence the
        // different lookups.
        EXPECT_EQ(bool(find(a4, QStringLiteral("Nota:"))), !c.note.isEmpty());
        if (!c.note.isEmpty()) {
            EXPECT_TRUE(find(a4, c.note));
        }
        const PdfDocument roll = build("80mm", data);
        EXPECT_EQ(bool(find(roll, QStringLiteral("Nota: ") + c.note)), !c.note.isEmpty());
    }
}

TEST(ClosingShiftsLayout, DetailRowsNearZeroAreHiddenButSummed) {
    ClosingReportData data = shiftsData();
    ordered_json s = shift("1", "0", "0");
    // Cupón, with 0.00 expected and 0.01 reported, is near enough to zero to be left out. Sinpe,
    // with 0.02, is printed. The difference still adds both: 0.01 + 0.02 = 0.03.
    s["details"] = ordered_json::array({{{"method", "Cupón"}, {"expected", "0.00"}, {"reported", "0.01"}},
                                        {{"method", "Sinpe"}, {"expected", "0.00"}, {"reported", "0.02"}}});
    data["shiftsList"] = ordered_json::array({s});
    for (const char* paper : kPapers) {
        SCOPED_TRACE(paper);
        const PdfDocument doc = build(paper, data);
        EXPECT_FALSE(find(doc, QStringLiteral("Cupón")));
        EXPECT_TRUE(find(doc, QStringLiteral("Sinpe")));
        // The hidden line still counts in the shift's own difference.
        const bool a4 = QString(paper) == "A4";
        // On A4 the amount is a text of its own beside the label; on the roll it belongs to the
        // same text.
        if (a4)
            EXPECT_EQ(valueOf(doc, QStringLiteral("Venta: 0.00   Dif:")), "0.03");
        else
            EXPECT_TRUE(find(doc, QStringLiteral("Dif: 0.03")));
    }
}

TEST(ClosingShiftsLayout, ConsolidatedFiguresAreTheClosuresOwnWithoutAnyFloat) {
    ClosingReportData data = shiftsData();
    // The reported amount is changed in both places so that they agree. The stored difference
    // stays at 123.00, yet 1490 − 1500 = -10.00 is expected in print.
    data["totalReported"] = "1490.00";
    data["paymentMethods"][0]["amount"] = "1490.00";
    // "gasto", in lower case, must be counted among the withdrawals, and "Ingreso" among the
    // incomes.
    data["movementsList"] = ordered_json::array({{{"type", "Ingreso"}, {"detail", "Cambio"}, {"amount", "50"}},
                                                 {{"type", "gasto"}, {"detail", "Pan"}, {"amount", "20"}}});
    // Shift 12 started with a float of 5000: its cash count holds it.
    data["shiftsList"][0]["openingAmount"] = "5000.00";
    // 5300 is the float of 5000 plus 300 of sales. The shifts now add up to 5600 expected, so a
    // summary built from them instead of the closure's 1500 would be noticed.
    data["shiftsList"][0]["details"][0]["expected"] = "5300.00";
    data["shiftsList"][0]["details"][0]["reported"] = "5300.00";
    data["shiftsList"][1]["details"][0]["reported"] = "90.00";
    // The same value is looked up under a different label on each layout.
    struct Row {
        QString a4, roll, value;
    };
    const Row rows[] = {
        {"Total Esperado", "Total Esperado:", "1,500.00"},
        {"Total Reportado", "Total Reportado:", "1,490.00"},
        {"Diferencia Total", "Diferencia:", "-10.00"},
        {"Ingresos Totales (+)", "Ingresos (+):", "50.00"},
        {"Retiros Totales (-)", "Retiros (-):", "20.00"},
        // Without stored sales: 1500 − 50 + 20; the opening is in no expected amount.
        {"Ventas Totales (Turnos)", "Ventas Totales:", "1,470.00"},
        {"Monto Apertura (Caja)", "Apertura (Caja):", "1,000.00"},
    };
    const PdfDocument a4 = build("A4", data);
    const PdfDocument roll = build("80mm", data);
    for (const Row& r : rows) {
        EXPECT_EQ(valueOf(a4, r.a4), r.value) << r.a4.toStdString();
        EXPECT_EQ(valueOf(roll, r.roll), r.value) << r.roll.toStdString();
    }
    EXPECT_EQ(found(a4, QStringLiteral("Diferencia Total")).style.color, kRed);
    EXPECT_FALSE(found(a4, QStringLiteral("Total Esperado")).style.bold);
    // The shift's card shows its cash without the float, on the same base.
    EXPECT_TRUE(beside(a4, QStringLiteral("Venta: 300.00   Dif:")));
    // The raw cash count with the float in it must not appear as a text on either layout.
    EXPECT_FALSE(find(a4, QStringLiteral("5,300.00")));
    EXPECT_FALSE(find(roll, QStringLiteral("5,300.00")));

    // Stored sales are the sales, on both layouts.
    data["totalSales"] = "1234.50";
    // 1234.50 matches no sum of the data, so it can come only from the stored key. Before the key
    // was set the same row read 1,470.00.
    EXPECT_EQ(valueOf(build("A4", data), QStringLiteral("Ventas Totales (Turnos)")), "1,234.50");
    EXPECT_EQ(valueOf(build("80mm", data), QStringLiteral("Ventas Totales:")), "1,234.50");
}

TEST(ClosingShiftsLayout, FlagsAndMethodsOnEachLayout) {
    ClosingReportData data = shiftsData();
    data["movementsList"] = ordered_json::array({{{"type", "Retiro"}, {"detail", "Proveedor"}, {"amount", "20"}}});
    data["observations"] = "Día tranquilo";
    const PdfDocument a4 = build("A4", data);
    const PdfDocument roll = build("80mm", data);
    // Consolidated methods: grouped money texts on both layouts, never the
    // stored "1500.00".
    EXPECT_TRUE(find(a4, QStringLiteral("1,500.00")));
    // `find` tells only whether a text is present, so the repeats are counted here. Sales do not
    // add to the count: with a withdrawal of 20 they are 1500 + 20 = 1,520.00.
    const auto rollTexts = texts(roll);
    EXPECT_EQ(std::count_if(rollTexts.begin(), rollTexts.end(),
                            [](const pdf::LaidText& t) { return t.text == QStringLiteral("1,500.00"); }),
              3);
    EXPECT_EQ(valueOf(roll, QStringLiteral("Total Esperado:")), "1,500.00");
    EXPECT_FALSE(find(roll, QStringLiteral("1500.00")));
    EXPECT_FALSE(find(a4, QStringLiteral("1500.00")));
    // Movements: A4 only.
    EXPECT_TRUE(find(a4, QStringLiteral("Proveedor")));
    EXPECT_FALSE(find(roll, QStringLiteral("Proveedor")));
    EXPECT_TRUE(find(a4, QStringLiteral("Día tranquilo")));
    EXPECT_TRUE(find(roll, QStringLiteral("Día tranquilo")));

    // The data stays the same, so what disappears below is due to these four switches.
    ClosingPreviewModel off;
    off.showClosingNumber = false;
    off.showMovementsDetail = false;
    off.showObservations = false;
    off.showOpeningAmount = false;
    const PdfDocument a4Off = build("A4", data, off);
    const PdfDocument rollOff = build("80mm", data, off);
    EXPECT_FALSE(find(a4Off, QStringLiteral("Reporte #9")));
    // The switch for the closing number acts on A4; with shifts, the roll goes on printing it.
    EXPECT_TRUE(find(rollOff, QStringLiteral("# 9")));
    EXPECT_FALSE(find(a4Off, QStringLiteral("Proveedor")));
    EXPECT_FALSE(find(a4Off, QStringLiteral("Día tranquilo")));
    EXPECT_FALSE(find(rollOff, QStringLiteral("Día tranquilo")));
    EXPECT_FALSE(find(a4Off, QStringLiteral("Monto Apertura (Caja)")));
    EXPECT_FALSE(find(rollOff, QStringLiteral("Apertura (Caja):")));
}

TEST(ClosingShiftsLayout, WrongKindsStopTheBuild) {
    struct Case {
        const char* name;
        const char* paper;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*change)(ClosingReportData&);
    };
    // Each case spoils one value and is checked on the paper it names, so it says nothing about
    // the other layout. Amounts must be strings: on the roll a method amount given as the number
    // 1500 stops the build.
    const Case cases[] = {
        {"shift not a map", "A4", [](ClosingReportData& d) { d["shiftsList"].push_back("x"); }},
        {"details not a list", "A4", [](ClosingReportData& d) { d["shiftsList"][0]["details"] = "x"; }},
        {"detail not a map", "80mm", [](ClosingReportData& d) { d["shiftsList"][0]["details"].push_back(3); }},
        {"roll method missing", "80mm", [](ClosingReportData& d) { d["shiftsList"][0]["details"][0].erase("method"); }},
        {"roll method amount a number", "80mm", [](ClosingReportData& d) { d["paymentMethods"][0]["amount"] = 1500; }},
        {"roll methods not a list", "80mm", [](ClosingReportData& d) { d["paymentMethods"] = "x"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh data for each case, so that one fault cannot hide behind an earlier one.
        ClosingReportData data = shiftsData();
        c.change(data);
        // The error type matters: any other exception, such as one from the JSON library, fails
        // the check.
        EXPECT_THROW(build(c.paper, data), ClosingReportError);
    }
}

// Unlike the tests above, this one reads the text out of the finished PDF bytes and not from the
// layout in memory.
TEST(ClosingShiftsLayout, ReadBackOfTheRoll) {
    const PdfDocument roll = build("58mm", shiftsData());
    const QString layout = test_support::pdftotextLayout(roll.toPdf());
    EXPECT_LT(layout.indexOf("#3 Cajero 3"), layout.indexOf("#12 Cajero 12"));
    EXPECT_TRUE(layout.contains("*** FIN REPORTE ***")) << layout.toStdString();
    // The pages are joined before searching, so the heading may stand on any of them.
    const test_support::PdfReadBack back = test_support::readPdf(build("A4", shiftsData()).toPdf());
    ASSERT_TRUE(back.loaded);
    EXPECT_TRUE(back.pageTexts.join("\n").contains("DETALLE DE TURNOS (ARQUEO INDIVIDUAL)"));
}
