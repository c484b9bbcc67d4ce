/*
 * Lists, adds, edits and deletes the accumulated invoices of one register closure in a single
 * dialog. The constructor builds the fixed widgets once and listens to the watched list and the
 * general settings; each change runs rebuild, which makes the rows anew and derives captions,
 * banner and enabled state from `_editing` and `_saving`. Handlers therefore set those two fields
 * first and call rebuild afterwards. Saves and deletes go through the deps, and the rows follow
 * from what the watched list then holds.
 */
#include "presentation/screens/register/accumulated_invoices/accumulated_invoice_dialog.h"

#include "core/design/app_tone.h"
#include "core/format/date_patterns.h"
#include "core/format/locale_format.h"
#include "core/format/money.h"
#include "core/log_sink.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_dialog.h"
#include "presentation/widgets/common/app_icons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-weight: 600;"));
    return label;
}

// The button has an icon and no text, so the tooltip is what names the action.
QPushButton* rowAction(const QString& tip, const QString& icon, const QColor& color, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setToolTip(tip);
    button->setIcon(AppIcons::icon(icon, color));
    button->setProperty("appButton", QStringLiteral("text"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(34, 34);
    return button;
}

// A missing, an empty and a blank description all become an empty string, so callers need one
// isEmpty test; "  pan " becomes "pan".
QString described(const AccumulatedInvoiceModel& invoice) { return invoice.description.value_or(QString()).trimmed(); }

}  // namespace

AccumulatedInvoiceDialog::AccumulatedInvoiceDialog(const RegisterScreenDeps& deps, qint64 closureId, QWidget* parent)
    : SurfacePanel(20, parent), _deps(deps), _closureId(closureId) {
    setObjectName(QStringLiteral("accumulatedInvoiceDialog"));
    setMinimumWidth(440);
    setMaximumWidth(520);
    setShadow(Shadow::elevated);
    const QColor warning = look::warning(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 22, 24, 20);
    outer->setSpacing(12);

    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    auto* icon = new QLabel(this);
    icon->setPixmap(AppIcons::pixmap(QStringLiteral("receipt_long"), warning, 26, devicePixelRatioF()));
    top->addWidget(icon);
    auto* title = new QLabel(QStringLiteral("Facturas acumuladas"), this);
    title->setStyleSheet(QStringLiteral("font-size: 19px; font-weight: 700;"));
    top->addWidget(title, 1);
    outer->addLayout(top);
    auto* explanation = new QLabel(QStringLiteral("Facturas que se pagaron con dinero de un día anterior. No se "
                                                  "restan de la caja: solo aparecen en el resumen mensual."),
                                   this);
    explanation->setWordWrap(true);
    setAppTone(explanation, AppTone::muted);
    outer->addWidget(explanation);

    // Only the list and the form scroll. The heading above and the buttons below sit outside, so
    // they stay in view with a long list.
    _scroll = new QScrollArea(this);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(_scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    _registered = new QWidget(body);
    _registered->setObjectName(QStringLiteral("accumulatedRegistered"));
    auto* registeredColumn = new QVBoxLayout(_registered);
    registeredColumn->setContentsMargins(0, 0, 0, 0);
    registeredColumn->setSpacing(6);
    auto* registeredHeader = new QHBoxLayout;
    registeredHeader->addWidget(caption(QStringLiteral("Registradas en esta caja"), _registered));
    registeredHeader->addStretch(1);
    _registeredSummary = new QLabel(_registered);
    _registeredSummary->setObjectName(QStringLiteral("accumulatedSummary"));
    setAppTone(_registeredSummary, AppTone::muted);
    _registeredSummary->setStyleSheet(QStringLiteral("font-weight: 600;"));
    registeredHeader->addWidget(_registeredSummary);
    registeredColumn->addLayout(registeredHeader);
    // Holds nothing but generated rows: rebuildList empties this layout completely, so a fixed
    // widget placed in it would be deleted at the first rebuild.
    _rows = new QVBoxLayout;
    _rows->setSpacing(4);
    registeredColumn->addLayout(_rows);
    column->addWidget(_registered);

    _form = new QFrame(body);
    _form->setObjectName(QStringLiteral("accumulatedForm"));
    auto* formColumn = new QVBoxLayout(_form);
    formColumn->setContentsMargins(14, 12, 14, 12);
    formColumn->setSpacing(8);
    _newHeading = new QLabel(QStringLiteral("Nueva factura"), _form);
    _newHeading->setObjectName(QStringLiteral("accumulatedNewHeading"));
    _newHeading->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 700;"));
    formColumn->addWidget(_newHeading);
    // Takes the place of the "Nueva factura" heading during an edit; rebuild shows one of the two,
    // depending on `_editing`.
    _banner = new QWidget(_form);
    _banner->setObjectName(QStringLiteral("accumulatedEditingBanner"));
    auto* bannerRow = new QHBoxLayout(_banner);
    bannerRow->setContentsMargins(0, 0, 0, 0);
    bannerRow->setSpacing(8);
    auto* chip = new QLabel(QStringLiteral("EDITANDO"), _banner);
    chip->setStyleSheet(
        QStringLiteral("background: %1; color: white; font-size: 11px; font-weight: 800; border-radius: 6px; "
                       "padding: 2px 6px;")
            .arg(warning.name()));
    bannerRow->addWidget(chip, 0, Qt::AlignVCenter);
    _bannerText = new QLabel(_banner);
    _bannerText->setObjectName(QStringLiteral("accumulatedEditingText"));
    _bannerText->setStyleSheet(QStringLiteral("font-weight: 600;"));
    _bannerText->setWordWrap(true);
    bannerRow->addWidget(_bannerText, 1);
    _bannerCancel = new QPushButton(QStringLiteral("Cancelar"), _banner);
    _bannerCancel->setObjectName(QStringLiteral("accumulatedBannerCancel"));
    _bannerCancel->setProperty("appButton", QStringLiteral("text"));
    _bannerCancel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(_bannerCancel, &QPushButton::clicked, this, [this] { cancelEdit(); });
    bannerRow->addWidget(_bannerCancel, 0, Qt::AlignVCenter);
    formColumn->addWidget(_banner);

    formColumn->addWidget(caption(QStringLiteral("Monto"), _form));
    _amount = new QLineEdit(_form);
    _amount->setObjectName(QStringLiteral("accumulatedAmount"));
    _amount->setPlaceholderText(QStringLiteral("0.00"));
    _amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Lets through digits, dots and commas, so a minus sign cannot be typed. It does not judge the
    // number: "1.2.3" passes here and is turned down by amount().
    _amount->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), _amount));
    // textEdited reports typing but not setText or clear, so the message goes away once the user
    // starts to correct the amount.
    connect(_amount, &QLineEdit::textEdited, this, [this] { showError(std::nullopt); });
    // Enter moves from the amount to the description and saves from there, so the form can be
    // filled without the mouse. `_description` is created further down, which is fine because the
    // lambda runs later.
    connect(_amount, &QLineEdit::returnPressed, this, [this] { _description->setFocus(Qt::TabFocusReason); });
    formColumn->addWidget(_amount);
    formColumn->addWidget(caption(QStringLiteral("Descripción (opcional)"), _form));
    _description = new QLineEdit(_form);
    _description->setObjectName(QStringLiteral("accumulatedDescription"));
    _description->setPlaceholderText(QStringLiteral("Ej: proveedor de pan"));
    _description->setMaxLength(kDescriptionLength);
    connect(_description, &QLineEdit::returnPressed, this, [this] { save(); });
    formColumn->addWidget(_description);
    _error = new QLabel(_form);
    _error->setObjectName(QStringLiteral("accumulatedError"));
    _error->setWordWrap(true);
    setAppTone(_error, AppTone::error);
    _error->hide();
    formColumn->addWidget(_error);
    column->addWidget(_form);
    column->addStretch(1);
    _scroll->setWidget(body);
    outer->addWidget(_scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    _left = new QPushButton(this);
    _left->setObjectName(QStringLiteral("accumulatedLeft"));
    _left->setProperty("appButton", QStringLiteral("outlined"));
    _left->setMinimumHeight(44);
    // One button with two roles: during an edit it ends the edit and leaves the dialog open,
    // otherwise it dismisses the dialog. rebuild changes its caption to match.
    connect(_left, &QPushButton::clicked, this, [this] {
        if (_editing)
            cancelEdit();
        else if (auto* layer = DialogLayer::of(this))
            layer->dismiss();
    });
    buttons->addWidget(_left, 1);
    _right = new QPushButton(this);
    _right->setObjectName(QStringLiteral("accumulatedSave"));
    _right->setIcon(AppIcons::icon(QStringLiteral("check"), Qt::white));
    _right->setMinimumHeight(44);
    connect(_right, &QPushButton::clicked, this, [this] { save(); });
    buttons->addWidget(_right, 1);
    outer->addLayout(buttons);

    // Every amount on show is formatted from these settings, so a change has to redraw the rows
    // and the banner.
    connect(&deps.generalSettings.get(), &NotifierBase::changed, this, [this] { rebuild(); });
    // Kept as a member because rebuild reads its state each time. It must be set before the first
    // rebuild, which is why that call comes last.
    _list = deps.accumulatedInvoices->watch(closureId);
    connect(_list.get(), &NotifierBase::changed, this, [this] { rebuild(); });
    // Giving the dialog the focus puts the cursor in the amount.
    setFocusProxy(_amount);
    rebuild();
}

AccumulatedInvoiceDialog::~AccumulatedInvoiceDialog() = default;

// The scroll area's own hint is replaced by that of its content. With a layout hint of 400 of
// which the scroll area has 200, and a body of 350, the height is 200 + 350 + 4 = 554; a body of
// 900 would pass 760 and is held there.
QSize AccumulatedInvoiceDialog::sizeHint() const {
    // Tall enough for the whole body; the scroll area only takes over on a
    // short window or a long list.
    const int outside = layout()->sizeHint().height() - _scroll->sizeHint().height();
    return {480, std::min(760, outside + _scroll->widget()->sizeHint().height() + 4)};
}

QString AccumulatedInvoiceDialog::money(double amount) {
    return formatCurrencyRead(_deps.generalSettings.get(), amount);
}

// Commas are dropped as thousands separators: "1,250.50" reads as 1250.5, and "12,50" as 1250, not
// 12.5. Empty text and "1.2.3" give no value. Zero is returned as a number, so save() has to
// refuse it.
std::optional<double> AccumulatedInvoiceDialog::amount() const {
    QString text = _amount->text().trimmed();
    text.remove(u',');
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

// No value hides the label. The geometry is announced again because the label's line adds to or
// takes from the height sizeHint works out.
void AccumulatedInvoiceDialog::showError(const std::optional<QString>& error) {
    _error->setVisible(bool(error));
    _error->setText(error.value_or(QString()));
    updateGeometry();
}

// Brings the widgets in line with the list, the settings, `_editing` and `_saving`, and changes
// none of these. The texts in the two inputs are left alone, so an update of the list does not
// wipe what the user is typing.
void AccumulatedInvoiceDialog::rebuild() {
    // Null as long as the state carries no list; the dialog then looks as it does with no
    // invoices, with the form ready for use.
    const std::vector<AccumulatedInvoiceModel>* invoices = _list->state().value();
    static const std::vector<AccumulatedInvoiceModel> none;
    rebuildList(invoices ? *invoices : none);

    const QColor warning = look::warning(this);
    // Selecting by object name keeps the border on the frame itself; a bare rule would reach the
    // labels and inputs inside it.
    _form->setStyleSheet(
        _editing ? QStringLiteral("#accumulatedForm { border: 1px solid %1; border-radius: 10px; background: %2; }")
                       .arg(warning.name(), look::withOpacity(warning, 0.06).name(QColor::HexArgb))
                 : QStringLiteral("#accumulatedForm { border: 1px solid %1; border-radius: 10px; }")
                       .arg(look::border(this).name(QColor::HexArgb)));
    _newHeading->setVisible(!_editing);
    _banner->setVisible(bool(_editing));
    if (_editing) {
        const QString description = described(*_editing);
        _bannerText->setText(QStringLiteral("Factura de ") + money(_editing->amount) +
                             (description.isEmpty() ? QString() : QStringLiteral(" · ") + description));
    }
    _left->setText(_editing ? QStringLiteral("Cancelar edición") : QStringLiteral("Cerrar"));
    // Saving is tested first, because during the save of an edit both fields are set and the
    // progress text has to win.
    _right->setText(_saving    ? QStringLiteral("Guardando…")
                    : _editing ? QStringLiteral("Guardar cambios")
                               : QStringLiteral("Registrar"));
    // Locks the inputs and the buttons while a save runs. rebuildList does the same for the row
    // buttons, so no second action can start from them.
    _left->setEnabled(!_saving);
    _right->setEnabled(!_saving);
    _amount->setEnabled(!_saving);
    _description->setEnabled(!_saving);
    _bannerCancel->setEnabled(!_saving);
    updateGeometry();
}

void AccumulatedInvoiceDialog::rebuildList(const std::vector<AccumulatedInvoiceModel>& invoices) {
    // takeAt hands over the item, so it is deleted here, but the widget goes by deleteLater: this
    // often runs inside the click of a button in that very row, and deleting it at once would
    // destroy the sender and the invoice its lambda holds.
    while (QLayoutItem* item = _rows->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    _registered->setVisible(!invoices.empty());
    // The summary joins count and total: invoices of 10.00 and 5.50 give "2 · " and the formatted
    // 15.50. With none the whole block is hidden.
    double sum = 0.0;
    for (const AccumulatedInvoiceModel& invoice : invoices) sum += invoice.amount;
    _registeredSummary->setText(QString::number(invoices.size()) + QStringLiteral(" · ") + money(sum));
    const QColor warning = look::warning(this);
    for (const AccumulatedInvoiceModel& invoice : invoices) {
        // Compared by id, as `_editing` is a copy and not an element of this list.
        const bool edited = _editing && _editing->id == invoice.id;
        auto* row = new QFrame(_registered);
        // The id makes the name unique, so the style rule built from it below colours this row
        // only.
        row->setObjectName(QStringLiteral("accumulatedRow_%1").arg(invoice.id));
        row->setStyleSheet(
            edited ? QStringLiteral("#%1 { background: %2; border-left: 3px solid %3; border-radius: 6px; }")
                         .arg(row->objectName(), look::withOpacity(warning, 0.10).name(QColor::HexArgb), warning.name())
                   : QStringLiteral("#%1 { background: %2; border-radius: 6px; }")
                         .arg(row->objectName(), look::withOpacity(look::primary(this), 0.04).name(QColor::HexArgb)));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(10, 6, 4, 6);
        line->setSpacing(6);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        const QString description = described(invoice);
        auto* name = new QLabel(row);
        name->setObjectName(QStringLiteral("accumulatedRowDescription"));
        // Cut to 220 pixels by the label's own font, so a long text does not push the amount and
        // the buttons aside; the tooltip carries it in full.
        name->setText(description.isEmpty() ? QStringLiteral("Sin descripción")
                                            : name->fontMetrics().elidedText(description, Qt::ElideRight, 220));
        name->setToolTip(description);
        if (description.isEmpty()) setAppTone(name, AppTone::muted);
        texts->addWidget(name);
        auto* when = new QLabel(
            edited ? QStringLiteral("Editando…") : LocaleFormat::date(invoice.createdAt, DatePatterns::kTime12Unpadded),
            row);
        setAppTone(when, edited ? AppTone::warning : AppTone::muted);
        when->setStyleSheet(QStringLiteral("font-size: 12px;"));
        texts->addWidget(when);
        line->addLayout(texts, 1);
        auto* value = new QLabel(money(invoice.amount), row);
        value->setObjectName(QStringLiteral("accumulatedRowAmount"));
        value->setStyleSheet(QStringLiteral("font-weight: 700;"));
        line->addWidget(value);
        auto* edit = rowAction(QStringLiteral("Editar"), QStringLiteral("edit"), look::primary(this), row);
        edit->setObjectName(QStringLiteral("accumulatedEdit"));
        edit->setEnabled(!_saving);
        // Captures a copy, because the list belongs to the watched state and may be replaced while
        // the row is still on screen.
        connect(edit, &QPushButton::clicked, this, [this, invoice] { startEdit(invoice); });
        line->addWidget(edit);
        auto* drop = rowAction(QStringLiteral("Eliminar"), QStringLiteral("delete"), look::error(this), row);
        drop->setObjectName(QStringLiteral("accumulatedDelete"));
        drop->setEnabled(!_saving);
        connect(drop, &QPushButton::clicked, this, [this, invoice] { remove(invoice); });
        line->addWidget(drop);
        _rows->addWidget(row);
    }
}

// Checks the form, then updates the invoice being edited or adds a new one. The two end
// differently: after an update the dialog stays open with an empty form, after an addition it
// closes with true.
void AccumulatedInvoiceDialog::save() {
    // Enter in the description leads here as well as the button, so the guard does not rest on the
    // button being disabled.
    if (_saving) return;
    const std::optional<double> value = amount();
    // Text that is no number and an amount of zero get the same message, with the focus back in
    // the field to correct it.
    if (!value || *value <= 0.0) {
        showError(QStringLiteral("Escriba el monto de la factura."));
        _amount->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (Money::isAboveMax(*value)) {
        showError(Money::aboveMaxMessage(currencySymbolRead(_deps.generalSettings.get())));
        _amount->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Set before rebuild, which turns it into the locked form and the progress caption.
    _saving = true;
    showError(std::nullopt);
    rebuild();
    const QString description = _description->text();
    try {
        if (_editing) {
            _deps.updateAccumulatedInvoice(description, *_editing, *value);
            // Has to come before cancelEdit: its rebuild reads the flag, and the controls would
            // otherwise stay locked and the amount could not take the focus.
            _saving = false;
            cancelEdit();
            ToastOptions message;
            message.kind = ToastKind::success;
            Toast::showMessage(this, QStringLiteral("Factura acumulada actualizada."), message);
            return;
        }
        _deps.addAccumulatedInvoice(_closureId, description, *value);
        // Shown before the close, while this dialog is still there to serve as the message's
        // context.
        Toast::showMessage(this,
                           QStringLiteral("Factura acumulada de ") +
                               formatCurrencyRead(_deps.generalSettings.get(), *value) + QStringLiteral(" registrada."),
                           ToastKind::success);
        _saving = false;
        if (auto* layer = DialogLayer::of(this)) layer->close(true);
        return;
    } catch (const std::exception& error) {
        // `_editing` and the typed texts are left as they were, so the user can try again without
        // entering them anew.
        LogSink::log(QStringLiteral("❌ Error guardando factura acumulada"), error);
    }
    // The flag is cleared before the rebuild below, which unlocks the form.
    _saving = false;
    showError(QStringLiteral("No se pudo guardar la factura acumulada."));
    rebuild();
}

// Loads a row into the form. `_editing` is what makes the next save an update, and rebuild marks
// the row and shows the banner from it. Anything typed for a new invoice is overwritten.
void AccumulatedInvoiceDialog::startEdit(const AccumulatedInvoiceModel& invoice) {
    if (_saving) return;
    _editing = invoice;
    showError(std::nullopt);
    // Written with a dot and no thousands separator, a form amount() reads back: 1250.5 is shown
    // as "1250.50". The formatted money text could carry a currency symbol, which would not parse.
    _amount->setText(QString::number(invoice.amount, 'f', 2));
    _description->setText(invoice.description.value_or(QString()));
    rebuild();
    // Waits for the next turn of the event loop, because the rows were just rebuilt and the form's
    // final position is not laid out yet. With `this` as context the call is dropped if the dialog
    // goes first.
    QTimer::singleShot(0, this, [this] { _scroll->ensureWidgetVisible(_form); });
    _amount->setFocus(Qt::OtherFocusReason);
    // With the old amount selected, typing replaces it.
    _amount->selectAll();
}

// Returns the form to a new invoice. Besides the cancel buttons and Escape, it runs after a
// successful update and after deleting the invoice under edit. `_editing` is reset first so that
// rebuild sees the new state.
void AccumulatedInvoiceDialog::cancelEdit() {
    _editing.reset();
    showError(std::nullopt);
    _amount->clear();
    _description->clear();
    rebuild();
    _amount->setFocus(Qt::OtherFocusReason);
}

// Takes the invoice by value, since the row and the list it came from may be gone by the time the
// question is answered.
QCoro::Task<void> AccumulatedInvoiceDialog::remove(AccumulatedInvoiceModel invoice) {
    if (_saving) co_return;
    QPointer<AccumulatedInvoiceDialog> self(this);
    const QString description = described(invoice);
    QString message =
        QStringLiteral("Se eliminará la factura de ") + formatCurrencyRead(_deps.generalSettings.get(), invoice.amount);
    // The description is added in brackets only when there is one, so the question ends either
    // "(pan)." or right after the amount.
    if (!description.isEmpty()) message += QStringLiteral(" (") + description + u')';
    message += u'.';
    AppConfirmOptions options;
    options.icon = AppIcons::icon(QStringLiteral("delete"), look::error(this));
    options.iconColor = look::error(this);
    QCoro::Task<std::optional<bool>> asking = AppDialog::confirm(this, QStringLiteral("¿Eliminar factura acumulada?"),
                                                                 message, QStringLiteral("Eliminar"), options);
    const std::optional<bool> confirmed = co_await std::move(asking);
    // `self` comes first, as the dialog may have been destroyed while the question was open. No
    // answer counts as a no.
    if (!self || !confirmed.value_or(false)) co_return;
    try {
        // The row is not removed here; it disappears when the watched list reports the change. If
        // the call throws, the form and any edit stay as they are.
        _deps.deleteAccumulatedInvoice(invoice);
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("❌ Error eliminando factura acumulada"), error);
        Toast::showMessage(this, QStringLiteral("No se pudo eliminar la factura acumulada."), ToastKind::error);
        co_return;
    }
    // Ends the edit if the form holds the deleted invoice, so that the next save does not try to
    // update it. An edit of another invoice goes on.
    if (_editing && _editing->id == invoice.id) cancelEdit();
    Toast::showMessage(this, QStringLiteral("Factura acumulada eliminada."), ToastKind::success);
}

// Escape goes one step at a time: during an edit it ends the edit, and the next press dismisses
// the dialog. It is accepted even while saving, where it does nothing, so that it does not travel
// on to a parent that might close the dialog.
void AccumulatedInvoiceDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) {
        SurfacePanel::keyPressEvent(event);
        return;
    }
    event->accept();
    if (_saving) return;
    if (_editing)
        cancelEdit();
    else if (auto* layer = DialogLayer::of(this))
        layer->dismiss();
}

// The builder refers to `deps`, which is a parameter by value and so lives in this coroutine's
// frame until the wait is over. The constructor then makes the dialog's own copy.
QCoro::Task<void> AccumulatedInvoiceDialog::show(QWidget* context, RegisterScreenDeps deps, qint64 closureId) {
    DialogOptions options;
    options.escapeDismissible = false;  // Escape first ends an edit
    QCoro::Task<void> shown = DialogHost::openAndWait(
        context, [&deps, closureId] { return new AccumulatedInvoiceDialog(deps, closureId); }, options);
    co_await std::move(shown);
}

// Plain function for callers that just want the dialog opened; the task ends once the one from
// show() does.
QCoro::Task<void> showAccumulatedInvoiceDialog(QWidget* context, RegisterScreenDeps deps, qint64 closureId) {
    QCoro::Task<void> shown = AccumulatedInvoiceDialog::show(context, std::move(deps), closureId);
    co_await std::move(shown);
}

#include "moc_accumulated_invoice_dialog.cpp"
