#pragma once
// One recipe in the recipe grid: name, type and version, its first
// ingredients, and print, edit and delete. A tap elsewhere edits it.

#include "domain/models/recipe.h"

#include <QWidget>
#include <functional>

class RecipeCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 272;
    static constexpr int kMaxWidth = 300;

    struct Actions {
        std::function<void()> print{};
        std::function<void()> edit{};
        std::function<void()> remove{};
    };

    RecipeCard(Recipe recipe, bool even, Actions actions, QWidget* parent = nullptr);

    const Recipe& recipe() const { return _recipe; }
    bool isEven() const { return _even; }
    QColor accent() const { return _accent; }
    QColor stripe() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Recipe _recipe;
    bool _even;
    Actions _actions;
    QColor _accent;
};
