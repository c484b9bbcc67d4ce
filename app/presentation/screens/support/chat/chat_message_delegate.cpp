/*
 * Measures and paints conversation rows by hand. sizeHint answers from a height cache or asks
 * rowHeight, and paint switches on the row's kind to reach the matching painter. Both sides use
 * the same constants, fonts and wrap flags, so a change to padding or text size on one side has to
 * be matched on the other, or text is cut off. Remote request rows differ: their height comes from
 * a callback and nothing is painted, because a widget placed by updateEditorGeometry fills the
 * row. The index must belong to a ChatMessageModel directly, with no proxy in between, as its
 * model pointer is cast unchecked.
 */
#include "presentation/screens/support/chat/chat_message_delegate.h"

#include "presentation/screens/support/chat/chat_look.h"
#include "presentation/screens/support/chat/chat_message_model.h"
#include "presentation/screens/support/chat/support_chat_texts.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>

namespace texts = support_chat_texts;

namespace {

constexpr int kPadX = 12;
constexpr int kPadY = 8;
constexpr int kGap = 4;
constexpr int kTimeHeight = 16;
constexpr int kNameHeight = 18;
constexpr int kDividerHeight = 36;
constexpr int kTypingHeight = 44;
// Used for measuring and for drawing alike, so that lines break where the height calculation
// expected them to.
constexpr int kTextFlags = Qt::TextWordWrap;

QFont sized(int pixels, int weight = QFont::Normal) {
    QFont font;
    font.setPixelSize(pixels);
    font.setWeight(QFont::Weight(weight));
    return font;
}

// Built on the first call, so no QFont is constructed during static initialisation, before the
// application object exists. Later calls share the same object.
const QFont& textFont() {
    static const QFont font = sized(14);
    return font;
}
const QFont& smallFont() {
    static const QFont font = sized(11);
    return font;
}
const QFont& nameFont() {
    static const QFont font = sized(12, QFont::Bold);
    return font;
}

// Pending rows keep their words in the item itself; bubbles take them from the message.
QString shownText(const ChatItem& item) { return item.kind == ChatItem::Kind::pending ? item.text : item.message.text; }

// The text's box inside a bubble at most `maxWidth` wide.
QRect textBox(const QString& text, int maxWidth) {
    const QFontMetrics metrics(textFont());
    // The 100000 is just a height that text will not reach, so wrapping depends on the width
    // alone: a 270 px bubble leaves 270 - 24 = 246 px for a line.
    const QRect box = metrics.boundingRect(QRect(0, 0, maxWidth - 2 * kPadX, 100000), kTextFlags, text);
    // Empty or very short text still gets 40 px by one line, which leaves room for the foot below
    // it. Callers use the size; the position is always the origin.
    return QRect(0, 0, std::max(box.width(), 40), std::max(box.height(), metrics.height()));
}

}  // namespace

// Multiplying the phase by three gives each dot its own third of the cycle, in which it rises and
// falls along half a sine wave. At phase 0.5, dot 1 has p = 0.5 and stands at its peak (rise 3,
// opacity 1), while dots 0 and 2 are clamped to 1 and 0 and rest at opacity `low`.
DotPose dotPose(qreal phase, int dot, qreal low) {
    const qreal p = std::clamp(3.0 * phase - dot, 0.0, 1.0);
    const qreal s = std::sin(M_PI * p);
    return {3.0 * s, low + (1.0 - low) * s};
}

// The clock is kept by reference and must outlive the delegate. The view is both QObject parent
// and the source of widths, colours and pixel ratio.
ChatMessageDelegate::ChatMessageDelegate(const Clock& clock, QWidget* view)
    : QStyledItemDelegate(view), _clock(clock), _view(view) {}

int ChatMessageDelegate::rowHeight(const ChatItem& item, int row, int width) const {
    switch (item.kind) {
        case ChatItem::Kind::divider:
            return kDividerHeight;
        case ChatItem::Kind::typing:
            return kTypingHeight;
        case ChatItem::Kind::remoteRequest:
            // The gaps added here are taken off again by cardRect, so the card ends up exactly as
            // tall as the callback said.
            return _widgetHeight ? _widgetHeight(row, width) + 2 * kGap : 120;
        case ChatItem::Kind::note: {
            const QFontMetrics metrics(textFont());
            // The extra 22 px is the icon column that paintNote leaves free. In a wide row the
            // text gets 300 - 24 - 22 = 254 px.
            const int inner = std::min(kNoteMaxWidth, width - 2 * kSide) - 2 * kPadX - 22;
            const QRect box = metrics.boundingRect(QRect(0, 0, std::max(inner, 40), 100000),
                                                   kTextFlags | Qt::AlignHCenter, item.message.text);
            // At least 18 px, so a note with little or no text still has room for its 16 px icon.
            return std::max(box.height(), 18) + 2 * kPadY + 2 * kGap;
        }
        case ChatItem::Kind::bubble:
        case ChatItem::Kind::pending: {
            const int maxWidth = std::min(kBubbleMaxWidth, width - 2 * kSide);
            const QRect box = textBox(shownText(item), maxWidth);
            // The gap lies below the bubble, since paintBubble starts at the row's top. A 17 px
            // line without a name gives 17 + 16 + 16 + 4 = 53; a name adds 18.
            return (item.name ? kNameHeight : 0) + box.height() + kTimeHeight + 2 * kPadY + kGap;
        }
    }
    return 0;
}

QSize ChatMessageDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    const auto* model = static_cast<const ChatMessageModel*>(index.model());
    const ChatItem& item = model->item(index.row());
    const int width = _view->width();
    // Wrapping depends on the width, so one changed pixel makes all remembered heights stale.
    if (width != _heightsWidth) {
        _heights.clear();
        _heightsWidth = width;
    }
    // Not cached: this height comes from a live widget, and no cache entry would learn of a change
    // in it.
    if (item.kind == ChatItem::Kind::remoteRequest) return {width, rowHeight(item, index.row(), width)};
    // Keyed by item rather than row number, so entries stay right when rows shift. New content
    // under the same key needs a call to forget first.
    auto found = _heights.constFind(item.key);
    if (found != _heights.constEnd()) return {width, *found};
    const int height = rowHeight(item, index.row(), width);
    _heights.insert(item.key, height);
    return {width, height};
}

void ChatMessageDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = static_cast<const ChatMessageModel*>(index.model());
    const ChatItem& item = model->item(index.row());
    QPainter& p = *painter;
    // The painters leave pens, fonts and opacity changed (a pending bubble ends at 0.6); the
    // restore below keeps that from reaching the next row.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    switch (item.kind) {
        case ChatItem::Kind::divider:
            paintDivider(p, option.rect, item);
            break;
        case ChatItem::Kind::note:
            paintNote(p, option.rect, item);
            break;
        case ChatItem::Kind::typing:
            paintTyping(p, option.rect, item);
            break;
        case ChatItem::Kind::bubble:
        case ChatItem::Kind::pending:
            paintBubble(p, option.rect, item);
            break;
        case ChatItem::Kind::remoteRequest:
            break;  // its card is a widget of its own
    }
    p.restore();
}

// Centres a card of at most 320 px: in a 400 px row it starts 40 px in. ChatMessageList measures
// cards with the same width formula, so the two must change together.
QRect ChatMessageDelegate::cardRect(const QRect& row) {
    const int width = std::min(row.width() - 2 * kSide, 320);
    return QRect(row.left() + (row.width() - width) / 2, row.top() + kGap, width, row.height() - 2 * kGap);
}

void ChatMessageDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                               const QModelIndex&) const {
    editor->setGeometry(cardRect(option.rect));
}

void ChatMessageDelegate::paintBubble(QPainter& p, const QRect& rect, const ChatItem& item) const {
    const int maxWidth = std::min(kBubbleMaxWidth, rect.width() - 2 * kSide);
    const QString text = shownText(item);
    const QRect box = textBox(text, maxWidth);
    const QFontMetrics small(smallFont());
    const QString time = item.kind == ChatItem::Kind::pending ? QString() : texts::timeText(item.message.at);
    // The foot can be wider than the text. With text 100 px and time 30 px, the width is max(100,
    // 34) + 24 = 124.
    const int width = std::min(maxWidth, std::max(box.width(), small.horizontalAdvance(time) + 4) + 2 * kPadX);
    int top = rect.top();
    // QRect::right() is the last pixel inside, hence the + 1. In a 400 px row from 0, a 124 px
    // bubble starts at 264 and ends at 387, leaving 12 px free.
    const int left = item.mine ? rect.right() - kSide - width + 1 : rect.left() + kSide;
    // Stays in force for the whole row, name and foot icon included, until paint restores the
    // painter.
    if (item.kind == ChatItem::Kind::pending) p.setOpacity(0.6);
    if (item.name) {
        p.setFont(nameFont());
        p.setPen(look::primary(_view));
        p.drawText(QRect(left + 4, top, maxWidth, kNameHeight), Qt::AlignLeft | Qt::AlignVCenter, *item.name);
        top += kNameHeight;
    }
    const QRect bubble(left, top, width, box.height() + kTimeHeight + 2 * kPadY);
    QPainterPath path;
    path.addRoundedRect(bubble, 14, 14);
    if (item.mine) {
        p.fillPath(path, look::primary(_view));
    } else {
        p.fillPath(path, look::surface(_view));
        p.setPen(QPen(look::border(_view), 1));
        p.drawPath(path);
    }
    const QColor ink = item.mine ? look::onPrimary(_view) : look::onSurface(_view);
    p.setFont(textFont());
    p.setPen(ink);
    p.drawText(QRect(left + kPadX, top + kPadY, width - 2 * kPadX, box.height()), kTextFlags | Qt::AlignLeft, text);
    const QRect foot(left + kPadX, top + kPadY + box.height(), width - 2 * kPadX, kTimeHeight);
    QColor faint = ink;
    faint.setAlphaF(0.7);
    if (item.kind == ChatItem::Kind::pending) {
        p.drawPixmap(foot.right() - 12, foot.top() + 2,
                     AppIcons::pixmap(QStringLiteral("schedule"), faint, 12, _view->devicePixelRatioF()));
    } else if (!time.isEmpty()) {
        p.setFont(smallFont());
        p.setPen(faint);
        p.drawText(foot, Qt::AlignRight | Qt::AlignBottom, time);
    }
}

void ChatMessageDelegate::paintDivider(QPainter& p, const QRect& rect, const ChatItem& item) const {
    // Worked out on each paint from the current time, so no label is stored with the row.
    const QString label = texts::dayLabel(item.day, _clock.now());
    p.setFont(nameFont());
    const QFontMetrics metrics(nameFont());
    const int width = metrics.horizontalAdvance(label) + 24;
    const QRect chip(rect.center().x() - width / 2, rect.top() + 8, width, 22);
    const int middle = chip.center().y();
    p.setPen(QPen(look::border(_view), 1));
    p.drawLine(rect.left() + kSide, middle, chip.left() - 8, middle);
    p.drawLine(chip.right() + 8, middle, rect.right() - kSide, middle);
    p.setPen(look::muted(_view));
    p.drawText(chip, Qt::AlignCenter, label);
}

void ChatMessageDelegate::paintNote(QPainter& p, const QRect& rect, const ChatItem& item) const {
    // This local has the same name as the look namespace. look::withOpacity below still finds the
    // namespace, because C++ ignores variables when it looks up a name before `::`.
    const texts::NoteLook look = texts::noteLook(item.message.type);
    const QColor color = chat_look::tone(look.tone, _view);
    const int width = std::min(kNoteMaxWidth, rect.width() - 2 * kSide);
    const QRect chip(rect.center().x() - width / 2, rect.top() + kGap, width, rect.height() - 2 * kGap);
    QPainterPath path;
    path.addRoundedRect(chip, 12, 12);
    p.fillPath(path, look::withOpacity(color, 0.10));
    p.drawPixmap(chip.left() + kPadX, chip.top() + kPadY,
                 AppIcons::pixmap(look.icon, color, 16, _view->devicePixelRatioF()));
    p.setFont(textFont());
    p.setPen(look::onSurface(_view));
    // The insets leave the same text width that rowHeight measured: 300 - 34 - 12 = 254.
    p.drawText(chip.adjusted(kPadX + 22, kPadY, -kPadX, -kPadY), kTextFlags | Qt::AlignHCenter | Qt::AlignVCenter,
               item.message.text);
}

void ChatMessageDelegate::paintTyping(QPainter& p, const QRect& rect, const ChatItem& item) const {
    const QRect bubble(rect.left() + kSide, rect.top() + 6, 58, 32);
    QPainterPath path;
    path.addRoundedRect(bubble, 14, 14);
    p.fillPath(path, look::surface(_view));
    p.setPen(QPen(look::border(_view), 1));
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    const QColor muted = look::muted(_view);
    for (int i = 0; i < 3; ++i) {
        const DotPose pose = dotPose(_phase, i, 0.5);
        p.setOpacity(pose.opacity);
        p.setBrush(muted);
        // The 3.5 centres a 7 px dot on the bubble's middle, and the rise lifts it from there. The
        // dots start 11, 24 and 37 px in.
        p.drawEllipse(QRectF(bubble.left() + 11 + i * 13, bubble.center().y() - 3.5 - pose.rise, 7, 7));
    }
    // The last dot's opacity would otherwise fade the text too.
    p.setOpacity(1);
    p.setFont(smallFont());
    p.setPen(muted);
    p.drawText(QRect(bubble.right() + 8, bubble.top(), rect.width() - bubble.width() - 40, bubble.height()),
               Qt::AlignLeft | Qt::AlignVCenter, item.text + QStringLiteral(" está escribiendo…"));
}

#include "moc_chat_message_delegate.cpp"
