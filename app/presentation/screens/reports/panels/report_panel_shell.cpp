/*
 * Builds the frame of a report panel and keeps its look in step with its width and the theme. The
 * constructor stacks header, scroll area and optional action bar, then calls `applyLook`, which
 * sets every font, colour and margin that can change. Resize and change events call it again when
 * the compact state flips or the palette or style changes. The painted parts read the theme in
 * force on each paint and need no such refresh.
 */
#include "presentation/screens/reports/panels/report_panel_shell.h"

#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"

#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A border along one edge of a plain widget.
class EdgeFrame final : public QWidget {
public:
    EdgeFrame(Qt::Edge edge, QWidget* parent) : QWidget(parent), _edge(edge) {}

protected:
    // Only the top edge gets a shadow; any other edge is drawn as a line at the bottom. The shadow
    // starts one pixel down, leaving row 0 to the border line.
    void paintEvent(QPaintEvent*) override {
        const AppTheme& theme = ThemeController::inForce();
        const AppSemanticColors colors = AppSemanticColorsX::semanticColors(theme);
        QPainter painter(this);
        painter.fillRect(rect(), colors.cardSurface);
        if (_edge == Qt::TopEdge) {
            // A faint shadow thrown upwards over the content's foot.
            QLinearGradient shade(0, 0, 0, 6);
            shade.setColorAt(0, withOpacity(theme.colorScheme.shadow, 0.06));
            shade.setColorAt(1, withOpacity(theme.colorScheme.shadow, 0));
            painter.fillRect(QRect(0, 1, width(), 6), shade);
            painter.fillRect(QRect(0, 0, width(), 1), colors.border);
        } else {
            painter.fillRect(QRect(0, height() - 1, width(), 1), colors.border);
        }
    }

private:
    Qt::Edge _edge;
};

}  // namespace

QVBoxLayout* panelColumn(QWidget* widget, int spacing) {
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// Either widget may be null: without content the scroll area holds only the stretch, and without
// an action bar no foot is made. Adding them to the layouts gives them parents inside the shell,
// which then deletes them.
ReportPanelShell::ReportPanelShell(const QString& title, const QString& subtitle, QWidget* content, QWidget* actionBar,
                                   QWidget* parent)
    : QFrame(parent), _content(content), _actionBar(actionBar) {
    setObjectName(QStringLiteral("reportPanelShell"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 0, 0, 0);  // the left border
    layout->setSpacing(0);

    _header = new EdgeFrame(Qt::BottomEdge, this);
    auto* headerLayout = new QVBoxLayout(_header);
    headerLayout->setSpacing(4);
    _title = new QLabel(title, _header);
    _title->setObjectName(QStringLiteral("reportPanelTitle"));
    _subtitle = new QLabel(subtitle, _header);
    _subtitle->setObjectName(QStringLiteral("reportPanelSubtitle"));
    _subtitle->setWordWrap(true);
    headerLayout->addWidget(_title);
    headerLayout->addWidget(_subtitle);
    layout->addWidget(_header);

    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("reportPanelScroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the viewport, which is why the horizontal scroll bar can
    // stay off.
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent because `setWidget` below takes it over.
    _inner = new QWidget;
    _inner->setObjectName(QStringLiteral("reportPanelContent"));
    _contentLayout = new QVBoxLayout(_inner);
    if (_content) _contentLayout->addWidget(_content);
    // Takes the spare height, so short content stays at the top instead of being spread over the
    // panel.
    _contentLayout->addStretch(1);
    _scroll->setWidget(_inner);
    layout->addWidget(_scroll, 1);

    if (_actionBar) {
        auto* bar = new EdgeFrame(Qt::TopEdge, this);
        bar->setObjectName(QStringLiteral("reportPanelActionBar"));
        auto* barLayout = new QVBoxLayout(bar);
        barLayout->setContentsMargins(20, 14, 20, 14);
        barLayout->addWidget(_actionBar);
        layout->addWidget(bar);
    }
    // Comes last, since it touches the labels, the header layout and the content layout made
    // above.
    applyLook();
}

// Safe to repeat, as it sets absolute values and adds nothing to earlier ones. Palettes are
// changed on the child widgets only, so the call from `changeEvent` does not set off another
// palette change on the shell itself.
void ReportPanelShell::applyLook() {
    const AppTheme& theme = ThemeController::inForce();
    const AppSemanticColors colors = AppSemanticColorsX::semanticColors(theme);
    QFont titleFont = font();
    titleFont.setPixelSize(_compact ? 20 : 22);
    titleFont.setWeight(QFont::Black);
    _title->setFont(titleFont);
    QPalette titlePalette = _title->palette();
    titlePalette.setColor(QPalette::WindowText, theme.colorScheme.onSurface);
    _title->setPalette(titlePalette);
    QFont subtitleFont = font();
    subtitleFont.setPixelSize(13);
    _subtitle->setFont(subtitleFont);
    QPalette subtitlePalette = _subtitle->palette();
    subtitlePalette.setColor(QPalette::WindowText, colors.muted);
    _subtitle->setPalette(subtitlePalette);
    // The scrolled content on the card surface, not the window's colour.
    for (QWidget* area : {static_cast<QWidget*>(_scroll->viewport()), _inner}) {
        QPalette fill = area->palette();
        fill.setColor(QPalette::Window, colors.cardSurface);
        area->setPalette(fill);
        area->setAutoFillBackground(true);
    }
    const int margin = _compact ? 20 : 32;
    // Compact is 20 at the sides and 16 above and below; wide is 32 at the sides, 24 above and 20
    // below.
    _header->layout()->setContentsMargins(margin, _compact ? 16 : 24, margin, _compact ? 16 : 20);
    _contentLayout->setContentsMargins(margin, margin, margin, margin);
}

// The look is redone only when the width crosses the limit, not on every step of a drag: 799 is
// compact, 800 is not. `_compact` starts false, so a panel first shown narrow changes over at its
// first resize.
void ReportPanelShell::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    const bool compact = event->size().width() < kCompactBelow;
    if (compact != _compact) {
        _compact = compact;
        applyLook();
    }
}

// Label palettes and fills hold copied theme colours, which would stay at the old theme without
// this.
void ReportPanelShell::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) applyLook();
}

// The line at x = 0 remains visible because the layout keeps a left margin of one pixel clear of
// child widgets.
void ReportPanelShell::paintEvent(QPaintEvent*) {
    const AppTheme& theme = ThemeController::inForce();
    const AppSemanticColors colors = AppSemanticColorsX::semanticColors(theme);
    QPainter painter(this);
    painter.fillRect(rect(), colors.cardSurface);
    painter.fillRect(QRect(0, 0, 1, height()), colors.border);
}

#include "moc_report_panel_shell.cpp"
