// The plain closing report on A4 and on the rolls, checked on the kit's
// layout and on the PDF read back.

#include <qcoro/qcorotask.h>
#include <nlohmann/json.hpp>

#include "closing_test_support.h"
#include "core/format/format_helper.h"
#include "support/pdf_read_back.h"
#include "support/qstring_printer.h"

using namespace closing_test;
using nlohmann::ordered_json;
using pdf::PdfDocument;

namespace {

// Exact shade expected on A4 for a marked payment amount and for a difference other than zero.
const QColor kRed(244, 67, 54);

// A balanced closing: the methods expect 50000 + 10000 = 60000, the same is reported, and the
// difference is zero. The keys additions, withdrawals and totalSales are left out, so a test that
// needs a stored total adds it and the others see the derived figures.
ClosingReportData baseData() {
    ClosingReportData d = ClosingReportData::object();
    d["closingNumber"] = "42";
    d["date"] = "15/12/2026";
    d["userClose"] = "maria";
    d["openTime"] = "7:00 AM";
    d["closeTime"] = "6:00 PM";
    d["openingAmount"] = "10000.00";
    d["totalReported"] = "60000.00";
    d["difference"] = "0.00";
    d["paymentMethods"] =
        ordered_json::array({{{"name", "Efectivo"}, {"expected", "50000.00"}, {"amount", "50000.00"}},
                             {{"name", "Tarjeta"}, {"expected", "10000.00"}, {"amount", "10000.00"}}});
    // Present but empty, so both movement totals start at zero and a test can replace the list or
    // rely on the stored totals instead.
    d["movementsList"] = ordered_json::array();
    d["observations"] = "";
    return d;
}

// Takes the design by value and overwrites its paperSize, so one design can be built on both
// papers. Without a design the model's defaults apply, which the tests below count on having the
// show flags switched on.
PdfDocument build(const QString& paper, const ClosingReportData& data, ClosingPreviewModel d = {}) {
    d.paperSize = paper;
    return buildClosingPreviewPdf(d, data);
}

}  // namespace

// Checks how the paper name picks a layout, then measures that layout by its first text and, on
// the rolls, by its first separator line.
TEST(ClosingReportPdf, PaperChoiceMarginsAndRollFonts) {
    struct Case {
        QString paper;
        bool a4;
        double width, left, top;
        double normalSize;  // roll "Fecha: " size; 0 on A4
    };
    const double m2 = pdf::mm(2), m65 = pdf::mm(6.5);
    // Neither lower case, a leading blank nor words after "A4" keep it from being A4. An empty or
    // unknown name falls back to the 80 mm roll. Widths are in points: 58 mm is 58 × 72 / 25.4 =
    // 164.41.
    const Case cases[] = {
        {" A4 cierre", true, pdf::kA4Width, 40, 40, 0},
        {"a4", true, pdf::kA4Width, 40, 40, 0},
        {"58mm", false, 164.41, m2, m2, 9},
        {"44mm", false, 124.72, m2, m2, 7},
        {"80mm", false, 226.77, m65, m2, 9},
        {"", false, 226.77, m65, m2, 9},
        {"xyz", false, 226.77, m65, m2, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paper.toStdString());
        ClosingPreviewModel d = design(c.paper);
        const PdfDocument doc = buildClosingPreviewPdf(d, baseData());
        ASSERT_GE(doc.pageCount(), 1);
        EXPECT_NEAR(doc.pages()[0].size.width(), c.width, 0.5);
        // The business name is the first line placed, at the top margin.
        const pdf::LaidText name = texts(doc).front();
        EXPECT_EQ(name.text, d.businessName);
        EXPECT_NEAR(name.rect.top(), c.top, 0.01);
        if (c.a4) {
            EXPECT_NEAR(name.rect.left(), c.left, 0.01);
            EXPECT_TRUE(find(doc, QStringLiteral("RESUMEN GENERAL")));
            EXPECT_EQ(name.style.size, 22);
        } else {
            // A roll is one continuous page, however long, while A4 above may run to several.
            EXPECT_EQ(doc.pageCount(), 1);
            const pdf::LaidLine dashed = doc.pages()[0].lines().front();
            EXPECT_TRUE(dashed.dashed);
            EXPECT_NEAR(dashed.line.x1(), c.left, 0.01);
            // The right margin mirrors the left one: on 80 mm the line ends at about 226.77 −
            // 18.43 = 208.34.
            EXPECT_NEAR(dashed.line.x2(), c.width - c.left, 0.5);
            EXPECT_EQ(found(doc, QStringLiteral("Fecha: 15/12/2026")).style.size, c.normalSize);
            // The closing line stays at size 8 on each roll, even on 44 mm where the normal text
            // drops to 7.
            EXPECT_EQ(found(doc, QStringLiteral("*** FIN REPORTE ***")).style.size, 8);
        }
    }
}

// The two layouts sort movement types by different rules, and this table pins both. A change to
// one rule must not be carried over to the other unnoticed.
TEST(ClosingReportPdf, MovementClassificationOnA4AndRoll) {
    struct Case {
        const char* type;
        QString a4Additions, a4Withdrawals;  // "<none>": the row is left out
        QString rollAdditions, rollWithdrawals;
    };
    // "entrada" is money in on A4 but money out on the roll. "gasto" and an empty type count in
    // neither total on A4, while the roll takes whatever is not "Ingreso" or "add" as a
    // withdrawal.
    const Case cases[] = {
        {"Ingreso", "100.00", "<none>", "100.00", "0.00"}, {"add", "100.00", "<none>", "100.00", "0.00"},
        {"entrada", "100.00", "<none>", "0.00", "100.00"}, {"Retiro", "<none>", "100.00", "0.00", "100.00"},
        {"salida", "<none>", "100.00", "0.00", "100.00"},  {"withdraw", "<none>", "100.00", "0.00", "100.00"},
        {"gasto", "<none>", "<none>", "0.00", "100.00"},   {"", "<none>", "<none>", "0.00", "100.00"},
    };
    ClosingPreviewModel hidden;
    hidden.showAdditions = false;
    hidden.showWithdrawals = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ClosingReportData data = baseData();
        data["movementsList"] = ordered_json::array({{{"type", c.type}, {"detail", "Caja"}, {"amount", "100.00"}}});
        const PdfDocument a4 = build("A4", data, hidden);
        EXPECT_EQ(valueOf(a4, QStringLiteral("Ingresos de Caja (+)")), c.a4Additions);
        EXPECT_EQ(valueOf(a4, QStringLiteral("Retiros de Caja (-)")), c.a4Withdrawals);
        // Listed on A4 whatever its type.
        EXPECT_TRUE(find(a4, QStringLiteral("Caja")));
        const PdfDocument roll = build("80mm", data);
        EXPECT_EQ(valueOf(roll, QStringLiteral("Ingresos (+):")), c.rollAdditions);
        EXPECT_EQ(valueOf(roll, QStringLiteral("Retiros (-):")), c.rollWithdrawals);
    }
}

// Each total falls back by itself. The list holds no addition, so the stored 300 is used; it does
// hold a withdrawal of 50, so the stored 999 is ignored.
TEST(ClosingReportPdf, ZeroMovementTotalsFallBackToTheMapsTotals) {
    ClosingReportData data = baseData();
    // Written without decimals to show that a stored total is also parsed and formatted, giving
    // 300.00.
    data["additions"] = "300";
    data["withdrawals"] = "999.00";
    data["movementsList"] = ordered_json::array({{{"type", "Retiro"}, {"detail", "Pago"}, {"amount", "50.00"}}});
    for (const char* paper : {"A4", "80mm"}) {
        SCOPED_TRACE(paper);
        const PdfDocument doc = build(paper, data);
        const bool a4 = QString(paper) == "A4";
        EXPECT_EQ(valueOf(doc, a4 ? QStringLiteral("Ingresos de Caja (+)") : QStringLiteral("Ingresos (+):")),
                  "300.00");
        EXPECT_EQ(valueOf(doc, a4 ? QStringLiteral("Retiros de Caja (-)") : QStringLiteral("Retiros (-):")), "50.00");
    }
}

// Covers when a payment method gets a row at all and when its reported amount is marked: bold on
// both papers, and red as well on A4.
TEST(ClosingReportPdf, MethodRowsAndTheDifferenceMark) {
    struct Case {
        const char* expected;
        const char* amount;
        bool row;
        bool marked;
    };
    // A row needs an amount other than zero on one side, and a mark needs a gap of more than 0.01:
    // 0.00 against 0.01 is listed plain, 0.00 against 0.02 is marked. "1,500.00" with its comma
    // reads as zero, so against "0" that row disappears.
    const Case cases[] = {
        {"0.00", "0.00", false, false}, {"0.00", "0.01", true, false},  {"0.00", "0.02", true, true},
        {"10.00", "9.99", true, false}, {"10.00", "12.00", true, true}, {"1,500.00", "0", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.expected) + " / " + c.amount);
        ClosingReportData data = baseData();
        // The second entry is a plain string and must be skipped without stopping the build; a
        // string inside movementsList does stop it.
        data["paymentMethods"] =
            ordered_json::array({{{"name", "Sinpe"}, {"expected", c.expected}, {"amount", c.amount}}, "not a method"});
        const PdfDocument a4 = build("A4", data);
        const PdfDocument roll = build("58mm", data);
        EXPECT_EQ(bool(find(a4, QStringLiteral("Sinpe"))), c.row);
        EXPECT_EQ(bool(find(roll, QStringLiteral("Sinpe"))), c.row);
        // No row left: the section goes.
        EXPECT_EQ(bool(find(a4, QStringLiteral("DETALLE POR MÉTODO DE PAGO"))), c.row);
        EXPECT_EQ(bool(find(roll, QStringLiteral("MÉTODOS DE PAGO"))), c.row);
        if (!c.row) continue;
        const QString reported = FormatHelper::money(QString(c.amount));
        const pdf::LaidText a4Reported = *beside(a4, QStringLiteral("Sinpe"));
        // The row's second cell is the expected text; the reported one is last.
        const auto a4Cells = [&] {
            // Collects the row by its baseline, because the same amount can also stand elsewhere
            // on the page. For 10.00 against 12.00 this gives the name, 10.00 and 12.00.
            std::vector<pdf::LaidText> line;
            for (const auto& t : texts(a4))
                if (std::abs(t.baseline - a4Reported.baseline) < 0.5) line.push_back(t);
            return line;
        }();
        // Must come before the reads of index 2 below, which need all three cells.
        ASSERT_EQ(a4Cells.size(), 3u);
        EXPECT_EQ(a4Cells[2].text, reported);
        EXPECT_EQ(a4Cells[2].style.bold, c.marked);
        EXPECT_EQ(a4Cells[2].style.color, c.marked ? kRed : QColor(Qt::black));
        const pdf::LaidText rollReported = found(roll, reported);
        EXPECT_EQ(rollReported.style.bold, c.marked);
    }
}

// The show flags work differently on each paper, so each case lists the labels expected on A4 and
// on the roll separately.
TEST(ClosingReportPdf, SummaryRowsFollowTheShowFlags) {
    struct Case {
        const char* name;
        void (*change)(ClosingPreviewModel&);
        // Goes in as the amount of a single "Ingreso" movement, so it decides whether the
        // additions total is zero.
        const char* additions;  // the movement total
        std::vector<QString> a4Labels;
        std::vector<QString> rollLabels;
    };
    const std::vector<QString> a4All{"Ventas Totales (Sistema)",
                                     "Monto de Apertura",
                                     "Ingresos de Caja (+)",
                                     "Retiros de Caja (-)",
                                     "Total Esperado",
                                     "Total Reportado (Caja)",
                                     "Diferencia"};
    const std::vector<QString> rollAll{"Ventas Totales:", "Fondo Apertura:",  "Ingresos (+):", "Retiros (-):",
                                       "Total Esperado:", "Total Reportado:", "Diferencia:"};
    // On A4 the additions and withdrawals flags only hide a total of zero: with 120 the row stays
    // although its flag is off. The roll ignores those two flags but obeys the other four, which
    // A4 ignores in turn. The expected total has no flag in either case.
    const Case cases[] = {
        {"all on", [](ClosingPreviewModel&) {}, "0", a4All, rollAll},
        {"additions off, total 120", [](ClosingPreviewModel& d) { d.showAdditions = false; }, "120", a4All, rollAll},
        {"additions and withdrawals off, totals 0",
         [](ClosingPreviewModel& d) { d.showAdditions = d.showWithdrawals = false; },
         "0",
         {"Ventas Totales (Sistema)", "Monto de Apertura", "Total Esperado", "Total Reportado (Caja)", "Diferencia"},
         rollAll},
        {"the four figures off",
         [](ClosingPreviewModel& d) {
             d.showTotalSales = d.showOpeningAmount = d.showTotalReported = d.showDifference = false;
         },
         "0",
         a4All,
         {"Ingresos (+):", "Retiros (-):", "Total Esperado:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClosingPreviewModel d;
        c.change(d);
        ClosingReportData data = baseData();
        data["movementsList"] = ordered_json::array({{{"type", "Ingreso"}, {"detail", "x"}, {"amount", c.additions}}});
        for (bool a4 : {true, false}) {
            const PdfDocument doc = build(a4 ? "A4" : "80mm", data, d);
            const auto& all = a4 ? a4All : rollAll;
            const auto& expected = a4 ? c.a4Labels : c.rollLabels;
            // Filled in the order of the label list, not of the page, so the comparison tells
            // which rows are present and says nothing about their position.
            std::vector<QString> shown;
            for (const QString& label : all)
                if (find(doc, label)) shown.push_back(label);
            EXPECT_EQ(shown, expected) << (a4 ? "A4" : "roll");
        }
    }
    // With the flag on, a zero total still prints as 0.00.
    EXPECT_EQ(valueOf(build("A4", baseData()), QStringLiteral("Ingresos de Caja (+)")), "0.00");
}

// The difference row turns red, label and value alike, for any amount that does not read as zero.
TEST(ClosingReportPdf, A4SummaryStylesAndTheDifferenceColour) {
    struct Case {
        const char* difference;
        QString text;
        bool red;
    };
    // The colour follows the parsed value and not the printed text: -0.001 prints as -0.00 and is
    // still red. "1,500.00" cannot be read because of its comma, so it counts as zero and stays
    // black.
    const Case cases[] = {{"0.00", "0.00", false}, {"0", "0.00", false},      {"15.5", "15.50", true},
                          {"-3", "-3.00", true},   {"-0.001", "-0.00", true}, {"1,500.00", "0.00", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difference);
        ClosingReportData data = baseData();
        data["difference"] = c.difference;
        const PdfDocument doc = build("A4", data);
        const pdf::LaidText label = found(doc, QStringLiteral("Diferencia"));
        const pdf::LaidText value = *beside(doc, QStringLiteral("Diferencia"));
        EXPECT_EQ(value.text, c.text);
        EXPECT_EQ(label.style.color, c.red ? kRed : QColor(Qt::black));
        EXPECT_EQ(value.style.color, label.style.color);
        EXPECT_TRUE(value.style.bold);
    }
    ClosingReportData data = baseData();
    // An addition of 5 is enough to make the derived sales differ from the 60000 expected, so the
    // last check can tell them apart.
    data["movementsList"] = ordered_json::array({{{"type", "Ingreso"}, {"detail", "x"}, {"amount", "5"}}});
    const PdfDocument doc = build("A4", data);
    EXPECT_TRUE(found(doc, QStringLiteral("Ventas Totales (Sistema)")).style.bold);
    EXPECT_TRUE(found(doc, QStringLiteral("Monto de Apertura")).style.bold);
    EXPECT_FALSE(found(doc, QStringLiteral("Ingresos de Caja (+)")).style.bold);
    // Sales without stored ones: expected 60000 − additions 5 + withdrawals 0;
    // the opening float is in no expected amount.
    EXPECT_EQ(valueOf(doc, QStringLiteral("Ventas Totales (Sistema)")), "59,995.00");
}

// A missing number and a JSON null give the same dashes on both papers, but an empty string does
// not: the roll still prints dashes, while A4 prints "Reporte #" with nothing after it.
TEST(ClosingReportPdf, ClosingNumberRules) {
    struct Case {
        const char* name;
        // Two kinds of absence: nullopt leaves the key out of the map, while a default
        // ordered_json keeps the key with a null value.
        std::optional<ordered_json> number;
        QString roll, a4;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "# ---", "Reporte #---"},
        {"null", ordered_json(), "# ---", "Reporte #---"},
        {"empty", ordered_json(""), "# ---", "Reporte #"},
        {"number", ordered_json(7), "# 7", "Reporte #7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClosingReportData data = baseData();
        // baseData already holds number 42, which has to go first or the "missing" case would
        // print it.
        data.erase("closingNumber");
        if (c.number) data["closingNumber"] = *c.number;
        EXPECT_TRUE(find(build("80mm", data), c.roll));
        EXPECT_TRUE(find(build("A4", data), c.a4));
        // Switching the flag off removes the number on both papers, unlike the detail flags, which
        // A4 ignores.
        ClosingPreviewModel off;
        off.showClosingNumber = false;
        EXPECT_FALSE(find(build("80mm", data, off), c.roll));
        EXPECT_FALSE(find(build("A4", data, off), c.a4));
    }
}

// One map and one design with four flags off: A4 prints the movements, the observations and the
// user all the same, and the roll drops them along with the opening time.
TEST(ClosingReportPdf, A4IgnoresTheDetailFlagsTheRollHonours) {
    ClosingPreviewModel d;
    d.showMovementsDetail = false;
    d.showObservations = false;
    d.showUsers = false;
    d.showOpenCloseTime = false;
    ClosingReportData data = baseData();
    data["movementsList"] = ordered_json::array({{{"type", "Retiro"}, {"detail", "Proveedor"}, {"amount", "1500"}}});
    data["observations"] = "Faltó cambio";
    const PdfDocument a4 = build("A4", data, d);
    EXPECT_TRUE(find(a4, QStringLiteral("DETALLE DE MOVIMIENTOS DE CAJA")));
    EXPECT_TRUE(find(a4, QStringLiteral("1,500.00")));
    EXPECT_TRUE(find(a4, QStringLiteral("Faltó cambio")));
    EXPECT_TRUE(find(a4, QStringLiteral("maria")));
    const PdfDocument roll = build("80mm", data, d);
    EXPECT_FALSE(find(roll, QStringLiteral("MOVIMIENTOS DE CAJA")));
    EXPECT_FALSE(find(roll, QStringLiteral("Faltó cambio")));
    // The labels are searched here, not the values, since it is the whole user row and the whole
    // time row that must go.
    EXPECT_FALSE(find(roll, QStringLiteral("Cajero:")));
    EXPECT_FALSE(find(roll, QStringLiteral("Inicio:")));
    // The same map with the default flags, to show that the roll can print these parts and that
    // the flags alone removed them. The movements come before the observations.
    const PdfDocument shown = build("80mm", data);
    EXPECT_LT(indexOf(shown, QStringLiteral("MOVIMIENTOS DE CAJA")), indexOf(shown, QStringLiteral("Proveedor")));
    EXPECT_LT(indexOf(shown, QStringLiteral("Proveedor")), indexOf(shown, QStringLiteral("OBSERVACIONES:")));
    EXPECT_EQ(valueOf(shown, QStringLiteral("Cajero:")), "maria");
}

// Called without a map, the generator supplies sample figures of its own. It is a coroutine, so
// waitFor runs it to the end before anything is checked.
TEST(ClosingReportPdf, TheSampleReportWithoutAMap) {
    for (const char* paper : {"A4", "80mm"}) {
        SCOPED_TRACE(paper);
        ClosingPreviewModel d = design(paper);
        const PdfDocument doc = QCoro::waitFor(generateClosingPreviewPdf(d));
        const bool a4 = QString(paper) == "A4";
        // Not derived from the expected amounts: those add up to zero, and 0 − 5,000 + 2,000 would
        // give −3,000.
        EXPECT_EQ(valueOf(doc, a4 ? QStringLiteral("Ventas Totales (Sistema)") : QStringLiteral("Ventas Totales:")),
                  "150,000.00");
        EXPECT_EQ(valueOf(doc, a4 ? QStringLiteral("Ingresos de Caja (+)") : QStringLiteral("Ingresos (+):")),
                  "5,000.00");
        EXPECT_EQ(valueOf(doc, a4 ? QStringLiteral("Retiros de Caja (-)") : QStringLiteral("Retiros (-):")),
                  "2,000.00");
        EXPECT_EQ(valueOf(doc, a4 ? QStringLiteral("Total Esperado") : QStringLiteral("Total Esperado:")), "0.00");
        EXPECT_TRUE(find(doc, a4 ? QStringLiteral("Reporte #00123") : QStringLiteral("# 00123")));
        // Each method: expected 0.00, its amount as reported, marked.
        const pdf::LaidText reported = found(doc, QStringLiteral("80,000.00"));
        // Bold because 80,000 is reported against an expected 0.00, far beyond the 0.01 allowed.
        EXPECT_TRUE(reported.style.bold);
        EXPECT_TRUE(find(doc, QStringLiteral("Sinpe Móvil")));
        EXPECT_TRUE(find(doc, QStringLiteral("Cierre de prueba generado desde configuración.")));
    }
}

// The other tests look at the kit's layout objects; this one goes through the finished PDF bytes,
// so text lost or garbled while writing the file shows up here.
TEST(ClosingReportPdf, ReadBackOfTheRollAndTheA4) {
    ClosingReportData data = baseData();
    data["movementsList"] = ordered_json::array({{{"type", "Ingreso"}, {"detail", "Cambio"}, {"amount", "2500"}}});
    data["observations"] = "Todo en orden";
    const PdfDocument roll = build("80mm", data);
    const test_support::PdfReadBack back = test_support::readPdf(roll.toPdf());
    // Stops with the reader's own message when the file cannot be loaded, as the checks after it
    // would say less about the cause.
    ASSERT_TRUE(back.loaded) << back.error.toStdString();
    EXPECT_EQ(back.pageCount, 1);
    const QString layout = test_support::pdftotextLayout(roll.toPdf());
    for (const char* line :
         {"REPORTE CAJA", "Fecha: 15/12/2026", "Cambio", "2,500.00", "Todo en orden", "*** FIN REPORTE ***"})
        EXPECT_TRUE(layout.contains(QString::fromUtf8(line))) << line << "\n" << layout.toStdString();
    // In the extracted text an earlier position means higher up on the roll, so the summary must
    // precede the movements.
    EXPECT_LT(layout.indexOf("RESUMEN GENERAL"), layout.indexOf("MOVIMIENTOS DE CAJA"));

    // Blanks on both sides of the name still select A4.
    const QString a4 = test_support::pdftotextLayout(build(" A4 ", data).toPdf());
    for (const char* line : {"CIERRE DE CAJA", "RESPONSABLE", "maria", "Observaciones:", "Todo en orden"})
        EXPECT_TRUE(a4.contains(QString::fromUtf8(line))) << line;
}

// A value of the wrong JSON kind is not turned into text or skipped; the build throws
// ClosingReportError and yields no document.
TEST(ClosingReportPdf, AValueOfTheWrongKindStopsTheBuild) {
    struct Case {
        const char* paper;
        const char* key;
        ordered_json value;
    };
    // The rule belongs to each key: a number is refused for date and userClose, although
    // closingNumber accepts 7. The lists are refused when they are not arrays, and shiftsList is
    // checked even though baseData does not have it.
    const Case cases[] = {
        {"80mm", "userClose", 5},      {"A4", "openTime", ordered_json::array()},
        {"80mm", "reportTitle", true}, {"80mm", "movementsList", "none"},
        {"A4", "shiftsList", 3},       {"80mm", "date", 20261215},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ClosingReportData data = baseData();
        data[c.key] = c.value;
        EXPECT_THROW(build(c.paper, data), ClosingReportError);
    }
    ClosingReportData bad = baseData();
    // Here the list itself is an array, so this covers the check on its entries.
    bad["movementsList"] = ordered_json::array({"not a movement"});
    EXPECT_THROW(build("A4", bad), ClosingReportError);
    // A payment method list of another kind only drops the rows.
    ClosingReportData odd = baseData();
    odd["paymentMethods"] = "none";
    // The expected total is the sum over the methods, so without readable methods it drops from
    // 60,000.00 to 0.00 and the report is still built.
    EXPECT_EQ(valueOf(build("A4", odd), QStringLiteral("Total Esperado")), "0.00");
}

// The reading rule behind the amounts, tested directly: a string or a number goes in, and text
// with two decimals and thousands commas comes out.
TEST(ClosingReportPdf, AmountReadingRule) {
    struct Case {
        ordered_json value;
        QString text;
    };
    // Blanks around a number are accepted, but a thousands comma makes the whole text unreadable,
    // so "1,500.00" gives 0.00 and not 1.00. Null and letters also give 0.00, and 99.999 rounds up
    // to 100.00. Formatted output must therefore not be fed back in as input.
    const Case cases[] = {{"150000", "150,000.00"}, {"-2500", "-2,500.00"},   {" 12.5 ", "12.50"}, {"1,500.00", "0.00"},
                          {"abc", "0.00"},          {ordered_json(), "0.00"}, {99.999, "100.00"},  {7, "7.00"}};
    for (const Case& c : cases) EXPECT_EQ(closing_report::moneyRaw(c.value), c.text) << c.value.dump();
}

// The sales figure is the stored totalSales when there is one; otherwise it is expected −
// additions + withdrawals. The opening amount takes no part in either.
TEST(ClosingReportPdf, TheSalesAreTheClosuresPaymentsNeverLessTheFloat) {
    struct Case {
        const char* name;
        // A null sales pointer means that the key is left out of the map, which forces the derived
        // figure.
        const char *opening, *sales, *expected, *additions, *withdrawals;
        QString figure;
    };
    // First case: 2,200.00 is shown, with the float of 5,000 neither added nor taken off. In the
    // first three the derived figure equals the stored one, for example 31,227.75 + 500 =
    // 31,727.75, so only the last depends on the derivation: 1,600 − 600 + 100 = 1,100.
    const Case cases[] = {
        {"a float and one sale", "5000.00", "2200.00", "2200.00", "0.00", "0.00", "2,200.00"},
        {"a withdrawal", "10000.00", "31727.75", "31227.75", "0.00", "500.00", "31,727.75"},
        {"an addition", "10000.00", "1000.00", "1600.00", "600.00", "0.00", "1,000.00"},
        {"no sales stored", "5000.00", nullptr, "1600.00", "600.00", "100.00", "1,100.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClosingReportData data = baseData();
        data["openingAmount"] = c.opening;
        if (c.sales) data["totalSales"] = c.sales;
        // These stored totals count only because movementsList is empty in baseData; a movement in
        // the list would take precedence over the total of its kind.
        data["additions"] = c.additions;
        data["withdrawals"] = c.withdrawals;
        // Replaces both base methods, so the expected total is exactly the case's own amount and
        // not 60000.
        data["paymentMethods"] =
            ordered_json::array({{{"name", "Efectivo"}, {"expected", c.expected}, {"amount", c.expected}}});
        EXPECT_EQ(valueOf(build("A4", data), QStringLiteral("Ventas Totales (Sistema)")), c.figure);
        EXPECT_EQ(valueOf(build("80mm", data), QStringLiteral("Ventas Totales:")), c.figure);
    }
}
