/*
 * Shows the recipes as a searchable grid of cards and runs creating, editing, deleting and
 * printing from there. Everything visible is drawn by rebuild, which runs once at the start, on
 * each change of the recipes provider and on each change of the search text. Saving and deleting
 * go through recipeWriter and leave the grid alone; it is redrawn when the provider reports a
 * change. Editing and deleting are coroutines that wait for a dialog, so they check that the
 * screen still exists before going on.
 */
#include "presentation/screens/production/recipes/recipe_screen.h"

#include "core/app_error.h"
#include "core/design/app_tone.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/production/production_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/production/helpers/recipe_printer_helper.h"
#include "presentation/screens/production/recipes/recipe_card.h"
#include "presentation/screens/production/recipes/recipe_form_dialog.h"
#include "presentation/screens/production/recipes/recipe_screen_rules.h"
#include "presentation/screens/production/widgets/production_message_page.h"
#include "presentation/screens/production/widgets/production_page_bar.h"
#include "presentation/screens/settings/printing/helpers/print_outputs.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_dialog.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/async_state_view.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/extent_grid_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace recipe_screen;

namespace {
// Page numbers in the _results stack; they must match the order in which the two pages are
// inserted.
enum Results { gridResults, noResults };
}  // namespace

RecipeScreen::RecipeScreen(const ProductionScreenDeps& deps, QWidget* parent) : QWidget(parent), _deps(deps) {
    setObjectName(QStringLiteral("recipeScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(14);
    const ProductionPageBar bar = productionPageBar(this, QStringLiteral("Recetas"), QStringLiteral("recipeBack"),
                                                    [this] { emit closeRequested(); });
    auto* create = new QPushButton(AppIcons::icon(QStringLiteral("add"), look::onPrimary(this)),
                                   QStringLiteral("Nueva receta"), this);
    create->setObjectName(QStringLiteral("recipeNew"));
    create->setCursor(Qt::PointingHandCursor);
    create->setMinimumHeight(40);
    create->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 10px; padding: 0 16px; "
                       "font-weight: 600; }")
            .arg(look::primary(this).name(), look::onPrimary(this).name()));
    connect(create, &QPushButton::clicked, this, [this] { editRecipe(); });
    bar.row->addWidget(create);
    column->addLayout(bar.row);

    // The view, spinner and message label are kept as members because rebuild passes them on
    // together to choose between message and content.
    const ProductionMessagePage page = productionMessagePage(this, QStringLiteral("recipeMessage"));
    _pages = page.view;
    _loading = page.spinner;
    _message = page.message;
    // Made inside the view, not moved in: a page moved in takes its fonts differently.
    auto* content = new QWidget(_pages);
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(14);
    _search = new QLineEdit(content);
    _search->setObjectName(QStringLiteral("recipeSearch"));
    _search->setPlaceholderText(QStringLiteral("Buscar receta por nombre..."));
    _search->setMinimumHeight(44);
    _search->addAction(AppIcons::icon(QStringLiteral("search"), look::muted(this)), QLineEdit::LeadingPosition);
    // Filtering happens while typing: every change of the text replaces the whole grid. The search
    // field lies outside the grid, so it keeps its text and focus.
    connect(_search, &QLineEdit::textChanged, this, &RecipeScreen::rebuild);
    contentColumn->addWidget(_search);
    _results = new QStackedWidget(content);
    auto* scroll = new QScrollArea(_results);
    scroll->setObjectName(QStringLiteral("recipeScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent because the scroll area takes ownership in setWidget.
    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 8, 0);
    // The grid has a layout of its own above the stretch. rebuild can swap it without disturbing
    // the rest, and a few cards stay at the top instead of being spread over the height.
    _gridHolder = new QVBoxLayout;
    bodyColumn->addLayout(_gridHolder);
    bodyColumn->addStretch(1);
    scroll->setWidget(body);
    _results->insertWidget(gridResults, scroll);
    auto* none = new QWidget(_results);
    auto* noneColumn = new QVBoxLayout(none);
    auto* noneIcon = new QLabel(none);
    noneIcon->setPixmap(AppIcons::pixmap(QStringLiteral("search_off"), look::muted(this), 56, devicePixelRatioF()));
    noneIcon->setAlignment(Qt::AlignCenter);
    _noResults = new QLabel(none);
    _noResults->setObjectName(QStringLiteral("recipeNoResults"));
    _noResults->setAlignment(Qt::AlignCenter);
    _noResults->setTextFormat(Qt::PlainText);
    setAppTone(_noResults, AppTone::muted);
    _noResults->setStyleSheet(QStringLiteral("font-size: 15px;"));
    noneColumn->addStretch(1);
    noneColumn->addWidget(noneIcon);
    noneColumn->addWidget(_noResults);
    noneColumn->addStretch(1);
    _results->insertWidget(noResults, none);
    contentColumn->addWidget(_results, 1);
    _pages->replaceData(content);
    column->addWidget(_pages, 1);

    connect(&_deps.recipes.get(), &NotifierBase::changed, this, &RecipeScreen::rebuild);
    _deps.billingSettings.get();
    // The signal reports only later changes, so the present state has to be drawn here. This must
    // stay last, since rebuild uses the pages, the search field, the results stack and the grid
    // holder.
    rebuild();
}

// The cards are looked up in the current grid rather than kept in a second list that could go
// stale; without a grid the result is empty.
QList<RecipeCard*> RecipeScreen::cards() const {
    return _grid ? _grid->findChildren<RecipeCard*>(QString(), Qt::FindDirectChildrenOnly) : QList<RecipeCard*>{};
}

void RecipeScreen::rebuild() {
    // The old grid goes first, whichever page is shown next. It is deleted later, not at once,
    // because the call may come from an action of one of its own cards.
    if (_grid) {
        _grid->hide();
        _grid->deleteLater();
    }
    // The result is a pointer into the provider's state, null when there is no list to show, and
    // is used only within this call.
    const std::vector<Recipe>* recipes = _pages->follow(_deps.recipes.get().state(), QStringLiteral("Error: "));
    if (recipes) _pages->showData(recipes->empty());
    // The lines below dereference recipes, so this return has to be taken whenever there is no
    // list.
    if (showProductionMessage({_pages, _loading, _message}, QStringLiteral("No hay recetas todavía."))) return;
    // An empty result here means that the search matched nothing, and it gets its own page; having
    // no recipes at all was dealt with above.
    const std::vector<Recipe> shown = filterRecipes(*recipes, _search->text());
    _results->setCurrentIndex(shown.empty() ? noResults : gridResults);
    _noResults->setText(noResultsText(_search->text()));
    auto* grid = new QWidget;
    grid->setObjectName(QStringLiteral("recipeGrid"));
    auto* layout = new ExtentGridLayout(RecipeCard::kMaxWidth, 16, grid);
    layout->setCellHeight(RecipeCard::kHeight);
    // The alternating flag follows the position among the shown cards, so the pattern stays
    // regular when the search leaves some out.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Recipe& recipe = shown[i];
        RecipeCard::Actions actions;
        // Each action holds its own copy of the recipe, because shown is gone when this function
        // returns while the card lives on.
        actions.print = [this, recipe] { printRecipe(recipe); };
        actions.edit = [this, recipe] { editRecipe(recipe); };
        actions.remove = [this, recipe] { deleteRecipe(recipe); };
        layout->addWidget(new RecipeCard(recipe, i % 2 == 0, std::move(actions), grid));
    }
    // Adding the grid to the layout also gives it its parent, which owns it from then on.
    _gridHolder->addWidget(grid);
    _grid = grid;
}

// Asks with the form, saves, and asks again for as long as saving fails. The recipe is taken by
// value, since the card it came from may be destroyed while the form is open.
QCoro::Task<void> RecipeScreen::editRecipe(std::optional<Recipe> existing) {
    QPointer<RecipeScreen> self(this);
    ProductionScreenDeps deps = _deps;
    // existing stays as it was passed in, while typed is what the form is filled with. They are
    // equal in the first round; after a failed save typed holds what the user entered.
    std::optional<Recipe> typed = existing;
    // Asking again is done by looping, because C++ does not allow co_await inside a catch handler.
    for (;;) {
        QCoro::Task<std::optional<Recipe>> asked = showRecipeFormDialog(this, deps, existing, typed);
        const std::optional<Recipe> recipe = co_await std::move(asked);
        // Ends when the form was left without a recipe or the screen was destroyed meanwhile. The
        // test must come right after the wait, before anything touches this.
        if (!recipe || !self) co_return;
        try {
            deps.recipeWriter.get().save(*recipe);
            co_return;
        } catch (const std::exception& error) {
            // Nothing typed is lost: the form opens again on it.
            Toast::showMessage(this, QStringLiteral("No se pudo guardar la receta: ") + exceptionMessage(error),
                               ToastKind::error);
            typed = recipe;
        }
    }
}

// The recipe is a copy in the coroutine's frame, so it survives a rebuild of the grid while the
// question is open.
QCoro::Task<void> RecipeScreen::deleteRecipe(Recipe recipe) {
    QPointer<RecipeScreen> self(this);
    AppConfirmOptions options;
    options.icon = AppIcons::icon(QStringLiteral("delete"), look::error(this));
    options.iconColor = look::error(this);
    const QString message = deleteMessage(recipe);
    QCoro::Task<std::optional<bool>> asked =
        AppDialog::confirm(this, QStringLiteral("Eliminar receta"), message, QStringLiteral("Eliminar"), options);
    const std::optional<bool> answer = co_await std::move(asked);
    // Four cases end here without deleting: the screen is gone, the dialog was left without an
    // answer, the answer was no, or the recipe has no id. The order matters, as answer is tested
    // before it is dereferenced.
    if (!self || !answer || !*answer || !recipe.id) co_return;
    try {
        // Reading _deps from the screen is possible only because self was checked after the wait.
        _deps.recipeWriter.get().deleteRecipe(*recipe.id);
    } catch (const std::exception& error) {
        Toast::showMessage(this, QStringLiteral("No se pudo eliminar la receta: ") + exceptionMessage(error),
                           ToastKind::error);
    }
}

// Starts the print job and returns at once; the outcome is shown later as a toast. The settings
// are read anew for each print, so a changed printer applies to the next one.
void RecipeScreen::printRecipe(const Recipe& recipe) {
    const BillingSettingsModel settings = productionTicketSettings(_deps.billingSettings.get());
    // With the screen as context, the callback is not run if the screen is destroyed before
    // printing ends. The printer name is copied into it because settings ends with this function.
    QCoro::connect(
        RecipePrinterHelper::printRecipe(recipe, settings, _deps.printOutputs()), this,
        [this, printer = settings.printerName](const PrintSmartResult& result) {
            // A value is the text of a failure; none means the recipe was sent.
            if (const std::optional<QString> failure = printFailureMessage(result, PrinterSetting::invoices, printer))
                Toast::showMessage(this, *failure, ToastKind::error);
            else
                Toast::showMessage(this, QStringLiteral("Receta enviada a la impresora"), ToastKind::success);
        });
}

#include "moc_recipe_screen.cpp"
