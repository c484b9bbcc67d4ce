/*
 * Tests the recipe form on two levels. The model tests call the form's logic directly: saving,
 * reading quantities, reordering ingredients and switching the link. The dialog tests open the
 * real form in a window, click through its sub-dialogs and compare the labels and the model behind
 * the form. Edits gather in the model while the form is open, and saving turns them into the
 * recipe that the dialog's coroutine returns.
 */
#include "production_orders_fixture.h"

#include "presentation/screens/production/recipes/recipe_form_controls.h"
#include "presentation/screens/production/recipes/recipe_form_dialog.h"
#include "presentation/screens/production/recipes/recipe_form_model.h"
#include "presentation/screens/production/recipes/recipe_ingredient_dialog.h"
#include "presentation/screens/production/recipes/recipe_ingredient_list.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace recipe_form;

namespace {

// The name is decoded as UTF-8 so that test names may carry accents. The defaults suit tests where
// the amount does not matter.
RecipeIngredient ingredient(const char* name, double quantity = 1.0, const char* unit = "g") {
    RecipeIngredient i;
    i.name = QString::fromUtf8(name);
    i.quantity = quantity;
    i.unit = QString::fromLatin1(unit);
    return i;
}

// Reduces a list to its names, so that an order can be compared in one line.
QStringList namesOf(const QList<RecipeIngredient>& list) {
    QStringList names;
    for (const RecipeIngredient& i : list) names << i.name;
    return names;
}

// Saving either returns a complete recipe or nothing. An edit keeps what the form does not decide,
// such as the id, version and creation time, while a new recipe gets defaults. The update time is
// set to now in both cases.
TEST(RecipeFormModelTest, SaveBuildsTheRecipeOrStaysForABlankName) {
    const QDateTime now(QDate(2026, 3, 2), QTime(9, 0));
    Recipe stored;
    stored.id = 7;
    stored.name = QStringLiteral("Vieja");
    stored.type = QStringLiteral("producto");
    stored.scaleMode = QStringLiteral("porKilo");
    stored.productId = 3;
    stored.version = 4;
    stored.createdAt = QDateTime(QDate(2025, 1, 1), QTime(8, 0));
    // Both stored times lie before now, so a check can tell a kept time from a new one.
    stored.updatedAt = stored.createdAt;
    struct Case {
        const char* what;
        std::optional<Recipe> existing;
        QString name;
        QString notes;
        bool saved;
    };
    // The name and notes are padded with blanks to show trimming. Notes of blanks alone are stored
    // as no notes, not as an empty text.
    const std::vector<Case> cases{
        {"blank name", std::nullopt, QStringLiteral("   "), QString(), false},
        {"new", std::nullopt, QStringLiteral("  Masa danesa "), QStringLiteral("  "), true},
        {"edit", stored, QStringLiteral("Nueva"), QStringLiteral(" Reposar "), true},
    };
    for (const Case& c : cases) {
        // The stored recipe is used twice: it fills the model here and is passed again to save,
        // which takes the recipe to be edited as an argument.
        const RecipeFormModel model(c.existing);
        const std::optional<Recipe> recipe = model.save(c.name, c.notes, c.existing, now);
        // Stops the test on a mismatch, since the lines below read the recipe.
        ASSERT_EQ(recipe.has_value(), c.saved) << c.what;
        if (!recipe) continue;
        EXPECT_EQ(recipe->name, c.name.trimmed()) << c.what;
        EXPECT_EQ(recipe->updatedAt, now) << c.what;
        if (c.existing) {
            EXPECT_EQ(recipe->id, std::optional<qint64>(7));
            // Saving an edit does not raise the version; it stays at 4.
            EXPECT_EQ(recipe->version, 4);
            EXPECT_EQ(recipe->createdAt, stored.createdAt);
            EXPECT_EQ(recipe->type, "producto");
            EXPECT_EQ(recipe->productId, std::optional<qint64>(3));
            EXPECT_EQ(recipe->observations, std::optional<QString>("Reposar"));
        } else {
            // A new recipe has no id yet.
            EXPECT_FALSE(recipe->id);
            EXPECT_EQ(recipe->type, "masa");
            EXPECT_EQ(recipe->scaleMode, "personalizada");
            EXPECT_FALSE(recipe->productId);
            EXPECT_FALSE(recipe->massTypeId);
            EXPECT_TRUE(recipe->ingredients.isEmpty());
            EXPECT_TRUE(recipe->instructions.isEmpty());
            EXPECT_FALSE(recipe->observations);
            EXPECT_EQ(recipe->version, 1);
            EXPECT_EQ(recipe->createdAt, now);
        }
    }
}

// Reading is strict about the name and the number but lenient about form: a comma, a dot and
// surrounding blanks are all accepted, and 0 is a valid quantity. An ingredient to taste skips the
// number entirely, so even "abc" passes and gives 0.
TEST(RecipeFormModelTest, QuantitiesAreReadOrRefused) {
    struct Case {
        const char* name;
        const char* quantity;
        bool approximate;
        bool toTaste;
        // Empty means the draft is refused, so this one field holds both the verdict and the
        // amount.
        std::optional<double> expected;
    };
    const std::vector<Case> cases{
        {"Harina", "1,5", false, false, 1.5},
        {"Harina", " 2.25 ", true, false, 2.25},
        {"Harina", "0", false, false, 0.0},
        {"Harina", "abc", false, false, std::nullopt},
        {"Harina", "", false, false, std::nullopt},
        {"Harina", "-2", false, false, std::nullopt},  // a negative amount is refused
        {"  ", "5", false, false, std::nullopt},
        {"Sal", "abc", true, true, 0.0},  // to taste: no amount read
    };
    for (const Case& c : cases) {
        IngredientDraft draft;
        draft.name = QString::fromUtf8(c.name);
        draft.quantityText = QString::fromLatin1(c.quantity);
        draft.unit = QStringLiteral("kg");
        draft.approximate = c.approximate;
        draft.toTaste = c.toTaste;
        const std::optional<RecipeIngredient> taken = acceptIngredient(draft);
        ASSERT_EQ(taken.has_value(), c.expected.has_value()) << c.quantity;
        if (!taken) continue;
        EXPECT_EQ(taken->quantity, *c.expected) << c.quantity;
        EXPECT_EQ(taken->name, draft.name.trimmed());
        EXPECT_EQ(taken->toTaste, c.toTaste);
        // To taste wins over approximate: the last row sets both flags and only the first
        // survives.
        EXPECT_EQ(taken->isApproximate, c.approximate && !c.toTaste);
    }
}

// The second argument is the index the ingredient has after the move. Moving 0 to 2 turns A, B, C
// into B, C, A, so the last position is 2 and not 3.
TEST(RecipeFormModelTest, MovingAnIngredientKeepsTheOthersInOrder) {
    RecipeFormModel model;
    for (const char* name : {"A", "B", "C"}) model.addIngredient(ingredient(name));
    model.moveIngredient(0, 2);
    EXPECT_EQ(namesOf(model.ingredients()), (QStringList{"B", "C", "A"}));
    model.moveIngredient(2, 0);
    EXPECT_EQ(namesOf(model.ingredients()), (QStringList{"A", "B", "C"}));
    // Moving back to front shifts the others down by one and keeps their order: A, B, C becomes C,
    // A, B.
    model.moveIngredient(2, 0);
    EXPECT_EQ(namesOf(model.ingredients()), (QStringList{"C", "A", "B"}));
    model.moveIngredient(5, 0);
    EXPECT_EQ(namesOf(model.ingredients()), (QStringList{"C", "A", "B"})) << "out of range: nothing moves";
}

// A recipe is linked to a product or to a mass type, and changing the mode drops the link of the
// mode that is left.
TEST(RecipeFormModelTest, TheTwoLinkModesClearEachOther) {
    // A stored recipe may hold both links. The form then starts in mass-type mode, and loading
    // alone removes neither, so opening such a recipe loses no data.
    Recipe both;
    both.productId = 4;
    both.massTypeId = QStringLiteral("dulce");
    RecipeFormModel kept(both);
    EXPECT_EQ(kept.linkMode(), "masa");
    EXPECT_EQ(kept.productId(), std::optional<qint64>(4)) << "untouched: both links stay";

    RecipeFormModel model;
    EXPECT_EQ(model.linkMode(), "producto");
    // Each link is set before its mode is left, so the checks see a link being removed and not one
    // that was missing from the start.
    model.setProduct(9);
    model.setLinkMode(QStringLiteral("masa"));
    EXPECT_FALSE(model.productId());
    model.setMassType(QStringLiteral("salada"));
    model.setLinkMode(QStringLiteral("producto"));
    EXPECT_FALSE(model.massTypeId());
    model.setProduct(9);
    // Clearing removes the link without a change of mode, which is still "producto" here.
    model.clearLink();
    EXPECT_FALSE(model.productId());
}

// Holds the outcome of a dialog that is still running. An empty answer alone could mean open or
// closed without a result, so finished tells the two apart. The task is stored along with them so
// that the coroutine stays owned while the dialog is open.
template <class T>
struct RecipeOpened {
    std::optional<T> answer;
    bool finished = false;
    QCoro::Task<void> running;
};

class RecipeFormTest : public ProductionOrdersTest {
protected:
    // Starts a dialog and returns a record that its coroutine fills in later. The template serves
    // dialogs with different answer types.
    template <class T>
    std::shared_ptr<RecipeOpened<T>> open(QCoro::Task<std::optional<T>> task) {
        auto opened = std::make_shared<RecipeOpened<T>>();
        // The record is shared with the fixture before the coroutine starts, because the coroutine
        // writes through a plain pointer and may do so after the test has dropped its own copy.
        // Storing it as a pointer to void lets records of different types share one vector, and
        // each is still destroyed as its real type.
        kept.push_back(opened);
        // Captures nothing and receives the pointer as a parameter: the coroutine keeps its
        // parameters, while captures would be gone once this temporary lambda is destroyed.
        opened->running = [](RecipeOpened<T>* into, QCoro::Task<std::optional<T>> shown) -> QCoro::Task<void> {
            into->answer = co_await std::move(shown);
            into->finished = true;
        }(opened.get(), std::move(task));
        settle();
        return opened;
    }
    std::shared_ptr<RecipeOpened<Recipe>> openForm(std::optional<Recipe> existing = std::nullopt) {
        auto opened = open(showRecipeFormDialog(window.get(), productionScreenDeps(context), std::move(existing)));
        // Works only after open has settled, when the form is on top. If some other dialog is
        // there, the cast gives null.
        form = qobject_cast<RecipeFormDialog*>(topDialog());
        return opened;
    }
    // Replaces the whole content of the field instead of adding keystrokes, so a second call needs
    // no clearing first. A failed ASSERT leaves just this helper; the calling test goes on.
    void type(const char* name, const QString& text) {
        auto* field = in<QLineEdit>(name);
        ASSERT_NE(field, nullptr) << name;
        field->setText(text);
    }
    // Adds one ingredient through its dialog.
    void addIngredient(const char* name, const char* quantity) {
        click(form->findChild<QPushButton*>(QStringLiteral("recipeFormAddIngredient")));
        type("recipeIngredientNameField", QString::fromUtf8(name));
        type("recipeIngredientQuantityField", QString::fromLatin1(quantity));
        click(in<QWidget>("recipeIngredientConfirm"));
    }
    // Looks the rows up afresh on each call, so the result follows the list even if its rows were
    // rebuilt.
    QStringList quantitiesShown() {
        QStringList out;
        for (QWidget* row : form->ingredientList()->rows())
            out << row->findChild<QLabel*>(QStringLiteral("recipeIngredientQuantity"))->text();
        return out;
    }

    RecipeFormDialog* form = nullptr;
    // Kept until the dialogs left open are answered after the test.
    std::vector<std::shared_ptr<void>> kept;
};

// A refused save must leave the same form on top with its coroutine waiting. The second attempt
// then works on that form, which shows that a refusal does not block it.
TEST_F(RecipeFormTest, ABlankNameKeepsTheFormOpen) {
    auto opened = openForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(in<QLabel>("recipeFormTitle")->text(), "Nueva receta");
    type("recipeFormName", QStringLiteral("   "));
    click(in<QWidget>("recipeFormSave"));
    EXPECT_FALSE(opened->finished);
    EXPECT_EQ(topDialog(), form);
    type("recipeFormName", QStringLiteral(" Pan "));
    click(in<QWidget>("recipeFormSave"));
    ASSERT_TRUE(opened->finished);
    ASSERT_TRUE(opened->answer);
    EXPECT_EQ(opened->answer->name, "Pan");
    // The time comes from the fixture's clock, so it can be compared exactly.
    EXPECT_EQ(opened->answer->createdAt, clock.now());
}

// Follows one ingredient from refusal to acceptance, then the flag to taste, then editing. The
// sub-dialog closes only with a readable quantity, and the model changes only when it is
// confirmed.
TEST_F(RecipeFormTest, TheIngredientDialogRefusesWhatItCannotReadAndStaysOpen) {
    auto opened = openForm();
    click(in<QPushButton>("recipeFormAddIngredient"));
    ASSERT_EQ(topDialog()->objectName(), "recipeIngredientDialog");
    EXPECT_EQ(in<QLabel>("recipeSubDialogTitle")->text(), "Ingrediente");
    EXPECT_EQ(in<QComboBox>("recipeIngredientUnit")->currentText(), "kg");
    type("recipeIngredientNameField", QStringLiteral("Harina"));
    // The three texts stand for no number, a negative number and nothing at all. After each one
    // the same dialog must still be on top, which the next pass relies on.
    for (const char* refused : {"abc", "-2", ""}) {
        type("recipeIngredientQuantityField", QString::fromLatin1(refused));
        click(in<QWidget>("recipeIngredientConfirm"));
        ASSERT_EQ(topDialog()->objectName(), "recipeIngredientDialog") << refused;
    }
    type("recipeIngredientQuantityField", QStringLiteral("1,5"));
    click(in<QWidget>("recipeIngredientConfirm"));
    // The form is on top again, so the sub-dialog has closed and its ingredient is in the model.
    ASSERT_EQ(topDialog(), form);
    ASSERT_EQ(form->model().ingredients().size(), 1);
    EXPECT_EQ(form->model().ingredients()[0].quantity, 1.5);
    EXPECT_EQ(form->model().ingredients()[0].unit, "kg");

    // "A gusto" after "Aproximado": to taste, not approximate, no amount.
    click(in<QPushButton>("recipeFormAddIngredient"));
    type("recipeIngredientNameField", QStringLiteral("Sal"));
    // An amount is typed before the flag is set, to show that the 3 is dropped and 0 is stored.
    type("recipeIngredientQuantityField", QStringLiteral("3"));
    auto* approximate = in<FlagChip>("recipeIngredientApproximate");
    click(approximate);
    EXPECT_TRUE(approximate->isTicked());
    // Ticking "to taste" does three things at once: it unticks the other chip, disables it, and
    // hides the quantity field, as none of them applies any more.
    click(in<FlagChip>("recipeIngredientToTaste"));
    EXPECT_FALSE(approximate->isEnabled());
    EXPECT_FALSE(approximate->isTicked());
    EXPECT_FALSE(in<QLineEdit>("recipeIngredientQuantityField")->isVisible());
    click(approximate);  // disabled: inert
    click(in<QWidget>("recipeIngredientConfirm"));
    ASSERT_EQ(form->model().ingredients().size(), 2);
    const RecipeIngredient salt = form->model().ingredients()[1];
    EXPECT_TRUE(salt.toTaste);
    EXPECT_FALSE(salt.isApproximate);
    EXPECT_EQ(salt.quantity, 0.0);

    // A tap on a row edits it in place.
    click(form->ingredientList()->rows()[0]);
    EXPECT_EQ(in<QLabel>("recipeSubDialogTitle")->text(), "Editar ingrediente");
    // The quantity is shown with a dot although it was typed with a comma, since the field is
    // filled from the stored number.
    EXPECT_EQ(in<QLineEdit>("recipeIngredientQuantityField")->text(), "1.5");
    type("recipeIngredientQuantityField", QStringLiteral("500"));
    click(in<QWidget>("recipeIngredientConfirm"));
    EXPECT_EQ(form->model().ingredients()[0].quantity, 500.0);
    // The edited ingredient keeps its place and no third one appears, so editing replaces the
    // entry instead of adding one.
    EXPECT_EQ(namesOf(form->model().ingredients()), (QStringList{"Harina", "Sal"}));
}

// The scale mode decides how quantities are entered and shown. In "porKilo" mode the unit is fixed
// to grams, so the dialog offers a suffix in place of a unit choice.
TEST_F(RecipeFormTest, PerKiloIngredientsStartInGramsAndFollowTheScaleMode) {
    auto opened = openForm();
    // The mode is chosen before the ingredient dialog opens, because that dialog is built
    // differently for each mode.
    click(form->findChild<QWidget*>(QStringLiteral("recipeScale_porKilo")));
    EXPECT_EQ(form->model().scaleMode(), "porKilo");
    click(in<QPushButton>("recipeFormAddIngredient"));
    EXPECT_EQ(in<QComboBox>("recipeIngredientUnit"), nullptr);
    EXPECT_EQ(in<QLabel>("recipeIngredientSuffix")->text(), "x KG");
    type("recipeIngredientNameField", QStringLiteral("Harina"));
    type("recipeIngredientQuantityField", QStringLiteral("250"));
    click(in<QWidget>("recipeIngredientConfirm"));
    ASSERT_EQ(form->model().ingredients().size(), 1);
    EXPECT_EQ(form->model().ingredients()[0].unit, "g");
    // The row has to show exactly what the shared formatter gives for this mode.
    EXPECT_EQ(quantitiesShown(),
              QStringList{formatRecipeIngredientQuantity(form->model().ingredients()[0], QStringLiteral("porKilo"))});
    EXPECT_TRUE(quantitiesShown()[0].endsWith(" x KG")) << quantitiesShown()[0].toStdString();
    // Switching the mode rewrites the label from "x KG" to plain grams while the stored 250 stays
    // as it was.
    click(form->findChild<QWidget*>(QStringLiteral("recipeScale_personalizada")));
    EXPECT_TRUE(quantitiesShown()[0].endsWith(" g")) << quantitiesShown()[0].toStdString();
    EXPECT_EQ(form->model().ingredients()[0].quantity, 250.0) << "nothing is converted";
}

// One row serves both link modes. It opens a product picker or a mass-type picker, and in
// mass-type mode it reacts to taps only if the active calibration has mass types to offer.
TEST_F(RecipeFormTest, TheLinkRowPicksAProductOrAMassType) {
    product(QStringLiteral("Croissant"));
    loadCatalogue();
    auto opened = openForm();
    LinkRow* link = form->linkRow();
    EXPECT_EQ(link->text(), "Sin producto vinculado — tocá para elegir uno");
    click(link);
    ASSERT_EQ(topDialog()->objectName(), "productPickerDialog");
    auto* list = in<QListWidget>("productPickerList");
    ASSERT_GE(list->count(), 1);
    // The list's signal is emitted directly instead of clicking an item, so the test has to settle
    // by itself before it looks at the form.
    list->itemClicked(list->item(0));
    settle();
    ASSERT_EQ(topDialog(), form);
    EXPECT_EQ(link->text(), "Croissant");
    EXPECT_TRUE(link->isLinked());

    // No calibration here has mass types: the mass-type row does nothing.
    sql(QStringLiteral("DELETE FROM production_calibrations"), QStringLiteral("production_calibrations"));
    // Reads the provider after the deletion and settles, so the form knows that no calibration is
    // left before the mode changes.
    context.read(activeProductionCalibrationProvider);
    settle();
    click(form->findChild<QWidget*>(QStringLiteral("recipeLink_masa")));
    EXPECT_FALSE(form->model().productId()) << "the other mode's link goes";
    ASSERT_EQ(form->model().linkMode(), "masa");
    EXPECT_FALSE(link->isTappable());
    // A tap on the inert row opens nothing, so the form remains the top dialog.
    click(link);
    EXPECT_EQ(topDialog(), form);

    // The calibration is activated while the form is open, and the row becomes tappable without
    // reopening it. The form therefore follows changes of the calibration.
    activate({massType(QStringLiteral("dulce"), QStringLiteral("Masa dulce"), {})});
    EXPECT_TRUE(link->isTappable());
    click(link);
    ASSERT_EQ(topDialog()->objectName(), "recipeMassTypePicker");
    click(in<QPushButton>("recipeMassTypeChoice"));
    EXPECT_EQ(form->model().massTypeId(), std::optional<QString>("dulce"));
    EXPECT_EQ(link->text(), "Masa dulce");
    // The row's own clear button removes the link, so no picker is needed for that.
    click(link->clearButton());
    EXPECT_FALSE(form->model().massTypeId());
}

// Three steps are confirmed and two remain: the blank one is dropped and the others are trimmed.
TEST_F(RecipeFormTest, StepsAreAddedTrimmedAndRemoved) {
    auto opened = openForm();
    for (const char* text : {"  Amasar ", "   ", "Hornear"}) {
        click(in<QPushButton>("recipeFormAddStep"));
        in<QPlainTextEdit>("recipeStepField")->setPlainText(QString::fromLatin1(text));
        click(in<QWidget>("recipeStepConfirm"));
    }
    EXPECT_EQ(form->model().instructions(), (QStringList{"Amasar", "Hornear"}));
    // The remove buttons share one name, so the first one found belongs to the first step, and
    // "Hornear" is what stays.
    click(form->findChildren<QToolButton*>(QStringLiteral("recipeStepRemove")).first());
    EXPECT_EQ(form->model().instructions(), QStringList{"Hornear"});
}

// Simulates dragging with the mouse and checks the order in the model and in the saved recipe. The
// position within the target row matters: below its middle the dragged row lands after it, above
// the middle before it.
TEST_F(RecipeFormTest, DraggingAHandleMovesTheRowWhereItIsDropped) {
    Recipe recipe;
    recipe.id = 1;
    recipe.name = QStringLiteral("Pan");
    recipe.type = QStringLiteral("masa");
    recipe.scaleMode = QStringLiteral("personalizada");
    recipe.ingredients = {ingredient("A"), ingredient("B"), ingredient("C")};
    auto opened = openForm(recipe);
    ASSERT_EQ(in<QLabel>("recipeFormTitle")->text(), "Editar receta");
    RecipeIngredientList* list = form->ingredientList();
    // Takes the row to drag, the row to drop on, and an offset in pixels from that row's middle,
    // positive downwards.
    const auto drag = [&](int from, int toRow, int below) {
        QWidget* handle = list->rows()[from]->findChild<QWidget*>(QStringLiteral("recipeIngredientHandle"));
        EXPECT_EQ(handle->toolTip(), "Arrastre para cambiar el orden de impresión");
        const QPoint grab = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, grab);
        // Where the target row's middle is, plus `below`, in the handle's coordinates.
        const QPoint target = handle->mapFromGlobal(
            list->rows()[toRow]->mapToGlobal(QPoint(grab.x(), list->rows()[toRow]->height() / 2 + below)));
        QTest::mouseMove(handle, target);
        // Checked between move and release, to be sure that the movement was taken as a drag and
        // not as a click.
        EXPECT_TRUE(list->isDragging());
        QTest::mouseRelease(handle, Qt::LeftButton, {}, target);
        settle();
    };
    // Four pixels below the middle of the last row: A leaves the first place and goes behind C.
    drag(0, 2, 4);
    EXPECT_EQ(namesOf(form->model().ingredients()), (QStringList{"B", "C", "A"}));
    // Four pixels above the middle of the first row: A returns to the front, which restores the
    // first order.
    drag(2, 0, -4);
    EXPECT_EQ(namesOf(form->model().ingredients()), (QStringList{"A", "B", "C"}));
    click(in<QWidget>("recipeFormSave"));
    ASSERT_TRUE(opened->answer);
    EXPECT_EQ(namesOf(opened->answer->ingredients), (QStringList{"A", "B", "C"}));
    // Reordering is an edit of the same recipe, so the id is kept.
    EXPECT_EQ(opened->answer->id, std::optional<qint64>(1));
}

}  // namespace
