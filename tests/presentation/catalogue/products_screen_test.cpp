/*
 * Clicks and types through the products page, its product form and the categories panel, and
 * checks what the user sees against what the database holds. A test stores its rows and logs in
 * first, then page() loads the notifier and shows the screen. Dialogs opened from there are
 * counted by host and searched with inDialog(), and outcomes are read from toast texts and field
 * errors. Rights decide which buttons show or work, so several tests log in as accounts with
 * chosen permission keys. The categories tests reuse the same fixture with their own helpers.
 */
#include "presentation/screens/products/products_screen.h"
#include "domain/models/product_in_use_exception.h"
#include "infrastructure/database/daos/products_dao.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/products/categories_panel.h"
#include "presentation/screens/products/product_modal.h"
#include "presentation/screens/products/products_table_view.h"
#include "presentation/users/users_screens_fixture.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/permission_gate.h"
#include "presentation/widgets/forms/product_text_field.h"
#include "presentation/widgets/tour/tour_target.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

class ProductsScreenTest : public UsersScreensTest {
protected:
    qint64 stored(qint64 id, const QString& name, qint64 stock = 10) {
        ProductsCompanion values = ProductsCompanion::insert(name, 1500.0);
        values.id = id;
        values.stock = stock;
        return db.productsDao().addProduct(values);
    }
    void inventory(bool on) { ASSERT_TRUE(context.read(generalSettingsProvider).updateEnableInventory(on)); }
    // Rows must be stored before this call: the load takes them into the notifier, and the screen
    // is built after it. The caller keeps a plain pointer, and tests that need another page delete
    // the old one first.
    ProductsScreen* page() {
        context.read(productsProvider).loadProducts();
        return show(new ProductsScreen(productsScreenDeps(context)));
    }
    ProductTextField* field(const char* name) { return inDialog<ProductTextField>(name); }
    void openNew(ProductsScreen* screen) { click(screen->findChild<QPushButton*>(QStringLiteral("newProduct"))); }
    void openEdit(ProductsScreen* screen, int row) {
        screen->table()->pressEdit(row);
        settle();
    }
    std::vector<qint64> shownIds(ProductsScreen* screen) {
        std::vector<qint64> ids;
        ProductTableModel* model = screen->table()->model();
        for (int r = 0; r < model->rowCount(); ++r) ids.push_back(model->productAt(r).id);
        return ids;
    }
    // Unticks "Automático" with the mouse, where it sits over the disabled ID
    // field: the ID field opens and takes the focus.
    void untickAutomaticId() {
        auto* automatic = inDialog<QCheckBox>("productAutomaticId");
        ASSERT_NE(automatic, nullptr);
        // A new form starts with the automatic id. If it were already off, the click would turn it
        // on instead.
        ASSERT_TRUE(automatic->isChecked());
        ASSERT_TRUE(automatic->isEnabled());
        QTest::mouseClick(automatic, Qt::LeftButton, {}, automatic->rect().center());
        settle();
        EXPECT_FALSE(automatic->isChecked());
        EXPECT_TRUE(field("productId")->lineEdit()->isEnabled());
        EXPECT_TRUE(field("productId")->lineEdit()->hasFocus());
    }
    void type(ProductTextField* into, const QString& text) {
        ASSERT_NE(into, nullptr);
        // The form may have filled the field already; without clear() the new text would join the
        // old.
        into->lineEdit()->clear();
        into->lineEdit()->insert(text);
    }
};

TEST_F(ProductsScreenTest, PermissionVariantsOfThePage) {
    stored(1, QStringLiteral("Pan"));
    // Each set of keys may open its own actions and no others. Without its right the categories
    // button is hidden, while the new product button stays visible and its gate answers instead.
    const struct {
        QStringList keys;
        bool categories, add, edit, remove;
    } cases[] = {
        {{}, false, false, false, false},
        {{QStringLiteral("productos.agregar"), QStringLiteral("categorias.crear")}, true, true, false, false},
        {{QStringLiteral("productos.editar")}, false, false, true, false},
        {{QStringLiteral("productos.eliminar")}, false, false, false, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString name = QStringLiteral("vendedor%1").arg(n++);
        account(name, c.keys);
        login(name);
        ProductsScreen* screen = page();
        EXPECT_EQ(screen->findChild<AppButton*>(QStringLiteral("productsCategories"))->isVisibleTo(screen),
                  c.categories);
        auto* add = screen->findChild<QPushButton*>(QStringLiteral("newProduct"));
        ASSERT_TRUE(add->isVisibleTo(screen));
        EXPECT_EQ(add->findChild<PermissionGate*>()->allowed(), c.add);
        EXPECT_EQ(screen->table()->mayEdit(), c.edit);
        EXPECT_EQ(screen->table()->mayDelete(), c.remove);
        if (!c.edit) {
            // An old toast could otherwise be taken for the answer to this press.
            clearToast();
            screen->table()->pressEdit(0);
            settle();
            EXPECT_EQ(toastText(), QString::fromLatin1(PermissionGate::kDeniedMessage));
            EXPECT_EQ(host->count(), 0);
        }
        // The page goes before the next account logs in, so that no screen of the earlier one is
        // left in the window.
        delete screen;
        settle();
    }
}

TEST_F(ProductsScreenTest, StockBadgeColours) {
    using Badge = ProductTableModel::Badge;
    // The limit lies between 5 and 6. Zero has its own error colour, but a stock below zero is
    // shown as a warning.
    const std::pair<qint64, Badge> cases[] = {
        {6, Badge::success}, {5, Badge::warning}, {1, Badge::warning}, {0, Badge::error}, {-1, Badge::warning}};
    for (const auto& [stock, badge] : cases) EXPECT_EQ(ProductTableModel::badgeFor(stock), badge) << stock;
}

TEST_F(ProductsScreenTest, SearchFiltersAndEmptyState) {
    stored(12, QStringLiteral("Pan dulce"));
    stored(120, QStringLiteral("Empanada"));
    stored(7, QStringLiteral("Leche"));
    loginAsAdmin();
    ProductsScreen* screen = page();
    auto* search = screen->findChild<QLineEdit*>(QStringLiteral("productsSearch"));
    EXPECT_EQ(shownIds(screen), (std::vector<qint64>{7, 12, 120}));
    // Setting the text filters at once, with no reload. 120 matches inside "Empanada".
    search->setText(QStringLiteral(" PAN "));
    EXPECT_EQ(shownIds(screen), (std::vector<qint64>{12, 120}));
    search->setText(QStringLiteral("   "));
    EXPECT_EQ(shownIds(screen), (std::vector<qint64>{7, 12, 120}));
    search->setText(QStringLiteral("zzz"));
    EXPECT_TRUE(screen->findChild<QWidget*>(QStringLiteral("productsEmpty"))->isVisible());
}

TEST_F(ProductsScreenTest, EnterAtOnceShowsBothRequiredErrors) {
    loginAsAdmin();
    ProductsScreen* screen = page();
    openNew(screen);
    ASSERT_EQ(host->count(), 1);
    // The key goes to the form's container, or to the dialog itself if there is none by that name,
    // with no field touched before. Both errors must come from this one key press, so the check
    // may not stop at the first empty field.
    auto* container = inDialog<QWidget>("ProductModalContainer");
    if (!container) container = topDialog();
    container->setFocus();
    QTest::keyClick(container, Qt::Key_Return);
    settle();
    EXPECT_EQ(field("productName")->errorText(), QStringLiteral("Campo obligatorio"));
    EXPECT_EQ(field("productPrice")->errorText(), QStringLiteral("Campo obligatorio"));
    EXPECT_EQ(host->count(), 1);
    EXPECT_EQ(count(QStringLiteral("products")), 0);
}

TEST_F(ProductsScreenTest, TheTourFindsTheNewButtonAndTheFormsFields) {
    loginAsAdmin();
    ProductsScreen* screen = page();
    auto* add = screen->findChild<QPushButton*>(QStringLiteral("newProduct"));
    ASSERT_NE(TourTarget::of(add), nullptr);
    EXPECT_EQ(TourTarget::of(add)->id(), QStringLiteral("newProduct"));
    openNew(screen);
    ASSERT_EQ(host->count(), 1);
    // Asked by id alone, without a pointer to the field. A field counts as done once it holds
    // text, so both start as not done.
    EXPECT_FALSE(TourTargets::isDone(QStringLiteral("productName")));
    EXPECT_FALSE(TourTargets::isDone(QStringLiteral("productPrice")));
    type(field("productName"), QStringLiteral("Pan"));
    type(field("productPrice"), QStringLiteral("1000"));
    EXPECT_TRUE(TourTargets::isDone(QStringLiteral("productName")));
    EXPECT_TRUE(TourTargets::isDone(QStringLiteral("productPrice")));
    EXPECT_NE(TourTarget::of(inDialog<QWidget>("productSave")), nullptr);
}

TEST_F(ProductsScreenTest, TypedIdTakenFreeOrEmpty) {
    stored(1, QStringLiteral("Pan"));
    stored(2, QStringLiteral("Leche"));
    loginAsAdmin();
    ProductsScreen* screen = page();
    // Product 2 exists, so that id is refused and storedAs goes unread. With the field left empty
    // the smallest free id is used: 1, 2 and 40 are stored by then, which gives 3 and not 41.
    const struct {
        const char* id;
        const char* error;
        qint64 storedAs;
    } cases[] = {{"2", "Este id ya existe", 0}, {"40", "", 40}, {"", "", 3}};
    for (const auto& c : cases) {
        openNew(screen);
        ASSERT_EQ(host->count(), 1);
        untickAutomaticId();
        type(field("productId"), QString::fromLatin1(c.id));
        type(field("productName"), QStringLiteral("Bolillo %1").arg(QLatin1String(c.id)));
        type(field("productPrice"), QStringLiteral("2.75"));
        click(inDialog<QPushButton>("productSave"));
        if (*c.error) {
            EXPECT_EQ(field("productId")->errorText(), QString::fromUtf8(c.error));
            EXPECT_EQ(host->count(), 1);
            // The refused form is still open, and the next round expects to find one dialog, its
            // own.
            host->top()->dismiss();
            settle();
            continue;
        }
        EXPECT_EQ(host->count(), 0) << c.id;
        EXPECT_EQ(toastText(), QStringLiteral("Producto creado exitosamente"));
        EXPECT_EQ(rows(db.connection(),
                       QStringLiteral("SELECT price, category_id FROM products WHERE id = %1").arg(c.storedAs)),
                  QStringList{QStringLiteral("2.75|0")});
    }
}

TEST_F(ProductsScreenTest, FailingStoreKeepsThePanelOpenWithTheInput) {
    loginAsAdmin();
    // No page is built here, so the test itself shows the window and puts the layers in order: the
    // host is raised first and the toast above it, where it stays readable over the open form.
    window->show();
    host->raise();
    toast->raise();
    settle();
    int calls = 0;
    ProductModalArgs args;
    // Takes the place of the store. The throw has to be caught by the form, which puts what()
    // behind its own text in the toast and stays open for another try.
    args.onSave = [&calls](const QVariantMap&) {
        ++calls;
        throw std::runtime_error("disco lleno");
    };
    showProductModal(window.get(), productsScreenDeps(context), args);
    settle();
    type(field("productName"), QStringLiteral("Pan"));
    type(field("productPrice"), QStringLiteral("1000"));
    click(inDialog<QPushButton>("productSave"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(host->count(), 1);
    EXPECT_EQ(field("productName")->text(), QStringLiteral("Pan"));
    EXPECT_EQ(toastText(), QStringLiteral("Error al guardar el producto: disco lleno"));
    // The saving flag was cleared: a second try reaches the store again.
    click(inDialog<QPushButton>("productSave"));
    EXPECT_EQ(calls, 2);
}

TEST_F(ProductsScreenTest, AmountFiltersTypedAndPasted) {
    // The filter keeps the part up to the first character that does not fit, so 7a gives 7 while
    // -5 and a leading space give nothing. Decimals past the limit are cut, not rounded: 12.345
    // gives 12.34, and 12.5 with no decimals gives 12.
    const struct {
        const char* text;
        int decimals;
        const char* kept;
    } cases[] = {{"12.345", 2, "12.34"}, {"-5", 2, ""},       {"7a", 2, "7"},   {"@", 2, ""},
                 {" 5", 2, ""},          {"2.75", 2, "2.75"}, {"12.5", 0, "12"}};
    for (const auto& c : cases)
        EXPECT_EQ(ProductTextField::filterNumbers(QString::fromLatin1(c.text), c.decimals), QString::fromLatin1(c.kept))
            << c.text;
    // Text is treated otherwise: #, @, % and / are taken out wherever they stand and the rest
    // closes up. Accents, ñ, comma and hyphen stay.
    EXPECT_EQ(ProductTextField::filterText(QStringLiteral("Pan #1 @ño, 50% áé-x/")),
              QStringLiteral("Pan 1 ño, 50 áé-x"));

    ProductTextFieldOptions options;
    options.onlyNumbers = true;
    ProductTextField typed(QStringLiteral("Precio"), options);
    QTest::keyClicks(typed.lineEdit(), QStringLiteral("12.345"));
    EXPECT_EQ(typed.text(), QStringLiteral("12.34"));
    typed.lineEdit()->clear();
    typed.lineEdit()->insert(QStringLiteral("7a"));  // as a paste
    EXPECT_EQ(typed.text(), QStringLiteral("7"));
    typed.lineEdit()->clear();
    // Unlike the whole text -5 above, which gives nothing, single keys lose the minus and then let
    // the 5 in.
    QTest::keyClicks(typed.lineEdit(), QStringLiteral("-5"));
    EXPECT_EQ(typed.text(), QStringLiteral("5"));  // the minus never entered
}

TEST_F(ProductsScreenTest, AmountsKeepTwoDecimalsWhenEdited) {
    // Amounts become text without needless zeros: 3.0 is 3. No value, or one that is not a number,
    // becomes 0, and decimals past the limit are cut, so 7.9 with none allowed is 7.
    EXPECT_EQ(ProductModalState::normalizeNumber(2.75), QStringLiteral("2.75"));
    EXPECT_EQ(ProductModalState::normalizeNumber(3.0), QStringLiteral("3"));
    EXPECT_EQ(ProductModalState::normalizeNumber(QVariant()), QStringLiteral("0"));
    EXPECT_EQ(ProductModalState::normalizeNumber(qint64(12)), QStringLiteral("12"));
    EXPECT_EQ(ProductModalState::normalizeNumber(QStringLiteral("x")), QStringLiteral("0"));
    EXPECT_EQ(ProductModalState::normalizeNumber(7.9, 0), QStringLiteral("7"));
}

TEST_F(ProductsScreenTest, NoStockFieldWithInventoryOff) {
    inventory(false);
    loginAsAdmin();
    ProductsScreen* screen = page();
    openNew(screen);
    EXPECT_FALSE(field("productStock")->isVisibleTo(topDialog()));
    host->top()->dismiss();
    settle();
    // The same page must follow the switch: the next form opened from it shows the field.
    inventory(true);
    openNew(screen);
    EXPECT_TRUE(field("productStock")->isVisibleTo(topDialog()));
}

TEST_F(ProductsScreenTest, ChangingTheStockOfAProductNeedsTheAdjustRight) {
    inventory(true);
    stored(1, QStringLiteral("Pan"), 10);
    // The last member tells whether the save goes through. Typing 10 over 10 changes nothing, so
    // the right to edit is enough; 15 needs inventario.ajustar as well.
    const struct {
        QStringList keys;
        const char* stock;
        bool stored;
    } cases[] = {
        {{QStringLiteral("productos.editar")}, "15", false},
        {{QStringLiteral("productos.editar")}, "10", true},
        {{QStringLiteral("productos.editar"), QStringLiteral("inventario.ajustar")}, "15", true},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A case that saves leaves "Pan nuevo" behind, so the row is put back before page() loads
        // it.
        db.connection().execute(QStringLiteral("UPDATE products SET stock = 10, name = 'Pan'"));
        const QString name = QStringLiteral("cajero%1").arg(n++);
        account(name, c.keys);
        login(name);
        ProductsScreen* screen = page();
        openEdit(screen, 0);
        ASSERT_EQ(host->count(), 1);
        type(field("productName"), QStringLiteral("Pan nuevo"));
        type(field("productStock"), QString::fromLatin1(c.stock));
        click(inDialog<QPushButton>("productSave"));
        if (c.stored) {
            EXPECT_EQ(host->count(), 0);
            EXPECT_EQ(rows(db.connection(), QStringLiteral("SELECT name, stock FROM products WHERE id = 1")),
                      QStringList{QStringLiteral("Pan nuevo|%1").arg(QLatin1String(c.stock))});
        } else {
            EXPECT_EQ(field("productStock")->errorText(), QString::fromLatin1(PermissionGate::kDeniedMessage));
            EXPECT_EQ(host->count(), 1);
            // The save is refused as a whole: the new name, which this account may change, is not
            // stored either.
            EXPECT_EQ(rows(db.connection(), QStringLiteral("SELECT name, stock FROM products WHERE id = 1")),
                      QStringList{QStringLiteral("Pan|10")});
            host->top()->dismiss();
            settle();
        }
        delete screen;
        settle();
    }
}

TEST_F(ProductsScreenTest, RefusedDeleteShowsTheReasonAndKeepsTheRow) {
    inventory(true);
    stored(1, QStringLiteral("Pan"), 10);
    // A sale in the ledger is what blocks the delete; an opening stock alone would not.
    context.read(stockMovementsRepositoryProvider).applyMovement(1, 1, 5, StockMovementType::sale, std::nullopt);
    loginAsAdmin();
    ProductsScreen* screen = page();
    screen->table()->pressDelete(0);
    settle();
    ASSERT_EQ(host->count(), 1);
    click(inDialog<QPushButton>("appDialogConfirm"));
    EXPECT_EQ(toastText(), QStringLiteral("Este producto tiene movimientos de inventario registrados y no se puede "
                                          "eliminar. Desactívalo en su lugar."));
    EXPECT_EQ(shownIds(screen), std::vector<qint64>{1});
}

TEST_F(ProductsScreenTest, EditWhileSearchingUpdatesTheRowAtOnce) {
    stored(1, QStringLiteral("Pan"), 10);
    loginAsAdmin();
    ProductsScreen* screen = page();
    // The new name still matches pan, so the row has to stay and show it. A search result kept
    // from before the edit would still read "Pan".
    screen->findChild<QLineEdit*>(QStringLiteral("productsSearch"))->setText(QStringLiteral("pan"));
    openEdit(screen, 0);
    type(field("productName"), QStringLiteral("Pan integral"));
    click(inDialog<QPushButton>("productSave"));
    EXPECT_EQ(toastText(), QStringLiteral("Producto actualizado correctamente"));
    ASSERT_EQ(screen->table()->model()->rowCount(), 1);
    EXPECT_EQ(screen->table()->model()->productAt(0).name, QStringLiteral("Pan integral"));
    EXPECT_EQ(number(db.connection(), QStringLiteral("SELECT category_id FROM products WHERE id = 1")), 0);
}

// Adds category helpers to the products fixture, since the panel is opened from the products page.
class CategoriesPanelTest : public ProductsScreenTest {
protected:
    CategoryModel category(const QString& name) {
        context.read(categoriesProvider).addCategory({0, name, QString()});
        return context.read(categoriesProvider).state().back();
    }
    QList<QFrame*> cards() const {
        // Only the top dialog is searched, so with a form open over the panel the cards are not
        // found. No dialog gives an empty list, and a size check fails instead of a null pointer
        // being used.
        QWidget* top = topDialog();
        return top ? top->findChildren<QFrame*>(QStringLiteral("categoryCard")) : QList<QFrame*>();
    }
};

TEST_F(CategoriesPanelTest, BlankNameIsRefusedAndTrimmedTextsAreStored) {
    loginAsAdmin();
    ProductsScreen* screen = page();
    click(screen->findChild<AppButton*>(QStringLiteral("productsCategories")));
    ASSERT_EQ(host->count(), 1);
    click(inDialog<QPushButton>("categoryAdd"));
    // The form opens over the panel: the panel is 1 and the form 2, and a successful save brings
    // the count back to 1.
    ASSERT_EQ(host->count(), 2);
    type(inDialog<ProductTextField>("categoryNameField"), QStringLiteral("   "));
    click(inDialog<QPushButton>("categorySave"));
    EXPECT_EQ(inDialog<ProductTextField>("categoryNameField")->errorText(), QStringLiteral("El nombre es obligatorio"));
    EXPECT_EQ(host->count(), 2);
    type(inDialog<ProductTextField>("categoryNameField"), QStringLiteral(" Panes "));
    type(inDialog<ProductTextField>("categoryDescriptionField"), QStringLiteral("  del día  "));
    click(inDialog<QPushButton>("categorySave"));
    EXPECT_EQ(host->count(), 1);
    EXPECT_EQ(rows(db.connection(), QStringLiteral("SELECT name, description FROM categories")),
              QStringList{QStringLiteral("Panes|del día")});
    EXPECT_EQ(cards().size(), 1);
}

TEST_F(CategoriesPanelTest, FailedDeleteIsReportedAndTheCategoryStays) {
    loginAsAdmin();
    category(QStringLiteral("Panes"));
    // A trigger that aborts each DELETE on the table makes the real store fail, without a
    // substitute for it.
    db.connection().execute(QStringLiteral(
        "CREATE TRIGGER keep_categories BEFORE DELETE ON categories BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"));
    ProductsScreen* screen = page();
    click(screen->findChild<AppButton*>(QStringLiteral("productsCategories")));
    ASSERT_EQ(cards().size(), 1);
    click(cards().front()->findChild<QToolButton*>(QStringLiteral("categoryEdit")));
    ASSERT_EQ(host->count(), 2);
    click(inDialog<QPushButton>("categoryFormDelete"));
    EXPECT_TRUE(toastText().startsWith(QStringLiteral("Error al eliminar la categoría: ")))
        << toastText().toStdString();
    EXPECT_EQ(count(QStringLiteral("categories")), 1);
    EXPECT_EQ(context.read(categoriesProvider).state().size(), 1u);

    db.connection().execute(QStringLiteral("DROP TRIGGER keep_categories"));
    settle();
    // Finding the card again shows that the panel is on top, so the form closed after the failed
    // delete. The cards are fetched anew instead of keeping the earlier pointers.
    ASSERT_EQ(cards().size(), 1);
    click(cards().front()->findChild<QToolButton*>(QStringLiteral("categoryEdit")));
    click(inDialog<QPushButton>("categoryFormDelete"));
    EXPECT_EQ(toastText(), QStringLiteral("Categoría eliminada"));
    EXPECT_EQ(count(QStringLiteral("categories")), 0);
}

TEST_F(CategoriesPanelTest, EditWithoutDeleteRightHasNoDeleteButton) {
    category(QStringLiteral("Panes"));
    account(QStringLiteral("editor"), {QStringLiteral("categorias.crear"), QStringLiteral("categorias.editar")});
    login(QStringLiteral("editor"));
    ProductsScreen* screen = page();
    click(screen->findChild<AppButton*>(QStringLiteral("productsCategories")));
    ASSERT_EQ(cards().size(), 1);
    QFrame* card = cards().front();
    // On the card the delete button is there and answers with the refusal; in the form opened
    // below it is left out altogether.
    click(card->findChild<QToolButton*>(QStringLiteral("categoryDelete")));
    EXPECT_EQ(toastText(), QString::fromLatin1(PermissionGate::kDeniedMessage));
    EXPECT_EQ(count(QStringLiteral("categories")), 1);
    click(card->findChild<QToolButton*>(QStringLiteral("categoryEdit")));
    ASSERT_EQ(host->count(), 2);
    EXPECT_EQ(inDialog<QPushButton>("categoryFormDelete"), nullptr);
}

}  // namespace

TEST_F(ProductsScreenTest, TheCategoryDropDownShowsEveryCategoryWithoutScrolling) {
    loginAsAdmin();
    qint64 id = 0;
    for (const char* name : {"Panadería", "Repostería", "Bebidas"})
        context.read(categoriesProvider).addCategory(CategoryModel{++id, QString::fromUtf8(name), std::nullopt});
    ProductsScreen* screen = page();
    openNew(screen);
    auto* category = inDialog<QComboBox>("productCategory");
    ASSERT_NE(category, nullptr);
    ASSERT_EQ(category->count(), 3);
    // Row positions can be measured once the popup is open and laid out, hence settle() before the
    // checks.
    category->showPopup();
    settle();
    QAbstractItemView* list = category->view();
    // A maximum of 0 means there is nothing to scroll. The loop also checks that each row lies
    // wholly inside the viewport, since a row could be cut off at the edge.
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
    for (int row = 0; row < category->count(); ++row)
        EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(list->model()->index(row, 0)))) << row;
    category->hidePopup();
}
