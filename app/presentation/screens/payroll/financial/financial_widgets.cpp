/*
 * Supplies the widget builders and messages that the employee money screens have in common. The
 * builders return a new widget owned by the parent they are given, and the caller places it in a
 * layout. clearLayout() is the counterpart for screens that rebuild themselves: it empties a
 * layout so that it can be filled again.
 */
#include "presentation/screens/payroll/financial/financial_widgets.h"

#include "presentation/overlays/toast.h"
#include "presentation/screens/payroll/financial/financial_rules.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

using namespace std::chrono_literals;

namespace financial {

// Clearing first means that repeated clicks on a denied action leave one message on screen instead
// of a series.
void showDenied(const QWidget* context, const QString& text) {
    Toast::clearMessages(context);
    ToastOptions options;
    options.kind = ToastKind::error;
    options.duration = 2s;
    options.icon = AppIcons::icon(QStringLiteral("lock"), look::onError(context));
    Toast::showMessage(context, text, options);
}

// Differs from showDenied() in its kind and fixed text, and leaves the icon at the option's
// default.
void showPeriodLocked(const QWidget* context) {
    Toast::clearMessages(context);
    ToastOptions options;
    options.kind = ToastKind::warning;
    options.duration = 2s;
    Toast::showMessage(context, QString::fromUtf8(kPeriodLockedMessage), options);
}

// Spaces around the name are ignored: " ana" gives "A", and a name of blanks alone gives "?".
QLabel* initialBadge(const QString& name, int size, const QColor& color, QWidget* parent) {
    const QString trimmed = name.trimmed();
    auto* badge = new QLabel(trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper(), parent);
    badge->setFixedSize(size, size);
    badge->setAlignment(Qt::AlignCenter);
    // The radius is half the side, which turns the square label into a circle, and the letter is
    // two fifths of it: a size of 40 gives a radius of 20 and a 16 px font.
    badge->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: %3px; font-weight: 700; "
                                        "font-size: %4px; }")
                             .arg(color.name(), look::withOpacity(color, 0.12).name(QColor::HexArgb))
                             .arg(size / 2)
                             .arg(size * 2 / 5));
    return badge;
}

// `objectName` is pasted into the style sheet as an id selector, so it must be a plain identifier.
// The text label gets the same name with "Text" added.
QWidget* pill(const QString& icon, const QString& text, const QColor& color, const QString& objectName,
              QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(objectName);
    box->setAttribute(Qt::WA_StyledBackground);
    // Keeps the pill at the size of its content when the surrounding layout has room to spare.
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    box->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 14px; }")
                           .arg(objectName, look::withOpacity(color, 0.1).name(QColor::HexArgb),
                                look::withOpacity(color, 0.3).name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 5, 12, 5);
    row->setSpacing(6);
    // With no icon the label is left out altogether, since an empty one would still cost the row's
    // spacing.
    if (!icon.isEmpty()) {
        auto* mark = new QLabel(box);
        mark->setPixmap(AppIcons::pixmap(icon, color, 16, box->devicePixelRatioF()));
        row->addWidget(mark);
    }
    auto* label = new QLabel(text, box);
    label->setObjectName(objectName + QStringLiteral("Text"));
    setTextStyle(label, 13, QFont::DemiBold, color);
    row->addWidget(label);
    return box;
}

// `parent` must not be null, because its pixel ratio is read for the icon. Equal stretches above
// and below keep the note in the vertical middle.
QWidget* noMovementsNote(const QString& text, int iconSize, const QString& textName, QWidget* parent) {
    auto* note = new QWidget(parent);
    auto* column = new QVBoxLayout(note);
    column->addStretch(1);
    auto* mark = new QLabel(note);
    mark->setPixmap(AppIcons::pixmap(QStringLiteral("receipt_long"), look::withOpacity(look::muted(parent), 0.4),
                                     iconSize, parent->devicePixelRatioF()));
    column->addWidget(mark, 0, Qt::AlignHCenter);
    auto* words = new QLabel(text, note);
    if (!textName.isEmpty()) words->setObjectName(textName);
    setTextStyle(words, 15, QFont::Medium, AppTone::muted);
    column->addWidget(words, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return note;
}

QScrollArea* plainScroll(QWidget* content, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the viewport. As the horizontal bar is switched off,
    // anything that cannot shrink to that width is cut off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
    scroll->viewport()->setAutoFillBackground(false);
    // The scroll area takes ownership of `content` here, whatever parent it was created with.
    scroll->setWidget(content);
    // setWidget turns the content's own fill on.
    content->setAutoFillBackground(false);
    return scroll;
}

// Leaves `layout` itself alive and empty. Widgets are deleted later, from the event loop, whereas
// layout items go at once.
void clearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // A button may be rebuilding the panel from its own click.
            widget->hide();
            // Drops the widget from its old parent's children immediately, so a search by object
            // name no longer meets it.
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        // Widgets in a nested layout belong to the surrounding widget, not to that layout.
        // Deleting the layout without emptying it first would leave them on screen.
        if (QLayout* inner = item->layout()) clearLayout(inner);
        delete item;
    }
}

}  // namespace financial
