/*
 * Makes the widgets a report panel shows for its result and the slot that swaps them. The free
 * functions return widgets without a parent; passing one to `ReportResultSlot::display` gives it a
 * parent and puts it in the place of the one before. Colours are read from the theme when a widget
 * is made, so it has to be made again to take on another theme.
 */
#include "presentation/screens/reports/panels/report_result_states.h"

#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"
#include "presentation/widgets/common/busy_indicator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Starts from the label's own palette, so only the text colour changes.
void colour(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

}  // namespace

QWidget* reportLoadingBlock() {
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("reportLoading"));
    auto* layout = new QHBoxLayout(block);
    layout->setContentsMargins(0, 40, 0, 40);
    layout->addStretch(1);
    layout->addWidget(new BusyIndicator(32, block));
    layout->addStretch(1);
    return block;
}

QLabel* reportErrorText(const QString& error) {
    auto* label = new QLabel(QStringLiteral("Error: ") + error);
    label->setObjectName(QStringLiteral("reportError"));
    label->setWordWrap(true);
    colour(label, ThemeController::inForce().colorScheme.error);
    return label;
}

QLabel* reportEmptyText(const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("reportEmpty"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(0, 24, 0, 24);
    colour(label, AppSemanticColorsX::semanticColors().muted);
    return label;
}

MiniStat::MiniStat(const QString& value, const QString& label, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("miniStat"));
    const AppSemanticColors colors = AppSemanticColorsX::semanticColors();
    // The `#miniStat` selector keeps the border and fill off the labels inside, which a bare rule
    // would reach too. The colours are written with their alpha, so a translucent fill stays
    // translucent.
    setStyleSheet(QStringLiteral("#miniStat { background: %1; border: 1px solid %2; border-radius: 12px; }")
                      .arg(colors.subtleFill.name(QColor::HexArgb), colors.border.name(QColor::HexArgb)));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(2);
    _value = new QLabel(value, this);
    QFont big = _value->font();
    big.setPixelSize(20);
    big.setWeight(QFont::ExtraBold);
    _value->setFont(big);
    colour(_value, ThemeController::inForce().colorScheme.onSurface);
    _label = new QLabel(label, this);
    QFont small = _label->font();
    small.setPixelSize(12);
    _label->setFont(small);
    colour(_label, colors.muted);
    layout->addWidget(_value);
    layout->addWidget(_label);
}

QString MiniStat::value() const { return _value->text(); }
QString MiniStat::label() const { return _label->text(); }

ReportResultSlot::ReportResultSlot(QWidget* parent) : QWidget(parent), _layout(new QVBoxLayout(this)) {
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(0);
}

// Showing the current widget again does nothing, which spares it from being deleted and then
// reused. Null empties the slot. A widget meant for reuse must be passed to `keep` before another
// takes its place, or it is deleted.
void ReportResultSlot::display(QWidget* next) {
    if (next == _current) return;
    if (_current) {
        _layout->removeWidget(_current);
        if (_current == _kept) {
            _current->hide();
        } else {
            _current->hide();
            // Deleted once control is back in the event loop, so the old widget may itself have
            // caused the change.
            _current->deleteLater();
        }
    }
    _current = next;
    if (_current) {
        _current->setParent(this);
        _layout->addWidget(_current);
        // Needed because changing the parent hides a widget, and a kept one was hidden when it
        // left the slot.
        _current->show();
    }
}

QDateTime startOfDay(const QDateTime& picked) { return QDateTime(picked.date(), QTime(0, 0)); }

// Whatever time was picked is dropped: 14:30 becomes 23:59:59 of the same day, so a range ending
// there takes in that day's sales up to its last whole second.
QDateTime endOfDay(const QDateTime& picked) { return QDateTime(picked.date(), QTime(23, 59, 59)); }

#include "moc_report_result_states.cpp"
