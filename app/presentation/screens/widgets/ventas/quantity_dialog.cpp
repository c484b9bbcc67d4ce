/*
 * Asks for the quantity of one product while a barcode scanner may be typing into the same field.
 * Digits come from the key buffer, through applyKeyBuffer(), or live through eventFilter(), and
 * the whole run is kept in _entry although the field stops at four. On confirming,
 * addProductAndClose() has splitCode() look for a barcode in that run; a code goes to the callback
 * and the dialog stays up, while a quantity passes the stock check and perhaps a question before
 * add(). Each way of ending sets _closed first, so the closing callback runs once.
 */
#include "presentation/screens/widgets/ventas/quantity_dialog.h"

#include "core/log_sink.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/sales/checkout_providers.h"
#include "presentation/screens/widgets/ventas/checkout_processor.h"
#include "presentation/screens/widgets/ventas/sale_key_buffer.h"
#include "presentation/screens/widgets/ventas/scan_burst.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_dialog.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/status_chip.h"
#include "presentation/widgets/common/text_style.h"
#include "presentation/widgets/keyboard/keyboard_floating_field.h"

#include <qcoro/qcorosignal.h>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Must agree with the {0,4} in the field's validator: splitCode() takes anything longer as a
// possible barcode.
constexpr int kMaxDigits = 4;

QToolButton* stepButton(const QString& icon, const QString& name, const QColor& colour, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(AppIcons::icon(icon, Qt::white));
    button->setIconSize(QSize(26, 26));
    button->setFixedSize(52, 52);
    button->setCursor(Qt::PointingHandCursor);
    // Without focus of its own, the button leaves the field focused, so typing goes on after a
    // click.
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(
        QStringLiteral("QToolButton { border: none; border-radius: 26px; background: %1; }").arg(colour.name()));
    return button;
}

// "Agregar" with its key badge beside the text.
QPushButton* addButton(QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("quantityAdd"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumHeight(48);
    // A QPushButton sizes itself from its own text, which is empty here, not from the labels laid
    // out inside it, so the width is set by hand.
    button->setMinimumWidth(170);
    const QColor primary = look::primary(parent);
    button->setStyleSheet(
        QStringLiteral(
            "QPushButton { background: %1; border: none; border-radius: 12px; min-width: 170px; padding: 0; }")
            .arg(primary.name()));
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(16, 0, 12, 0);
    row->setSpacing(8);
    auto* text = new QLabel(QStringLiteral("Agregar"), button);
    setTextStyle(text, 15, 700, look::onPrimary(parent));
    auto* badge = new QLabel(QStringLiteral("F2 / ENTER"), button);
    badge->setObjectName(QStringLiteral("quantityAddBadge"));
    setChipLook(badge, {.ink = look::onPrimary(parent),
                        .fill = QColor(255, 255, 255, 56),
                        .radius = 6,
                        .paddingX = 6,
                        .fontSize = 10});
    // The labels cover the button; letting the mouse through makes clicks on them reach it.
    for (QLabel* label : {text, badge}) label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addStretch(1);
    row->addWidget(text);
    row->addWidget(badge);
    row->addStretch(1);
    return button;
}

// The keypad flag is ignored so that numeric Enter counts, and auto-repeat is refused so that a
// key held down does not confirm again and again.
bool plainPress(const QKeyEvent* key) {
    const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
    return !key->isAutoRepeat() && held == Qt::NoModifier;
}

}  // namespace

QuantityDialog::QuantityDialog(const VentasScreenDeps& deps, ProductModel product, std::function<void()> onClosed,
                               CodeRead onCodeRead, QWidget* parent)
    : SurfacePanel(16, parent),
      _deps(deps),
      _product(std::move(product)),
      _onClosed(std::move(onClosed)),
      _onCodeRead(std::move(onCodeRead)) {
    setObjectName(QStringLiteral("quantityDialog"));
    setMinimumWidth(320);
    setMaximumWidth(420);
    setShadow(Shadow::elevated);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(22, 16, 22, 20);
    column->setSpacing(16);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Cantidad"), this);
    title->setObjectName(QStringLiteral("quantityTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
    auto* cross = new QToolButton(this);
    cross->setObjectName(QStringLiteral("quantityClose"));
    cross->setIcon(AppIcons::icon(QStringLiteral("cancel"), look::muted(this)));
    cross->setIconSize(QSize(26, 26));
    cross->setAutoRaise(true);
    cross->setFocusPolicy(Qt::NoFocus);
    cross->setCursor(Qt::PointingHandCursor);
    connect(cross, &QToolButton::clicked, this, &QuantityDialog::closeDialog);
    header->addWidget(title, 1);
    header->addWidget(cross);
    column->addLayout(header);
    // Dialogs queued one after another: the cashier sees which one is up.
    auto* name = new QLabel(_product.name, this);
    name->setObjectName(QStringLiteral("quantityProduct"));
    name->setWordWrap(true);
    setTextStyle(name, 16, 600, look::primary(this));
    column->addWidget(name);

    auto* stepper = new QHBoxLayout;
    stepper->setSpacing(16);
    auto* minus = stepButton(QStringLiteral("remove"), QStringLiteral("quantityMinus"), look::error(this), this);
    auto* plus = stepButton(QStringLiteral("add"), QStringLiteral("quantityPlus"), look::success(this), this);
    auto* floating = new KeyboardFloatingField(
        [](QWidget* parent) {
            auto* edit = new QLineEdit(parent);
            edit->setAlignment(Qt::AlignCenter);
            edit->setFixedWidth(90);
            edit->setMinimumHeight(56);
            edit->setStyleSheet(QStringLiteral("QLineEdit { font-size: 28px; font-weight: 700; }"));
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), edit));
            edit->setInputMethodHints(Qt::ImhDigitsOnly);
            return edit;
        },
        QStringLiteral("Cantidad"), false, {}, this);
    // Relies on the builder above returning a QLineEdit; with another widget the cast gives null
    // and the next line fails.
    _field = qobject_cast<QLineEdit*>(floating->field());
    _field->setObjectName(QStringLiteral("quantityField"));
    _field->setText(QStringLiteral("1"));
    _field->selectAll();
    _field->installEventFilter(this);
    // textEdited comes only from the user's edits, not from setText(). It runs after eventFilter()
    // has added the key, so deletions and pastes correct _entry. A fifth digit is refused by the
    // validator and emits nothing, so after 12345 the field shows 1234 and _entry keeps 12345.
    connect(_field, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Only what the field takes is edited: past its 4 digits nothing is.
        _entry = text;
    });
    connect(minus, &QToolButton::clicked, this, [this] { step(-1); });
    connect(plus, &QToolButton::clicked, this, [this] { step(+1); });
    stepper->addStretch(1);
    stepper->addWidget(minus);
    stepper->addWidget(floating);
    stepper->addWidget(plus);
    stepper->addStretch(1);
    column->addLayout(stepper);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    actions->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel->setObjectName(QStringLiteral("quantityCancel"));
    cancel->setFocusPolicy(Qt::NoFocus);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setProperty("appButton", QStringLiteral("text"));
    cancel->setMinimumHeight(48);
    connect(cancel, &QPushButton::clicked, this, &QuantityDialog::closeDialog);
    auto* add = addButton(this);
    connect(add, &QPushButton::clicked, this, &QuantityDialog::addProductAndClose);
    actions->addWidget(cancel);
    actions->addWidget(add);
    column->addLayout(actions);
    setFocusProxy(_field);

    // The first frame: the digits typed while the dialog was on its way.
    QTimer::singleShot(0, this, [this] { applyKeyBuffer(); });
}

// A typed 007 gives 7 and 0 gives 0, which addProductAndClose() refuses. An emptied field gives 1,
// so plus takes it to 2.
qint64 QuantityDialog::currentQuantity() const {
    const QString text = _field->text().trimmed();
    return text.isEmpty() ? 1 : text.toLongLong();
}

void QuantityDialog::step(int by) {
    const qint64 current = currentQuantity();
    if (by < 0 && current <= 1) return;
    // The 4-digit limit is for typing only: 9999 steps up to 10000.
    const QValidator* validator = _field->validator();
    _field->setValidator(nullptr);
    _field->setText(QString::number(current + by));
    _field->setValidator(validator);
    _field->selectAll();
    // Only _entry is tested for a barcode, so clearing it keeps a stepped value such as 10000 a
    // quantity despite its five digits.
    _entry.clear();
}

// Needs codes.lengths in ascending order: the binary search depends on it, and so does walking
// back from the longest. With lengths 3, 8 and 13, the 3 is skipped, and 15 digits ending in a
// stored 13-digit code split into that code and the 2 digits before it.
std::optional<QuantityDialog::Split> QuantityDialog::splitCode(const QString& digits,
                                                               const ProductsNotifier::Codes& codes) {
    if (digits.size() <= kMaxDigits) return std::nullopt;
    // Codes no longer than a quantity never count as one.
    const auto first = std::upper_bound(codes.lengths.begin(), codes.lengths.end(), qsizetype(kMaxDigits));
    if (first == codes.lengths.end()) return std::nullopt;
    // The longest stored code at its end, after at most a quantity.
    for (auto length = codes.lengths.end(); length != first;) {
        --length;
        // What is left in front has to fit a quantity: 13 digits ending in a stored 8-digit code
        // would leave 5, so that length is passed over.
        if (*length > digits.size() || digits.size() - *length > kMaxDigits) continue;
        const QString code = digits.right(*length);
        if (codes.codes.contains(code)) return Split{code, digits.left(digits.size() - *length)};
    }
    // As long as the shop's codes: a code of no product, still no quantity.
    if (digits.size() >= *first) return Split{digits, {}};
    return std::nullopt;
}

void QuantityDialog::takeCode(const Split& split) {
    LogSink::debug(QStringLiteral("🔖 [QuantityDialog] Código leído en la cantidad: ") + split.code);
    const QValidator* validator = _field->validator();
    _field->setValidator(nullptr);
    _field->setText(split.before.isEmpty() ? QStringLiteral("1") : split.before);
    _field->setValidator(validator);
    _field->selectAll();
    _entry.clear();
    // Forgetting the run and its last key time makes the next key start afresh instead of joining
    // the code just taken.
    _beforeRun.reset();
    _lastKeyMs = 0;
    // Called last, so the callback finds the field and the run state already settled.
    if (_onCodeRead) _onCodeRead(split.code);
}

void QuantityDialog::addProductAndClose() {
    // While the question is up, another Enter or F2 must not open a second one.
    if (_closed || _asking) return;
    // Comes before the quantity is read: after a 13-digit scan the field holds only the code's
    // first four digits, which would pass for a quantity. If nothing precedes the code in the run,
    // the text it replaced returns: stepped to 5 and then scanned over, the field shows 5 again.
    if (const std::optional<Split> split = splitCode(_entry, _deps.products.get().codes())) {
        takeCode(Split{split->code, split->before.isEmpty() ? _beforeEntry : split->before});
        return;
    }
    const qint64 quantity = currentQuantity();
    if (quantity <= 0) return;
    // The units already in the cart count against the stock too.
    if (!canSellProduct(this, _deps, _product, quantity)) return;
    // 100 is added straight away; 101 is asked about.
    if (quantity > kUsualQuantity) {
        askThenAdd(quantity);
        return;
    }
    add(quantity);
}

// The caller drops the returned task; a QCoro task starts at once and goes on without being
// awaited.
QCoro::Task<void> QuantityDialog::askThenAdd(qint64 quantity) {
    _asking = true;
    QPointer<QuantityDialog> self(this);
    const QString message = QStringLiteral("¿Agregar %1 unidades de %2?").arg(quantity).arg(_product.name);
    auto* dialog = new AppDialog({QStringLiteral("Confirmar cantidad"), message, QStringLiteral("Agregar"),
                                  QStringLiteral("Corregir"),
                                  AppIcons::icon(QStringLiteral("warning"), look::warning(this)), look::warning(this)});
    dialog->setObjectName(QStringLiteral("quantityConfirm"));
    auto asking = AppDialog::present(this, dialog);
    const std::optional<bool> answer = co_await std::move(asking);
    // The dialog can be destroyed during the wait, so no member may be touched before this check.
    if (!self) co_return;
    _asking = false;
    // An empty answer counts as a no. The dialog may also have closed meanwhile, and then nothing
    // is added.
    if (answer == true && !_closed) {
        add(quantity);
        co_return;
    }
    _field->setFocus(Qt::OtherFocusReason);
    _field->selectAll();
}

void QuantityDialog::add(qint64 quantity) {
    if (_closed) return;
    // Set before the layer is closed, because the layer's finished signal leads to layerEnded(),
    // which must then find nothing left to do.
    _closed = true;
    _deps.cart.get().addProductMultiple(_product, quantity);
    _deps.searchQuery.get().set(QString());
    if (auto* layer = DialogLayer::of(this)) layer->close(QVariant(quantity));
    finish();
}

void QuantityDialog::closeDialog() {
    if (_closed) return;
    _closed = true;
    _deps.searchQuery.get().set(QString());
    if (auto* layer = DialogLayer::of(this)) layer->dismiss();
    finish();
}

// Here the layer has already ended, so it is not closed again, and the search text is left as it
// is.
void QuantityDialog::layerEnded() {
    if (_closed) return;
    _closed = true;
    finish();
}

void QuantityDialog::finish() {
    // The callback is moved out before it runs, so a call that comes back here finds it empty.
    if (auto onClosed = std::exchange(_onClosed, {})) onClosed();
}

void QuantityDialog::applyKeyBuffer() {
    if (_closed || _bufferApplied) return;
    _bufferApplied = true;
    // Taking the keys also ends the capture, so later keys are no longer held back by the buffer.
    const SaleKeyBuffer::Keys keys = SaleKeyBuffer::takeKeys();
    QString digits;
    QString all;
    for (qsizetype i = 0; i < keys.typed.size(); ++i) {
        // The buffer also accepts decimal points, which a whole quantity has no use for: 1.25 is
        // read as 125.
        if (!keys.typed[i].isDigit()) continue;
        all += keys.typed[i];
        if (digits.size() >= kMaxDigits) continue;
        digits += keys.typed[i];
        // Typed characters and times share their index, so the time is looked up with i, which
        // also counts the skipped characters.
        _replayed.emplace_back(keys.typed[i], keys.times[std::size_t(i)]);
    }
    if (!_field->hasFocus()) _field->setFocus(Qt::OtherFocusReason);
    // A code read while the dialog opened, too slowly to be told by its pace.
    if (const std::optional<Split> split = splitCode(all, _deps.products.get().codes())) {
        _replayed.clear();
        takeCode(*split);
        return;
    }
    if (!digits.isEmpty()) {
        // The field held 1 before these digits, so that is what returns if the run turns out to be
        // a barcode.
        _beforeEntry = QStringLiteral("1");
        _entry = all;
        _field->setText(digits);
        // The cursor stays at the end with nothing selected, so live typing continues the number:
        // 12 from the buffer and then 3 make 123.
        _field->setCursorPosition(int(_field->text().size()));
    } else if (!_field->text().isEmpty()) {
        _field->selectAll();
    }
}

void QuantityDialog::keyPressEvent(QKeyEvent* event) {
    if (plainPress(event)) {
        switch (event->key()) {
            case Qt::Key_Escape:
                closeDialog();
                return;
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_F2:
                addProductAndClose();
                return;
            default:
                break;
        }
    }
    SurfacePanel::keyPressEvent(event);
}

void QuantityDialog::keepTypedBefore(qint64 runStartMs) {
    QString kept;
    // The run is recognised by the time of its first key. Otherwise the replayed digits older than
    // the read are kept: with 2 at 100 ms and 5 at 900 ms, a read begun at 900 leaves 2.
    if (_beforeRun && _beforeRun->first == runStartMs) {
        kept = _beforeRun->second;
    } else {
        // The read began before the dialog had the focus.
        for (const auto& [digit, ms] : _replayed)
            if (ms < runStartMs) kept += digit;
        if (kept.isEmpty()) kept = QStringLiteral("1");
    }
    _field->setText(kept);
    _field->selectAll();
    _entry.clear();
    _beforeRun.reset();
    _lastKeyMs = 0;
}

bool QuantityDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _field && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Backspace and Enter carry no printable text, so they neither extend the run nor count
        // for its pace.
        if (!key->text().isEmpty() && key->text().front().isPrint()) {
            if (key->text().front().isDigit()) {
                // Past the field's 4 digits the validator drops them; the entry keeps them.
                const bool replaces = _field->text().isEmpty() || _field->selectedText() == _field->text();
                // The filter sees the key before the field does, so text() is still the old
                // content. With 5 selected, typing 7 saves 5 in _beforeEntry and starts the run
                // with 7.
                if (replaces || _entry.isEmpty()) {
                    _beforeEntry = _field->text();
                    _entry = key->text();
                } else {
                    _entry += key->text();
                }
            }
            const auto ms = qint64(key->timestamp());
            // Saved only at the first key of a run; saving at every key would lose the quantity
            // that stood there before the scan.
            if (!ScanBurst::joins(_lastKeyMs, ms)) _beforeRun.emplace(ms, _field->text());
            _lastKeyMs = ms;
        }
    }
    // Selecting is put off until the field has handled the release itself, so a click leaves the
    // number ready to be overtyped.
    if (watched == _field && event->type() == QEvent::MouseButtonRelease && !_field->text().isEmpty())
        QTimer::singleShot(0, _field, [field = _field] { field->selectAll(); });
    return SurfacePanel::eventFilter(watched, event);
}

QCoro::Task<void> showQuantityDialog(QWidget* context, VentasScreenDeps deps, ProductModel product,
                                     std::function<void()> onClosed, QuantityDialog::CodeRead onCodeRead) {
    QuantityDialog* dialog = nullptr;
    DialogOptions options;
    options.barrierColor = QColor(0, 0, 0, 138);
    // Escape is left to the dialog's own keyPressEvent(), which also clears the search.
    options.escapeDismissible = false;
    QPointer<DialogLayer> layer = DialogHost::openOver(
        context,
        [&dialog, &deps, &product, &onClosed, &onCodeRead] {
            dialog = new QuantityDialog(deps, std::move(product), std::move(onClosed), std::move(onCodeRead));
            return dialog;
        },
        options);
    // The builder did not run, so onClosed was not moved away and is called here to keep the
    // promise that it runs.
    if (!dialog) {
        if (onClosed) onClosed();
        co_return;
    }
    QPointer<QuantityDialog> content(dialog);
    QObject::connect(layer, &DialogLayer::finished, dialog, [content] {
        if (content) content->layerEnded();
    });
    // A layer that has already finished will not signal again, and awaiting it would never return.
    if (layer && !layer->isFinished()) {
        auto ended = qCoro(layer.data(), &DialogLayer::finished);
        co_await std::move(ended);
    }
}

#include "moc_quantity_dialog.cpp"
