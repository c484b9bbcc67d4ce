/*
 * Checks the production home and history pages against orders seeded straight into the database.
 * The fixture writes orders with chosen ages, results and item quantities, then reload()
 * invalidates the recent-orders provider so that the pages see them. home() builds the screen at a
 * given window height, and on() and texts() read its widgets by object name. The tests cover how
 * many cards are shown, what a card says, the compact layout, navigation with its dialogs, and the
 * notice about unlinked products. Ages count back from the test clock, so the order of the cards
 * is predictable.
 */
#include "production_orders_fixture.h"

#include "presentation/screens/production/calibration/calibration_screen.h"
#include "presentation/screens/production/history/production_history_content.h"
#include "presentation/screens/production/history/production_history_grid.h"
#include "presentation/screens/production/history/production_history_screen.h"
#include "presentation/screens/production/history/production_history_texts.h"
#include "presentation/screens/production/production_screen.h"
#include "presentation/screens/production/recipes/recipe_screen.h"
#include "presentation/screens/production/widgets/production_options_grid.h"

#include <QToolButton>

using namespace production_history;

namespace {

// What a seeded order may set. The defaults give an order without result, weight or notes and with
// one item of 3.
struct Seed {
    QString result{};
    std::optional<double> kg{};  // the leftover, or the shortage of "falto"
    QString notes{};
    // One item is stored for each quantity.
    std::vector<double> quantities{3.0};
};

class ProductionHomeTest : public ProductionOrdersTest {
protected:
    // The leading space and the small letter of the first name are deliberate test data: the cards
    // are expected to show it as "Croissant".
    ProductionHomeTest() {
        product(QStringLiteral(" croissant"));  // 1
        product(QStringLiteral("Baguette"));    // 2
        loadCatalogue();
    }

    // An order created `minutesAgo` before now, its items on products 1, 2, 1...
    qint64 order(int minutesAgo) { return order(minutesAgo, Seed{}); }
    // Stores the order first, because its items need the new id, and returns that id. Callers run
    // reload() afterwards to make open pages follow.
    qint64 order(int minutesAgo, const Seed& seed) {
        ProductionOrdersCompanion values =
            ProductionOrdersCompanion::insert(QStringLiteral("danesa"), QStringLiteral("1.0.0"), 4.25, 4.5);
        values.createdAt = clock.now().addSecs(-60 * minutesAgo);
        // An empty result is left unset instead of being stored as an empty string, and the same
        // goes for the notes.
        if (!seed.result.isEmpty()) values.result = seed.result;
        // The one weight goes to the shortage for "falto" and to the leftover for any other
        // result; without a weight neither is set.
        if (seed.kg && seed.result == QLatin1String("falto"))
            values.shortageKg = *seed.kg;
        else if (seed.kg)
            values.leftoverKg = *seed.kg;
        if (!seed.notes.isEmpty()) values.notes = seed.notes;
        const qint64 id = db.productionOrders().insert(values);
        qint64 productId = 1;
        for (double quantity : seed.quantities) {
            db.productionOrderItems().insert(
                ProductionOrderItemsCompanion::insert(id, productId, quantity, QStringLiteral("unidad"), 0.07));
            // Alternates between the two products of the fixture, so three quantities go to
            // products 1, 2 and 1.
            productId = productId == 1 ? 2 : 1;
        }
        return id;
    }
    // Inserts the oldest order first: a count of 5 gives ages of 5, 4, 3, 2 and 1 minutes, so the
    // last one stored is the newest.
    void orders(int count) {
        for (int i = 0; i < count; ++i) order(count - i);
        reload();
    }
    // The inserts go around the provider, so its cached list is dropped to have the orders read
    // again.
    void reload() {
        context.read(recentProductionOrdersProvider).invalidate();
        settle();
    }

    // The window is resized before the screen is made, so that it starts in the layout for that
    // height. The default of 800 is the lowest height that is not compact.
    ProductionScreen* home(int height = 800) {
        window->resize(1280, height);
        auto* screen = show(new ProductionScreen(productionScreenDeps(context)));
        settle();
        return screen;
    }
    template <class W>
    W* on(QWidget* page, const char* name) {
        // Searches below the given page, not in the dialogs, and gives null when no child has that
        // type and name.
        return page->findChild<W*>(QLatin1String(name));
    }
    // Collects the text of the labels with this name. A tool tip wins over the visible text when
    // there is one. An empty list means that the card has no such label, which is how missing
    // notes are checked.
    static QStringList texts(QWidget* card, const char* name) {
        QStringList out;
        for (QLabel* label : card->findChildren<QLabel*>(QLatin1String(name))) {
            out << (label->toolTip().isEmpty() ? label->text() : label->toolTip());
        }
        return out;
    }
};

TEST_F(ProductionHomeTest, TheHomeShowsAtMostFourOrdersAndOffersTheRestBeyondFour) {
    struct Case {
        int stored;
        int cards;
        bool seeAll;
        int historyCards;
    };
    // The cases sit on both sides of the limits: home stops at 4 cards and offers the rest from
    // the fifth order on, while the history page stops at 20, so 25 stored orders show 20 there.
    for (const Case& c : {Case{0, 0, false, 0}, Case{4, 4, false, 4}, Case{5, 4, true, 5}, Case{25, 4, true, 20}}) {
        // Items refer to their order, so they are deleted before the orders.
        sql(QStringLiteral("DELETE FROM production_order_items"), QStringLiteral("production_order_items"));
        sql(QStringLiteral("DELETE FROM production_orders"), QStringLiteral("production_orders"));
        orders(c.stored);
        ProductionScreen* screen = home();
        auto* content = on<ProductionHistoryContent>(screen, "productionHistoryContent");
        ASSERT_NE(content, nullptr);
        // Without orders there may be no grid at all, which counts as no cards.
        const int cards = content->grid() ? int(content->grid()->cards().size()) : 0;
        EXPECT_EQ(cards, c.cards) << c.stored;
        EXPECT_EQ(on<QPushButton>(screen, "productionHistorySeeAll")->isVisible(), c.seeAll) << c.stored;
        EXPECT_TRUE(on<QLabel>(screen, "productionHistoryHeader")->isVisible());
        auto* message = on<QLabel>(screen, "productionHistoryMessage");
        EXPECT_EQ(message->isVisible(), c.stored == 0);
        if (c.stored == 0) {
            EXPECT_EQ(message->text(), "Todavía no hay producciones registradas.");
        }

        auto* history = new ProductionHistoryScreen(productionScreenDeps(context));
        // This page is created directly instead of through the home screen, so it is put into the
        // window's layout to become visible.
        window->layout()->addWidget(history);
        history->show();
        settle();
        EXPECT_EQ(history->grid() ? int(history->grid()->cards().size()) : 0, c.historyCards) << c.stored;
        if (c.stored == 0) {
            EXPECT_EQ(on<QLabel>(history, "productionHistoryScreenMessage")->text(),
                      "Todavía no hay producciones registradas.");
        }
        if (c.stored == 25) {
            // Newest first: the one made a minute ago leads.
            const QDateTime newest = history->grid()->cards().front()->order().order.createdAt;
            EXPECT_EQ(newest, clock.now().addSecs(-60));
        }
        // Both pages are removed before the next case changes the tables, so each round looks at
        // fresh widgets.
        delete history;
        delete screen;
        settle();
    }
}

TEST_F(ProductionHomeTest, ACardShowsItsItemsFiguresNotesAndStatus) {
    // Six items, two more than a card lists, and no result, so this order covers the cut-off and
    // the pending status at once.
    order(30, {QString(), std::nullopt, QStringLiteral("Para el domingo"), {3.0, 2.5, 1, 1, 1, 1}});
    order(20, {QStringLiteral("sobro"), std::nullopt, {}, {1}});
    order(10, {QStringLiteral("falto"), 1.25, {}, {1}});
    order(5, {QStringLiteral("justa"), std::nullopt, {}, {1}});
    reload();
    ProductionScreen* screen = home();
    const QList<ProductionHistoryCard*> cards =
        on<ProductionHistoryContent>(screen, "productionHistoryContent")->grid()->cards();
    ASSERT_EQ(cards.size(), 4);
    // Cards run from newest to oldest, so the order made 30 minutes ago is the last of the four.
    ProductionHistoryCard* pending = cards[3];
    EXPECT_EQ(texts(pending, "historyCardItem"),
              (QStringList{"3 Croissant", "2.5 Baguette", "1 Croissant", "1 Baguette"}));
    // Six items less the four listed leave 2.
    EXPECT_EQ(texts(pending, "historyCardMore"), QStringList{"y 2 más..."});
    // The calculated weight has three decimals and the recommended one two: 4.25 becomes 4.250 and
    // 4.5 becomes 4.50.
    EXPECT_EQ(texts(pending, "historyCardCalculated"), QStringList{"Calculado: 4.250 kg"});
    EXPECT_EQ(texts(pending, "historyCardRecommended"), QStringList{"Recomendado: 4.50 kg"});
    EXPECT_EQ(texts(pending, "historyCardNotes"), QStringList{"“Para el domingo”"});
    EXPECT_EQ(texts(pending, "historyCardStatus"), QStringList{"Pendiente de revisión"});
    EXPECT_EQ(on<QLabel>(pending, "historyCardStatusIcon")->property("iconName").toString(), "hourglass_empty");
    // The order stores "danesa"; the card shows a display name instead.
    EXPECT_EQ(texts(pending, "historyCardMassType"), QStringList{"Pasta danesa"});
    EXPECT_EQ(texts(cards[2], "historyCardStatus"), QStringList{"Sobró"}) << "no leftover stored";
    EXPECT_EQ(texts(cards[1], "historyCardStatus"), QStringList{"Faltó (1.25 kg)"});
    EXPECT_EQ(texts(cards[0], "historyCardStatus"), QStringList{"Justa"});
    EXPECT_TRUE(texts(cards[0], "historyCardNotes").isEmpty());
    EXPECT_TRUE(texts(cards[0], "historyCardMore").isEmpty());
    // Evenness counts from position 0, so neighbouring cards differ.
    EXPECT_TRUE(cards[0]->isEven());
    EXPECT_FALSE(cards[1]->isEven());
}

// Calls historyStatus() on rows built in memory, without database or widgets. The comparison
// covers icon, tone and text together. An unknown result such as "otro" is treated like a missing
// one, and a weight is added only when it is stored.
TEST_F(ProductionHomeTest, TheStatusLineFollowsTheStoredResult) {
    struct Case {
        const char* result;
        std::optional<double> leftover;
        std::optional<double> shortage;
        HistoryStatus expected;
    };
    const std::vector<Case> cases{
        {"justa", std::nullopt, std::nullopt, {"check_circle", StatusTone::success, "Justa"}},
        {"sobro", 2.0, std::nullopt, {"arrow_upward", StatusTone::warning, "Sobró (2.0 kg)"}},
        {"sobro", std::nullopt, std::nullopt, {"arrow_upward", StatusTone::warning, "Sobró"}},
        {"falto", std::nullopt, 0.5, {"arrow_downward", StatusTone::error, "Faltó (0.5 kg)"}},
        {"", std::nullopt, std::nullopt, {"hourglass_empty", StatusTone::muted, "Pendiente de revisión"}},
        {"otro", std::nullopt, std::nullopt, {"hourglass_empty", StatusTone::muted, "Pendiente de revisión"}},
    };
    for (const Case& c : cases) {
        ProductionOrder row;
        // The empty string in the table stands for a row whose result was never set.
        if (*c.result) row.result = QString::fromLatin1(c.result);
        row.leftoverKg = c.leftover;
        row.shortageKg = c.shortage;
        EXPECT_EQ(historyStatus(row), c.expected) << c.result;
    }
}

TEST_F(ProductionHomeTest, BelowEightHundredPixelsTheHomeIsCompact) {
    // 799 is the greatest height that still counts as compact; one pixel more switches the layout.
    ProductionScreen* screen = home(799);
    EXPECT_TRUE(screen->isCompact());
    // The ratio is width to height, so 2.4 gives flatter cells than 2.0 at the same width.
    EXPECT_DOUBLE_EQ(screen->options()->aspectRatio(), 2.4);
    EXPECT_TRUE(on<QLabel>(screen, "productionTitle")->styleSheet().contains("24px"));
    // The screen stays open while the window grows, so it has to change its layout on resizing and
    // not just when it is built.
    window->resize(1280, 800);
    settle();
    EXPECT_FALSE(screen->isCompact());
    EXPECT_DOUBLE_EQ(screen->options()->aspectRatio(), 2.0);
    EXPECT_TRUE(on<QLabel>(screen, "productionTitle")->styleSheet().contains("28px"));
    // Two options side by side: cells at most 380 wide.
    const QList<ProductionOptionCard*> options = screen->options()->cards();
    ASSERT_EQ(options.size(), 2);
    EXPECT_EQ(options[0]->option().title, "Nueva producción");
    EXPECT_EQ(options[1]->option().title, "Recetas");
    EXPECT_LE(options[0]->width(), 380);
    // At a ratio of 2.0 the height is half the width: a cell 380 wide would be 190 high.
    EXPECT_EQ(options[0]->height(), qRound(options[0]->width() / 2.0));
}

TEST_F(ProductionHomeTest, EachControlReachesItsPageOrDialog) {
    activate({massType(QStringLiteral("danesa"), QStringLiteral("Pasta danesa"), {coefficient(1, 0.07)})});
    // Five orders are the fewest that make the button to the full history visible, and it is
    // clicked below.
    orders(5);
    ProductionScreen* screen = home();
    ASSERT_EQ(screen->currentPage()->objectName(), "productionHome");

    // Opens a page from the home, checks its name and that exactly one page is stacked, then goes
    // back. A failing ASSERT leaves only this lambda, so the test would go on with the next
    // control.
    const auto stackedAndBack = [&](QWidget* opener, const char* pageName, const char* backName) {
        click(opener);
        QWidget* page = screen->currentPage();
        ASSERT_EQ(page->objectName(), QLatin1String(pageName));
        EXPECT_EQ(screen->stackedPages(), 1);
        click(on<QToolButton>(page, backName));
        EXPECT_EQ(screen->currentPage()->objectName(), "productionHome") << pageName;
        EXPECT_EQ(screen->stackedPages(), 0);
    };
    stackedAndBack(on<QPushButton>(screen, "productionCalibrations"), "calibrationScreen", "calibrationBack");
    stackedAndBack(on<ProductionOptionCard>(screen, "productionOptionRecipes"), "recipeScreen", "recipeBack");
    stackedAndBack(on<QPushButton>(screen, "productionHistorySeeAll"), "productionHistoryScreen",
                   "productionHistoryBack");

    // A new order opens as a dialog over the home, so the dialog is checked here and not the
    // current page.
    click(on<ProductionOptionCard>(screen, "productionOptionNewOrder"));
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->objectName(), "newProductionOrderDialog");
    // Dialogs are closed between the steps, so that topDialog() cannot return the one from the
    // step before.
    host->closeAll();
    settle();

    // A card opens the detail of its own order, also from the history page.
    ProductionHistoryCard* card = on<ProductionHistoryContent>(screen, "productionHistoryContent")->grid()->cards()[1];
    click(card);
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->objectName(), "productionDetailDialog");
    host->closeAll();
    settle();
    // Opens the history by the direct call, since the button to it was already covered above.
    screen->openHistory();
    settle();
    auto* history = qobject_cast<ProductionHistoryScreen*>(screen->currentPage());
    ASSERT_NE(history, nullptr);
    // The fifth card exists only on the history page, because the home stops at four.
    click(history->grid()->cards()[4]);
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->objectName(), "productionDetailDialog");
    host->closeAll();
    settle();

    // The page follows the order list.
    order(0);
    // The history page is still open and must update itself: 5 orders and the one just made give 6
    // cards. The grid is asked for again afterwards.
    reload();
    EXPECT_EQ(history->grid()->cards().size(), 6);
}

}  // namespace

namespace {

TEST_F(ProductionHomeTest, ANewInstallationIsToldToLinkTheProductsFirstAndWhere) {
    // The first calibration was seeded before any product existed.
    ProductionScreen* screen = home(700);
    auto* notice = on<QLabel>(screen, "productionLinkNotice");
    ASSERT_NE(notice, nullptr);
    // The fixture has products, but the calibration in force links none of them, so the notice
    // shows.
    EXPECT_TRUE(notice->isVisible());
    // The text has to name both the page to open and the button to press there.
    EXPECT_TRUE(notice->text().contains(QStringLiteral("Calibraciones"))) << notice->text().toStdString();
    EXPECT_TRUE(notice->text().contains(QStringLiteral("Agregar"))) << notice->text().toStdString();

    // One product linked anywhere: the notice goes.
    activate({massType(QStringLiteral("danesa"), QStringLiteral("Danesa"), {coefficient(product(), 0.2)})});
    settle();
    // The same label is checked on the same screen, so the notice has to react to the new
    // calibration without the page being rebuilt.
    EXPECT_FALSE(notice->isVisible());
}

}  // namespace
