/*
 * Draws one movement row and runs the detail and reprint steps behind it. The constructor fixes
 * the whole look from the row and the variant. A click or key press on a cash movement starts
 * showDetailDialog(), which waits for the dialog and, if a reprint was asked for, passes copies to
 * the static reprintMovement(). Both steps are coroutines that can outlast the item, so after a
 * wait they work with copies and QPointers instead of members.
 */
#include "presentation/screens/register/closure_movements/movement_item.h"

#include "core/app_error.h"
#include "core/format/date_patterns.h"
#include "core/format/locale_format.h"
#include "core/log_sink.h"
#include "presentation/overlays/toast.h"
#include "presentation/screens/register/closure_movements/movement_detail_dialog.h"
#include "presentation/screens/settings/printing/helpers/movement_pdf/movement_voucher_printer.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/status_chip.h"
#include "presentation/widgets/common/text_style.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

// muted leaves the switch and shares the last return with any value outside the enum. Without a
// default, compilers can warn when a new tone is not handled.
QColor toneColor(MovementTone tone, const QWidget* widget) {
    switch (tone) {
        case MovementTone::primary:
            return look::primary(widget);
        case MovementTone::success:
            return look::success(widget);
        case MovementTone::error:
            return look::error(widget);
        case MovementTone::muted:
            break;
    }
    return look::muted(widget);
}

// The row's lines set their font directly: the list measures its rows
// before a style sheet's font would reach them.
void lineStyle(QLabel* label, int pixelSize, int weight, const QColor& color) {
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name(QColor::HexArgb)));
}

// The literal text "null" counts as no description, like an empty one. The comparison is exact:
// "null" gives false, while "Null" or a single space gives true.
bool hasDescription(const ClosureMovementRow& row) {
    return row.description && !row.description->isEmpty() && *row.description != QLatin1String("null");
}

}  // namespace

// The row parameter has been moved from by the time the body runs, so everything below reads _row.
MovementItem::MovementItem(const RegisterScreenDeps& deps, ClosureMovementRow row, MovementItemVariant variant,
                           QWidget* parent)
    : QFrame(parent), _deps(deps), _row(std::move(row)), _variant(variant) {
    setObjectName(QStringLiteral("movementItem"));
    const bool panel = variant == MovementItemVariant::panel;
    const MovementItemLook shown = movementItemLook(_row, variant, currencySymbolRead(deps.generalSettings.get()));
    const QColor iconColor = toneColor(shown.iconTone, this);
    // A long list scrolls; its rows keep their height.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAttribute(Qt::WA_StyledBackground);
    // The rule is tied to the object name because labels are frames too: an open rule would give
    // each child label the same border and background.
    setStyleSheet(QStringLiteral("#movementItem { background: %1; border: 1px solid %2; border-radius: 12px; }")
                      .arg(look::surface(this).name(), look::border(this).name(QColor::HexArgb)));
    // Other rows, such as sales, get no focus and no hand cursor, matching the event handlers,
    // which ignore them.
    if (_row.isMovement()) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(12, 10, 12, 10);
    line->setSpacing(12);

    auto* icon = new QLabel(this);
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(AppIcons::pixmap(shown.icon, iconColor, 22, devicePixelRatioF()));
    // A radius of 20 on the fixed 40 by 40 label makes the tinted background a circle.
    icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 20px;")
                            .arg(look::withOpacity(iconColor, 0.12).name(QColor::HexArgb)));
    line->addWidget(icon, 0, Qt::AlignTop);

    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    auto* title = new QLabel(shown.title, this);
    title->setObjectName(QStringLiteral("movementItemTitle"));
    lineStyle(title, 15, QFont::DemiBold, look::onSurface(this));
    text->addWidget(title);
    if (_row.isMovement() && hasDescription(_row)) {
        auto* detail = new QLabel(this);
        detail->setObjectName(QStringLiteral("movementItemDetail"));
        // The panel shows the description as plain text, so markup typed into it appears as typed.
        // The dialog needs rich text for its bold label, and therefore escapes the description.
        // Escaping comes after the cut to 260 pixels: "A & B" is shortened as the user sees it,
        // and an entity such as &amp; is never cut in half.
        detail->setTextFormat(panel ? Qt::PlainText : Qt::RichText);
        const QString description = detail->fontMetrics().elidedText(*_row.description, Qt::ElideRight, 260);
        detail->setText(panel ? QStringLiteral("Detalle: ") + description
                              : QStringLiteral("<b>Detalle: </b>") + description.toHtmlEscaped());
        detail->setToolTip(*_row.description);
        lineStyle(detail, 13, QFont::Normal, look::muted(this));
        text->addWidget(detail);
    }
    // The badge reflects _row at construction; setting personalExpense on the item later does not
    // add or remove it. A new item is needed for that.
    if (panel && _row.type == QLatin1String("retiro") && _row.personalExpense) {
        auto* badge = new QLabel(QStringLiteral("GASTO PERSONAL"), this);
        badge->setObjectName(QStringLiteral("movementItemPersonal"));
        setChipLook(badge, {.ink = look::warning(this).darker(130),
                            .fill = look::withOpacity(look::warning(this), 0.16),
                            .radius = 6,
                            .paddingY = 1,
                            .paddingX = 6,
                            .fontSize = 11});
        text->addWidget(badge, 0, Qt::AlignLeft);
    }
    auto* time = new QLabel(
        panel ? LocaleFormat::date(_row.date, DatePatterns::kTime12) : closureMovementDateText(_row.date), this);
    time->setObjectName(QStringLiteral("movementItemTime"));
    lineStyle(time, 12, QFont::Normal, look::muted(this));
    text->addWidget(time);
    line->addLayout(text, 1);

    _amount = new QLabel(shown.amountText, this);
    _amount->setObjectName(QStringLiteral("movementItemAmount"));
    lineStyle(_amount, 16, QFont::Bold, toneColor(shown.amountTone, this));
    line->addWidget(_amount, 0, Qt::AlignVCenter);
    if (_row.isMovement()) {
        auto* chevron = new QLabel(this);
        chevron->setPixmap(
            AppIcons::pixmap(QStringLiteral("chevron_right"), look::muted(this), 20, devicePixelRatioF()));
        line->addWidget(chevron, 0, Qt::AlignVCenter);
    }
}

QString MovementItem::amountText() const { return _amount->text(); }

// Acts on release and only inside the row, so a press that is dragged off the row before letting
// go opens nothing. The event position is relative to this widget, as rect() is.
void MovementItem::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _row.isMovement())
        showDetailDialog();
}

// Key_Enter is the keypad's key and Key_Return the main one. Anything not handled goes to the base
// class, so it can travel on to the parent widget.
void MovementItem::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) &&
        _row.isMovement()) {
        showDetailDialog();
        return;
    }
    QFrame::keyPressEvent(event);
}

QCoro::Task<void> MovementItem::showDetailDialog() {
    if (!_row.isMovement()) co_return;
    QPointer<MovementItem> self(this);
    // A stored mark reloads the list, which replaces this item while the
    // detail is open: the reprint works from copies, never from the item.
    auto row = std::make_shared<ClosureMovementRow>(_row);
    // Local copies and guarded pointers are taken before the wait, as this may be gone after it.
    // The parent is remembered because it can still carry messages once the item has been
    // replaced.
    const RegisterScreenDeps deps = _deps;
    const QPointer<QWidget> list(parentWidget());
    const bool withEditor = _variant == MovementItemVariant::panel;
    // The callback shares ownership of the copied row, so a mark stored while the dialog is open
    // is in the row that is reprinted later. For example, a withdrawal opened unmarked and then
    // marked goes to the reprint with personalExpense true. The item's own row is updated only
    // while the item exists.
    QCoro::Task<bool> shown = MovementDetailDialog::show(this, deps, _row, withEditor, [self, row](bool value) {
        row->personalExpense = value;
        if (self) self->_row.personalExpense = value;
    });
    const bool reprint = co_await std::move(shown);
    if (!reprint) co_return;
    // Messages go to the item if it is still there, otherwise to the list. If both are gone this
    // is null, and the voucher is printed without messages.
    QWidget* messages = self ? static_cast<QWidget*>(self.data()) : list.data();
    QCoro::Task<void> printed = reprintMovement(messages, deps, *row);
    co_await std::move(printed);
}

// Passes _deps and _row by value, so the print does not depend on this item once it has started.
QCoro::Task<void> MovementItem::reprintMovement() {
    QCoro::Task<void> printed = reprintMovement(this, _deps, _row);
    co_await std::move(printed);
}

QCoro::Task<void> MovementItem::reprintMovement(QWidget* messages, RegisterScreenDeps deps, ClosureMovementRow row) {
    // The widget may be destroyed while the printer works, so each message checks this pointer
    // first. The print itself goes on either way.
    const QPointer<QWidget> screen(messages);
    MovementVoucherPrinter& printer = deps.movementVoucherPrinter.get();
    const CashMovementModel movement = reprintMovementOf(row);
    // Stays empty when the print succeeds, which is how the code after the try tells the two
    // outcomes apart. Exceptions not derived from std::exception are not caught and reach whoever
    // awaits the task.
    std::optional<QString> failure;
    try {
        QCoro::Task<void> printed = printer.printMovement(movement);
        co_await std::move(printed);
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
    }
    if (failure) {
        LogSink::debug("Error al reimprimir: " + *failure);
        if (screen) Toast::showMessage(screen, QStringLiteral("Error: ") + *failure, ToastKind::error);
        co_return;
    }
    if (screen)
        Toast::showMessage(screen, QStringLiteral("Reimprimiendo movimiento..."),
                           ToastOptions{.kind = ToastKind::success, .duration = 2s});
}

#include "moc_movement_item.cpp"
