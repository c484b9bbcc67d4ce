/*
 * The tests drive a RecipeScreen through its widgets' object names and check the cards, dialogs,
 * toasts and the number of rows in the recipes table. Recipes get in either through store(), which
 * writes with the notifier, or through the form dialog. open() has to run before cardNames(),
 * card() or message(), because these read the screen pointer it sets. Failed writes are provoked
 * with SQL triggers that abort the statement, so the error text travels from the database to the
 * toast.
 */
#include "production_orders_fixture.h"

#include "presentation/screens/production/recipes/recipe_card.h"
#include "presentation/screens/production/recipes/recipe_form_dialog.h"
#include "presentation/screens/production/recipes/recipe_screen.h"

#include <QPlainTextEdit>
#include <QToolButton>

namespace {

class RecipeScreenTest : public ProductionOrdersTest {
protected:
    // Ingredients are numbered from 1 and all weigh 100 g, so recipe("Seis", 6) holds "Ingrediente
    // 1" to "Ingrediente 6" and a test can foretell any quantity label.
    Recipe recipe(const QString& name, int ingredients = 0, const QString& type = QStringLiteral("masa")) const {
        Recipe r;
        r.name = name;
        r.type = type;
        r.scaleMode = QStringLiteral("personalizada");
        for (int i = 0; i < ingredients; ++i) {
            RecipeIngredient ingredient;
            ingredient.name = QStringLiteral("Ingrediente %1").arg(i + 1);
            ingredient.quantity = 100;
            ingredient.unit = QStringLiteral("g");
            r.ingredients.append(ingredient);
        }
        // Both times come from the fixture's clock, not the system's, so a later clock.advance()
        // is what separates updatedAt from createdAt.
        r.createdAt = r.updatedAt = clock.now();
        return r;
    }
    // Also called with the screen already open, where the next check relies on settle() having run
    // after the save.
    void store(const Recipe& r) {
        context.read(recipeNotifierProvider).save(r);
        settle();
    }
    RecipeScreen* open() {
        screen = show(new RecipeScreen(productionScreenDeps(context)));
        return screen;
    }
    QStringList cardNames() {
        QStringList names;
        for (RecipeCard* card : screen->cards()) names << card->recipe().name;
        return names;
    }
    // Gives nullptr when no card has the name, and callers use the result at once, so ask only for
    // a recipe that is on display. After a rename the card is found under its new name.
    RecipeCard* card(const QString& name) {
        for (RecipeCard* card : screen->cards())
            if (card->recipe().name == name) return card;
        return nullptr;
    }
    QString message() { return screen->findChild<QLabel*>(QStringLiteral("recipeMessage"))->text(); }
    qint64 stored() { return count(QStringLiteral("recipes")); }

    // Stays null until open() has run.
    RecipeScreen* screen = nullptr;
};

TEST_F(RecipeScreenTest, AnEmptyStoreOffersOnlyANewRecipeUntilTheFirstIsSaved) {
    open();
    EXPECT_EQ(message(), "No hay recetas todavía.");
    EXPECT_FALSE(screen->search()->isVisible());
    click(screen->findChild<QPushButton*>(QStringLiteral("recipeNew")));
    auto* form = qobject_cast<RecipeFormDialog*>(topDialog());
    // Stops the test here if another dialog, or none, is on top, since the lines below use the
    // pointer.
    ASSERT_NE(form, nullptr);
    form->name()->setText(QStringLiteral("Masa madre"));
    click(in<QWidget>("recipeFormSave"));
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_EQ(stored(), 1);
    // The search box appears together with the first card, without reopening the screen.
    EXPECT_TRUE(screen->search()->isVisible());
    EXPECT_EQ(cardNames(), QStringList{"Masa madre"});
    EXPECT_EQ(card("Masa madre")->findChild<QLabel*>(QStringLiteral("recipeCardMore"))->text(),
              "Sin ingredientes cargados.");
}

TEST_F(RecipeScreenTest, TheSearchIgnoresCaseAndOuterBlanksAndRepeatsWhatWasTyped) {
    for (const char* name : {"Pan dulce", "Masa danesa", "pan salado"}) store(recipe(QString::fromUtf8(name)));
    open();
    // Upper case sorts before lower case: M is 77, P is 80 and p is 112, so "pan salado" comes
    // last although it shares its first word with "Pan dulce".
    EXPECT_EQ(cardNames(), (QStringList{"Masa danesa", "Pan dulce", "pan salado"})) << "byte order of names";
    // Trimmed and compared without case this is "pan", which "Masa danesa" does not contain.
    screen->search()->setText(QStringLiteral("  PAN "));
    settle();
    EXPECT_EQ(cardNames(), (QStringList{"Pan dulce", "pan salado"}));
    screen->search()->setText(QStringLiteral(" Centeno  "));
    settle();
    EXPECT_TRUE(cardNames().isEmpty());
    auto* none = screen->findChild<QLabel*>(QStringLiteral("recipeNoResults"));
    EXPECT_TRUE(none->isVisible());
    // The label quotes the text with its blanks, although the matching leaves them out.
    EXPECT_EQ(none->text(), "Sin resultados para \" Centeno  \"");
    // The search stays across a save: a recipe that does not match stays hidden.
    store(recipe(QStringLiteral("Brioche")));
    EXPECT_TRUE(cardNames().isEmpty());
}

TEST_F(RecipeScreenTest, ACardShowsFourIngredientsAndCountsTheRest) {
    store(recipe(QStringLiteral("Cuatro"), 4));
    store(recipe(QStringLiteral("Seis"), 6));
    store(recipe(QStringLiteral("Rara"), 1, QStringLiteral("galleta")));
    open();
    EXPECT_EQ(card("Cuatro")->findChildren<QLabel*>(QStringLiteral("recipeCardIngredient")).size(), 4);
    // With exactly four ingredients nothing is left to count, so the label does not exist at all,
    // whereas a recipe with no ingredients uses it for its own notice.
    EXPECT_EQ(card("Cuatro")->findChild<QLabel*>(QStringLiteral("recipeCardMore")), nullptr);
    EXPECT_EQ(card("Seis")->findChildren<QLabel*>(QStringLiteral("recipeCardIngredient")).size(), 4);
    // Six ingredients minus the four shown leaves 2.
    EXPECT_EQ(card("Seis")->findChild<QLabel*>(QStringLiteral("recipeCardMore"))->text(), "y 2 más...");
    EXPECT_EQ(card("Seis")->findChildren<QLabel*>(QStringLiteral("recipeCardQuantity")).first()->text(), "100 g");
    // An unknown type is shown as a product recipe.
    EXPECT_EQ(card("Rara")->findChild<QLabel*>(QStringLiteral("recipeCardType"))->text(), "Producto");
    EXPECT_EQ(card("Cuatro")->findChild<QLabel*>(QStringLiteral("recipeCardType"))->text(), "Masa");
    // The accent depends on the type, so an unknown type must not borrow the colour of "masa".
    EXPECT_NE(card("Rara")->accent(), card("Cuatro")->accent());
    EXPECT_EQ(card("Rara")->findChild<QLabel*>(QStringLiteral("recipeCardVersion"))->text(), "v1");
    // Cuatro, Rara, Seis: the second card has the darker stripe.
    EXPECT_TRUE(card("Cuatro")->isEven());
    EXPECT_FALSE(card("Rara")->isEven());
    EXPECT_EQ(card("Cuatro")->stripe(), card("Cuatro")->accent());
    // The stripe is compared with the card's own accent, because the two cards have different
    // accents and comparing across them would prove nothing.
    EXPECT_LT(card("Rara")->stripe().lightness(), card("Rara")->accent().lightness());
    // The width only has an upper bound, as it follows the layout, while the height is fixed.
    EXPECT_LE(card("Cuatro")->width(), RecipeCard::kMaxWidth);
    EXPECT_EQ(card("Cuatro")->height(), RecipeCard::kHeight);
}

TEST_F(RecipeScreenTest, ADeleteIsAskedFirstAndACancelWritesNothing) {
    store(recipe(QStringLiteral("Pan")));
    open();
    click(card("Pan")->findChild<QToolButton*>(QStringLiteral("recipeCardDelete")));
    // Guards the label lookups below, which would otherwise use a null pointer.
    ASSERT_NE(in<QLabel>("appDialogMessage"), nullptr);
    EXPECT_EQ(in<QLabel>("appDialogTitle")->text(), "Eliminar receta");
    EXPECT_EQ(in<QLabel>("appDialogMessage")->text(), "¿Eliminar \"Pan\"? Esta acción no se puede deshacer.");
    click(in<QWidget>("appDialogCancel"));
    // Row and card are both checked, so a cancel that only restored the view would still fail.
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(cardNames(), QStringList{"Pan"});
    click(card("Pan")->findChild<QToolButton*>(QStringLiteral("recipeCardDelete")));
    click(in<QWidget>("appDialogConfirm"));
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(message(), "No hay recetas todavía.");
}

TEST_F(RecipeScreenTest, AFailedSaveSaysSoAndReopensTheFormWithWhatWasTyped) {
    store(recipe(QStringLiteral("Pan")));
    // The trigger aborts each insert into the table, so it has to be created after "Pan" is
    // stored.
    sql(QStringLiteral("CREATE TRIGGER no_recipes BEFORE INSERT ON recipes BEGIN SELECT RAISE(ABORT, 'disco lleno'); "
                       "END"),
        QStringLiteral("recipes"));
    open();
    click(screen->findChild<QPushButton*>(QStringLiteral("recipeNew")));
    auto* form = qobject_cast<RecipeFormDialog*>(topDialog());
    ASSERT_NE(form, nullptr);
    form->name()->setText(QStringLiteral("Brioche"));
    form->observations()->setPlainText(QStringLiteral("Con mantequilla"));
    // A choice made by a click, not typed, so the reopened form is also tested on state that lives
    // outside the text fields.
    click(in<QWidget>("recipeScale_porKilo"));
    click(in<QWidget>("recipeFormSave"));
    EXPECT_TRUE(toastText().startsWith("No se pudo guardar la receta: ")) << toastText().toStdString();
    EXPECT_TRUE(toastText().contains("disco lleno")) << toastText().toStdString();
    auto* again = qobject_cast<RecipeFormDialog*>(topDialog());
    ASSERT_NE(again, nullptr) << "the form opens again";
    EXPECT_EQ(again->name()->text(), "Brioche");
    EXPECT_EQ(again->observations()->toPlainText(), "Con mantequilla");
    EXPECT_EQ(again->model().scaleMode(), "porKilo");
    // The second attempt is still a creation: the reopened form must not take the unsaved recipe
    // for an existing one.
    EXPECT_EQ(in<QLabel>("recipeFormTitle")->text(), "Nueva receta");
    EXPECT_EQ(cardNames(), QStringList{"Pan"});
    // With the trigger gone, saving the reopened form without typing anything again must succeed,
    // which shows that it holds a complete recipe.
    sql(QStringLiteral("DROP TRIGGER no_recipes"), QStringLiteral("recipes"));
    click(in<QWidget>("recipeFormSave"));
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_EQ(cardNames(), (QStringList{"Brioche", "Pan"}));
}

TEST_F(RecipeScreenTest, AFailedDeleteSaysSoAndTheCardStays) {
    store(recipe(QStringLiteral("Pan")));
    sql(QStringLiteral("CREATE TRIGGER keep_recipes BEFORE DELETE ON recipes BEGIN SELECT RAISE(ABORT, 'bloqueada'); "
                       "END"),
        QStringLiteral("recipes"));
    open();
    click(card("Pan")->findChild<QToolButton*>(QStringLiteral("recipeCardDelete")));
    click(in<QWidget>("appDialogConfirm"));
    EXPECT_TRUE(toastText().startsWith("No se pudo eliminar la receta: ")) << toastText().toStdString();
    EXPECT_EQ(cardNames(), QStringList{"Pan"});
    EXPECT_EQ(stored(), 1);
}

TEST_F(RecipeScreenTest, EditingKeepsTheRecipeAndPrintingReachesTheTicketPrinter) {
    store(recipe(QStringLiteral("Pan"), 2));
    // A copy, not a reference, because the save below changes the list this recipe is read from.
    const Recipe before = context.read(recipesProvider).state().value()->front();
    // 2 * 3600 * 1000 is 7,200,000 ms, two hours, so updatedAt must come out strictly later than
    // before.
    clock.advance(2 * 3600 * 1000);
    open();
    click(card("Pan"));  // a tap on the card edits it
    auto* form = qobject_cast<RecipeFormDialog*>(topDialog());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(in<QLabel>("recipeFormTitle")->text(), "Editar receta");
    form->name()->setText(QStringLiteral("Pan casero"));
    click(in<QWidget>("recipeFormSave"));
    // Still one row: the edit updated the stored recipe and did not insert a second one.
    ASSERT_EQ(stored(), 1);
    const Recipe after = context.read(recipesProvider).state().value()->front();
    EXPECT_EQ(after.id, before.id);
    EXPECT_EQ(after.name, "Pan casero");
    EXPECT_EQ(after.version, before.version);
    EXPECT_EQ(after.createdAt, before.createdAt);
    EXPECT_GT(after.updatedAt, before.updatedAt);

    useTicketPrinter(QStringLiteral("Cocina"));
    click(card("Pan casero")->findChild<QToolButton*>(QStringLiteral("recipeCardPrint")));
    // Printing is waited for instead of being checked right after the click. The wait ends at the
    // first job, and the size check then rules out a second one recorded by that time.
    waitFor([&] { return !printing->sent().empty(); });
    ASSERT_EQ(printing->sent().size(), 1u);
    EXPECT_EQ(printing->sent()[0].printer, "Cocina");
    EXPECT_EQ(topDialog(), nullptr) << "printing says nothing";
}

}  // namespace
