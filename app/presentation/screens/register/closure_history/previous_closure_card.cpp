/*
 * Draws one closure as a clickable card and emits pressed with its own copy of that closure. The
 * status look is worked out once from the balance status; its tone colours the left edge and the
 * status icon, and its texts fill the message line and the tooltip. Colours are read while the
 * card is being built, so it keeps them for as long as it lives.
 */
#include "presentation/screens/register/closure_history/previous_closure_card.h"

#include "core/design/app_semantic_colors.h"
#include "core/design/app_theme.h"
#include "presentation/screens/register/closure_history/closure_history_colors.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/card_lines.h"
#include "presentation/widgets/common/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

// _look is computed from the member _closure, not from the parameter, which has been moved from by
// then. This relies on _closure being declared before _look.
PreviousClosureCard::PreviousClosureCard(FiscalClosureModel closure, int position, QWidget* parent)
    : QFrame(parent), _closure(std::move(closure)), _look(ClosureHistoryView::statusLook(_closure.balanceStatus)) {
    setObjectName(QStringLiteral("previousClosureCard"));
    setProperty("position", position);
    setCursor(Qt::PointingHandCursor);
    const QColor tone = toneColor(_look.tone, this);
    // Rows alternate: positions 0, 2 and 4 take the card surface, 1, 3 and 5 the plain one.
    const QColor fill = position % 2 == 0 ? AppSemanticColorsX::semanticColors().cardSurface : ::look::surface(this);
    // The id selector keeps the border and fill off the child widgets. Fill and border are written
    // with their alpha, the tone without it.
    setStyleSheet(QStringLiteral("#previousClosureCard { background: %1; border: 1px solid %2; "
                                 "border-left: 4px solid %3; border-radius: 14px; }")
                      .arg(fill.name(QColor::HexArgb), ::look::border(this).name(QColor::HexArgb), tone.name()));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 14, 18, 14);
    row->setSpacing(16);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(8);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    _title = wrappedText(QStringLiteral("Cierre #%1").arg(_closure.id), 17, 700, AppTone::onSurface, this,
                         "closureCardTitle");
    // Keeps the number on one line beside the time chip.
    _title->setWordWrap(false);
    top->addWidget(_title);

    auto* chip = new QFrame(this);
    chip->setObjectName(QStringLiteral("closureCardChip"));
    chip->setStyleSheet(QStringLiteral("#closureCardChip { background: %1; border-radius: 10px; }")
                            .arg(::look::withOpacity(::look::primary(this), 0.08).name(QColor::HexArgb)));
    auto* chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(8, 3, 10, 3);
    chipRow->setSpacing(6);
    auto* clock = new QLabel(chip);
    clock->setPixmap(AppIcons::pixmap(QStringLiteral("schedule"), ::look::primary(this), 14, devicePixelRatioF()));
    chipRow->addWidget(clock);
    // A closure without an end time still gets its chip, with a fixed text in place of the time.
    _time = new QLabel(
        _closure.endDateTime ? ClosureHistoryView::momentText(*_closure.endDateTime) : QStringLiteral("Sin fecha"),
        chip);
    _time->setObjectName(QStringLiteral("closureCardTime"));
    setTextStyle(_time, 12, 600, AppTone::primary);
    chipRow->addWidget(_time);
    top->addWidget(chip);
    // Takes the spare width, so the title and chip stay together on the left.
    top->addStretch(1);
    texts->addLayout(top);
    texts->addWidget(wrappedText(_look.message, 14, 400, AppTone::muted, this, "closureCardText"));
    row->addLayout(texts, 1);

    auto* status = new QLabel(this);
    status->setObjectName(QStringLiteral("closureCardStatus"));
    // The fixed 44 by 44 size and the 22 px radius below belong together: half the side makes the
    // background a circle.
    status->setFixedSize(44, 44);
    status->setAlignment(Qt::AlignCenter);
    status->setToolTip(_look.title);
    status->setPixmap(AppIcons::pixmap(_look.icon, tone, 26, devicePixelRatioF()));
    status->setStyleSheet(QStringLiteral("background: %1; border-radius: 22px;")
                              .arg(::look::withOpacity(tone, 0.12).name(QColor::HexArgb)));
    row->addWidget(status, 0, Qt::AlignVCenter);
}

QString PreviousClosureCard::title() const { return _title->text(); }
QString PreviousClosureCard::timeText() const { return _time->text(); }

void PreviousClosureCard::mouseReleaseEvent(QMouseEvent* event) {
    // The release must fall inside the card, so pressing and then dragging off it opens nothing.
    // Buttons other than the left one are ignored too.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit pressed(_closure);
    QFrame::mouseReleaseEvent(event);
}

#include "moc_previous_closure_card.cpp"
