/*
 * Lays out the recipe form, edits a RecipeFormModel through it and hands the result back to a
 * waiting coroutine. Type, scale mode, link, ingredients and steps go into the model as soon as
 * they change, and a refresh method then redraws the part concerned from the model. Name and notes
 * stay in their editors until save reads them. Sub-dialogs are awaited, so the form may be gone
 * when they answer, and each such method checks this before touching a member. On success save
 * fills the shared answer and closes the layer; cancelling leaves that answer untouched.
 */
#include "presentation/screens/production/recipes/recipe_form_dialog.h"

#include "core/clock.h"
#include "core/design/app_tone.h"
#include "core/providers/time_providers.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/production/production_providers.h"
#include "presentation/screens/production/orders/production_review_rules.h"
#include "presentation/screens/production/recipes/recipe_form_controls.h"
#include "presentation/screens/production/recipes/recipe_ingredient_dialog.h"
#include "presentation/screens/production/recipes/recipe_ingredient_list.h"
#include "presentation/screens/production/widgets/product_picker_dialog.h"
#include "presentation/screens/production/widgets/production_dialog_header.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace recipe_form;

namespace {

// One tile of a group. The value is what the model stores and what the tiles are compared with, so
// it must match the strings the model uses; the label is read as UTF-8 and may hold accents, value
// and icon are read as Latin-1.
struct Choice {
    const char* value;
    const char* label;
    const char* icon;
};

// A labelled group of choice tiles, 8 apart.
QWidget* choiceGroup(const QString& label, const QString& namePrefix, std::initializer_list<Choice> choices,
                     QList<ChoiceTile*>& tiles, std::function<void(const QString&)> onChoose, QWidget* parent,
                     bool sideBySide = false) {
    // The group widget owns its tiles; the list passed in only collects pointers for later
    // selection. An empty label leaves the heading out, for groups that already stand under one.
    auto* group = new QWidget(parent);
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    if (!label.isEmpty()) column->addWidget(sectionLabel(label, group));
    // The two layout types have no common pointer type in a conditional expression, so one branch
    // is cast to the shared base and the other converts to it.
    QBoxLayout* tilesBox = sideBySide ? static_cast<QBoxLayout*>(new QHBoxLayout) : new QVBoxLayout;
    tilesBox->setSpacing(8);
    for (const Choice& choice : choices) {
        auto* tile = new ChoiceTile(QString::fromLatin1(choice.value), QString::fromUtf8(choice.label),
                                    QString::fromLatin1(choice.icon), group);
        // The prefix keeps names unique within the form: both the type group and the link group
        // have a tile with the value "masa", which become recipeType_masa and recipeLink_masa.
        tile->setObjectName(namePrefix + tile->value());
        // A tile does not select itself when tapped. The handler has to store the value and call
        // select for the group.
        QObject::connect(tile, &ChoiceTile::tapped, group, onChoose);
        tilesBox->addWidget(tile);
        tiles.append(tile);
    }
    column->addLayout(tilesBox);
    return group;
}

// Turns off every tile that does not match, which is what makes a group exclusive. A value that no
// tile carries leaves the whole group unselected.
void select(const QList<ChoiceTile*>& tiles, const QString& value) {
    for (ChoiceTile* tile : tiles) tile->setSelected(tile->value() == value);
}

}  // namespace

// Members are initialised in the order of their declaration, so _existing is already filled when
// _model falls back to it. The typed recipe wins as the source of the fields, while _existing is
// kept apart for the title and for save.
RecipeFormDialog::RecipeFormDialog(const ProductionScreenDeps& deps, std::optional<Recipe> existing,
                                   std::optional<Recipe> typed, std::shared_ptr<std::optional<Recipe>> answer,
                                   QWidget* parent)
    : SurfacePanel(18, parent),
      _deps(deps),
      _existing(std::move(existing)),
      _answer(std::move(answer)),
      _model(typed ? typed : _existing) {
    setObjectName(QStringLiteral("recipeFormDialog"));
    setMaximumSize(560, 760);
    setMinimumWidth(480);
    setShadow(Shadow::elevated);
    // Both operands are lvalues of the same type, so this binds to one of them without a copy. It
    // serves only the name and the notes; everything else is shown from the model by refresh.
    const std::optional<Recipe>& start = typed ? typed : _existing;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(22, 18, 22, 16);
    column->setSpacing(14);
    // Depends on _existing and not on typed: reopening the form with the typed values of a new
    // recipe still shows the title for a new one.
    auto* title = new QLabel(_existing ? QStringLiteral("Editar receta") : QStringLiteral("Nueva receta"), this);
    title->setObjectName(QStringLiteral("recipeFormTitle"));
    auto* subtitle = new QLabel(QStringLiteral("Ingredientes, procedimiento y observaciones"), this);
    column->addLayout(productionDialogHeader(this, QStringLiteral("receipt_long"), title, subtitle,
                                             QStringLiteral("recipeFormClose")));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("recipeFormScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Has no parent yet; setWidget below hands it to the scroll area once its layout is filled.
    auto* body = new QWidget;
    auto* content = new QVBoxLayout(body);
    content->setContentsMargins(0, 0, 8, 0);
    content->setSpacing(10);

    content->addWidget(sectionLabel(QStringLiteral("Nombre"), body));
    _name = new QLineEdit(start ? start->name : QString(), body);
    _name->setObjectName(QStringLiteral("recipeFormName"));
    _name->setPlaceholderText(QStringLiteral("Ej: Masa Danesa"));
    _name->setMinimumHeight(42);
    _name->addAction(AppIcons::icon(QStringLiteral("badge"), look::muted(this)), QLineEdit::LeadingPosition);
    content->addWidget(_name);

    auto* kinds = new QHBoxLayout;
    kinds->setSpacing(12);
    // Both groups get a stretch of 1 and so share the width evenly around the bar.
    kinds->addWidget(choiceGroup(
                         QStringLiteral("Tipo"), QStringLiteral("recipeType_"),
                         {{"masa", "Masa", "bakery_dining"}, {"producto", "Producto", "inventory_2"}}, _typeTiles,
                         [this](const QString& value) { chooseType(value); }, body),
                     1);
    auto* bar = new QLabel(QStringLiteral("|"), body);
    setAppTone(bar, AppTone::border);
    bar->setStyleSheet(QStringLiteral("font-size: 28px;"));
    kinds->addWidget(bar, 0, Qt::AlignVCenter);
    kinds->addWidget(choiceGroup(
                         QStringLiteral("Tipo de receta"), QStringLiteral("recipeScale_"),
                         {{"porKilo", "Por kilo", "scale"}, {"personalizada", "Personalizada", "tune"}}, _scaleTiles,
                         [this](const QString& value) { chooseScaleMode(value); }, body),
                     1);
    content->addSpacing(4);
    content->addLayout(kinds);

    content->addSpacing(4);
    content->addWidget(sectionLabel(QStringLiteral("Vinculación (opcional)"), body));
    // The heading is added above, so the group gets an empty label. The chosen value decides
    // whether refreshLink and pickLink work with a product or with a mass type.
    content->addWidget(choiceGroup(
        QString(), QStringLiteral("recipeLink_"),
        {{"producto", "Producto", "inventory_2"}, {"masa", "Tipo de masa", "bakery_dining"}}, _linkTiles,
        [this](const QString& value) { chooseLinkMode(value); }, body, true));
    _linkRow = new LinkRow(body);
    content->addWidget(_linkRow);

    content->addSpacing(4);
    // The returned task is dropped on purpose here: a QCoro coroutine starts at once and runs on
    // to its end without anyone holding the task.
    content->addLayout(sectionHeader(
        QStringLiteral("Ingredientes"), QStringLiteral("Agregar"), "recipeFormAddIngredient",
        [this] { addIngredient(); }, body));
    _ingredients = new RecipeIngredientList(body);
    // The list only reports what the user did. The model makes the change and the list is then
    // filled again from it, so the indexes in later signals refer to the current order.
    connect(_ingredients, &RecipeIngredientList::moved, this, [this](int from, int to) {
        _model.moveIngredient(from, to);
        refreshIngredients();
    });
    connect(_ingredients, &RecipeIngredientList::editRequested, this, [this](int index) { editIngredient(index); });
    connect(_ingredients, &RecipeIngredientList::removeRequested, this, [this](int index) {
        _model.removeIngredient(index);
        refreshIngredients();
    });
    content->addWidget(_ingredients);
    _noIngredients = new QLabel(QStringLiteral("Sin ingredientes agregados todavía."), body);
    _noIngredients->setObjectName(QStringLiteral("recipeFormNoIngredients"));
    setAppTone(_noIngredients, AppTone::muted);
    _noIngredients->setStyleSheet(QStringLiteral("font-style: italic;"));
    content->addWidget(_noIngredients);

    content->addSpacing(4);
    content->addLayout(sectionHeader(
        QStringLiteral("Procedimiento"), QStringLiteral("Agregar paso"), "recipeFormAddStep",
        [this] { addInstruction(); }, body));
    // A separate container, so that refreshSteps can empty and refill the rows without touching
    // the rest of the form and can hide them all at once.
    _steps = new QWidget(body);
    _stepRows = new QVBoxLayout(_steps);
    _stepRows->setContentsMargins(0, 0, 0, 0);
    _stepRows->setSpacing(6);
    content->addWidget(_steps);
    _noSteps = new QLabel(QStringLiteral("Sin pasos agregados todavía."), body);
    _noSteps->setObjectName(QStringLiteral("recipeFormNoSteps"));
    setAppTone(_noSteps, AppTone::muted);
    _noSteps->setStyleSheet(QStringLiteral("font-style: italic;"));
    content->addWidget(_noSteps);

    content->addSpacing(4);
    content->addWidget(sectionLabel(QStringLiteral("Observaciones"), body));
    _observations = new QPlainTextEdit(start ? start->observations.value_or(QString()) : QString(), body);
    _observations->setObjectName(QStringLiteral("recipeFormObservations"));
    _observations->setPlaceholderText(QStringLiteral("Notas adicionales (opcional)"));
    // Tab moves on to the next field instead of putting a tab character into the notes.
    _observations->setTabChangesFocus(true);
    // Two lines of text plus 18 pixels for frame and margins: with a line spacing of 16 the field
    // is 50 high.
    _observations->setFixedHeight(_observations->fontMetrics().lineSpacing() * 2 + 18);
    content->addWidget(_observations);
    content->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    auto* footer = new QHBoxLayout;
    footer->setSpacing(8);
    footer->addStretch(1);
    // Dismisses the layer without writing to _answer, so the typed changes are discarded.
    auto* cancel = new AppButton(
        QStringLiteral("Cancelar"),
        [this] {
            if (auto* layer = DialogLayer::of(this)) layer->dismiss();
        },
        AppButtonVariant::tertiary, {}, this);
    cancel->setObjectName(QStringLiteral("recipeFormCancel"));
    auto* saveButton = new AppButton(
        QStringLiteral("Guardar"), [this] { save(); }, AppButtonVariant::primary,
        AppIcons::icon(QStringLiteral("check"), look::onPrimary(this)), this);
    saveButton->setObjectName(QStringLiteral("recipeFormSave"));
    footer->addWidget(cancel);
    footer->addWidget(saveButton);
    column->addLayout(footer);

    // The link texts follow the catalogue and the calibration.
    connect(&_deps.products.get(), &NotifierBase::changed, this, &RecipeFormDialog::refreshLink);
    connect(&_deps.activeCalibration.get(), &NotifierBase::changed, this, &RecipeFormDialog::refreshLink);
    // Needs every widget above to exist, and must precede the height calculation so that the size
    // hint includes the ingredients and steps. A body hint of 300 gives a minimum height of 470;
    // one of 500 would give 670 and is cut to 600.
    refresh();
    // Giving focus to the dialog puts the cursor in the name field.
    setFocusProxy(_name);
    // As tall as the content wants, within what a 720-pixel window holds; the
    // body scrolls beyond it.
    setMinimumHeight(std::min(body->sizeHint().height() + 170, 600));
}

// Redraws all that depends on the model. The name and notes editors are left out, so calling it
// does not overwrite what the user has typed there.
void RecipeFormDialog::refresh() {
    select(_typeTiles, _model.type());
    select(_scaleTiles, _model.scaleMode());
    select(_linkTiles, _model.linkMode());
    refreshLink();
    refreshIngredients();
    refreshSteps();
}

void RecipeFormDialog::chooseType(const QString& type) {
    _model.setType(type);
    select(_typeTiles, type);
}

// Unlike the type, the scale mode is also passed to the ingredient list, so the rows have to be
// filled again after a change.
void RecipeFormDialog::chooseScaleMode(const QString& mode) {
    _model.setScaleMode(mode);
    select(_scaleTiles, mode);
    refreshIngredients();
}

// The row shows a different id for each mode, so it must be presented again even though no link
// was picked.
void RecipeFormDialog::chooseLinkMode(const QString& mode) {
    _model.setLinkMode(mode);
    select(_linkTiles, mode);
    refreshLink();
}

// Rebuilds the link row from the model. It runs after a choice in the form and also when the
// products or the calibration change, so a name that arrives late replaces the text shown before.
void RecipeFormDialog::refreshLink() {
    const std::function<void()> clear = [this] {
        _model.clearLink();
        refreshLink();
    };
    if (_model.linkMode() == QLatin1String("masa")) {
        const std::optional<QString>& id = _model.massTypeId();
        QString text = QStringLiteral("Sin tipo de masa vinculado — tocá para elegir uno");
        const ProductionCalibration* calibration = _deps.activeCalibration.get().calibration();
        bool any = false;
        // The text falls back in steps. With an id "m1" that the calibration knows, the mass
        // type's name is shown; if the id is unknown or no calibration is loaded, "m1" itself is
        // shown, so an existing link stays visible. The prompt remains only when there is no id.
        if (calibration) {
            any = !calibration->massTypes.empty();
            if (id) {
                text = *id;
                if (const ProductionMassTypeCalibration* massType = calibration->massType(*id)) text = massType->name;
            }
        } else if (id) {
            text = *id;
        }
        // Stays empty when there are no mass types to choose from, which makes the row ignore
        // taps. An existing link can still be removed, as clear is passed either way.
        std::function<void()> tap;
        if (any) tap = [this] { pickLink(); };
        _linkRow->present(QStringLiteral("bakery_dining"), text, id.has_value(), std::move(tap), clear);
        return;
    }
    // A product row can be tapped whatever the product state is, since the picker is opened
    // without a check on the list.
    const std::optional<qint64>& id = _model.productId();
    QString text = QStringLiteral("Sin producto vinculado — tocá para elegir uno");
    if (id)
        text = production_orders::productNameFor(production_orders::productNames(_deps.products.get().state()), *id);
    _linkRow->present(
        QStringLiteral("link"), text, id.has_value(), [this] { pickLink(); }, clear);
}

// The list and the text for an empty list are never wanted together, so both are switched on the
// same condition.
void RecipeFormDialog::refreshIngredients() {
    _ingredients->setIngredients(_model.ingredients(), _model.scaleMode());
    _ingredients->setVisible(!_model.ingredients().isEmpty());
    _noIngredients->setVisible(_model.ingredients().isEmpty());
}

void RecipeFormDialog::refreshSteps() {
    // takeAt hands over the layout item but not its widget, so the two are freed separately. The
    // widget goes through deleteLater because the click being handled may come from a button
    // inside that very row; hiding it first keeps it from showing until then.
    while (QLayoutItem* item = _stepRows->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const QStringList& steps = _model.instructions();
    for (int i = 0; i < steps.size(); ++i) {
        auto* row = new QWidget(_steps);
        row->setObjectName(QStringLiteral("recipeStepRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(10);
        auto* number = new QLabel(QString::number(i + 1), row);
        number->setFixedSize(24, 24);
        number->setAlignment(Qt::AlignCenter);
        // A radius of 12 is half of the fixed 24 by 24 size, which makes the badge a circle.
        // HexArgb is needed to keep the 14 % tint.
        number->setStyleSheet(
            QStringLiteral("background: %1; color: %2; border-radius: 12px; font-size: 12px; "
                           "font-weight: 700;")
                .arg(look::withOpacity(look::primary(this), 0.14).name(QColor::HexArgb), look::primary(this).name()));
        auto* text = new QLabel(steps[i], row);
        text->setObjectName(QStringLiteral("recipeStepText"));
        // Shows a step as typed, even if it contains something that looks like markup.
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        auto* remove = new QToolButton(row);
        remove->setObjectName(QStringLiteral("recipeStepRemove"));
        remove->setIcon(AppIcons::icon(QStringLiteral("delete"), look::error(this)));
        remove->setAutoRaise(true);
        remove->setToolTip(QStringLiteral("Quitar"));
        // The index is captured by value and holds only for this set of rows. Removing step 2 of 3
        // turns step 3 into step 2, so all rows are rebuilt with new numbers and indexes.
        connect(remove, &QToolButton::clicked, this, [this, i] {
            _model.removeInstruction(i);
            refreshSteps();
        });
        line->addWidget(number, 0, Qt::AlignTop);
        line->addWidget(text, 1);
        line->addWidget(remove, 0, Qt::AlignTop);
        _stepRows->addWidget(row);
    }
    _steps->setVisible(!steps.isEmpty());
    _noSteps->setVisible(steps.isEmpty());
}

// Waits for the ingredient dialog and appends its result. The QPointer becomes null if the form is
// destroyed during the wait; it is tested before _model is used, because this would then dangle. A
// cancelled dialog gives no value and changes nothing.
QCoro::Task<void> RecipeFormDialog::addIngredient() {
    QPointer<RecipeFormDialog> self(this);
    const QString mode = _model.scaleMode();
    QCoro::Task<std::optional<RecipeIngredient>> asked = showRecipeIngredientDialog(this, std::nullopt, mode);
    const std::optional<RecipeIngredient> ingredient = co_await std::move(asked);
    if (!self || !ingredient) co_return;
    _model.addIngredient(*ingredient);
    refreshIngredients();
}

QCoro::Task<void> RecipeFormDialog::editIngredient(int index) {
    // Ends quietly for an index outside the list; with 3 ingredients, 0 to 2 are accepted.
    if (index < 0 || index >= _model.ingredients().size()) co_return;
    QPointer<RecipeFormDialog> self(this);
    // A copy, so the dialog works on its own values and the model keeps the old ingredient until
    // the answer is accepted.
    const RecipeIngredient current = _model.ingredients()[index];
    const QString mode = _model.scaleMode();
    QCoro::Task<std::optional<RecipeIngredient>> asked = showRecipeIngredientDialog(this, current, mode);
    const std::optional<RecipeIngredient> ingredient = co_await std::move(asked);
    if (!self || !ingredient) co_return;
    // Puts the result in the same place, so editing does not alter the print order.
    _model.replaceIngredient(index, *ingredient);
    refreshIngredients();
}

QCoro::Task<void> RecipeFormDialog::addInstruction() {
    QPointer<RecipeFormDialog> self(this);
    QCoro::Task<std::optional<QString>> asked = showRecipeStepDialog(this);
    const std::optional<QString> step = co_await std::move(asked);
    if (!self || !step) co_return;
    _model.addInstruction(*step);
    refreshSteps();
}

// Opens the picker that fits the link mode and stores the chosen id. As in the other awaiting
// methods, a closed picker or a destroyed form ends it without a change.
QCoro::Task<void> RecipeFormDialog::pickLink() {
    QPointer<RecipeFormDialog> self(this);
    if (_model.linkMode() == QLatin1String("masa")) {
        const ProductionCalibration* calibration = _deps.activeCalibration.get().calibration();
        // Repeats the condition under which refreshLink makes the row tappable, since this method
        // is public and can be called without a tap.
        if (!calibration || calibration->massTypes.empty()) co_return;
        // Ids and names are copied before the wait, so nothing reads the calibration pointer after
        // it, when the calibration may have been replaced.
        std::vector<MassTypeChoice> choices;
        for (const ProductionMassTypeCalibration& massType : calibration->massTypes)
            choices.push_back({massType.id, massType.name});
        QCoro::Task<std::optional<QString>> asked = showRecipeMassTypePicker(this, std::move(choices));
        const std::optional<QString> id = co_await std::move(asked);
        if (!self || !id) co_return;
        // Only the id is stored; refreshLink looks the name up again for display.
        _model.setMassType(*id);
    } else {
        QCoro::Task<std::optional<ProductModel>> asked = showProductPickerDialog(this, _deps);
        const std::optional<ProductModel> product = co_await std::move(asked);
        if (!self || !product) co_return;
        _model.setProduct(product->id);
    }
    refreshLink();
}

// Combines the two text editors with what the model already holds. The recipe being edited, if
// there is one, and the current time from the injected clock are passed along.
void RecipeFormDialog::save() {
    const std::optional<Recipe> recipe =
        _model.save(_name->text(), _observations->toPlainText(), _existing, _deps.clock.get().now());
    // Without a recipe the form stays open with its contents, and _answer is not written.
    if (!recipe) return;
    *_answer = recipe;
    // Closing comes after the answer is filled, so the code waiting for the dialog finds the
    // recipe when it resumes.
    if (auto* layer = DialogLayer::of(this)) layer->close(true);
}

// Shows the form over context and waits for its answer. The parameters are taken by value, so they
// live in the coroutine's frame for the whole wait.
QCoro::Task<std::optional<Recipe>> showRecipeFormDialog(QWidget* context, ProductionScreenDeps deps,
                                                        std::optional<Recipe> existing, std::optional<Recipe> typed) {
    // The builder may capture references because they point into that frame. It moves existing and
    // typed out, so it can deliver them only once.
    QCoro::Task<std::optional<Recipe>> shown = DialogHost::askThrough<Recipe>(
        context, [&deps, &existing, &typed](const std::shared_ptr<std::optional<Recipe>>& answer) {
            return new RecipeFormDialog(deps, std::move(existing), std::move(typed), answer);
        });
    co_return co_await std::move(shown);
}

#include "moc_recipe_form_dialog.cpp"
