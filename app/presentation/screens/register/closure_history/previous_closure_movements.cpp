/*
 * Shows the cash movements of one closure as a scrolling list of tiles, or a centred note when
 * there are none or the read failed. The panel reads them once, in its constructor, and
 * movementTile() turns each into an arrow, texts and an amount. Descriptions go through
 * TwoLineText, which wraps and cuts its text again whenever its width changes.
 */
#include "presentation/screens/register/closure_history/previous_closure_movements.h"

#include "presentation/providers/register/register_providers.h"
#include "presentation/screens/register/closure_history/previous_closure_rules.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/card_lines.h"
#include "presentation/widgets/common/text_style.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>
#include <cmath>

// The width is ignored so that the layout decides it and the text adapts. The tooltip keeps the
// full text within reach when the label shows it cut.
TwoLineText::TwoLineText(QString text, QWidget* parent) : QLabel(parent), _full(std::move(text)) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setToolTip(_full);
    relayout();
}

// Always asks for two lines of height, even for a short text, so the height doesn't depend on how
// the text wraps.
QSize TwoLineText::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(_full), metrics.lineSpacing() * 2};
}

// A width of 0 lets the label shrink with the list instead of forcing it wider.
QSize TwoLineText::minimumSizeHint() const { return {0, QFontMetrics(font()).lineSpacing()}; }

void TwoLineText::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    relayout();
}

// Breaks _full into at most two lines and puts the result in the label. If "Pago a proveedor" just
// fits, the first line takes 17 characters with its trailing space, `taken` becomes 17 and the
// second line starts at "de bebidas". It works from _full each time, so text cut at a narrow width
// returns when the label grows.
void TwoLineText::relayout() {
    // Before the first layout, or when squeezed, the width can be 0; the line breaking gets at
    // least one pixel.
    const int width = std::max(1, contentsRect().width());
    QTextLayout layout(_full, font());
    layout.beginLayout();
    QStringList lines;
    int taken = 0;
    while (lines.size() < 2) {
        QTextLine line = layout.createLine();
        // No text is left, so a description that fits in one line stays at one.
        if (!line.isValid()) break;
        line.setLineWidth(width);
        if (lines.size() == 1) {
            // The second line takes the rest, cut to the width.
            lines << QFontMetrics(font()).elidedText(_full.mid(taken), Qt::ElideRight, width);
            break;
        }
        lines << _full.mid(line.textStart(), line.textLength()).trimmed();
        taken = line.textStart() + line.textLength();
    }
    layout.endLayout();
    const QString shown = lines.join(u'\n');
    // Setting a text makes the layout measure again, which can lead back here through a resize;
    // skipping equal text ends that cycle.
    if (text() != shown) setText(shown);
}

QWidget* movementTile(const CashMovementModel& movement, const RegisterScreenDeps& deps, QWidget* parent) {
    // One test decides arrow, colour and amount tone, so the three can't disagree.
    const bool addition = PreviousClosureRules::isAddition(movement.type);
    auto* tile = new QWidget(parent);
    tile->setObjectName(QStringLiteral("movementTile"));
    const QColor color = addition ? look::success(tile) : look::error(tile);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(4, 8, 4, 8);
    row->setSpacing(10);
    auto* arrow = new QLabel(tile);
    arrow->setFixedSize(32, 32);
    arrow->setAlignment(Qt::AlignCenter);
    arrow->setPixmap(AppIcons::pixmap(addition ? QStringLiteral("arrow_upward") : QStringLiteral("arrow_downward"),
                                      color, 18, tile->devicePixelRatioF()));
    // A radius of 16 on the fixed 32 pixel square makes a circle.
    arrow->setStyleSheet(QStringLiteral("background: %1; border-radius: 16px;")
                             .arg(look::withOpacity(color, 0.12).name(QColor::HexArgb)));
    row->addWidget(arrow, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* title = wrappedText(PreviousClosureRules::movementTitle(movement), 14, 600, AppTone::onSurface, tile,
                                "movementTileTitle");
    texts->addWidget(title);
    // An absent or blank description adds no label, so the tile doesn't keep two empty lines.
    if (movement.description && !movement.description->trimmed().isEmpty()) {
        auto* description = new TwoLineText(*movement.description, tile);
        description->setObjectName(QStringLiteral("movementTileDescription"));
        setTextStyle(description, 12, 400, AppTone::muted);
        texts->addWidget(description);
    }
    row->addLayout(texts, 1);
    // The sign is dropped because arrow and colour already give the direction: a withdrawal of -50
    // reads as 50 in the error tone.
    auto* amount = new QLabel(formatCurrencyRead(deps.generalSettings.get(), std::abs(movement.amount)), tile);
    amount->setObjectName(QStringLiteral("movementTileAmount"));
    setTextStyle(amount, 14, 700, addition ? AppTone::success : AppTone::error);
    row->addWidget(amount, 0, Qt::AlignVCenter);
    return tile;
}

PreviousClosureMovementsPanel::PreviousClosureMovementsPanel(const RegisterScreenDeps& deps, qint64 closureId,
                                                             QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("closureMovementsPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(wrappedText(QStringLiteral("INGRESOS Y RETIROS"), 13, 700, AppTone::muted, this));

    // No value means the read failed, while an empty vector means the closure had no movements;
    // the note and _shown keep the two apart.
    const std::optional<std::vector<CashMovementModel>> movements =
        deps.cashMovements->readMovementsByClosure(closureId);
    if (!movements || movements->empty()) {
        _shown = movements ? Shown::empty : Shown::error;
        QLabel* note = wrappedText(
            movements ? QStringLiteral("Sin movimientos registrados") : QStringLiteral("Error al cargar movimientos"),
            14, 400, movements ? look::muted(this) : look::error(this), this, "closureMovementsNote");
        note->setAlignment(Qt::AlignCenter);
        column->addStretch();
        column->addWidget(note);
        column->addStretch();
        return;
    }
    _shown = Shown::list;
    // Created without a parent; setWidget below hands it to the scroll area, which then owns it.
    auto* list = new QWidget;
    auto* lines = new QVBoxLayout(list);
    lines->setContentsMargins(0, 0, 6, 0);
    lines->setSpacing(0);
    for (std::size_t i = 0; i < movements->size(); ++i) {
        // Dividers go between tiles only, so three tiles get two.
        if (i > 0) lines->addWidget(dividerLine(list));
        lines->addWidget(movementTile((*movements)[i], deps, list));
    }
    // The area stretches the list to its own height, and this keeps a few tiles at the top instead
    // of spreading them.
    lines->addStretch();
    auto* area = new QScrollArea(this);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // With no sideways scrolling, the tiles have to fit the width, which is why titles wrap and
    // descriptions can shrink.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(list);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // setWidget makes the list fill its own background, so it needs this besides the area's rule.
    // The rule also reaches the widgets inside; the arrows keep their disc because their own sheet
    // takes precedence.
    list->setStyleSheet(QStringLiteral("background: transparent;"));
    column->addWidget(area, 1);
}

#include "moc_previous_closure_movements.cpp"
