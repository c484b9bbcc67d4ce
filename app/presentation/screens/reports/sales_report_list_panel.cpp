/*
 * Paints the report list by hand and routes a click either to the router or to the owner's
 * callback. The panel builds one button per row of a static table, and the buttons draw themselves
 * from their entry plus two flags, selected and compact. A click does not move the highlight by
 * itself: tapped() reports the id, and the highlight follows when setSelectedId() is called.
 * Density runs the same way, from the panel's setCompact() down to the buttons.
 */
#include "presentation/screens/reports/sales_report_list_panel.h"

#include "config/router/app_router.h"
#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"
#include "presentation/app_root.h"
#include "presentation/widgets/common/app_icons.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

SalesReportListEntryButton::SalesReportListEntryButton(ReportListEntry entry, QWidget* parent)
    : QAbstractButton(parent), _entry(std::move(entry)) {
    setObjectName(QStringLiteral("reportEntry_") + _entry.id);
    // paintEvent draws the title from _entry, not from this text; setting it gives the button the
    // same title in Qt's own terms, such as its accessible name.
    setText(_entry.title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SalesReportListEntryButton::setSelected(bool selected) {
    if (selected == _selected) return;
    _selected = selected;
    update();
}

// The size hint changes with this flag, from 72 to 64 px, and the vertical policy is Fixed, so the
// layout has to be told as well as the painter. Without updateGeometry() the row would keep its
// old height.
void SalesReportListEntryButton::setCompact(bool compact) {
    if (compact == _compact) return;
    _compact = compact;
    updateGeometry();
    update();
}

QSize SalesReportListEntryButton::sizeHint() const { return {280, _compact ? 64 : 72}; }
// The width may shrink to 120, where the texts are elided, but the height stays that of the size
// hint.
QSize SalesReportListEntryButton::minimumSizeHint() const { return {120, sizeHint().height()}; }

void SalesReportListEntryButton::paintEvent(QPaintEvent*) {
    const AppTheme& theme = ThemeController::inForce();
    const AppSemanticColors colors = AppSemanticColorsX::semanticColors(theme);
    const QColor primary = theme.colorScheme.primary;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A stroke is centred on its path, so half of it falls outside. The inset of 1 px leaves room
    // for the widest one, the 2 px focus ring.
    const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(card, 12, 12);
    if (_selected) {
        painter.fillPath(shape, withOpacity(primary, 0.08));
        painter.strokePath(shape, QPen(primary, 1.5));
    } else {
        painter.fillPath(shape, colors.cardSurface);
        painter.strokePath(shape, QPen(colors.border, 1));
    }
    // Drawn over the border, so a focused row shows the ring whether or not it is selected.
    if (hasFocus()) painter.strokePath(shape, QPen(withOpacity(primary, 0.5), 2));

    const int pad = _compact ? 10 : 14;
    const int tile = _compact ? 36 : 42;
    const int iconSize = _compact ? 20 : 24;
    // Centred vertically: a 42 px tile in a 72 px row starts at y = 15, a 36 px tile in a 64 px
    // row at y = 14.
    const QRectF tileRect(pad, (height() - tile) / 2.0, tile, tile);
    QPainterPath tileShape;
    tileShape.addRoundedRect(tileRect, 10, 10);
    painter.fillPath(tileShape, withOpacity(_selected ? primary : colors.muted, _selected ? 0.16 : 0.12));
    const QColor iconColor = _selected ? primary : theme.colorScheme.onSurface;
    painter.drawPixmap(
        QRectF(tileRect.center().x() - iconSize / 2.0, tileRect.center().y() - iconSize / 2.0, iconSize, iconSize)
            .toRect(),
        AppIcons::pixmap(_entry.icon, iconColor, iconSize, devicePixelRatioF()));

    const int arrow = 18;
    // The symbol tells the two kinds of entry apart: one opens a route, the other stays within the
    // hub.
    const QString arrowIcon = _entry.route ? QStringLiteral("open_in_new") : QStringLiteral("arrow_forward_ios");
    painter.drawPixmap(QRect(width() - pad - arrow, (height() - arrow) / 2, arrow, arrow),
                       AppIcons::pixmap(arrowIcon, _selected ? primary : colors.muted, arrow, devicePixelRatioF()));

    // The text gets what lies between tile and arrow, with 8 px kept free before the arrow. In a
    // button 368 px wide that is not compact, the text starts at 14 + 42 + 14 = 70 and is 368 - 70
    // - 14 - 18 - 8 = 258 wide.
    const int textLeft = int(tileRect.right()) + (_compact ? 10 : 14);
    const int textWidth = width() - textLeft - pad - arrow - 8;
    QFont titleFont = font();
    titleFont.setPixelSize(_compact ? 14 : 15);
    titleFont.setWeight(_selected ? QFont::Bold : QFont::DemiBold);
    QFont subtitleFont = font();
    subtitleFont.setPixelSize(_compact ? 11 : 12);
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics subtitleMetrics(subtitleFont);
    // Title, a gap of 2 px and subtitle are centred as one block, so font metrics of another
    // height keep the pair in the middle of the row.
    const int block = titleMetrics.height() + 2 + subtitleMetrics.height();
    const int top = (height() - block) / 2;
    painter.setFont(titleFont);
    painter.setPen(_selected ? primary : theme.colorScheme.onSurface);
    painter.drawText(QRect(textLeft, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(_entry.title, Qt::ElideRight, textWidth));
    painter.setFont(subtitleFont);
    painter.setPen(_selected ? withOpacity(primary, 0.8) : colors.muted);
    painter.drawText(QRect(textLeft, top + titleMetrics.height() + 2, textWidth, subtitleMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     subtitleMetrics.elidedText(_entry.subtitle, Qt::ElideRight, textWidth));
}

const std::vector<ReportListEntry>& SalesReportListPanel::entries() {
    // Built on the first call and shared from then on, which keeps the returned reference valid.
    // The order here is the order on screen. An entry whose fourth field is std::nullopt is
    // handled by the owner's callback, and its id is what the callback receives.
    static const std::vector<ReportListEntry> list = {
        {QStringLiteral("custom"), QStringLiteral("Ventas Personalizado"),
         QStringLiteral("Ingresos, métodos de pago y más"), std::nullopt, QStringLiteral("bar_chart")},
        {QStringLiteral("productos"), QStringLiteral("Productos"), QStringLiteral("Más vendidos o un producto"),
         std::nullopt, QStringLiteral("leaderboard")},
        {QStringLiteral("inventario"), QStringLiteral("Inventario / Stock"), QStringLiteral("Existencias y stock bajo"),
         std::nullopt, QStringLiteral("inventory_2")},
        {QStringLiteral("kardex"), QStringLiteral("Kardex de Inventario"), QStringLiteral("Historial de movimientos"),
         std::nullopt, QStringLiteral("swap_vert")},
        {QStringLiteral("utilidad"), QStringLiteral("Utilidad / Margen"), QStringLiteral("Ganancia por producto"),
         std::nullopt, QStringLiteral("trending_up")},
        {QStringLiteral("cierres"), QStringLiteral("Cierres de Caja"), QStringLiteral("Historial de arqueos"),
         QStringLiteral("/caja/cierres-anteriores"), QStringLiteral("receipt_long")},
        {QStringLiteral("cxc"), QStringLiteral("Cuentas por Cobrar"), QStringLiteral("Ventas a crédito y saldos"),
         QStringLiteral("/cuentas-por-cobrar"), QStringLiteral("account_balance_wallet")},
    };
    return list;
}

SalesReportListPanel::SalesReportListPanel(QString selectedId, std::function<void(const QString&)> onSelected,
                                           QWidget* parent)
    : QFrame(parent), _selected(std::move(selectedId)), _onSelected(std::move(onSelected)) {
    setObjectName(QStringLiteral("salesReportListPanel"));
    auto* outer = new QVBoxLayout(this);
    // The 1 px on the right keeps the scroll area off the divider that paintEvent draws there.
    outer->setContentsMargins(0, 0, 1, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget;
    // Neither the content nor the viewport fills its background, so the surface colour painted by
    // the panel shows through.
    inner->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    _column = new QVBoxLayout(inner);
    _heading = new QLabel(QStringLiteral("REPORTES DISPONIBLES"), inner);
    _heading->setObjectName(QStringLiteral("reportListHeading"));
    _column->addWidget(_heading);
    for (const ReportListEntry& entry : entries()) {
        auto* button = new SalesReportListEntryButton(entry, inner);
        // The same test as in setSelectedId(): an entry with a route stays plain even if its id is
        // the one passed in.
        button->setSelected(!entry.route && entry.id == _selected);
        connect(button, &QAbstractButton::clicked, this, [this, button] { tapped(button->entry()); });
        _column->addWidget(button);
        _buttons.push_back(button);
    }
    _column->addStretch(1);
    scroll->setWidget(inner);
    outer->addWidget(scroll);
    _compact = true;  // so that the call below lays out
    setCompact(false);
}

// The early return makes repeated calls cheap, for example during a window resize. The buttons
// start out not compact, so the constructor's call changes the margins, spacing and heading but
// leaves the buttons as they are.
void SalesReportListPanel::setCompact(bool compact) {
    if (compact == _compact) return;
    _compact = compact;
    const int gap = compact ? 8 : 10;
    _column->setContentsMargins(compact ? 12 : 16, compact ? 16 : 20, compact ? 12 : 16, compact ? 16 : 20);
    _column->setSpacing(gap);
    QFont heading = _heading->font();
    heading.setPixelSize(compact ? 11 : 12);
    heading.setWeight(QFont::Bold);
    heading.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    _heading->setFont(heading);
    QPalette palette = _heading->palette();
    palette.setColor(QPalette::WindowText, AppSemanticColorsX::semanticColors().muted);
    _heading->setPalette(palette);
    for (auto* button : _buttons) button->setCompact(compact);
}

// Moves the highlight without calling _onSelected, so the owner can call this from its own
// callback without a loop. An unknown id, or that of an entry with a route, leaves no button
// highlighted, though selectedId() still returns it.
void SalesReportListPanel::setSelectedId(const QString& id) {
    _selected = id;
    for (auto* button : _buttons) button->setSelected(!button->entry().route && button->entry().id == id);
}

// Null for an id that is not in the table.
SalesReportListEntryButton* SalesReportListPanel::entryButton(const QString& id) const {
    for (auto* button : _buttons)
        if (button->entry().id == id) return button;
    return nullptr;
}

// A route is pushed and the callback is skipped, so the current selection stays as it was. If no
// AppRoot is found, the click does nothing.
void SalesReportListPanel::tapped(const ReportListEntry& entry) {
    if (entry.route) {
        if (AppRoot* root = AppRoot::of(this)) root->router().push(*entry.route);
        return;
    }
    if (_onSelected) _onSelected(entry.id);
}

// The divider takes the last pixel column, x = width() - 1, and is drawn after the surface so that
// it stays visible.
void SalesReportListPanel::paintEvent(QPaintEvent*) {
    const AppTheme& theme = ThemeController::inForce();
    const AppSemanticColors colors = AppSemanticColorsX::semanticColors(theme);
    QPainter painter(this);
    painter.fillRect(rect(), theme.colorScheme.surface);
    painter.fillRect(QRect(width() - 1, 0, 1, height()), colors.border);
}

#include "moc_sales_report_list_panel.cpp"
