/*
 * Builds the three small dialogs of the recipe form (ingredient, step and mass type picker) and
 * waits for their answers in coroutines. The ingredient dialog puts its result in a shared answer
 * and closes its layer with true; the other two close the layer with the text or id itself. Cancel
 * dismisses the layer without a value. What the ingredient fields hold is judged by
 * acceptIngredient, not by the widgets.
 */
#include "presentation/screens/production/recipes/recipe_ingredient_dialog.h"

#include "core/design/app_tone.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/screens/production/recipes/recipe_form_controls.h"
#include "presentation/screens/production/recipes/recipe_form_model.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_icons.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace recipe_form;

namespace {

QLabel* dialogTitle(const QString& text, QWidget* parent) {
    auto* title = new QLabel(text, parent);
    title->setObjectName(QStringLiteral("recipeSubDialogTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    return title;
}

// "Cancelar" and the confirming button, at the right.
QHBoxLayout* dialogButtons(QWidget* dialog, const QString& confirmLabel, const char* confirmName,
                           std::function<void()> onConfirm) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch(1);
    auto* cancel = new AppButton(
        QStringLiteral("Cancelar"),
        [dialog] {
            // The layer is looked up at the click, because the buttons are made before the panel
            // is handed to DialogHost.
            if (auto* layer = DialogLayer::of(dialog)) layer->dismiss();
        },
        AppButtonVariant::tertiary, {}, dialog);
    cancel->setObjectName(QStringLiteral("recipeSubDialogCancel"));
    auto* confirm = new AppButton(confirmLabel, std::move(onConfirm), AppButtonVariant::primary,
                                  AppIcons::icon(QStringLiteral("check"), look::onPrimary(dialog)), dialog);
    confirm->setObjectName(QLatin1String(confirmName));
    row->addWidget(cancel);
    row->addWidget(confirm);
    return row;
}

// A zero timer runs once control is back in the event loop, after the code that builds and shows
// the dialog has had its turn. Passing the widget as context drops the call if the widget is
// destroyed first.
void focusSoon(QWidget* widget) {
    QTimer::singleShot(0, widget, [widget] { widget->setFocus(Qt::OtherFocusReason); });
}

}  // namespace

// Without an existing ingredient the dialog starts blank and its button reads "Agregar". The
// answer is shared with whoever opened the dialog and is written only by confirm, so it stays
// untouched when the dialog is cancelled.
RecipeIngredientDialog::RecipeIngredientDialog(std::optional<RecipeIngredient> existing, QString scaleMode,
                                               std::shared_ptr<std::optional<RecipeIngredient>> answer, QWidget* parent)
    : SurfacePanel(16, parent), _answer(std::move(answer)) {
    setObjectName(QStringLiteral("recipeIngredientDialog"));
    setMinimumWidth(340);
    setMaximumWidth(400);
    setShadow(Shadow::elevated);
    const bool perKilo = scaleMode == QLatin1String("porKilo");
    // An existing ingredient keeps its own unit even per kilo, where no unit box is shown, so
    // editing it there cannot change the unit. A new one per kilo gets "g".
    _currentUnit = existing ? existing->unit : initialIngredientUnit(scaleMode);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 16);
    column->setSpacing(12);
    column->addWidget(
        dialogTitle(existing ? QStringLiteral("Editar ingrediente") : QStringLiteral("Ingrediente"), this));

    _name = new QLineEdit(existing ? existing->name : QString(), this);
    _name->setObjectName(QStringLiteral("recipeIngredientNameField"));
    _name->setPlaceholderText(QStringLiteral("Ej: Harina"));
    _name->setMinimumHeight(42);
    _name->addAction(AppIcons::icon(QStringLiteral("spa"), look::muted(this)), QLineEdit::LeadingPosition);
    column->addWidget(_name);

    // The amount and its unit or suffix share one widget so that refresh can hide them together.
    _quantityRow = new QWidget(this);
    auto* quantityLine = new QHBoxLayout(_quantityRow);
    quantityLine->setContentsMargins(0, 0, 0, 0);
    quantityLine->setSpacing(8);
    _quantity = new QLineEdit(existing ? ingredientQuantityField(*existing) : QString(), _quantityRow);
    _quantity->setObjectName(QStringLiteral("recipeIngredientQuantityField"));
    _quantity->setMinimumHeight(42);
    // The hint only suggests a keyboard to input methods and does not restrict typing; the text is
    // checked on confirm.
    _quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    quantityLine->addWidget(_quantity, 1);
    // In this branch _unit stays null, so a caller of unit() must expect that when the scale mode
    // is "porKilo".
    if (perKilo) {
        _quantity->setPlaceholderText(QStringLiteral("Cantidad por kg de masa"));
        _quantity->addAction(AppIcons::icon(QStringLiteral("numbers"), look::muted(this)), QLineEdit::LeadingPosition);
        auto* suffix = new QLabel(QStringLiteral("x KG"), _quantityRow);
        suffix->setObjectName(QStringLiteral("recipeIngredientSuffix"));
        setAppTone(suffix, AppTone::muted);
        suffix->setStyleSheet(QStringLiteral("font-weight: 600;"));
        quantityLine->addWidget(suffix);
    } else {
        _quantity->setPlaceholderText(QStringLiteral("Cantidad"));
        _unit = new QComboBox(_quantityRow);
        _unit->setObjectName(QStringLiteral("recipeIngredientUnit"));
        _unit->setMinimumHeight(42);
        _unit->addItems(recipeUnits());
        // A stored unit outside the list is still shown as it is.
        if (_unit->findText(_currentUnit) < 0) _unit->addItem(_currentUnit);
        _unit->setCurrentText(_currentUnit);
        // Connected only after the list is filled: adding items to an empty combo box selects the
        // first one, and the handler would then overwrite _currentUnit with "kg" before the stored
        // unit could be selected.
        connect(_unit, &QComboBox::currentTextChanged, this, [this](const QString& unit) { _currentUnit = unit; });
        quantityLine->addWidget(_unit);
    }
    column->addWidget(_quantityRow);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    _approximate = new FlagChip(QStringLiteral("Aproximado"), this);
    _approximate->setObjectName(QStringLiteral("recipeIngredientApproximate"));
    _approximate->setValue(existing && existing->isApproximate);
    _toTaste = new FlagChip(QStringLiteral("A gusto"), this);
    _toTaste->setObjectName(QStringLiteral("recipeIngredientToTaste"));
    _toTaste->setValue(existing && existing->toTaste);
    // Turning "A gusto" on clears "Aproximado"; turning it off again does not bring the old mark
    // back.
    connect(_toTaste, &FlagChip::toggled, this, [this](bool on) {
        if (on) _approximate->setValue(false);
        refresh();
    });
    chips->addWidget(_approximate);
    chips->addWidget(_toTaste);
    chips->addStretch(1);
    column->addLayout(chips);
    column->addLayout(dialogButtons(this, existing ? QStringLiteral("Guardar") : QStringLiteral("Agregar"),
                                    "recipeIngredientConfirm", [this] { confirm(); }));
    // Return in either field does the same as the confirming button.
    connect(_name, &QLineEdit::returnPressed, this, &RecipeIngredientDialog::confirm);
    connect(_quantity, &QLineEdit::returnPressed, this, &RecipeIngredientDialog::confirm);
    // The chips got their starting values before the toggled signal was connected, so the
    // dependent widgets have to be brought in line once by hand.
    refresh();
    // Focus given to the panel as a whole goes to the name field.
    setFocusProxy(_name);
    focusSoon(_name);
}

// Derives both states from the "A gusto" chip alone. The amount row is hidden, not cleared, so its
// text is back when the chip is turned off.
void RecipeIngredientDialog::refresh() {
    _approximate->setEnabled(!_toTaste->value());
    _quantityRow->setVisible(!_toTaste->value());
}

// Reads the widgets into a draft, including an amount that may be hidden at that moment;
// acceptIngredient skips it for a to-taste ingredient.
void RecipeIngredientDialog::confirm() {
    IngredientDraft draft;
    draft.name = _name->text();
    draft.quantityText = _quantity->text();
    draft.unit = _currentUnit;
    draft.approximate = _approximate->value();
    draft.toTaste = _toTaste->value();
    const std::optional<RecipeIngredient> ingredient = acceptIngredient(draft);
    // A refused draft leaves the answer unset and all fields as typed, so the user can correct
    // them and confirm again.
    if (!ingredient) return;
    *_answer = ingredient;
    // The answer must be filled before this call, because closing ends the wait and the layer
    // itself carries only true.
    if (auto* layer = DialogLayer::of(this)) layer->close(true);
}

QCoro::Task<std::optional<RecipeIngredient>> showRecipeIngredientDialog(QWidget* context,
                                                                        std::optional<RecipeIngredient> existing,
                                                                        QString scaleMode) {
    // The builder captures both parameters by reference and moves out of them. That works because
    // they live in this coroutine's frame until it finishes; after the builder has run they must
    // not be read again.
    QCoro::Task<std::optional<RecipeIngredient>> shown = DialogHost::askThrough<RecipeIngredient>(
        context, [&existing, &scaleMode](const std::shared_ptr<std::optional<RecipeIngredient>>& answer) {
            return new RecipeIngredientDialog(std::move(existing), std::move(scaleMode), answer);
        });
    co_return co_await std::move(shown);
}

QCoro::Task<std::optional<QString>> showRecipeStepDialog(QWidget* context) {
    auto* dialog = new SurfacePanel(16);
    dialog->setObjectName(QStringLiteral("recipeStepDialog"));
    dialog->setFixedWidth(400);
    dialog->setShadow(SurfacePanel::Shadow::elevated);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(20, 18, 20, 16);
    column->setSpacing(12);
    column->addWidget(dialogTitle(QStringLiteral("Paso"), dialog));
    auto* text = new QPlainTextEdit(dialog);
    text->setObjectName(QStringLiteral("recipeStepField"));
    // Tab moves on to the buttons instead of being typed into the step. Return is an ordinary line
    // break here, so confirming takes the button.
    text->setTabChangesFocus(true);
    // Up to three lines high.
    text->setFixedHeight(text->fontMetrics().lineSpacing() * 3 + 16);
    column->addWidget(text);
    // A blank step still closes the dialog, with an empty string rather than none.
    // RecipeFormModel::addInstruction adds nothing for such text.
    column->addLayout(dialogButtons(dialog, QStringLiteral("Agregar"), "recipeStepConfirm", [dialog, text] {
        if (auto* layer = DialogLayer::of(dialog)) layer->close(text->toPlainText().trimmed());
    }));
    dialog->setFocusProxy(text);
    focusSoon(text);
    QCoro::Task<std::optional<QString>> shown = DialogHost::ask<QString>(context, dialog);
    co_return co_await std::move(shown);
}

// One click on a tile is the whole answer, so there is no confirming button. An empty list of
// choices leaves just the title and Cancel.
QCoro::Task<std::optional<QString>> showRecipeMassTypePicker(QWidget* context, std::vector<MassTypeChoice> choices) {
    auto* dialog = new SurfacePanel(16);
    dialog->setObjectName(QStringLiteral("recipeMassTypePicker"));
    dialog->setFixedWidth(360);
    dialog->setShadow(SurfacePanel::Shadow::elevated);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(20, 18, 20, 16);
    column->setSpacing(8);
    column->addWidget(dialogTitle(QStringLiteral("Elegir tipo de masa"), dialog));
    for (const MassTypeChoice& choice : choices) {
        auto* tile = new QPushButton(AppIcons::icon(QStringLiteral("bakery_dining"), look::primary(dialog)),
                                     choice.name, dialog);
        tile->setObjectName(QStringLiteral("recipeMassTypeChoice"));
        // All tiles share one object name, so the id is also kept as a property to tell them
        // apart.
        tile->setProperty("massTypeId", choice.id);
        tile->setCursor(Qt::PointingHandCursor);
        tile->setMinimumHeight(44);
        // The colours are written with their alpha part. Plain name() would drop it, and the hover
        // tint at 0.08 opacity would become a solid fill.
        tile->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 0 12px; border: 1px solid %1; "
                                           "border-radius: 10px; } QPushButton:hover { background: %2; }")
                                .arg(look::border(dialog).name(QColor::HexArgb),
                                     look::withOpacity(look::primary(dialog), 0.08).name(QColor::HexArgb)));
        // The id is copied into the handler, so the click does not depend on the choices vector.
        // With the dialog as context, the connection ends when the dialog is destroyed.
        QObject::connect(tile, &QPushButton::clicked, dialog, [dialog, id = choice.id] {
            if (auto* layer = DialogLayer::of(dialog)) layer->close(id);
        });
        column->addWidget(tile);
    }
    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    auto* cancel = new AppButton(
        QStringLiteral("Cancelar"),
        [dialog] {
            if (auto* layer = DialogLayer::of(dialog)) layer->dismiss();
        },
        AppButtonVariant::tertiary, {}, dialog);
    cancel->setObjectName(QStringLiteral("recipeSubDialogCancel"));
    footer->addWidget(cancel);
    column->addLayout(footer);
    QCoro::Task<std::optional<QString>> shown = DialogHost::ask<QString>(context, dialog);
    co_return co_await std::move(shown);
}

#include "moc_recipe_ingredient_dialog.cpp"
