// The products panel on a real shop file: its two modes and what each lets
// go of, the product picker's suggestions and chips, and the export tables.

#include "presentation/screens/reports/panels/products_report_panel.h"
#include "presentation/screens/reports/panels/compact_date_range_row.h"
#include "presentation/screens/reports/panels/product_multi_search_field.h"
#include "presentation/screens/reports/panels/selectable_choice_card.h"
#include "report_panels_fixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Tests drive the panel through its cards and picker or by setting the providers directly, then
// compare both sides. After a change that reads sales they wait for the reports before looking at
// the result.
class ProductsReportPanelTest : public ReportPanelsFixture {
protected:
    // Keeps the order it is given, since the tests compare order as well as content.
    static std::vector<QString> names(const std::vector<ProductModel>& products) {
        std::vector<QString> out;
        for (const ProductModel& product : products) out.push_back(product.name);
        return out;
    }
    // A tap on a suggestion, and what follows it.
    static void tap(ProductMultiSearchField* picker, int row) {
        // Emits the list's click signal for a row counted from 0. The row must exist, so tests
        // check the count or type a text with a known match first.
        picker->suggestions()->itemClicked(picker->suggestions()->item(row));
        // Runs the events already posted, so that work put off by the tap is done before the next
        // tap or check.
        QCoreApplication::processEvents();
    }
    // A missing report counts as settled, because a mode needn't hold the other one's. With
    // neither present it returns at once, so it is called after the panel is open and its mode and
    // choice are set.
    void settledPanel() {
        waitFor([this] {
            auto top = context.read(topProductsReportProvider).find({});
            auto detail = context.read(productSalesDetailProvider).find({});
            return (!top || !top->state().isLoading()) && (!detail || !detail->state().isLoading());
        });
    }
    // Four days before the 14th of March that the fixture's clock shows, which puts sales of this
    // day inside the default range.
    const QDateTime day{QDate(2026, 3, 10), QTime(12, 0)};
};

TEST_F(ProductsReportPanelTest, SwitchingModeLetsGoOfTheOtherModesRangeAndChoice) {
    const qint64 pan = productNamed(QStringLiteral("Pan"));
    ProductsReportPanel* panel = open<ProductsReportPanel>();
    EXPECT_EQ(panel->mode(), ProductsReportMode::topSelling);
    EXPECT_TRUE(panel->modeCard(ProductsReportMode::topSelling)->isSelected());
    EXPECT_EQ(panel->picker(), nullptr);
    // Built from the same clock the panel uses, so the dates can be compared exactly.
    const DateRangeFilter defaults = DateRangeFilter::lastDays(clock);
    // A range unlike the default one, used as a marker: wherever the default shows again later,
    // this one was let go.
    const DateRangeFilter narrow{QDateTime(QDate(2026, 3, 1), QTime(0, 0)),
                                 QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59))};
    watchPanel(context, topProductsDateRangeProvider)->set(narrow);
    EXPECT_EQ(panel->dates()->startField()->date(), narrow.start);

    panel->modeCard(ProductsReportMode::singleProduct)->click();
    EXPECT_EQ(panel->mode(), ProductsReportMode::singleProduct);
    EXPECT_TRUE(panel->modeCard(ProductsReportMode::singleProduct)->isSelected());
    // Nothing holds the ranking's range any more.
    EXPECT_EQ(context.read(topProductsDateRangeProvider).find({}), nullptr);
    // The picker exists just in the single product mode, so it has to be fetched again after each
    // change of mode.
    ASSERT_NE(panel->picker(), nullptr);
    // The narrow end date set for the ranking hasn't come along: each mode has a range of its own.
    EXPECT_EQ(panel->dates()->endField()->date(), defaults.end);
    panel->picker()->toggleProduct(context.read(productsProvider).state().front());
    watchPanel(context, productSalesDateRangeProvider)->set(narrow);
    EXPECT_EQ(watchPanel(context, selectedProductsForSalesProvider)->state(), std::vector<qint64>{pan});

    panel->modeCard(ProductsReportMode::topSelling)->click();
    // Both the choice and the range are gone from the container, not merely hidden with their
    // widgets.
    EXPECT_EQ(context.read(selectedProductsForSalesProvider).find({}), nullptr);
    EXPECT_EQ(context.read(productSalesDateRangeProvider).find({}), nullptr);
    EXPECT_EQ(panel->dates()->startField()->date(), defaults.start);

    panel->modeCard(ProductsReportMode::singleProduct)->click();
    // Coming back builds the mode anew: no product chosen, no chips and the default dates.
    EXPECT_TRUE(panel->picker()->chosen().empty());
    EXPECT_TRUE(panel->picker()->chips().empty());
    EXPECT_EQ(panel->dates()->startField()->date(), defaults.start);
    // With no product chosen the panel asks for one instead of reporting that there were no sales.
    EXPECT_EQ(shownText(panel->result()),
              QStringLiteral("Selecciona uno o más productos para ver su historial de ventas."));
    EXPECT_FALSE(enabled(panel->exportBar()));

    // Closing the panel lets go of the mode too.
    delete panel;
    EXPECT_EQ(context.read(productsReportModeProvider).find({}), nullptr);
}

TEST_F(ProductsReportPanelTest, SuggestionsStopAtEightInCatalogueOrderAndABlankQueryShowsNone) {
    // Ten names match "pan", two more than the list may show, while Café below matches nothing.
    for (int i = 1; i <= 10; ++i) productNamed(QStringLiteral("Pan %1").arg(i));
    productNamed(QStringLiteral("Café"));
    context.read(productsProvider).loadProducts();
    ProductsReportPanel* panel = open<ProductsReportPanel>();
    panel->modeCard(ProductsReportMode::singleProduct)->click();
    ProductMultiSearchField* picker = panel->picker();
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(picker->clearAction()->isVisible());
    EXPECT_FALSE(picker->suggestionsOpen());

    // Spaces alone count as no query: no hits, no list and no clear action, although the field
    // isn't empty.
    picker->input()->setText(QStringLiteral("   "));
    EXPECT_TRUE(picker->hits().empty());
    EXPECT_FALSE(picker->clearAction()->isVisible());
    // isVisibleTo asks whether the list would show if the picker did, so the answer doesn't depend
    // on the window being on screen.
    EXPECT_FALSE(picker->suggestions()->isVisibleTo(picker));

    // The spaces around the query and its capitals don't matter.
    picker->input()->setText(QStringLiteral(" PAN "));
    const std::vector<QString> expected{QStringLiteral("Pan 1"), QStringLiteral("Pan 2"), QStringLiteral("Pan 3"),
                                        QStringLiteral("Pan 4"), QStringLiteral("Pan 5"), QStringLiteral("Pan 6"),
                                        QStringLiteral("Pan 7"), QStringLiteral("Pan 8")};
    // Sorting as plain text would put "Pan 10" right after "Pan 1". Here the numbers run from 1 to
    // 8, and the last two are cut.
    EXPECT_EQ(names(picker->hits()), expected);
    EXPECT_TRUE(picker->suggestionsOpen());
    EXPECT_EQ(picker->suggestions()->count(), 8);
    EXPECT_TRUE(picker->suggestions()->isVisibleTo(picker));
    EXPECT_LE(picker->suggestions()->height(), ProductMultiSearchField::kMaxListHeight);
    EXPECT_TRUE(picker->clearAction()->isVisible());

    picker->clearAction()->trigger();
    EXPECT_TRUE(picker->input()->text().isEmpty());
    EXPECT_FALSE(picker->suggestionsOpen());
    EXPECT_FALSE(picker->suggestions()->isVisibleTo(picker));
}

TEST_F(ProductsReportPanelTest, AChipTogglesOffAndComesBackAtTheEnd) {
    const qint64 a = productNamed(QStringLiteral("Arepa"));
    const qint64 b = productNamed(QStringLiteral("Bollo"));
    const qint64 c = productNamed(QStringLiteral("Cangrejo"));
    ProductsReportPanel* panel = open<ProductsReportPanel>();
    panel->modeCard(ProductsReportMode::singleProduct)->click();
    ProductMultiSearchField* picker = panel->picker();
    // Arepa has no "o", so row 0 is Bollo and row 1 is Cangrejo.
    picker->input()->setText(QStringLiteral("o"));  // Bollo, Cangrejo
    ASSERT_EQ(picker->suggestions()->count(), 2);
    // Tapped from the bottom up, so that the order of choice differs from the order of the list.
    tap(picker, 1);
    tap(picker, 0);
    // The list stays open, the text stays.
    EXPECT_TRUE(picker->suggestionsOpen());
    EXPECT_EQ(picker->input()->text(), QStringLiteral("o"));
    picker->input()->setText(QStringLiteral("arepa"));
    tap(picker, 0);
    // The choice keeps the order of the taps: Cangrejo, Bollo, then Arepa.
    EXPECT_EQ(picker->chosen(), (std::vector<qint64>{c, b, a}));
    // Chips in catalogue order, whatever the order chosen.
    EXPECT_EQ(names(picker->chips()),
              (std::vector<QString>{QStringLiteral("Arepa"), QStringLiteral("Bollo"), QStringLiteral("Cangrejo")}));

    // Off through the suggestion, back at the end.
    picker->input()->setText(QStringLiteral("cangrejo"));
    // The first tap on a chosen product removes it. The second, on the same row, adds it after the
    // others instead of giving it back its first place.
    tap(picker, 0);
    EXPECT_EQ(picker->chosen(), (std::vector<qint64>{b, a}));
    tap(picker, 0);
    EXPECT_EQ(picker->chosen(), (std::vector<qint64>{b, a, c}));
    // The provider holds the same order as the picker, so the report works from exactly this list.
    EXPECT_EQ(watchPanel(context, selectedProductsForSalesProvider)->state(), (std::vector<qint64>{b, a, c}));

    // Off through the chip's remove button.
    QCoreApplication::processEvents();
    QList<QToolButton*> removes;
    // findChildren also returns hidden buttons, so just those that would show are counted.
    for (QToolButton* remove : picker->chipArea()->findChildren<QToolButton*>(QStringLiteral("productChipRemove")))
        if (remove->isVisibleTo(picker)) removes << remove;
    ASSERT_EQ(removes.size(), 3);
    // The buttons follow the chips, not the taps, so the first one belongs to Arepa, which was
    // chosen last but one. Taking it out leaves Bollo and Cangrejo in order.
    removes[0]->click();  // Arepa
    EXPECT_EQ(picker->chosen(), (std::vector<qint64>{b, c}));
    // An id the catalogue does not hold shows no chip.
    watchPanel(context, selectedProductsForSalesProvider)->set({b, 999});
    EXPECT_EQ(names(picker->chips()), std::vector<QString>{QStringLiteral("Bollo")});
}

TEST_F(ProductsReportPanelTest, SaleLinesTitleTheExportByTheOneProductOrByTheCount) {
    const qint64 pan = productNamed(QStringLiteral("Pan casero"), 1234.5);
    const qint64 cafe = productNamed(QStringLiteral("Café"), 800);
    // The id returned by the sale is the invoice number the cards and the table show after "#".
    const qint64 first = sell(day, pan, 1);
    const qint64 second = sell(day.addSecs(3600), cafe, 2);
    ProductsReportPanel* panel = open<ProductsReportPanel>();
    panel->modeCard(ProductsReportMode::singleProduct)->click();
    std::shared_ptr<StateHolder<std::vector<qint64>>> chosen = watchPanel(context, selectedProductsForSalesProvider);

    // Setting the provider stands in for taps in the picker. The panel follows it in the same way.
    chosen->set({pan});
    settledPanel();
    ASSERT_TRUE(enabled(panel->exportBar()));
    ReportTable table = panel->exportBar()->table();
    EXPECT_EQ(table.title, QStringLiteral("Ventas de Pan casero"));
    // The time comes from the fixture's clock, which is why the full text can be compared.
    EXPECT_EQ(table.subtitle, QStringLiteral("Generado el 2026-03-14 10:00:00"));
    EXPECT_EQ(table.headers,
              (QStringList{QStringLiteral("Fecha"), QStringLiteral("Producto"), QStringLiteral("Factura"),
                           QStringLiteral("Cantidad"), QStringLiteral("Precio"), QStringLiteral("Total")}));
    // The export writes amounts without a thousands separator, while the figures and cards on
    // screen show the same 1234.5 as "1,234.50".
    EXPECT_EQ(table.rows, (QList<QStringList>{{QStringLiteral("10/03/2026 12:00"), QStringLiteral("Pan casero"),
                                               QStringLiteral("#%1").arg(first), QStringLiteral("1"),
                                               QStringLiteral("1234.50"), QStringLiteral("1234.50")}}));
    EXPECT_EQ(stats(panel), (QStringList{QStringLiteral("Unidades vendidas=1"), QStringLiteral("Ingresos=1,234.50")}));
    auto* cards = panel->result()->findChild<ReportCardList*>();
    ASSERT_NE(cards, nullptr);
    const ReportCard card = cards->cardAt(0);
    EXPECT_EQ(card.subtitle, QStringLiteral("Factura #%1 · 10/03/2026 12:00").arg(first));
    EXPECT_EQ(card.right[0].text, QStringLiteral("1 x 1,234.50"));
    EXPECT_EQ(card.right[1].text, QStringLiteral("1,234.50"));

    chosen->set({pan, cafe});
    settledPanel();
    table = panel->exportBar()->table();
    // From two products on, the title gives their number instead of a name.
    EXPECT_EQ(table.title, QStringLiteral("Ventas de 2 productos"));
    ASSERT_EQ(table.rows.size(), 2);
    EXPECT_EQ(table.rows[0][2], QStringLiteral("#%1").arg(second));  // newest first
    // The units are 1 + 2 = 3 and the income is 1234.50 + 2 × 800 = 2834.50.
    EXPECT_EQ(stats(panel), (QStringList{QStringLiteral("Unidades vendidas=3"), QStringLiteral("Ingresos=2,834.50")}));

    // A range without sales: nothing to export.
    watchPanel(context, productSalesDateRangeProvider)
        ->set({QDateTime(QDate(2026, 3, 11), QTime(0, 0)), QDateTime(QDate(2026, 3, 14), QTime(23, 59, 59))});
    // Both sales are from the 10th and the range starts on the 11th. The two products stay chosen,
    // so the message is about the period and not the choice.
    settledPanel();
    EXPECT_EQ(shownText(panel->result()), QStringLiteral("No hay ventas en el período seleccionado."));
    EXPECT_FALSE(enabled(panel->exportBar()));
}

TEST_F(ProductsReportPanelTest, AProductNameInTheTitleStaysOneSafeFileName) {
    // A name made of path parts, to show what becomes of dots and slashes on the way to a file
    // name.
    const qint64 odd = productNamed(QStringLiteral("../../secreto"), 500);
    sell(day, odd, 1);
    ProductsReportPanel* panel = open<ProductsReportPanel>();
    panel->modeCard(ProductsReportMode::singleProduct)->click();
    watchPanel(context, selectedProductsForSalesProvider)->set({odd});
    settledPanel();
    ASSERT_TRUE(enabled(panel->exportBar()));
    // The title inside the document keeps the name as it is. Just the suggested file name is
    // changed.
    EXPECT_EQ(panel->exportBar()->table().title, QStringLiteral("Ventas de ../../secreto"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ventas.pdf"));
    // The answer is set before the click, since the click is what asks for the path.
    dialogs.answer(path);
    panel->exportBar()->buttons()->saveButton()->click();
    // The export goes on after the click, so the test waits for the bar to be idle before it looks
    // for the file.
    idle(panel->exportBar());
    ASSERT_EQ(dialogs.saves().size(), 1u);
    // Lower case throughout, with three underscores where the space and "../../" stood, so nothing
    // in the name can lead to another folder.
    EXPECT_EQ(dialogs.saves()[0].suggestedName, QStringLiteral("ventas_de___secreto.pdf"));
    // The file is written at the path the dialog answered, whatever name was suggested.
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(ProductsReportPanelTest, TheRankingShowsGroupedAmountsAndExportsPlainOnes) {
    ProductsReportPanel* panel = open<ProductsReportPanel>();
    settledPanel();
    EXPECT_EQ(shownText(panel->result()), QStringLiteral("No hay ventas registradas en este período."));
    EXPECT_FALSE(enabled(panel->exportBar()));
    // A click while the bar is disabled must send nothing to the printer.
    panel->exportBar()->buttons()->printButton()->click();
    EXPECT_TRUE(printing->sent().empty());

    const qint64 pan = productNamed(QStringLiteral("Pan"), 1234.5);
    const qint64 leche = productNamed(QStringLiteral("Leche"), 500);
    sell(day, pan, 1);
    sell(day, leche, 3);
    // Today's sales count: the range ends at 23:59:59.
    sell(QDateTime(QDate(2026, 3, 14), QTime(18, 0)), leche, 1);
    // The first read found no sales, so the range is set again once they are stored and the
    // ranking is then waited for.
    watchPanel(context, topProductsDateRangeProvider)->set(DateRangeFilter::lastDays(clock));
    settledPanel();
    auto* cards = panel->result()->findChild<ReportCardList*>();
    ASSERT_NE(cards, nullptr);
    ASSERT_EQ(cards->count(), 2);
    EXPECT_EQ(cards->cardAt(0).badge, QStringLiteral("1"));
    EXPECT_EQ(cards->cardAt(0).title, QStringLiteral("Leche"));
    // The two sales of Leche are added up: 3 + 1 = 4 units, which at 500 each give the 2000.00 in
    // the export.
    EXPECT_EQ(cards->cardAt(0).right[0].text, QStringLiteral("4 uds"));
    EXPECT_EQ(cards->cardAt(1).right[1].text, QStringLiteral("1,234.50"));
    ASSERT_TRUE(enabled(panel->exportBar()));
    const ReportTable table = panel->exportBar()->table();
    EXPECT_EQ(table.title, QStringLiteral("Productos Más Vendidos"));
    EXPECT_EQ(table.headers, (QStringList{QStringLiteral("#"), QStringLiteral("Producto"), QStringLiteral("Cantidad"),
                                          QStringLiteral("Ingresos")}));
    // The place in the ranking is exported as a column of its own, and the amounts are plain:
    // "1234.50" here against "1,234.50" on the card.
    EXPECT_EQ(table.rows,
              (QList<QStringList>{
                  {QStringLiteral("1"), QStringLiteral("Leche"), QStringLiteral("4"), QStringLiteral("2000.00")},
                  {QStringLiteral("2"), QStringLiteral("Pan"), QStringLiteral("1"), QStringLiteral("1234.50")}}));
}

}  // namespace
