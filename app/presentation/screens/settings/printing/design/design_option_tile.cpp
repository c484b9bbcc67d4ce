/*
 * Builds a check box row in which the whole surface acts as the box. A left release on the row
 * clicks the box in code, so taps on the row and on the box itself reach `onToggled` through the
 * same `clicked` signal. Values set by the program go through setChecked and stay silent.
 */
#include "presentation/screens/settings/printing/design/design_option_tile.h"

#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/text_style.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

DesignOptionTile::DesignOptionTile(const QString& name, const QString& text, const QString& secondLine, bool checked,
                                   std::function<void(bool)> onToggled, QWidget* parent, bool disabled)
    : QFrame(parent) {
    setObjectName(name + QStringLiteral("Row"));
    setAttribute(Qt::WA_StyledBackground);
    // The selector uses the object name, so that must be set first; it also keeps the hover
    // background off the labels and the box.
    setStyleSheet(QStringLiteral("#%1 { border-radius: 8px; background: transparent; } #%1:hover { background: %2; }")
                      .arg(objectName(), look::withOpacity(look::primary(this), 0.06).name(QColor::HexArgb)));
    if (!disabled) setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 8, 4);
    row->setSpacing(8);
    _check = new QCheckBox(this);
    _check->setObjectName(name);
    _check->setAccessibleName(text);
    _check->setChecked(checked);
    _check->setEnabled(!disabled);
    // With a second line the box lines up with the title instead of the middle of both lines.
    row->addWidget(_check, 0, secondLine.isEmpty() ? Qt::AlignVCenter : Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* title = new QLabel(text, this);
    title->setObjectName(name + QStringLiteral("Text"));
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    setTextStyle(title, 14, QFont::Medium, disabled ? AppTone::muted : AppTone::onSurface);
    texts->addWidget(title);
    if (!secondLine.isEmpty()) {
        auto* second = new QLabel(secondLine, this);
        second->setObjectName(name + QStringLiteral("Subtitle"));
        second->setTextFormat(Qt::PlainText);
        second->setWordWrap(true);
        setTextStyle(second, 12, QFont::Normal, AppTone::muted);
        texts->addWidget(second);
    }
    row->addLayout(texts, 1);
    if (disabled) return;
    // `clicked` follows the user and click() but not setChecked, which is what keeps program
    // changes from coming back as taps.
    connect(_check, &QCheckBox::clicked, this, [onToggled = std::move(onToggled)](bool on) {
        if (onToggled) onToggled(on);
    });
}

void DesignOptionTile::setChecked(bool checked) {
    const QSignalBlocker quiet(_check);
    _check->setChecked(checked);
}

void DesignOptionTile::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the row does nothing, so a press can be cancelled by dragging away.
    if (event->button() == Qt::LeftButton && _check->isEnabled() && rect().contains(event->position().toPoint())) {
        _check->click();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}
