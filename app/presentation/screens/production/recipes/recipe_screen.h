#pragma once
// The recipes: searched by name, shown as cards, created, edited, deleted
// and printed on the invoice printer. A page stacked over the production
// home; it changes recipes only through the recipe notifier.

#include "domain/models/recipe.h"
#include "presentation/screens/production/production_screen_deps.h"

#include <qcoro/qcorotask.h>
#include <QPointer>
#include <QWidget>

class AsyncStateView;
class BusyIndicator;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QVBoxLayout;
class RecipeCard;

class RecipeScreen : public QWidget {
    Q_OBJECT
public:
    explicit RecipeScreen(const ProductionScreenDeps& deps, QWidget* parent = nullptr);

    QLineEdit* search() const { return _search; }
    QList<RecipeCard*> cards() const;

    // Opens the form (empty or on `existing`) and saves what it returns; a
    // failed save says so and opens the form again with what was typed.
    QCoro::Task<void> editRecipe(std::optional<Recipe> existing = std::nullopt);
    QCoro::Task<void> deleteRecipe(Recipe recipe);
    void printRecipe(const Recipe& recipe);

signals:
    // The back arrow: the opener takes the page away.
    void closeRequested();

private:
    void rebuild();

    ProductionScreenDeps _deps;
    AsyncStateView* _pages = nullptr;
    BusyIndicator* _loading = nullptr;
    QLabel* _message = nullptr;
    QLineEdit* _search = nullptr;
    QStackedWidget* _results = nullptr;
    QLabel* _noResults = nullptr;
    QVBoxLayout* _gridHolder = nullptr;
    QPointer<QWidget> _grid;
};
