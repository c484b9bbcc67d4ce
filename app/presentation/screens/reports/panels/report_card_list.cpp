/*
 * Shows report cards through Qt's model and view classes without storing a single card. `setCards`
 * hands the model a row count and a callback; the view lays out rows of one fixed height, and the
 * delegate asks the model for a card each time it paints a row. `cardAt` goes through the same
 * callback, so a row can be built many times over. The callback must therefore stay callable, with
 * its data alive, until the next `setCards` replaces it.
 */
#include "presentation/screens/reports/panels/report_card_list.h"

#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"
#include "presentation/widgets/common/app_icons.h"

#include <QAbstractListModel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

class ReportCardList::Model final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // Count and callback change together between the begin and end calls, so the view drops what
    // it knew of the old rows and never asks the new callback for a row of the old count.
    void reset(int count, CardAt cardAt) {
        beginResetModel();
        _count = count;
        _cardAt = std::move(cardAt);
        endResetModel();
    }
    // A valid parent is itself a row, and rows of a flat list have no children.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : _count; }
    // Serves the title as text to whoever asks the model, such as accessibility tools. The
    // delegate does not use it: it takes the whole card from the callback.
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || !_cardAt) return {};
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return _cardAt(index.row()).title;
        return {};
    }
    // Without a callback this gives an empty card. The row itself is not checked, so callers keep
    // it between 0 and count - 1.
    ReportCard card(int row) const { return _cardAt ? _cardAt(row) : ReportCard{}; }

private:
    int _count = 0;
    CardAt _cardAt;
};

QString ReportCard::arrowIcon(Lead lead) {
    return lead == Lead::arrowIn ? QStringLiteral("arrow_upward") : QStringLiteral("arrow_downward");
}

namespace {

class CardDelegate final : public QStyledItemDelegate {
public:
    CardDelegate(std::function<ReportCard(int)> cardAt, QObject* parent)
        : QStyledItemDelegate(parent), _cardAt(std::move(cardAt)) {}

    // The gap belongs to the row: 60 + 8 = 68 pixels, of which `paint` leaves the lowest 8 empty.
    // The height must not depend on the index, because the list declares its item sizes uniform.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), ReportCardList::kCardHeight + ReportCardList::kGap};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const ReportCard card = _cardAt(index.row());
        const AppTheme& theme = ThemeController::inForce();
        const AppSemanticColors colors = AppSemanticColorsX::semanticColors(theme);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the middle of the 1-pixel border on pixel centres, which keeps
        // its straight edges sharp. A row of 400 x 68 at the origin gives a box from 0.5 to 398.5
        // across and from 0.5 to 59.5 down.
        const QRectF box = QRectF(option.rect.adjusted(0, 0, -1, -ReportCardList::kGap)).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(box, 10, 10);
        painter->fillPath(shape, colors.cardSurface);
        painter->strokePath(shape, QPen(colors.border, 1));

        const QFont base = option.font;
        // `left` and `right` are the free span of the card. Each part drawn moves one of them
        // inwards, and the title and subtitle get what lies between.
        double left = box.left() + 14;
        if (card.lead != ReportCard::Lead::none) {
            const QRectF circle(left, box.center().y() - 18, 36, 36);
            const QColor tint = card.lead == ReportCard::Lead::badge ? theme.colorScheme.primary : card.leadColor;
            painter->setPen(Qt::NoPen);
            painter->setBrush(withOpacity(tint, 0.12));
            painter->drawEllipse(circle);
            if (card.lead == ReportCard::Lead::badge) {
                QFont badge = base;
                badge.setPixelSize(14);
                badge.setBold(true);
                painter->setFont(badge);
                painter->setPen(tint);
                painter->drawText(circle, Qt::AlignCenter, card.badge);
            } else {
                // Rendered for the pixel ratio of the device painted on, so the 20-pixel icon
                // stays sharp on scaled screens; the offset of 10 below centres it in the circle.
                const QPixmap pixmap = AppIcons::pixmap(ReportCard::arrowIcon(card.lead), tint, 20,
                                                        painter->device()->devicePixelRatioF());
                painter->drawPixmap(QPointF(circle.center().x() - 10, circle.center().y() - 10), pixmap);
            }
            left = circle.right() + 12;
        }

        // The right-hand texts first: the title takes what is left.
        QFont bold = base;
        bold.setPixelSize(14);
        bold.setBold(true);
        QFont plain = base;
        plain.setPixelSize(12);
        // Measuring and drawing both choose the font here; if they differed, the widths reserved
        // below would not fit the text.
        auto fontOf = [&](const ReportCardText& text) { return text.bold ? bold : plain; };
        double right = box.right() - 14;
        if (card.rightStacked) {
            // Stacked texts share a column as wide as the widest of them and split the height
            // evenly. With a box 59 high, 39 remain after the insets, so two lines get 19.5 each.
            double widest = 0;
            for (const ReportCardText& text : card.right)
                widest = std::max(widest, double(QFontMetricsF(fontOf(text)).horizontalAdvance(text.text)));
            const int lines = int(card.right.size());
            for (int i = 0; i < lines; ++i) {
                const ReportCardText& text = card.right[std::size_t(i)];
                const QRectF line(right - widest, box.top() + 10 + i * (box.height() - 20) / std::max(1, lines), widest,
                                  (box.height() - 20) / std::max(1, lines));
                painter->setFont(fontOf(text));
                painter->setPen(text.color);
                painter->drawText(line, Qt::AlignRight | Qt::AlignVCenter, text.text);
            }
            right -= widest + 16;
        } else {
            // Walks backwards from the right edge, so the last text ends at the edge and the texts
            // still read in the order of the vector.
            for (auto it = card.right.rbegin(); it != card.right.rend(); ++it) {
                const double width = QFontMetricsF(fontOf(*it)).horizontalAdvance(it->text);
                painter->setFont(fontOf(*it));
                painter->setPen(it->color);
                painter->drawText(QRectF(right - width, box.top(), width, box.height()),
                                  Qt::AlignRight | Qt::AlignVCenter, it->text);
                right -= width + 12;
            }
            // The loop already left 12 pixels beside the leftmost text; 4 more make the 16 of the
            // stacked layout.
            right -= 4;
        }

        // Wide texts at the right can use up the whole span; the width then stops at 0 instead of
        // turning negative.
        const double width = std::max(0.0, right - left);
        QFont title = base;
        title.setPixelSize(14);
        title.setWeight(QFont::DemiBold);
        const bool twoLines = !card.subtitle.isEmpty();
        const QRectF titleBox(left, twoLines ? box.top() + 10 : box.top(), width,
                              twoLines ? (box.height() - 20) / 2 : box.height());
        painter->setFont(title);
        painter->setPen(theme.colorScheme.onSurface);
        painter->drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetricsF(title).elidedText(card.title, Qt::ElideRight, width));
        if (twoLines) {
            painter->setFont(plain);
            painter->setPen(colors.muted);
            painter->drawText(QRectF(left, titleBox.bottom(), width, titleBox.height()),
                              Qt::AlignLeft | Qt::AlignVCenter,
                              QFontMetricsF(plain).elidedText(card.subtitle, Qt::ElideRight, width));
        }
        painter->restore();
    }

private:
    std::function<ReportCard(int)> _cardAt;
};

}  // namespace

ReportCardList::ReportCardList(QWidget* parent) : QListView(parent), _model(new Model(this)) {
    setObjectName(QStringLiteral("reportCardList"));
    setModel(_model);
    // The delegate reaches the model through the captured list. Both have the list as parent, so
    // neither needs deleting by hand.
    setItemDelegate(new CardDelegate([this](int row) { return _model->card(row); }, this));
    // Lets the view measure one row and apply that height to all, rather than ask for the size of
    // every row of a long list.
    setUniformItemSizes(true);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
}

// The scroll position is read before the reset, which can lose it, and put back once the new
// height is set. The scroll bar limits the value to its range, so a shorter list cannot be
// scrolled past its end.
void ReportCardList::setCards(int count, CardAt cardAt) {
    // A list that grows by a new movement stays where the user scrolled it.
    const int scrolled = verticalScrollBar()->value();
    _model->reset(count, std::move(cardAt));
    const int rows = std::max(0, count);
    // Multiplied in 64 bits, as 40 million rows of 68 pixels would overflow an int. 8 rows need
    // 544 pixels and fit; 9 need 612 and are cut to 560, from where the list scrolls.
    const qint64 needed = qint64(rows) * (kCardHeight + kGap);
    setFixedHeight(int(std::min<qint64>(needed, kMaxHeight)));
    updateGeometry();
    verticalScrollBar()->setValue(scrolled);
}

int ReportCardList::count() const { return _model->rowCount(); }

ReportCard ReportCardList::cardAt(int row) const { return _model->card(row); }

// The height is the one `setCards` fixed, so a layout asking for the hint follows the number of
// cards.
QSize ReportCardList::sizeHint() const { return {400, height()}; }

#include "moc_report_card_list.cpp"
