/*
 * Draws the frame, fill and floating label around an editor that a subclass or caller supplies.
 * The constructor reserves room at the top for the label and strips the editor's own look;
 * paintEvent then draws everything around it, and eventFilter asks for a repaint when focus moves.
 * The label's pixel size is used both for the reserved room and for the painting, so the two must
 * stay the same.
 */
#include "presentation/screens/reports/panels/outlined_field.h"

#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

OutlinedField::OutlinedField(const QString& label, QWidget* editor, QWidget* parent)
    : QWidget(parent), _label(label), _editor(editor) {
    auto* layout = new QHBoxLayout(this);
    QFont labelFont = font();
    labelFont.setPixelSize(kLabelPixels);
    // Room above for the floating label: the editor never paints over it.
    layout->setContentsMargins(10, QFontMetrics(labelFont).height() + 1, 8, 4);
    // Adding the editor to the layout also makes it a child of this field, which then deletes it.
    layout->addWidget(_editor);
    // The outline is the field's own; the editor only shows its text.
    _editor->setStyleSheet(QStringLiteral("background: transparent; border: none; padding: 0px 2px;"));
    QFont value = _editor->font();
    value.setPixelSize(13);
    value.setWeight(QFont::DemiBold);
    _editor->setFont(value);
    _editor->installEventFilter(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(54);
}

bool OutlinedField::eventFilter(QObject* watched, QEvent* event) {
    // A focus change in the editor doesn't repaint its parent, so the outline's colour would lag
    // behind. The event itself is only watched and goes on to the editor.
    if (watched == _editor && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) update();
    return QWidget::eventFilter(watched, event);
}

void OutlinedField::paintEvent(QPaintEvent*) {
    const AppTheme& theme = ThemeController::inForce();
    const AppSemanticColors colors = AppSemanticColorsX::semanticColors(theme);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont labelFont = font();
    labelFont.setPixelSize(kLabelPixels);
    const QFontMetrics metrics(labelFont);
    // The outline's top edge runs through the middle of the label: with a label 15 pixels high it
    // lies at 7.5, and the editor starts at 16. The half-pixel insets keep a one-pixel line sharp
    // and inside the widget.
    const double top = metrics.height() / 2.0;
    const QRectF area = QRectF(rect()).adjusted(0.5, top, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(area, 10, 10);
    painter.fillPath(shape, colors.cardSurface);
    const bool focused = _editor->hasFocus() || _editor->isAncestorOf(focusWidget());
    painter.strokePath(shape, QPen(focused ? theme.colorScheme.primary : colors.border, focused ? 1.5 : 1));
    // The label sits in a gap of the outline.
    const QString shown = metrics.elidedText(_label, Qt::ElideRight, std::max(0, width() - 32));
    // The 8 extra pixels leave 4 on each side of the centred text.
    const QRectF gap(10, 0, metrics.horizontalAdvance(shown) + 8, metrics.height());
    // Clears the line just behind the label, from one pixel above the edge downwards; what lies
    // higher is outside the field's shape and stays unpainted.
    painter.fillRect(gap.adjusted(0, top - 1, 0, 0), colors.cardSurface);
    painter.setFont(labelFont);
    painter.setPen(focused ? theme.colorScheme.primary : colors.muted);
    painter.drawText(gap, Qt::AlignCenter, shown);
}

#include "moc_outlined_field.cpp"
