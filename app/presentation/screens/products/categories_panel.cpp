/*
 * Manages the categories in two side sheets: a list with one card per category, and a form that
 * adds or edits one. The list draws from the categories provider and the session, and rebuilds all
 * its cards when either reports a change, so the permissions read for a card follow the session.
 * The form knows no provider: it collects the texts and hands them to a callback. For a new
 * category that callback comes from the code that opened the list, while for an edit the list
 * supplies one that calls the provider. Failures of either kind end in the same log entry and
 * toast.
 */
#include "presentation/screens/products/categories_panel.h"

#include "core/app_error.h"
#include "core/design/app_tone.h"
#include "core/log_sink.h"
#include "core/providers/app_context.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/permission_gate.h"
#include "presentation/widgets/common/side_sheet.h"
#include "presentation/widgets/forms/action_button.h"
#include "presentation/widgets/forms/product_text_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shared by the list and the form, so both sheets open with the same width, barrier and slide.
SideSheetOptions panelOptions() {
    SideSheetOptions options;
    options.width = SideSheetOptions::responsive(480, 550, 0.9);
    options.barrierOpacity = 0.5;
    options.slide = std::chrono::milliseconds(250);
    return options;
}

// The owner is both the parent of the header and the widget whose sheet the close button closes,
// so it must be the content of that sheet. An empty subtitle adds no label, which is how a new
// category gets a title alone.
QWidget* header(QWidget* owner, const QString& title, const QString& subtitle = {}) {
    auto* box = new QWidget(owner);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QVBoxLayout;
    auto* label = new QLabel(title, box);
    label->setObjectName(QStringLiteral("categoryPanelTitle"));
    label->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 700;"));
    texts->addWidget(label);
    if (!subtitle.isEmpty()) {
        auto* muted = new QLabel(subtitle, box);
        setAppTone(muted, AppTone::muted);
        texts->addWidget(muted);
    }
    row->addLayout(texts, 1);
    auto* close = new QToolButton(box);
    close->setObjectName(QStringLiteral("categoryPanelClose"));
    close->setIcon(AppIcons::icon(QStringLiteral("close"), look::onSurface(owner)));
    close->setIconSize(QSize(22, 22));
    close->setFixedSize(40, 40);
    close->setStyleSheet(QStringLiteral("QToolButton { border-radius: 20px; background: %1; }")
                             .arg(look::withOpacity(look::muted(owner), 0.15).name(QColor::HexArgb)));
    QObject::connect(close, &QToolButton::clicked, owner, [owner] { SideSheet::close(owner); });
    row->addWidget(close, 0, Qt::AlignTop);
    return box;
}

// The radius is half of the fixed 36 pixel side, which gives a circle, and the background is the
// icon's own color at 12%. The name is read as Latin-1, so keep it to plain ASCII.
QToolButton* roundButton(QWidget* parent, const char* name, const QString& icon, const QColor& color) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(AppIcons::icon(icon, color));
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(36, 36);
    button->setStyleSheet(QStringLiteral("QToolButton { border-radius: 18px; background: %1; }")
                              .arg(look::withOpacity(color, 0.12).name(QColor::HexArgb)));
    return button;
}

}  // namespace

// The log receives the prefixed text and the bare message; when no log function is set, only the
// toast is shown.
void reportCategoryFailure(const QWidget* context, const QString& prefix, const std::exception& failure) {
    const QString error = exceptionMessage(failure);
    if (LogFunction log = LogSink::current()) log(prefix + error, error);
    Toast::showMessage(context, prefix + error, ToastKind::error, 400);
}

CategoriesList::CategoriesList(const ProductsScreenDeps& deps, CategoryAction onAdd, QWidget* parent)
    : QWidget(parent), _deps(deps), _onAdd(std::move(onAdd)) {
    setObjectName(QStringLiteral("CategoriesList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(header(this, QStringLiteral("Categorías")));

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    _cards = new QVBoxLayout(list);
    _cards->setContentsMargins(0, 0, 0, 0);
    _cards->setSpacing(10);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);

    AuthNotifier& session = _deps.auth.get();
    auto* add = new ActionButton(QStringLiteral("Agregar Categoría"), QStringLiteral("add"), look::primary(this), 52,
                                 16, {}, this);
    add->setObjectName(QStringLiteral("categoryAdd"));
    // The button itself has an empty action: the gate runs the one given here, tied to the
    // categorias.crear permission. _onAdd is passed as a copy, so the list still has it for the
    // next category.
    new PermissionGate(
        add, session, QStringLiteral("categorias.crear"), [this] { showCategoryForm(this, _onAdd); },
        PermissionGate::Look::padlock);
    column->addWidget(add);

    // The session is watched as well as the categories, because card() picks icons and actions by
    // permission.
    connect(&_deps.categories.get(), &NotifierBase::changed, this, &CategoriesList::rebuild);
    connect(&session, &NotifierBase::changed, this, &CategoriesList::rebuild);
    // The signals report later changes only, so the first fill is done by hand.
    rebuild();
}

// Throws away every row and builds them again from the current state, in the provider's order. An
// empty list shows a single notice instead, and the loop below it then adds nothing.
void CategoriesList::rebuild() {
    // takeAt() hands over the layout item, which has to be deleted here, but not the widget in it.
    // The widget goes through deleteLater() because a rebuild may start from a click on one of
    // these cards, whose button is then still in use. The stretch at the end has no widget and is
    // removed with the rest, so stretches don't pile up.
    while (QLayoutItem* item = _cards->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    const auto& categories = _deps.categories.get().state();
    if (categories.empty()) {
        auto* none = new QLabel(QStringLiteral("No hay categorías registradas"));
        none->setObjectName(QStringLiteral("categoriesEmpty"));
        none->setAlignment(Qt::AlignCenter);
        setAppTone(none, AppTone::muted);
        none->setStyleSheet(QStringLiteral("padding: 32px;"));
        _cards->addWidget(none);
    }
    for (const CategoryModel& category : categories)
        _cards->addWidget(card(category.id, category.name, category.description));
    // Takes up the spare height, so that a few cards stay at the top instead of spreading out.
    _cards->addStretch();
}

// Builds the card without a parent; it gets one when rebuild() adds it to the layout. Permissions
// are read once here and captured by the buttons, which holds because a session change rebuilds
// the cards.
QWidget* CategoriesList::card(qint64 id, const QString& name, const std::optional<QString>& description) {
    const AuthState& session = _deps.auth.get().state();
    const bool mayEdit = session.can(QStringLiteral("categorias.editar"));
    const bool mayDelete = session.can(QStringLiteral("categorias.eliminar"));
    // A missing description and one made only of spaces are treated alike: no second line and a
    // shorter bar.
    const QString shownDescription = description.value_or(QString()).trimmed();

    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("categoryCard"));
    // All cards share one object name, so this property is what tells them apart.
    box->setProperty("categoryId", id);
    // The selector keeps the border on the card itself and off the labels and the bar, which are
    // frames too.
    box->setStyleSheet(QStringLiteral("QFrame#categoryCard { border: 1px solid %1; border-radius: 12px; }")
                           .arg(look::border(this).name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 10, 10);
    row->setSpacing(12);
    auto* bar = new QFrame(box);
    bar->setFixedSize(4, shownDescription.isEmpty() ? 24 : 40);
    bar->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(look::primary(this).name()));
    row->addWidget(bar);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QLabel(name, box);
    title->setObjectName(QStringLiteral("categoryName"));
    title->setStyleSheet(QStringLiteral("font-weight: 600; border: none;"));
    texts->addWidget(title);
    if (!shownDescription.isEmpty()) {
        auto* note = new QLabel(shownDescription, box);
        note->setObjectName(QStringLiteral("categoryDescription"));
        setAppTone(note, AppTone::muted);
        note->setStyleSheet(QStringLiteral("border: none;"));
        texts->addWidget(note);
    }
    row->addLayout(texts, 1);

    // Without the permission the button stays in place and clickable, with a muted lock, and a tap
    // explains the refusal instead of doing nothing.
    auto* edit = roundButton(box, "categoryEdit", mayEdit ? QStringLiteral("edit") : QStringLiteral("lock"),
                             mayEdit ? look::primary(this) : look::muted(this));
    // Everything the click needs is captured by value, so it doesn't depend on the provider's list
    // staying as it was when the card was built.
    connect(edit, &QToolButton::clicked, this, [this, id, name, description, mayEdit] {
        if (!mayEdit) return PermissionGate::showDenied(this);
        editCategory(id, name, description);
    });
    row->addWidget(edit);
    auto* remove = roundButton(box, "categoryDelete", mayDelete ? QStringLiteral("delete") : QStringLiteral("lock"),
                               mayDelete ? look::error(this) : look::muted(this));
    connect(remove, &QToolButton::clicked, this, [this, id, mayDelete] {
        if (!mayDelete) return PermissionGate::showDenied(this);
        deleteCategory(id, false);
    });
    row->addWidget(remove);
    return box;
}

// Opens the form filled with the current values and gives it two callbacks: one to save and, only
// if the session may delete right now, one to delete. Without the second the form shows no delete
// button.
void CategoriesList::editCategory(qint64 id, const QString& name, const std::optional<QString>& description) {
    QVariantMap category{{QStringLiteral("id"), id},
                         {QStringLiteral("name"), name},
                         {QStringLiteral("description"), description.value_or(QString())}};
    // The id comes from the capture because the map the form sends back holds only the name and
    // the description. The provider is captured instead of the list, so saving works even if the
    // list is gone by then.
    CategoryAction save = [categories = _deps.categories, id](const QVariantMap& map) {
        categories.get().editCategory(
            {id, map.value(QStringLiteral("name")).toString(), map.value(QStringLiteral("description")).toString()});
    };
    std::function<void()> onDelete;
    if (_deps.auth.get().state().can(QStringLiteral("categorias.eliminar")))
        onDelete = [self = QPointer<CategoriesList>(this), id] {
            if (self) self->deleteCategory(id, true);
        };
    showCategoryForm(this, save, category, onDelete);
}

// Deletes at once, with no question first. A failure is reported in both cases, but success is
// announced only when the request came from the form; from a card the row simply goes away with
// the rebuild.
void CategoriesList::deleteCategory(qint64 id, bool fromForm) {
    try {
        _deps.categories.get().deleteCategory(id);
    } catch (const std::exception& failure) {
        reportCategoryFailure(this, QStringLiteral("Error al eliminar la categoría: "), failure);
        return;
    }
    if (fromForm) Toast::showMessage(this, QStringLiteral("Categoría eliminada"), ToastKind::error);
}

// With a category the form edits it; without one it starts blank and drops any onDelete it was
// given, since there is nothing to delete yet.
CategoryForm::CategoryForm(CategoryAction onSave, std::optional<QVariantMap> category, std::function<void()> onDelete,
                           QWidget* parent)
    : QWidget(parent), _onSave(std::move(onSave)), _onDelete(category ? std::move(onDelete) : nullptr) {
    setObjectName(QStringLiteral("CategoryForm"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(header(this, category ? QStringLiteral("Editar Categoría") : QStringLiteral("Nueva Categoría"),
                             category ? category->value(QStringLiteral("name")).toString() : QString()));

    ProductTextFieldOptions nameOptions;
    // _description is still null here. That is fine because the lambda reads it on submit, after
    // the constructor has created the field.
    nameOptions.onSubmitted = [this](const QString&) { _description->focusField(); };
    _name = new ProductTextField(QStringLiteral("Nombre *"), nameOptions, this);
    _name->setObjectName(QStringLiteral("categoryNameField"));
    column->addWidget(_name);
    ProductTextFieldOptions descriptionOptions;
    descriptionOptions.isLastField = true;
    descriptionOptions.onSubmitted = [this](const QString&) { saveCategory(); };
    _description = new ProductTextField(QStringLiteral("Descripción (opcional)"), descriptionOptions, this);
    _description->setObjectName(QStringLiteral("categoryDescriptionField"));
    column->addWidget(_description);
    if (category) {
        _name->setText(category->value(QStringLiteral("name")).toString());
        _description->setText(category->value(QStringLiteral("description")).toString());
    }
    column->addStretch();

    auto* actions = new QHBoxLayout;
    actions->setSpacing(12);
    auto* save = new ActionButton(
        category ? QStringLiteral("Guardar") : QStringLiteral("Agregar"), QStringLiteral("check"), look::primary(this),
        52, 16, [this] { saveCategory(); }, this);
    save->setObjectName(QStringLiteral("categorySave"));
    actions->addWidget(save, 1);
    // Tests the member and not the parameter, which has been moved from when there is a category.
    if (_onDelete) {
        auto* remove = new ActionButton(
            QStringLiteral("Eliminar"), QStringLiteral("delete"), look::error(this), 52, 16,
            [this] {
                // Closing the sheet may destroy the form and _onDelete with it, so the callback is
                // copied first. After the close only the local copy is used.
                std::function<void()> onDelete = _onDelete;
                SideSheet::close(this);
                onDelete();
            },
            this);
        remove->setObjectName(QStringLiteral("categoryFormDelete"));
        actions->addWidget(remove, 1);
    }
    column->addLayout(actions);
}

// Validates, saves and closes, in that order. The old error is cleared first so a corrected name
// doesn't keep it. The name is trimmed before the check, so one made only of spaces counts as
// empty and leaves the form open with the focus on that field.
void CategoryForm::saveCategory() {
    _name->setErrorText({});
    const QString name = _name->text().trimmed();
    if (name.isEmpty()) {
        _name->setErrorText(QStringLiteral("El nombre es obligatorio"));
        _name->focusField();
        return;
    }
    const QVariantMap category{{QStringLiteral("name"), name},
                               {QStringLiteral("description"), _description->text().trimmed()}};
    // The save callback is foreign code and could bring the form down with it, so both uses of the
    // form after the call check this pointer.
    QPointer<CategoryForm> self(this);
    try {
        // Runs to its end before the sheet closes. If it throws, the sheet stays open with the
        // typed texts, ready for another try. An empty callback saves nothing and the form just
        // closes.
        if (_onSave) _onSave(category);
    } catch (const std::exception& failure) {
        if (self) reportCategoryFailure(this, QStringLiteral("Error al guardar la categoría: "), failure);
        return;
    }
    if (self) SideSheet::close(this);
}

// onAdd is not called here: the list keeps it and passes it to each new form, which calls it with
// the name and description.
void showCategoryModal(QWidget* context, const ProductsScreenDeps& deps, CategoryAction onAdd) {
    SideSheet::open(context, new CategoriesList(deps, std::move(onAdd)), panelOptions());
}

void showCategoryForm(QWidget* context, CategoryAction onSave, std::optional<QVariantMap> category,
                      std::function<void()> onDelete) {
    auto* form = new CategoryForm(std::move(onSave), std::move(category), std::move(onDelete));
    // The form takes the focus only if open() reports that the sheet was opened.
    if (SideSheet::open(context, form, panelOptions())) form->setFocus(Qt::OtherFocusReason);
}

#include "moc_categories_panel.cpp"
