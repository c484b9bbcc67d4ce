/*
 * Keeps the grid in which the counted money of a closing is typed in step with the expected
 * totals. setRows is the way in: it stores totals, visibility and money format, matches rows to
 * methods by name and repaints them through refreshRow. An edit runs the other way, from the field
 * into the shared counts, then into the mark of its row and last to the owner's changed callback.
 * Keys typed in a field pass through eventFilter, which moves the focus or calls the owner's
 * cancel and confirm actions.
 */
#include "presentation/screens/register/closing/closure_detail_table.h"

#include "presentation/app_root.h"
#include "presentation/screens/register/closing/closing_locked_badge.h"
#include "presentation/screens/register/closing/confirm_fiscal_closure_dialog.h"
#include "presentation/screens/register/widgets/currency_input_formatter.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/status_chip.h"
#include "presentation/widgets/keyboard/keyboard_floating_field.h"
#include "presentation/widgets/keyboard/keyboard_inset.h"
#include "presentation/widgets/tour/tour_target.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QLabel* headerCell(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-weight: 700;"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// False also when no AppRoot is found for the widget; the table then behaves as with plain fields.
bool floatingFieldsOn(const QWidget* widget) {
    const AppRoot* root = AppRoot::of(widget);
    return root && root->keyboardFloatingFieldsEnabled();
}

}  // namespace

// Leaves just the header in the frame; rows come with the first setRows. The counts are held by
// reference, so an edit lands in the caller's map at once, and that map must stay alive while a
// field can still change.
ClosureDetailTable::ClosureDetailTable(ClosingCounts& counts, Actions actions, QWidget* parent)
    : QWidget(parent), _counts(counts), _actions(std::move(actions)) {
    setObjectName(QStringLiteral("closureDetailTable"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    _notice = new QLabel(
        QStringLiteral("Saldo esperado de efectivo y tarjeta oculto por seguridad. Toca el candado para verlo "
                       "temporalmente."),
        this);
    _notice->setObjectName(QStringLiteral("closureHiddenNotice"));
    _notice->setWordWrap(true);
    setChipLook(_notice, {.ink = look::warning(this),
                          .fill = look::withOpacity(look::warning(this), 0.10),
                          .radius = 8,
                          .paddingY = 8,
                          .paddingX = 8,
                          .fontWeight = 0});
    _notice->hide();
    column->addWidget(_notice);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("closureDetailFrame"));
    frame->setStyleSheet(QStringLiteral("#closureDetailFrame { border: 1px solid %1; border-radius: 10px; }")
                             .arg(look::border(this).name(QColor::HexArgb)));
    _body = new QVBoxLayout(frame);
    _body->setContentsMargins(0, 0, 0, 0);
    _body->setSpacing(0);
    auto* header = new QWidget(frame);
    header->setObjectName(QStringLiteral("closureDetailHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    // HexArgb keeps the 10 % opacity in the colour string; plain name() would drop it and paint
    // the header solid.
    header->setStyleSheet(QStringLiteral("#closureDetailHeader { background: %1; border-top-left-radius: 10px; "
                                         "border-top-right-radius: 10px; }")
                              .arg(look::withOpacity(look::primary(this), 0.10).name(QColor::HexArgb)));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(12, 10, 12, 10);
    headerRow->addWidget(headerCell(QStringLiteral("Método de pago"), header), 1);
    headerRow->addWidget(headerCell(QStringLiteral("Saldo total"), header), 1);
    headerRow->addWidget(headerCell(QStringLiteral("Saldo reportado"), header), 1);
    _body->addWidget(header);
    column->addWidget(frame);
}

// Null for a row outside 0 to rowCount() - 1, so callers can pass a computed row without checking
// it first.
QLineEdit* ClosureDetailTable::fieldAt(int row) const {
    return row >= 0 && row < rowCount() ? _rows[std::size_t(row)].field : nullptr;
}

// At the ends the focus stays where it is: from row 0 a step of -1 asks for row -1, fieldAt gives
// null and nothing moves.
void ClosureDetailTable::changeFocus(int row, int step) {
    if (QLineEdit* next = fieldAt(row + step)) next->setFocus(Qt::OtherFocusReason);
}

// Finds a row by the address of its field, -1 when no current row owns it. The handlers look the
// position up when an event comes instead of storing it, because setRows can move a kept field to
// another row.
int ClosureDetailTable::rowOf(const QObject* field) const {
    for (std::size_t i = 0; i < _rows.size(); ++i)
        if (_rows[i].field == field) return int(i);
    return -1;
}

// Creates the widgets of a method but puts the row neither in _rows nor in the layout; setRows
// does both, and refreshRow then fills in the amount, the mark and the lock.
ClosureDetailTable::Row ClosureDetailTable::makeRow(const QString& method) {
    Row row;
    row.method = method;
    row.frame = new QWidget(this);
    row.frame->setObjectName(QStringLiteral("closureRow"));
    row.frame->setAttribute(Qt::WA_StyledBackground);
    auto* line = new QHBoxLayout(row.frame);
    line->setContentsMargins(12, 8, 12, 8);
    line->setSpacing(8);
    auto* name = new QLabel(row.frame);
    name->setObjectName(QStringLiteral("closureRowMethod"));
    // Shortened to 180 px for display alone. The tooltip and Row::method keep the full name, which
    // is the key into the counts and the one setRows matches by.
    name->setText(name->fontMetrics().elidedText(method, Qt::ElideRight, 180));
    name->setToolTip(method);
    name->setAlignment(Qt::AlignCenter);
    line->addWidget(name, 1);

    auto* amountCell = new QWidget(row.frame);
    auto* amountLine = new QHBoxLayout(amountCell);
    amountLine->setContentsMargins(0, 0, 0, 0);
    amountLine->setSpacing(6);
    amountLine->addStretch(1);
    row.expected = new QLabel(amountCell);
    row.expected->setObjectName(QStringLiteral("closureRowExpected"));
    amountLine->addWidget(row.expected);
    row.indicator = new QLabel(amountCell);
    row.indicator->setObjectName(QStringLiteral("closureRowIndicator"));
    amountLine->addWidget(row.indicator);
    row.lock = buildLockedBadge(amountCell, [this] {
        if (_actions.unlock) _actions.unlock();
    });
    amountLine->addWidget(row.lock);
    amountLine->addStretch(1);
    line->addWidget(amountCell, 1);

    // A method without a count gets an empty one. An existing text is kept and becomes the field's
    // start text, so a row removed and built again shows what was typed before.
    if (!_counts.contains(method)) _counts.insert(method, QString());
    const QString start = _counts.value(method);
    auto* floating = new KeyboardFloatingField(
        [start](QWidget* parent) {
            auto* edit = new QLineEdit(parent);
            edit->setPlaceholderText(QStringLiteral("₡ 0.00"));
            edit->setAlignment(Qt::AlignCenter);
            edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
            edit->setStyleSheet(QStringLiteral("QLineEdit { font-weight: 700; }"));
            edit->setText(start);
            CurrencyInputFormatter::attach(edit);
            return edit;
        },
        std::nullopt, false, {}, row.frame);
    row.field = qobject_cast<QLineEdit*>(floating->field());
    row.field->setObjectName(QStringLiteral("closureCount_") + method);
    row.field->installEventFilter(this);
    // Connected after the start text is in the field, so building a row does not call changed.
    connect(row.field, &QLineEdit::textChanged, this, [this, method, field = row.field](const QString& text) {
        // Stored before changed runs, so the owner finds the new text in the counts.
        _counts[method] = text;
        const int index = rowOf(field);
        // The expected amount is read from _totals at this moment, not captured, so the mark
        // follows the latest setRows. A field whose row was already dropped has index -1 and is
        // not repainted.
        if (index >= 0) refreshRow(_rows[std::size_t(index)], index, _totals.value(method));
        if (_actions.changed) _actions.changed();
    });
    line->addWidget(floating, 1);
    return row;
}

// Repaints a row in place and leaves the typed text alone. The last row is found through
// rowCount(), so _rows must already hold the final set. With three rows, 0 and 1 get a bottom line
// and 2 does not, and just row 1 is tinted.
void ClosureDetailTable::refreshRow(Row& row, int index, double expected) {
    const bool last = index == rowCount() - 1;
    const QColor tint = index % 2 == 1 ? look::withOpacity(look::primary(this), 0.04) : QColor(Qt::transparent);
    row.frame->setStyleSheet(
        QStringLiteral("#closureRow { background: %1; %2 }")
            .arg(tint.name(QColor::HexArgb),
                 last ? QString()
                      : QStringLiteral("border-bottom: 1px solid %1;").arg(look::border(this).name(QColor::HexArgb))));
    // Every method's: a renamed or added one holds money just the same.
    const bool hidden = _visibility.hideSensitiveData;
    row.lock->setVisible(hidden);
    row.expected->setVisible(!hidden);
    row.expected->setText(_money ? _money(expected) : groupedAmount(expected));
    // A mark needs both flags clear: beside a hidden amount it would still tell how the typed
    // count compares with it. Without a mark the label is hidden and its old text stays in it.
    std::optional<RowIndicator> mark;
    if (!hidden && !_visibility.hideIndicator) mark = rowIndicator(closing::countValue(row.field->text()), expected);
    row.indicator->setVisible(bool(mark));
    if (mark) {
        row.indicator->setText(mark->text);
        row.indicator->setStyleSheet(
            QStringLiteral("color: %1; font-weight: 700;").arg(closingToneColor(mark->tone, this).name()));
    }
    // The target's name follows the position: closureReported for row 0, closureReported_2 for row
    // 2. It is marked again at every refresh because a kept row may have moved.
    TourTarget::mark(
        row.field,
        index == 0 ? QStringLiteral("closureReported") : QStringLiteral("closureReported_") + QString::number(index),
        [field = row.field] { return !field->text().trimmed().isEmpty(); });
}

// With A, B, C on screen and new totals A, C, D, the rows A and C keep their widgets, B is deleted
// and D is built, and the layout ends as A, C, D. What was typed for B stays in the counts.
void ClosureDetailTable::setRows(const MethodAmounts& totals, const ClosingVisibility& visibility, const Money& money) {
    _totals = totals;
    _visibility = visibility;
    _money = money;
    _notice->setVisible(visibility.hideSensitiveData);

    std::vector<Row> next;
    for (const MethodAmounts::Entry& entry : totals) {
        const QString& method = entry.first;
        auto kept = std::find_if(_rows.begin(), _rows.end(), [&](const Row& r) { return r.method == method; });
        if (kept != _rows.end()) {
            // Row is a bundle of pointers and a name, so the copy shares the same widgets. Erasing
            // the original means that after the loop _rows holds just the rows whose method is
            // gone.
            next.push_back(*kept);
            _rows.erase(kept);
        } else {
            next.push_back(makeRow(method));
        }
    }
    // deleteLater waits for the event loop, so a field whose own signal led here is not destroyed
    // while still emitting.
    for (Row& gone : _rows) gone.frame->deleteLater();
    _rows = std::move(next);
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        // Taking a frame out and appending it again puts the rows in the order of the totals; the
        // header is not touched and stays on top.
        _body->removeWidget(_rows[i].frame);
        _body->addWidget(_rows[i].frame);
        refreshRow(_rows[i], int(i), _totals.value(_rows[i].method));
    }
}

void ClosureDetailTable::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (_focusedOnce) return;
    _focusedOnce = true;
    // Runs once the event loop is back, after the first show has been handled, and is dropped if
    // the table is destroyed before. With floating fields nothing is focused.
    QTimer::singleShot(0, this, [this] {
        if (!floatingFieldsOn(this))
            if (QLineEdit* first = fieldAt(0)) first->setFocus(Qt::OtherFocusReason);
    });
}

// Returning true keeps a key from the field itself; events that are not key presses, and keys not
// listed here, go on as usual.
bool ClosureDetailTable::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int row = rowOf(watched);
    if (row < 0) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
        case Qt::Key_Down:
            changeFocus(row, +1);
            return true;
        case Qt::Key_Up:
            changeFocus(row, -1);
            return true;
        case Qt::Key_Escape:
            if (_actions.cancel) _actions.cancel();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            const AppRoot* root = AppRoot::of(this);
            // With floating fields and the keyboard up, Enter ends the typing: it drops the focus
            // and does not confirm. At or below kKeyboardUpInset, or with floating fields off, it
            // confirms at once.
            if (floatingFieldsOn(this) && root &&
                root->keyboardInset().bottomInset() > KeyboardFloatingField::kKeyboardUpInset) {
                static_cast<QWidget*>(watched)->clearFocus();
                return true;
            }
            if (_actions.confirm) _actions.confirm();
            return true;
        }
        default:
            return QWidget::eventFilter(watched, event);
    }
}

#include "moc_closure_detail_table.cpp"
