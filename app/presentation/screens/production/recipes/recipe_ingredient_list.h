#pragma once
// The form's ingredient rows in print order. A row is moved by dragging its
// handle: it is drawn lifted while it follows the pointer and lands where it
// is dropped. A tap on a row edits it; its bin removes it.

#include "domain/models/recipe_ingredient.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

class RecipeIngredientList : public QWidget {
    Q_OBJECT
public:
    explicit RecipeIngredientList(QWidget* parent = nullptr);

    void setIngredients(const QList<RecipeIngredient>& ingredients, const QString& scaleMode);
    QList<QWidget*> rows() const { return _rows; }
    bool isDragging() const { return _dragged != nullptr; }

signals:
    void moved(int from, int to);
    void editRequested(int index);
    void removeRequested(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startDrag(QWidget* row, const QPoint& global);
    void followDrag(const QPoint& global);
    void drop();

    QVBoxLayout* _column = nullptr;
    QList<QWidget*> _rows;
    QPointer<QWidget> _dragged;
    int _dragFrom = -1;
    int _grabOffset = 0;
};
