/*
 * Builds two modal-style panels with the same skeleton: a title, a scrolling body and a
 * right-aligned "Cerrar" button. Each constructor fills a plain body widget from its input once,
 * then hands it to a FittedScrollArea, which reports the body's full height as its hint. The
 * panel's own sizeHint then caps the total against the dialog layer, so short lists stay compact
 * and long ones scroll. Nothing is stored after construction: a restore request leaves through the
 * callback, and closing goes through DialogLayer.
 */
#include "presentation/screens/production/calibration/calibration_versions_dialog.h"

#include "core/design/app_tone.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/screens/production/calibration/calibration_texts.h"
#include "presentation/screens/production/calibration/fitted_scroll_area.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* dialogTitle(const QString& text, QWidget* parent) {
    auto* title = new QLabel(text, parent);
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    return title;
}

// The returned layout has no parent, so the caller must add it to the dialog's column, which takes
// ownership. The layer is looked up at click time, since the dialog may not be in one yet while it
// is being built; outside a layer the button does nothing.
QHBoxLayout* closeRow(QWidget* dialog, const QString& name) {
    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    auto* close = new AppButton(
        QStringLiteral("Cerrar"),
        [dialog] {
            if (auto* layer = DialogLayer::of(dialog)) layer->dismiss();
        },
        AppButtonVariant::secondary, {}, dialog);
    close->setObjectName(name);
    footer->addWidget(close);
    return footer;
}

// Caps the height at 85% of the parent widget's and leaves the width alone. With a parent 800 px
// high, a hint of 900 becomes 680 while 500 stays 500; without a parent the hint passes unchanged.
QSize boundedHint(QSize size, const QWidget* dialog) {
    if (const QWidget* layer = dialog->parentWidget()) size.setHeight(qMin(size.height(), int(layer->height() * 0.85)));
    return size;
}

}  // namespace

// Rows appear in the order given; nothing is sorted here, so the caller must pass them newest
// first.
CalibrationVersionsDialog::CalibrationVersionsDialog(const std::vector<ProductionCalibrationVersion>& rows,
                                                     Restore restore, QWidget* parent)
    : SurfacePanel(16, parent) {
    setObjectName(QStringLiteral("calibrationVersionsDialog"));
    setFixedWidth(520);
    setShadow(Shadow::elevated);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    column->addWidget(dialogTitle(QStringLiteral("Versiones de calibración"), this));

    // Created without a parent because the scroll area takes ownership through setWidget further
    // down.
    auto* body = new QWidget;
    auto* list = new QVBoxLayout(body);
    list->setContentsMargins(0, 0, 6, 0);
    list->setSpacing(4);
    for (const ProductionCalibrationVersion& row : rows) {
        auto* line = new QWidget(body);
        line->setObjectName(QStringLiteral("calibrationVersionRow%1").arg(row.id));
        line->setProperty("active", row.isActive);
        auto* items = new QHBoxLayout(line);
        items->setContentsMargins(4, 6, 4, 6);
        items->setSpacing(12);
        auto* mark = new QLabel(line);
        mark->setPixmap(row.isActive ? AppIcons::pixmap(QStringLiteral("check_circle"), look::success(this), 22,
                                                        devicePixelRatioF())
                                     : AppIcons::pixmap(QStringLiteral("radio_button_unchecked"), look::muted(this), 22,
                                                        devicePixelRatioF()));
        items->addWidget(mark);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* version = new QLabel(QStringLiteral("v") + row.version, line);
        version->setObjectName(QStringLiteral("calibrationVersionTitle"));
        version->setStyleSheet(QStringLiteral("font-weight: 600;"));
        auto* subtitle = new QLabel(calibration_texts::versionSubtitle(row.source, row.createdAt), line);
        subtitle->setObjectName(QStringLiteral("calibrationVersionSubtitle"));
        setAppTone(subtitle, AppTone::muted);
        subtitle->setStyleSheet(QStringLiteral("font-size: 12px;"));
        texts->addWidget(version);
        texts->addWidget(subtitle);
        items->addLayout(texts, 1);
        if (!row.isActive) {
            auto* button = new QPushButton(QStringLiteral("Restaurar"), line);
            button->setObjectName(QStringLiteral("calibrationVersionRestore"));
            button->setCursor(Qt::PointingHandCursor);
            // Captures copies of the callback and the row, because the constructor's arguments are
            // gone by the time of a click. An empty callback is ignored, and the dialog stays open
            // unless the callback closes it.
            connect(button, &QPushButton::clicked, this, [restore, row] {
                if (restore) restore(row);
            });
            items->addWidget(button);
        }
        list->addWidget(line);
    }
    list->addStretch(1);
    // The stretch gives the list whatever height is left, so the title and the close button stay
    // visible when the height is capped.
    column->addWidget(new FittedScrollArea(body, this), 1);
    column->addLayout(closeRow(this, QStringLiteral("calibrationVersionsClose")));
}

QSize CalibrationVersionsDialog::sizeHint() const { return boundedHint(SurfacePanel::sizeHint(), this); }

CalibrationErrorsDialog::CalibrationErrorsDialog(const QStringList& errors, QWidget* parent)
    : SurfacePanel(16, parent) {
    setObjectName(QStringLiteral("calibrationErrorsDialog"));
    setShadow(Shadow::elevated);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    // The width is the dialog's: the lines wrap to whatever the scroll bar
    // leaves of it instead of being cut at the right.
    setFixedWidth(480);
    column->addWidget(dialogTitle(QStringLiteral("Calibración inválida"), this));
    auto* body = new QWidget;
    auto* lines = new QVBoxLayout(body);
    lines->setContentsMargins(0, 0, 6, 0);
    lines->setSpacing(4);
    for (const QString& error : errors) {
        auto* line = new QLabel(error, body);
        line->setObjectName(QStringLiteral("calibrationErrorLine"));
        // QLabel would otherwise detect rich text by itself, and an error containing tags would be
        // rendered instead of shown literally.
        line->setTextFormat(Qt::PlainText);
        line->setWordWrap(true);
        lines->addWidget(line);
    }
    // Takes up spare height so that a few short errors stay together at the top.
    lines->addStretch(1);
    column->addWidget(new FittedScrollArea(body, this), 1);
    column->addLayout(closeRow(this, QStringLiteral("calibrationErrorsClose")));
}

QSize CalibrationErrorsDialog::sizeHint() const { return boundedHint(SurfacePanel::sizeHint(), this); }

#include "moc_calibration_versions_dialog.cpp"
