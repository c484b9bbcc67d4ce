/*
 * Shows the ingredients as a column of rows and reports taps, removals and drags as signals,
 * without changing the ingredients itself. setIngredients throws away the old rows and builds new
 * ones, and that is how a new order appears. Dragging runs through an event filter on the handles:
 * press calls startDrag, each move followDrag, and release drop, which emits moved if the position
 * changed. _dragged is set only during a drag and also keeps a row from taking the release as a
 * tap.
 */
#include "presentation/screens/production/recipes/recipe_ingredient_list.h"

#include "core/design/app_tone.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace {

// Property that marks a widget as a drag handle; eventFilter lets everything without it pass.
constexpr const char* kIndex = "ingredientIndex";

// A row that asks to be edited when tapped.
class IngredientRow : public QWidget {
public:
    IngredientRow(int index, RecipeIngredientList* list) : QWidget(list), _index(index), _list(list) {
        setObjectName(QStringLiteral("recipeIngredientRow"));
        // A plain QWidget subclass paints the background and border of its style sheet only with
        // this attribute.
        setAttribute(Qt::WA_StyledBackground);
        setCursor(Qt::PointingHandCursor);
    }
    std::function<void(int)> onTap;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QWidget::mouseReleaseEvent(event);
        // As with a button, sliding off the row before letting go cancels the tap. onTap may be
        // unset, so it is tested before the call.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap &&
            !_list->isDragging())
            onTap(_index);
    }

private:
    int _index;
    RecipeIngredientList* _list;
};

}  // namespace

RecipeIngredientList::RecipeIngredientList(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("recipeIngredientList"));
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(6);
}

// Indexes reported by the rows are positions in this list and hold until the next call.
void RecipeIngredientList::setIngredients(const QList<RecipeIngredient>& ingredients, const QString& scaleMode) {
    // Rows are hidden at once but deleted later: this may be called from a signal sent by one of
    // them, such as its bin, and deleting the sender inside its own handler would crash. Hidden
    // widgets take no room in the layout, so old and new rows do not show together.
    for (QWidget* row : _rows) {
        row->hide();
        row->deleteLater();
    }
    _rows.clear();
    _dragged = nullptr;
    // The selector names the row itself, so its border and background are not repeated on the
    // labels inside.
    const QString rowStyle =
        QStringLiteral("QWidget#recipeIngredientRow { background: %1; border: 1px solid %2; border-radius: 10px; }")
            .arg(look::surface(this).name(), look::border(this).name(QColor::HexArgb));
    for (int i = 0; i < ingredients.size(); ++i) {
        const RecipeIngredient& ingredient = ingredients[i];
        auto* row = new IngredientRow(i, this);
        row->setStyleSheet(rowStyle);
        row->setFixedHeight(46);
        row->onTap = [this](int index) { emit editRequested(index); };
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(6, 4, 4, 4);
        line->setSpacing(8);
        auto* handle = new QLabel(row);
        handle->setObjectName(QStringLiteral("recipeIngredientHandle"));
        handle->setProperty(kIndex, i);
        handle->setPixmap(
            AppIcons::pixmap(QStringLiteral("drag_indicator"), look::muted(this), 20, devicePixelRatioF()));
        handle->setToolTip(QStringLiteral("Arrastre para cambiar el orden de impresión"));
        handle->setCursor(Qt::OpenHandCursor);
        // The filter sees the handle's mouse events first; consumed there, they do not reach the
        // row and cannot count as a tap.
        handle->installEventFilter(this);
        auto* leaf = new QLabel(row);
        leaf->setPixmap(AppIcons::pixmap(QStringLiteral("spa"), look::success(this), 18, devicePixelRatioF()));
        auto* name = new QLabel(row);
        name->setObjectName(QStringLiteral("recipeIngredientName"));
        // A name that looks like markup is shown literally.
        name->setTextFormat(Qt::PlainText);
        // The width hint is ignored, so a long name is cut to the room left over instead of
        // widening the row; the tooltip has it in full.
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        name->setText(ingredient.name);
        name->setToolTip(ingredient.name);
        name->setStyleSheet(QStringLiteral("font-weight: 600; border: none; background: transparent;"));
        auto* quantity = new QLabel(formatRecipeIngredientQuantity(ingredient, scaleMode), row);
        quantity->setObjectName(QStringLiteral("recipeIngredientQuantity"));
        setAppTone(quantity, AppTone::muted);
        quantity->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
        auto* remove = new QToolButton(row);
        remove->setObjectName(QStringLiteral("recipeIngredientRemove"));
        remove->setIcon(AppIcons::icon(QStringLiteral("delete"), look::error(this)));
        remove->setAutoRaise(true);
        remove->setToolTip(QStringLiteral("Quitar"));
        connect(remove, &QToolButton::clicked, this, [this, i] { emit removeRequested(i); });
        line->addWidget(handle);
        line->addWidget(leaf);
        line->addWidget(name, 1);
        line->addWidget(quantity);
        line->addWidget(remove);
        _column->addWidget(row);
        _rows.append(row);
    }
}

bool RecipeIngredientList::eventFilter(QObject* watched, QEvent* event) {
    auto* handle = qobject_cast<QWidget*>(watched);
    if (!handle || !handle->property(kIndex).isValid()) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() != Qt::LeftButton) break;
            // The handle's parent is the row. Qt keeps sending moves to the pressed widget until
            // release, so the drag continues when the pointer leaves the handle.
            startDrag(handle->parentWidget(), press->globalPosition().toPoint());
            return true;
        }
        case QEvent::MouseMove: {
            auto* move = static_cast<QMouseEvent*>(event);
            if (!_dragged || !(move->buttons() & Qt::LeftButton)) break;
            followDrag(move->globalPosition().toPoint());
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (!_dragged) break;
            // The row is moved to the release point first, because drop works out the target from
            // where the row stands.
            followDrag(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            drop();
            return true;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void RecipeIngredientList::startDrag(QWidget* row, const QPoint& global) {
    _dragFrom = int(_rows.indexOf(row));
    if (_dragFrom < 0) return;
    _dragged = row;
    // Distance from the row's top to the pointer, kept so the row does not jump when grabbed. A
    // row at y 52 grabbed at 70 gives 18; with the pointer at 100 its top goes to 82.
    _grabOffset = mapFromGlobal(global).y() - row->y();
    auto* shadow = new QGraphicsDropShadowEffect(row);
    shadow->setBlurRadius(18);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 90));
    row->setGraphicsEffect(shadow);
    row->raise();
}

// Only the height follows the pointer. The row may stick out by half its own height at either end,
// so its middle can reach the edge and it can land first or last. Three rows of 46 with gaps of 6
// are 150 high, which allows tops from -23 to 127.
void RecipeIngredientList::followDrag(const QPoint& global) {
    if (!_dragged) return;
    const int top =
        std::clamp(mapFromGlobal(global).y() - _grabOffset, -_dragged->height() / 2, height() - _dragged->height() / 2);
    _dragged->move(_dragged->x(), top);
}

void RecipeIngredientList::drop() {
    QWidget* row = _dragged;
    // The drag is ended before any signal goes out, so a receiver that rebuilds the rows finds
    // isDragging() false.
    _dragged = nullptr;
    // Setting no effect also deletes the shadow made in startDrag.
    row->setGraphicsEffect(nullptr);
    // The row lands after every other row whose middle is above its own.
    const int middle = row->y() + row->height() / 2;
    // The dragged row is left out of the count, so the result is its index after the move, as
    // QList::move expects. With tops at 0, 52 and 104, the first row dropped at 82 has its middle
    // at 105; only the second row's centre, 74, is above that, so moved(0, 1) is emitted.
    int to = 0;
    for (QWidget* other : _rows)
        if (other != row && other->geometry().center().y() < middle) ++to;
    const int from = _dragFrom;
    _dragFrom = -1;
    if (to != from) {
        emit moved(from, to);
        return;
    }
    // Dropped where it was: the layout puts it back.
    _column->invalidate();
    _column->activate();
}

#include "moc_recipe_ingredient_list.cpp"
