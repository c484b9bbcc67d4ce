/*
 * Shows one recipe as a card of fixed height, with its name, type, version, first ingredients and
 * three action buttons. The constructor picks an accent colour by the kind of recipe and builds
 * the child widgets from the stored copy; paintEvent draws the surface, stripe and border beneath
 * them. The accent ties the two together, colouring badge, type pill, bullets and stripe. The
 * buttons run their own callbacks, and a left click elsewhere on the card runs the edit one.
 */
#include "presentation/screens/production/recipes/recipe_card.h"

#include "core/design/app_semantic_colors.h"
#include "core/design/app_theme.h"
#include "core/design/app_tone.h"
#include "core/design/theme_controller.h"
#include "presentation/screens/production/recipes/recipe_screen_rules.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/status_chip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

using namespace recipe_screen;

namespace {

// The accent of product recipes, beside the theme's primary colour of doughs.
const QColor kProductAccent(0xD9, 0x7A, 0x1C);

// One colour serves twice: full for the text and at 14 % for the fill, so a caller picks a single
// tone.
QLabel* pill(const QString& text, const QColor& color, QWidget* parent, const char* name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    setChipLook(label,
                {.ink = color, .fill = look::withOpacity(color, 0.14), .radius = 8, .paddingX = 8, .fontSize = 11});
    return label;
}

// Measures with the font the label reports at the moment of the call. Text that fits comes back
// unchanged; a longer one is cut at its end and closed with an ellipsis.
QString elided(const QLabel* label, const QString& text, int width) {
    return label->fontMetrics().elidedText(text, Qt::ElideRight, width);
}

// The button handles its own left press and release, so they do not travel on to the card and
// start an edit as well. Border, fill and hover are the same colour at 35, 6 and 16 %.
QToolButton* actionChip(const QString& icon, const QString& tip, const QColor& color, const char* name,
                        std::function<void()> action, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(AppIcons::icon(icon, color));
    button->setIconSize(QSize(18, 18));
    button->setFixedSize(34, 34);
    button->setToolTip(tip);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 8px; background: %2; }"
                                         "QToolButton:hover { background: %3; }")
                              .arg(look::withOpacity(color, 0.35).name(QColor::HexArgb),
                                   look::withOpacity(color, 0.06).name(QColor::HexArgb),
                                   look::withOpacity(color, 0.16).name(QColor::HexArgb)));
    // The connection owns the callback. An empty one is allowed and makes the click do nothing,
    // where calling it unchecked would throw.
    QObject::connect(button, &QToolButton::clicked, parent, [action = std::move(action)] {
        if (action) action();
    });
    return button;
}

}  // namespace

// The recipe and the actions are moved into the members, so the body must read _recipe and
// _actions; the parameters are spent by then.
RecipeCard::RecipeCard(Recipe recipe, bool even, Actions actions, QWidget* parent)
    : QWidget(parent), _recipe(std::move(recipe)), _even(even), _actions(std::move(actions)) {
    setObjectName(QStringLiteral("recipeCard"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(kHeight);
    const bool mass = isMassRecipe(_recipe);
    _accent = mass ? look::primary(this) : kProductAccent;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 14, 14, 12);
    column->setSpacing(8);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    auto* badge = new QLabel(this);
    // Rendered for the screen's pixel ratio, which keeps the icon sharp on dense displays.
    badge->setPixmap(AppIcons::pixmap(mass ? QStringLiteral("bakery_dining") : QStringLiteral("inventory_2"), _accent,
                                      22, devicePixelRatioF()));
    badge->setFixedSize(40, 40);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;")
                             .arg(look::withOpacity(_accent, 0.14).name(QColor::HexArgb)));
    top->addWidget(badge);
    auto* name = new QLabel(this);
    name->setObjectName(QStringLiteral("recipeCardName"));
    // A name is user data: as plain text, one such as "<b>Pan</b>" appears as typed and is not
    // read as markup.
    name->setTextFormat(Qt::PlainText);
    name->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 700;"));
    // The card has no final width yet, so the name is cut for the widest card. Of the 100 pixels
    // taken off, the side margins use 34, the badge 40 and the gap 10. The tooltip keeps the full
    // name.
    name->setText(elided(name, _recipe.name, kMaxWidth - 100));
    name->setToolTip(_recipe.name);
    top->addWidget(name, 1);
    column->addLayout(top);

    auto* pills = new QHBoxLayout;
    pills->setSpacing(6);
    pills->addWidget(pill(typeLabel(_recipe), _accent, this, "recipeCardType"));
    pills->addWidget(
        pill(QStringLiteral("v") + QString::number(_recipe.version), look::muted(this), this, "recipeCardVersion"));
    pills->addStretch(1);
    column->addLayout(pills);

    auto* lines = new QVBoxLayout;
    lines->setSpacing(3);
    int shown = 0;
    for (const RecipeIngredient& ingredient : _recipe.ingredients) {
        // Compares before counting up, so exactly kShownIngredients rows are built: with a limit
        // of 3, the passes at 0, 1 and 2 add a row and the one at 3 leaves the loop.
        if (shown++ == kShownIngredients) break;
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        auto* dot = new QLabel(QStringLiteral("•"), this);
        dot->setStyleSheet(QStringLiteral("color: %1;").arg(_accent.name()));
        auto* ingredientName = new QLabel(this);
        ingredientName->setObjectName(QStringLiteral("recipeCardIngredient"));
        ingredientName->setTextFormat(Qt::PlainText);
        ingredientName->setStyleSheet(QStringLiteral("font-size: 13px;"));
        const QString quantityText = formatRecipeIngredientQuantity(ingredient, _recipe.scaleMode);
        auto* quantity = new QLabel(quantityText, this);
        quantity->setObjectName(QStringLiteral("recipeCardQuantity"));
        setAppTone(quantity, AppTone::muted);
        quantity->setStyleSheet(QStringLiteral("font-size: 12px;"));
        // The quantity is never cut; the name gets what it leaves over. A quantity 90 pixels wide
        // leaves kMaxWidth less 150. The floor of 40 keeps a very long quantity from pushing the
        // width to zero or below.
        const int room = kMaxWidth - 60 - quantity->fontMetrics().horizontalAdvance(quantityText);
        ingredientName->setText(elided(ingredientName, ingredient.name, std::max(40, room)));
        ingredientName->setToolTip(ingredient.name);
        row->addWidget(dot);
        row->addWidget(ingredientName, 1);
        row->addWidget(quantity);
        lines->addLayout(row);
    }
    const QString more = moreIngredientsText(_recipe);
    // The note has two uses: it says that a recipe has no ingredients, or carries the text about
    // those beyond the rows. With neither case, no label is made and no gap is left.
    if (!more.isEmpty() || _recipe.ingredients.isEmpty()) {
        auto* note =
            new QLabel(_recipe.ingredients.isEmpty() ? QStringLiteral("Sin ingredientes cargados.") : more, this);
        note->setObjectName(QStringLiteral("recipeCardMore"));
        setAppTone(note, AppTone::muted);
        note->setStyleSheet(QStringLiteral("font-size: 12px; font-style: italic;"));
        lines->addWidget(note);
    }
    column->addLayout(lines);
    // Pushes divider and buttons to the bottom edge, so they line up across cards with different
    // numbers of ingredients.
    column->addStretch(1);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    setAppTone(divider, AppTone::border);
    column->addWidget(divider);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(actionChip(QStringLiteral("print"), QStringLiteral("Imprimir"), look::primary(this),
                                  "recipeCardPrint", _actions.print, this));
    buttons->addWidget(actionChip(QStringLiteral("edit"), QStringLiteral("Editar"), look::primary(this),
                                  "recipeCardEdit", _actions.edit, this));
    buttons->addWidget(actionChip(QStringLiteral("delete"), QStringLiteral("Eliminar"), look::error(this),
                                  "recipeCardDelete", _actions.remove, this));
    column->addLayout(buttons);
}

// The product accent 217, 122, 28 becomes about 152, 85, 20 on an odd card.
QColor RecipeCard::stripe() const {
    if (_even) return _accent;
    // Odd cards: the stripe 30 % of the way to black.
    return QColor::fromRgbF(_accent.redF() * 0.7f, _accent.greenF() * 0.7f, _accent.blueF() * 0.7f);
}

// Releases over the labels arrive here too, as a plain QLabel passes them on to its parent. Qt
// delivers the release to the widget that was pressed even when the pointer has left it; the test
// against rect() lets the user drag off the card to cancel.
void RecipeCard::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _actions.edit)
        _actions.edit();
}

// The order of drawing matters: surface, then the light tint of even cards, then the stripe, and
// the border last so that it stays visible over the stripe. Theme colours are read at each paint.
void RecipeCard::paintEvent(QPaintEvent*) {
    const AppTheme& theme = ThemeController::inForce();
    const AppSemanticColors colors = AppSemanticColorsX::semanticColors(theme);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // The half-pixel inset centres the one-pixel border on whole pixels, inside the widget's edge.
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    p.fillPath(card, colors.cardSurface);
    if (_even) p.fillPath(card, look::withOpacity(_accent, 0.05));
    // The stripe is a plain rectangle; the clip gives it the card's rounded corners. It is lifted
    // again before the border, whose outer half lies outside the path and would be cut away.
    p.setClipPath(card);
    p.fillRect(QRectF(0, 0, 5, height()), stripe());
    p.setClipping(false);
    p.setPen(QPen(colors.border, 1));
    p.drawPath(card);
}

#include "moc_recipe_card.cpp"
