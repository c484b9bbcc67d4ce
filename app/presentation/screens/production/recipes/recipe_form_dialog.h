#pragma once
// Creates or edits one recipe: name, type, scale mode, the link to a product
// or a mass type, the ingredients in print order, the steps and the notes.
// It stores nothing: the recipe it returns is saved by its opener.

#include "presentation/screens/production/production_screen_deps.h"
#include "presentation/screens/production/recipes/recipe_form_model.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;
class RecipeIngredientList;
namespace recipe_form {
class ChoiceTile;
class LinkRow;
}  // namespace recipe_form

class RecipeFormDialog : public SurfacePanel {
    Q_OBJECT
public:
    // `typed` prefills the fields (what a failed save held); by default the
    // fields start from `existing`.
    RecipeFormDialog(const ProductionScreenDeps& deps, std::optional<Recipe> existing, std::optional<Recipe> typed,
                     std::shared_ptr<std::optional<Recipe>> answer, QWidget* parent = nullptr);

    const RecipeFormModel& model() const { return _model; }
    RecipeFormModel& model() { return _model; }
    QLineEdit* name() const { return _name; }
    QPlainTextEdit* observations() const { return _observations; }
    recipe_form::LinkRow* linkRow() const { return _linkRow; }
    RecipeIngredientList* ingredientList() const { return _ingredients; }

    void chooseType(const QString& type);
    void chooseScaleMode(const QString& mode);
    void chooseLinkMode(const QString& mode);
    QCoro::Task<void> addIngredient();
    QCoro::Task<void> editIngredient(int index);
    QCoro::Task<void> addInstruction();
    QCoro::Task<void> pickLink();
    // "Guardar": closes with the recipe, or stays open for a blank name.
    void save();

private:
    void refresh();
    void refreshLink();
    void refreshIngredients();
    void refreshSteps();

    ProductionScreenDeps _deps;
    std::optional<Recipe> _existing;
    std::shared_ptr<std::optional<Recipe>> _answer;
    RecipeFormModel _model;
    QLineEdit* _name = nullptr;
    QPlainTextEdit* _observations = nullptr;
    QList<recipe_form::ChoiceTile*> _typeTiles;
    QList<recipe_form::ChoiceTile*> _scaleTiles;
    QList<recipe_form::ChoiceTile*> _linkTiles;
    recipe_form::LinkRow* _linkRow = nullptr;
    RecipeIngredientList* _ingredients = nullptr;
    QLabel* _noIngredients = nullptr;
    QWidget* _steps = nullptr;
    QVBoxLayout* _stepRows = nullptr;
    QLabel* _noSteps = nullptr;
};

// The new or edited recipe; none when the form was closed without saving.
QCoro::Task<std::optional<Recipe>> showRecipeFormDialog(QWidget* context, ProductionScreenDeps deps,
                                                        std::optional<Recipe> existing = std::nullopt,
                                                        std::optional<Recipe> typed = std::nullopt);
