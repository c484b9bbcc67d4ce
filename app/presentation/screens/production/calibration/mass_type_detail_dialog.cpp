/*
 * Shows a mass type that can change while the dialog is open, so the dialog keeps no copy of it
 * and asks the massType callback again on every rebuild. A click on a tile or on the add button
 * goes through run, which awaits the step and then calls rebuild to replace the body. The header
 * is built once and stays; only the contents of _body are thrown away. Both steps are coroutines
 * that may outlast the dialog, which run allows for.
 */
#include "presentation/screens/production/calibration/mass_type_detail_dialog.h"

#include "core/design/app_tone.h"
#include "domain/production/production_labels.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/screens/production/calibration/fitted_scroll_area.h"
#include "presentation/screens/production/widgets/production_dialog_header.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace calibration_texts;

namespace {

// The missing coefficient is tested first, so a pending product gets the help icon whatever its
// unit is.
QString tileIcon(const ProductionCoefficient& coefficient) {
    if (!coefficient.coefficientKg) return QStringLiteral("help");
    return coefficient.unit == QLatin1String("lata") ? QStringLiteral("inventory_2") : QStringLiteral("bakery_dining");
}

// The switch has no default, which lets a compiler that checks enumerators point out a newly added
// status. The return after it covers a value outside the enum and falls back to the muted colour.
QColor badgeColor(ProductionCoefficientStatus status, const QWidget* widget) {
    switch (status) {
        case ProductionCoefficientStatus::initial:
            return look::muted(widget);
        case ProductionCoefficientStatus::testing:
            return look::warning(widget);
        case ProductionCoefficientStatus::validated:
            return look::success(widget);
        case ProductionCoefficientStatus::needsReview:
            return look::error(widget);
    }
    return look::muted(widget);
}

}  // namespace

CoefficientTile::CoefficientTile(const ProductionCoefficient& coefficient, const QString& productName, QWidget* parent)
    : ClickableRow(parent, 12) {
    setObjectName(QStringLiteral("calibrationTile%1").arg(coefficient.productId));
    const bool pending = !coefficient.coefficientKg;
    const QColor ink = pending ? look::error(this) : look::primary(this);
    // Replaces the hover colour set by the ClickableRow constructor. A pending tile is tinted and
    // outlined in the error colour even at rest, while a calibrated one has no fill and the normal
    // border.
    setColors(pending ? look::withOpacity(look::error(this), 0.06) : Qt::transparent,
              pending ? look::withOpacity(look::error(this), 0.35) : look::border(this), look::withOpacity(ink, 0.08));
    setProperty("pending", pending);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(12, 10, 12, 10);
    line->setSpacing(10);
    auto* icon = new QLabel(this);
    icon->setPixmap(AppIcons::pixmap(tileIcon(coefficient), ink, 22, devicePixelRatioF()));
    icon->setFixedSize(36, 36);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 10px;").arg(look::withOpacity(ink, 0.12).name(QColor::HexArgb)));
    line->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new QLabel(productName, this);
    name->setObjectName(QStringLiteral("calibrationTileName"));
    name->setWordWrap(true);
    name->setStyleSheet(QStringLiteral("font-weight: 600; background: transparent;"));
    auto* subtitle = new QLabel(tileSubtitle(coefficient), this);
    subtitle->setObjectName(QStringLiteral("calibrationTileSubtitle"));
    subtitle->setWordWrap(true);
    setAppTone(subtitle, pending ? AppTone::error : AppTone::muted);
    subtitle->setStyleSheet(QStringLiteral("font-size: 12px; background: transparent;"));
    texts->addWidget(name);
    texts->addWidget(subtitle);
    line->addLayout(texts, 1);
    // The status is shown only beside a coefficient; a pending tile already says its state by
    // colour and subtitle.
    if (!pending) {
        const QColor color = badgeColor(coefficient.status, this);
        auto* badge = new QLabel(statusBadge(coefficient.status), this);
        badge->setObjectName(QStringLiteral("calibrationTileBadge"));
        badge->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 8px; padding: 2px 8px; "
                                            "font-size: 11px; font-weight: 700;")
                                 .arg(look::withOpacity(color, 0.16).name(QColor::HexArgb), color.name()));
        line->addWidget(badge, 0, Qt::AlignTop);
    }
}

MassTypeDetailDialog::MassTypeDetailDialog(QString massTypeId, ProductNames names, Actions actions, QWidget* parent)
    : SurfacePanel(16, parent),
      _massTypeId(std::move(massTypeId)),
      _names(std::move(names)),
      _actions(std::move(actions)) {
    setObjectName(QStringLiteral("calibrationDetailDialog"));
    setMaximumSize(kMaxSide, kMaxSide);
    setShadow(Shadow::elevated);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    // Reads the member, not the parameter: the constructor arguments have been moved from by now.
    auto* title = new QLabel(massTypeDisplayName(_massTypeId), this);
    title->setObjectName(QStringLiteral("calibrationDetailTitle"));
    auto* none = new QLabel(this);
    none->hide();
    QHBoxLayout* titles = productionDialogHeader(this, QStringLiteral("bakery_dining"), title, none,
                                                 QStringLiteral("calibrationDetailClose"));
    auto* add =
        new QPushButton(AppIcons::icon(QStringLiteral("add"), look::primary(this)), QStringLiteral("Agregar"), this);
    add->setObjectName(QStringLiteral("calibrationDetailAdd"));
    add->setCursor(Qt::PointingHandCursor);
    add->setFlat(true);
    add->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; color: %1; font-weight: 600; border: none; "
                       "border-radius: 8px; padding: 6px 10px; min-height: 0px; }"
                       "QPushButton:hover { background: %2; }")
            .arg(look::primary(this).name(), look::withOpacity(look::primary(this), 0.10).name(QColor::HexArgb)));
    // The returned task is dropped on purpose: a QCoro task starts at once and carries on without
    // its handle.
    connect(add, &QPushButton::clicked, this, [this] { run(_actions.add); });
    // Before the close button.
    titles->insertWidget(titles->count() - 1, add, 0, Qt::AlignTop);
    header->addLayout(titles, 1);
    column->addLayout(header);

    auto* body = new QWidget;
    _body = new QVBoxLayout(body);
    _body->setContentsMargins(0, 0, 6, 0);
    _body->setSpacing(10);
    // The body has no parent until the scroll area takes it over as its widget and owns it. The
    // first rebuild comes after this, as it needs _body to be set.
    column->addWidget(new FittedScrollArea(body, this), 1);
    rebuild();
}

// The width always comes out as 640, and the height follows the content up to 640: a hint of 500 x
// 300 becomes 640 x 300, and 700 x 900 becomes 640 x 640.
QSize MassTypeDetailDialog::sizeHint() const {
    return SurfacePanel::sizeHint().expandedTo(QSize(kMaxSide, 0)).boundedTo(QSize(kMaxSide, kMaxSide));
}

// The step is taken by value so that the coroutine frame keeps the callable and its captures alive
// until the awaited task ends, even if the dialog is destroyed meanwhile. After the await, the
// dialog is reached only through the QPointer, which is null once it is gone.
QCoro::Task<void> MassTypeDetailDialog::run(std::function<QCoro::Task<void>()> step) {
    if (!step) co_return;
    QPointer<MassTypeDetailDialog> self(this);
    QCoro::Task<void> running = step();
    co_await std::move(running);
    if (self) self->rebuild();
}

void MassTypeDetailDialog::rebuild() {
    // Taking an item out of the layout hands it to the caller, but deleting it does not delete its
    // widget, so each is dealt with separately. Widgets are hidden at once and deleted later,
    // because a step that finishes without waiting brings us here from inside the click of a tile
    // being removed. The stretch has no widget.
    while (QLayoutItem* item = _body->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    QWidget* into = _body->parentWidget();
    // The pointer is used during this call only and not stored, since the working copy may change
    // afterwards. A mass type that is gone and one without products show the same line.
    const ProductionMassTypeCalibration* massType = _actions.massType ? _actions.massType() : nullptr;
    if (!massType || massType->products.empty()) {
        auto* empty = new QLabel(QStringLiteral("Sin productos configurados todavía."), into);
        empty->setObjectName(QStringLiteral("calibrationDetailEmpty"));
        setAppTone(empty, AppTone::muted);
        _body->addWidget(empty);
        _body->addStretch(1);
        return;
    }
    std::vector<QWidget*> calibrated;
    std::vector<QWidget*> pending;
    // Splits the products while keeping their order within each group: of 5 products with 2
    // lacking a coefficient, 3 go to the first list and 2 to the second. Tiles start without a
    // parent and get one from TwoColumnList.
    for (const ProductionCoefficient& coefficient : massType->products) {
        auto* tile = new CoefficientTile(coefficient, productName(_names, coefficient.productId));
        connect(tile, &ClickableRow::clicked, this, [this, coefficient] {
            // The edit callback is tested here because the lambda wrapped around it is never
            // empty, so the check in run would not notice, and calling an empty std::function
            // throws.
            if (_actions.edit) run([edit = _actions.edit, coefficient] { return edit(coefficient); });
        });
        (coefficient.coefficientKg ? calibrated : pending).push_back(tile);
    }
    if (!calibrated.empty()) {
        auto* list = new TwoColumnList(std::move(calibrated), into);
        list->setObjectName(QStringLiteral("calibrationDetailCalibrated"));
        _body->addWidget(list);
    }
    // A group without tiles adds nothing, so the warning heading appears only when something is
    // pending.
    if (!pending.empty()) {
        auto* heading = new QWidget(into);
        heading->setObjectName(QStringLiteral("calibrationDetailPendingHeading"));
        auto* line = new QHBoxLayout(heading);
        line->setContentsMargins(0, 8, 0, 0);
        line->setSpacing(6);
        auto* icon = new QLabel(heading);
        icon->setPixmap(AppIcons::pixmap(QStringLiteral("warning"), look::error(this), 18, devicePixelRatioF()));
        auto* text = new QLabel(QStringLiteral("PENDIENTES DE CALIBRACIÓN"), heading);
        setAppTone(text, AppTone::error);
        text->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: 700;"));
        line->addWidget(icon);
        line->addWidget(text);
        line->addStretch(1);
        _body->addWidget(heading);
        auto* list = new TwoColumnList(std::move(pending), into);
        list->setObjectName(QStringLiteral("calibrationDetailPending"));
        _body->addWidget(list);
    }
    _body->addStretch(1);
}

#include "moc_mass_type_detail_dialog.cpp"
