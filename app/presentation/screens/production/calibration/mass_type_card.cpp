/*
 * Builds a card of fixed height, once, from the mass type handed to the constructor; nothing here
 * refreshes it later, so changed data needs a new card. The number of pending products picks the
 * accent colour, which then runs through border, icon and chip. Below the header come either an
 * empty-state line or the first product rows with a line for the rest. Clicks leave through the
 * callbacks in Actions, which the handlers hold as copies, and an empty callback makes the click
 * do nothing.
 */
#include "presentation/screens/production/calibration/mass_type_card.h"

#include "core/design/app_tone.h"
#include "domain/production/production_labels.h"
#include "presentation/screens/settings/backup/elided_label.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace calibration_texts;

MassTypeCardProductRow::MassTypeCardProductRow(const ProductionCoefficient& coefficient, const QString& productName,
                                               QWidget* parent)
    : ClickableRow(parent, 8) {
    setObjectName(QStringLiteral("calibrationCardRow%1").arg(coefficient.productId));
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(10, 6, 10, 6);
    line->setSpacing(10);
    auto* name = new QLabel(this);
    name->setObjectName(QStringLiteral("calibrationCardRowName"));
    // The text is cut at 210 px once, with the font the label has here, so it does not grow again
    // in a wider row; the tooltip keeps the full name. The ignored horizontal policy below lets
    // the label shrink under its text width, so a long name cannot push the coefficient out.
    name->setText(name->fontMetrics().elidedText(productName, Qt::ElideRight, 210));
    name->setToolTip(productName);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* value = new QLabel(cardCoefficient(coefficient), this);
    value->setObjectName(QStringLiteral("calibrationCardRowValue"));
    // A missing coefficient is told by the empty optional-like value, not by a zero: it turns the
    // text to the error tone and makes it bold.
    setAppTone(value, coefficient.coefficientKg ? AppTone::onSurface : AppTone::error);
    if (!coefficient.coefficientKg) value->setStyleSheet(QStringLiteral("font-weight: 700;"));
    line->addWidget(name, 1);
    line->addWidget(value);
}

MassTypeCard::MassTypeCard(const ProductionMassTypeCalibration& massType, const ProductNames& names, Actions actions,
                           QWidget* parent)
    : SurfacePanel(16, parent), _massTypeId(massType.id) {
    setObjectName(QStringLiteral("calibrationCard_%1").arg(massType.id));
    setFixedHeight(kHeight);
    setShadow(Shadow::card);
    const int pending = pendingCount(massType);
    // One pending product is enough to switch the whole card from the primary to the warning
    // colour. The count is asked for the mass type as a whole, so the cause may be a product
    // beyond the rows shown.
    const QColor accent = pending > 0 ? look::warning(this) : look::primary(this);
    setBorder([accent](const AppTheme&) { return look::withOpacity(accent, 0.35); }, 1.0);
    setProperty("accent", accent);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 12, 12);
    column->setSpacing(6);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    auto* badge = new QLabel(this);
    badge->setPixmap(AppIcons::pixmap(QStringLiteral("bakery_dining"), accent, 22, devicePixelRatioF()));
    badge->setFixedSize(38, 38);
    badge->setAlignment(Qt::AlignCenter);
    // HexArgb keeps the alpha in the colour name; the default format would drop it and paint the
    // badge in the solid accent.
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;")
                             .arg(look::withOpacity(accent, 0.14).name(QColor::HexArgb)));
    header->addWidget(badge);
    // Cut with an ellipsis rather than pushing "Editar" out of a narrow card.
    auto* title = new ElidedLabel(massTypeDisplayName(massType.id), this);
    title->setObjectName(QStringLiteral("calibrationCardTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 700;"));
    header->addWidget(title, 1);
    if (pending > 0) {
        auto* chip = new QLabel(QStringLiteral("%1 pend.").arg(pending), this);
        chip->setObjectName(QStringLiteral("calibrationCardPending"));
        chip->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 10px; padding: 2px 8px; "
                                           "font-size: 12px; font-weight: 700;")
                                .arg(look::withOpacity(accent, 0.16).name(QColor::HexArgb), accent.name()));
        header->addWidget(chip, 0, Qt::AlignVCenter);
    }
    auto* edit = new QPushButton(QStringLiteral("Editar"), this);
    edit->setObjectName(QStringLiteral("calibrationCardEdit"));
    edit->setFlat(true);
    edit->setCursor(Qt::PointingHandCursor);
    edit->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; color: %1; font-weight: 600; border: none; "
                       "border-radius: 8px; padding: 6px 10px; min-height: 0px; }"
                       "QPushButton:hover { background: %2; }")
            .arg(look::primary(this).name(), look::withOpacity(look::primary(this), 0.10).name(QColor::HexArgb)));
    // Takes a copy of the callback because the actions parameter ends with the constructor, while
    // the button can be clicked much later.
    connect(edit, &QPushButton::clicked, this, [edit = actions.edit] {
        if (edit) edit();
    });
    header->addWidget(edit, 0, Qt::AlignVCenter);
    column->addLayout(header);
    column->addSpacing(4);

    if (massType.products.empty()) {
        auto* empty = new QLabel(QStringLiteral("Sin productos configurados todavía."), this);
        empty->setObjectName(QStringLiteral("calibrationCardEmpty"));
        setAppTone(empty, AppTone::muted);
        column->addWidget(empty);
    } else {
        // With 9 products, 6 rows are shown and the remainder line is given 3; with 4 products,
        // all 4 are shown, hidden is 0 and no such line is added.
        const int shown = qMin(int(massType.products.size()), kRowsShown);
        for (int i = 0; i < shown; ++i) {
            const ProductionCoefficient& coefficient = massType.products[std::size_t(i)];
            auto* row = new MassTypeCardProductRow(coefficient, productName(names, coefficient.productId), this);
            // The coefficient is captured by value, so a later click does not depend on the mass
            // type passed in still existing. It hands over the values as they were when the card
            // was built.
            connect(row, &ClickableRow::clicked, this, [open = actions.coefficient, coefficient] {
                if (open) open(coefficient);
            });
            column->addWidget(row);
        }
        const int hidden = int(massType.products.size()) - shown;
        if (hidden > 0) {
            auto* more = new QLabel(remainderLine(hidden), this);
            more->setObjectName(QStringLiteral("calibrationCardMore"));
            setAppTone(more, AppTone::muted);
            more->setStyleSheet(QStringLiteral("font-size: 12px;"));
            column->addWidget(more);
        }
    }
    // Takes up the height left over in the fixed card, so that a short list stays at the top
    // instead of being spread out.
    column->addStretch(1);
}

#include "moc_mass_type_card.cpp"
