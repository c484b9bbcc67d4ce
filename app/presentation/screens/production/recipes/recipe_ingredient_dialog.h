#pragma once
// One ingredient of the recipe form: name, amount (per kilo of dough or in a
// unit) and the "Aproximado" and "A gusto" marks. What cannot be taken keeps
// the dialog open.

#include "domain/models/recipe_ingredient.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;
class QWidget;
namespace recipe_form {
class FlagChip;
}

class RecipeIngredientDialog : public SurfacePanel {
    Q_OBJECT
public:
    RecipeIngredientDialog(std::optional<RecipeIngredient> existing, QString scaleMode,
                           std::shared_ptr<std::optional<RecipeIngredient>> answer, QWidget* parent = nullptr);

    QLineEdit* name() const { return _name; }
    QLineEdit* quantity() const { return _quantity; }
    QComboBox* unit() const { return _unit; }
    recipe_form::FlagChip* approximate() const { return _approximate; }
    recipe_form::FlagChip* toTaste() const { return _toTaste; }
    const QString& currentUnit() const { return _currentUnit; }
    // "Agregar" or "Guardar".
    void confirm();

private:
    void refresh();

    std::shared_ptr<std::optional<RecipeIngredient>> _answer;
    QString _currentUnit;
    QLineEdit* _name = nullptr;
    QWidget* _quantityRow = nullptr;
    QLineEdit* _quantity = nullptr;
    QComboBox* _unit = nullptr;
    recipe_form::FlagChip* _approximate = nullptr;
    recipe_form::FlagChip* _toTaste = nullptr;
};

// The ingredient, or none when the dialog was left.
QCoro::Task<std::optional<RecipeIngredient>> showRecipeIngredientDialog(QWidget* context,
                                                                        std::optional<RecipeIngredient> existing,
                                                                        QString scaleMode);

// The step text trimmed, or none when the dialog was left.
QCoro::Task<std::optional<QString>> showRecipeStepDialog(QWidget* context);

struct MassTypeChoice {
    QString id{};
    QString name{};
};
// The chosen mass type's id, or none.
QCoro::Task<std::optional<QString>> showRecipeMassTypePicker(QWidget* context, std::vector<MassTypeChoice> choices);
