/*
 * Stacks a caption, a KeyboardFloatingField and an error line. The line edit comes from a builder
 * that also makes each floating copy, so both get the same height, input hints and filter. Errors
 * and the enabled state pass through restyle, which derives the field's colours from them. A
 * trailing control is a sibling laid over the field, so an event filter moves it whenever the
 * field or its wrapper moves.
 */
#include "presentation/widgets/forms/product_text_field.h"

#include "core/design/app_tone.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/keyboard/keyboard_floating_field.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

ProductTextField::ProductTextField(const QString& label, ProductTextFieldOptions options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    _label = new QLabel(label, this);
    _label->setObjectName(QStringLiteral("productTextFieldLabel"));
    column->addWidget(_label);

    // First called inside the KeyboardFloatingField constructor, before _edit is assigned, so it
    // must work on its own `edit` and not on the member.
    auto build = [this](QWidget* parent) -> QWidget* {
        auto* edit = new QLineEdit(parent);
        edit->setMinimumHeight(44);
        if (_options.onlyNumbers) edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { applyFilter(edit); });
        return edit;
    };
    // The last argument runs for each copy once it is shown, and connects Enter there. The field
    // in place gets its own connection below, which ignores isLastField.
    _floating = new KeyboardFloatingField(build, label, false, [this](QWidget* copy) {
        auto* edit = qobject_cast<QLineEdit*>(copy);
        if (!edit) return;
        connect(edit, &QLineEdit::returnPressed, this, [this, edit] {
            // Without focus in the copy or the field, the wrapper's next sync takes the panel
            // down; onSubmitted is not called on this path.
            if (_options.isLastField)
                edit->clearFocus();
            else if (_options.onSubmitted)
                _options.onSubmitted(_edit->text());
        });
    });
    _edit = qobject_cast<QLineEdit*>(_floating->field());
    _edit->setObjectName(QStringLiteral("productTextFieldEdit"));
    connect(_edit, &QLineEdit::returnPressed, this, [this] {
        if (_options.onSubmitted) _options.onSubmitted(_edit->text());
    });
    column->addWidget(_floating);

    if (_options.trailing) {
        // Over the field, not inside it: a disabled field disables its
        // children, and the trailing control must stay usable (the
        // "Automático" box enables the field it sits on).
        _options.trailing->setParent(this);
        // The size is settled here once, because placeTrailing only moves the control and the text
        // margin below depends on its width.
        _options.trailing->resize(_options.trailing->sizeHint());
        // Keeps typed text from running under the control: a width of 100 reserves 112, which
        // covers the 8 pixels between the control and the field's edge and leaves 4 before the
        // text.
        _edit->setTextMargins(0, 0, _options.trailing->width() + 12, 0);
        _edit->installEventFilter(this);
        // The field's position inside its wrapper does not change when the wrapper itself moves,
        // so both have to be watched.
        _floating->installEventFilter(this);
    }

    _error = new QLabel(this);
    _error->setObjectName(QStringLiteral("productTextFieldError"));
    _error->setWordWrap(true);
    _error->hide();
    column->addWidget(_error);
    _edit->setEnabled(_options.enabled);
    // Must come last, since restyle uses the label, the edit and the error line.
    restyle();
}

bool ProductTextField::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The event is only observed and goes on to its widget as usual.
    if (_options.trailing && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show)) placeTrailing();
    return QWidget::eventFilter(watched, event);
}

void ProductTextField::placeTrailing() {
    QWidget* trailing = _options.trailing;
    // Right-aligned and centred in height, then converted from the field's coordinates to this
    // widget's, which is the control's parent. For a field of 300 by 44 and a control of 100 by 20
    // the point in the field is (192, 12).
    const QPoint at =
        _edit->mapTo(this, QPoint(_edit->width() - 8 - trailing->width(), (_edit->height() - trailing->height()) / 2));
    trailing->move(at);
    trailing->raise();
}

QString ProductTextField::text() const { return _edit->text(); }
void ProductTextField::setText(const QString& text) { _edit->setText(text); }

void ProductTextField::setErrorText(const QString& error) {
    _error->setText(error);
    _error->setVisible(!error.isEmpty());
    restyle();
}

QString ProductTextField::errorText() const { return _error->isVisible() ? _error->text() : QString(); }

void ProductTextField::setFieldEnabled(bool enabled) {
    _options.enabled = enabled;
    _edit->setEnabled(enabled);
    restyle();
}

void ProductTextField::focusField() { _edit->setFocus(Qt::OtherFocusReason); }

QString ProductTextField::filterNumbers(const QString& text, int decimals) {
    // Keeps the longest valid start and drops the rest. With two decimals "12.345" gives "12.34",
    // "12a" gives "12" and ".5" gives an empty string; with none, "12.5" gives "12". A point at
    // the end stays, so that decimals can still be typed after it.
    const QRegularExpression amount(decimals > 0 ? QStringLiteral("^\\d+\\.?\\d{0,%1}").arg(decimals)
                                                 : QStringLiteral("^\\d+"));
    const QRegularExpressionMatch match = amount.match(text);
    return match.hasMatch() ? match.captured(0) : QString();
}

QString ProductTextField::filterText(const QString& text) {
    // Unlike the number filter, this removes single characters wherever they stand: "Café #2"
    // becomes "Café 2".
    static const QRegularExpression outside(QStringLiteral("[^a-zA-ZáéíóúÁÉÍÓÚñÑ\\s0-9.,-]"));
    QString kept = text;
    kept.remove(outside);
    return kept;
}

void ProductTextField::applyFilter(QLineEdit* edit) {
    // setText below emits textChanged, which leads back here; _filtering stops that inner call. If
    // both filters are switched on, the one for numbers wins.
    if (_filtering || (!_options.onlyNumbers && !_options.onlyText)) return;
    const QString text = edit->text();
    const QString kept = _options.onlyNumbers ? filterNumbers(text, _options.decimals) : filterText(text);
    // Text that already passes is not written back, because setText would move the cursor to the
    // end while the user edits in the middle.
    if (kept == text) return;
    _filtering = true;
    edit->setText(kept);
    _filtering = false;
}

void ProductTextField::restyle() {
    const bool failed = !_error->text().isEmpty() && _error->isVisible();
    const QColor outline = failed ? look::error(this) : look::border(this);
    const QColor fill = _options.enabled ? look::surface(this) : look::withOpacity(look::muted(this), 0.12);
    setAppTone(_label, failed ? AppTone::error : AppTone::muted);
    _label->setStyleSheet(QStringLiteral("font-size: 13px; font-weight: 600;"));
    // Border, fill and focus colour depend on the error and enabled states, so the sheet is
    // written whole each time. Error wins over both the normal outline and the focus colour.
    _edit->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 10px; padding: 0 12px; "
                                        "background: %2; font-size: 15px; }"
                                        "QLineEdit:focus { border: 2px solid %3; }"
                                        "QLineEdit:disabled { color: %4; }")
                             .arg(outline.name(QColor::HexArgb), fill.name(QColor::HexArgb),
                                  (failed ? look::error(this) : look::primary(this)).name(), look::muted(this).name()));
    setAppTone(_error, AppTone::error);
    _error->setStyleSheet(QStringLiteral("font-size: 12px;"));
}

#include "moc_product_text_field.cpp"
