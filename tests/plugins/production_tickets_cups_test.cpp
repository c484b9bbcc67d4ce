// The production tickets printed on the private CUPS server that the test
// script starts, read back from the PDF queue's output.

#include "core/clock.h"
#include "core/manual_timers.h"
#include "platform/plugin_registry.h"
#include "platform/printing.h"
#include "presentation/screens/production/helpers/production_order_printer_helper.h"
#include "presentation/screens/production/helpers/recipe_printer_helper.h"
#include "support/cups_printing.h"
#include "support/drive_task.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

// Prints order and recipe tickets through a real CUPS queue and checks the PDF that comes out. The
// fixture first takes the queue name, output folder and printing service from the CUPS helper. A
// test then builds settings for a paper, drives the print task with the manual timers and hands
// the result to printed(), which turns the job id into a file path. That path has to be checked
// for empty before the page width and the extracted text are read from it.
class ProductionTicketsOnCups : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_CUPS_PRINTING(cups);
        queue = cups.queue.name;
        output = cups.queue.outputDir;
        context.printing = cups.printing;
        context.clock = &clock;
    }
    BillingSettingsModel settings(const QString& paper) const {
        BillingSettingsModel s;
        s.paperSize = paper;
        s.printerName = queue;
        return s;
    }
    // EXPECT is used because a fatal gtest assertion can only stand in a function that returns
    // void. A failed print therefore still goes on to the wait, and the caller has to stop on an
    // empty path.
    QString printed(const PrintSmartResult& result) {
        EXPECT_EQ(result.outcome, PrintOutcome::sent) << result.error.toStdString();
        return test_support::waitForPrintedJob(output, result.jobId);
    }

    QString queue;
    QString output;
    test_support::CupsPrinting cups;
    // A fixed time makes the printed stamp predictable: 5 January at 07:05 is expected day first,
    // as 5/1/2026 07:05. The clock has to be declared before the timers, which take its address.
    ManualClock clock{QDateTime(QDate(2026, 1, 5), QTime(7, 5))};
    ManualTimers timers{&clock};
    PrintOutputs context;
};

Recipe danesaRecipe() {
    Recipe r;
    r.name = QStringLiteral("Danesa base");
    r.scaleMode = QStringLiteral("porKilo");
    r.updatedAt = QDateTime(QDate(2026, 3, 5), QTime(9, 0));
    // Quantities are per kilogram of dough, so 0.5 g of Mantequilla becomes 6 g in an order for 12
    // kg.
    r.ingredients = {{QStringLiteral("Mantequilla"), 0.5, QStringLiteral("g"), false, false},
                     {QStringLiteral("Vainilla"), 2, QStringLiteral("ml"), false, true}};
    r.instructions = {QStringLiteral("Laminar")};
    return r;
}

TEST_F(ProductionTicketsOnCups, TheOrderTicketOnEachPaper) {
    ProductionMassTypeCalibration danesa;
    danesa.id = QStringLiteral("danesa");
    danesa.name = QStringLiteral("Pasta danesa");
    const std::vector<ProductionPrintItem> items{
        {QStringLiteral("Croissant"), 12, QStringLiteral("lata"), SubProductBreakdown{{QStringLiteral("Jamón"), 8}},
         true},
        {QStringLiteral("Rosca"), 1500, QStringLiteral("unidad"), std::nullopt, true}};
    // The writer keeps page sizes in whole points.
    const struct {
        const char* paper;
        // Width in points: 44 mm / 25.4 * 72 = 124.7, so 125, and 80 mm gives 226.8, so 227. A4
        // expects the same 227, because the order ticket goes on the 80 mm roll there and not on a
        // full sheet.
        double width;
    } cases[] = {{"44mm", 125}, {"58mm", 164}, {"80mm", 227}, {"A4", 227}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paper);
        const QString path = printed(
            test_support::drive(ProductionOrderPrinterHelper::printOrder(settings(QString::fromLatin1(c.paper)), items,
                                                                         danesaRecipe(), danesa, 12, context),
                                timers, std::chrono::seconds(60)));
        ASSERT_FALSE(path.isEmpty());
        const test_support::PdfReadBack back = test_support::readPdfFile(path);
        ASSERT_TRUE(back.loaded) << back.error.toStdString();
        ASSERT_EQ(back.pageCount, 1);
        // The queue is asked for the ticket's own paper.
        EXPECT_NEAR(back.pageSizes[0].width(), c.width, 1.0);
        const QString text = test_support::pdftotextLayoutFile(path);
        const QStringList order{QStringLiteral("Producción"),
                                QStringLiteral("5/1/2026 07:05"),
                                QStringLiteral("Productos"),
                                QStringLiteral("Croissant"),
                                QStringLiteral("(8)"),
                                QStringLiteral("1,500 unidad"),
                                QStringLiteral("Masa recomendada"),
                                QStringLiteral("Receta: Danesa base"),
                                QStringLiteral("A gusto"),
                                QStringLiteral("1. Laminar")};
        // Each search starts where the last match was found, so the parts must appear in this
        // order and not just somewhere on the ticket. A missing part leaves the position alone, so
        // one failure does not hide the results for the parts after it.
        qsizetype at = 0;
        for (const QString& part : order) {
            const qsizetype found = text.indexOf(part, at);
            EXPECT_GE(found, 0) << part.toStdString() << " in\n" << text.toStdString();
            if (found >= 0) at = found;
        }
        // 0.5 g per kilo times 12 kg is 6 g. The spaces before the 6 absorb the column padding and
        // rule out a value such as 16, and a result printed as 6.0 would not match either.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Mantequilla +6 ?g\\b")))) << text.toStdString();
    }
}

TEST_F(ProductionTicketsOnCups, TheRecipeTicketAt58And80) {
    const struct {
        const char* paper;
        // Unlike the order ticket, which has its own 44 mm width, the recipe ticket is expected at
        // 227 points for that paper, the width of the 80 mm roll.
        double width;
    } cases[] = {{"58mm", 164}, {"44mm", 227}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paper);
        const QString path = printed(test_support::drive(
            RecipePrinterHelper::printRecipe(danesaRecipe(), settings(QString::fromLatin1(c.paper)), context), timers,
            std::chrono::seconds(60)));
        ASSERT_FALSE(path.isEmpty());
        const test_support::PdfReadBack back = test_support::readPdfFile(path);
        ASSERT_TRUE(back.loaded) << back.error.toStdString();
        ASSERT_FALSE(back.pageSizes.empty());
        EXPECT_NEAR(back.pageSizes[0].width(), c.width, 1.0);
        const QString text = test_support::pdftotextLayoutFile(path);
        EXPECT_TRUE(text.contains(QStringLiteral("Version 1 - 5/3/2026 - Por kilo"))) << text.toStdString();
        // printRecipe is given no dough weight, so the quantity per kilo appears unscaled.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Mantequilla +0.5 ?g")))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Observaciones")));
    }
}

// Salt and yeast are weighed in grams per kilogram of dough.
Recipe saltedRecipe() {
    Recipe r;
    r.name = QStringLiteral("Pan salado");
    r.scaleMode = QStringLiteral("porKilo");
    r.updatedAt = QDateTime(QDate(2026, 3, 5), QTime(9, 0));
    // These are 12 g and 10 g per kilogram. Written in kg with a single decimal, both would round
    // to 0.0.
    r.ingredients = {{QStringLiteral("Sal"), 0.012, QStringLiteral("kg"), false, false},
                     {QStringLiteral("Levadura"), 0.01, QStringLiteral("kg"), true, false}};
    return r;
}

TEST_F(ProductionTicketsOnCups, SmallQuantitiesNeverPrintAsZero) {
    const QString recipe = printed(
        test_support::drive(RecipePrinterHelper::printRecipe(saltedRecipe(), settings(QStringLiteral("80mm")), context),
                            timers, std::chrono::seconds(60)));
    ASSERT_FALSE(recipe.isEmpty());
    QString text = test_support::pdftotextLayoutFile(recipe);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Sal +0\\.012 kg x KG")))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Levadura +0\\.01 kg x KG Aprox\\."))))
        << text.toStdString();
    // The space after 0.0 matters: 0.012 and 0.01 also start with 0.0 but go on with another
    // digit, so only a value cut down to 0.0 is caught.
    EXPECT_FALSE(text.contains(QStringLiteral("0.0 "))) << text.toStdString();

    // Two kilograms of dough: 0.024 and 0.02 kg.
    ProductionMassTypeCalibration salada;
    salada.id = QStringLiteral("salada");
    salada.name = QStringLiteral("Masa salada");
    const std::vector<ProductionPrintItem> items{
        {QStringLiteral("Bollo"), 20, QStringLiteral("unidad"), std::nullopt, true}};
    const QString order =
        printed(test_support::drive(ProductionOrderPrinterHelper::printOrder(settings(QStringLiteral("80mm")), items,
                                                                             saltedRecipe(), salada, 2, context),
                                    timers, std::chrono::seconds(60)));
    ASSERT_FALSE(order.isEmpty());
    text = test_support::pdftotextLayoutFile(order);
    // The order shows the total for the batch, 0.012 * 2, where the recipe ticket shows the rate
    // with x KG after it.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Sal +0\\.024 kg")))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Levadura +0\\.02 kg Aprox\\."))))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("0.0 "))) << text.toStdString();
}

}  // namespace
