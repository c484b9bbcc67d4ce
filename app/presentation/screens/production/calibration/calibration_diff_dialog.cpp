/*
 * Asks whether an incoming calibration should replace the current one and lists what would change.
 * The constructor builds a fixed frame (title, both versions, two buttons) around one inner
 * layout, and showChanges() fills that layout from the difference between the two calibrations,
 * again whenever the products notifier reports a change. Neither calibration is altered here: the
 * buttons only close the surrounding DialogLayer with false or true, and
 * showCalibrationDiffDialog() turns that into the awaited bool, so applying is left to the caller.
 */
#include "presentation/screens/production/calibration/calibration_diff_dialog.h"

#include "domain/production/production_calibration_diff.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/screens/production/calibration/calibration_texts.h"
#include "presentation/screens/production/calibration/fitted_scroll_area.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace calibration_texts;

CalibrationDiffDialog::CalibrationDiffDialog(const ProductionScreenDeps& deps, ProductionCalibration current,
                                             ProductionCalibration incoming, QWidget* parent)
    : SurfacePanel(16, parent), _deps(deps), _current(std::move(current)), _incoming(std::move(incoming)) {
    setObjectName(QStringLiteral("calibrationDiffDialog"));
    setFixedWidth(480);
    setShadow(Shadow::elevated);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);

    auto* title = new QLabel(QStringLiteral("Nueva calibración encontrada"), this);
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    column->addWidget(title);

    auto* body = new QWidget;
    auto* lines = new QVBoxLayout(body);
    lines->setContentsMargins(0, 0, 6, 0);
    lines->setSpacing(6);
    auto* currentVersion = new QLabel(body);
    currentVersion->setObjectName(QStringLiteral("calibrationDiffCurrentVersion"));
    currentVersion->setTextFormat(Qt::RichText);
    // Only the version is coloured, hence rich text; it is escaped so that a "<" in a version
    // shows as typed instead of being read as markup.
    currentVersion->setText(QStringLiteral("Versión actual: <span style=\"color:%1\">%2</span>")
                                .arg(look::muted(this).name(), _current.calibrationVersion.toHtmlEscaped()));
    auto* newVersion = new QLabel(body);
    newVersion->setObjectName(QStringLiteral("calibrationDiffNewVersion"));
    newVersion->setTextFormat(Qt::RichText);
    newVersion->setText(QStringLiteral("Nueva versión: <span style=\"color:%1; font-weight:700\">%2</span>")
                            .arg(look::primary(this).name(), _incoming.calibrationVersion.toHtmlEscaped()));
    lines->addWidget(currentVersion);
    lines->addWidget(newVersion);
    lines->addSpacing(6);
    // The change lines get a widget of their own so that showChanges() can empty its layout
    // without touching the version lines above.
    auto* changes = new QWidget(body);
    _changes = new QVBoxLayout(changes);
    _changes->setContentsMargins(0, 0, 0, 0);
    _changes->setSpacing(4);
    lines->addWidget(changes);
    lines->addStretch(1);
    // The list takes the stretch, so when sizeHint() caps the height it is the list that gives way
    // and not the title or the buttons.
    column->addWidget(new FittedScrollArea(body, this), 1);

    auto* footer = new QHBoxLayout;
    footer->setSpacing(10);
    footer->addStretch(1);
    auto* cancel = new AppButton(
        QStringLiteral("Cancelar"),
        [this] {
            // The layer is looked up on the click because the dialog is created without a parent
            // and has none to find yet at this point.
            if (auto* layer = DialogLayer::of(this)) layer->close(false);
        },
        AppButtonVariant::secondary, {}, this);
    cancel->setObjectName(QStringLiteral("calibrationDiffCancel"));
    auto* apply = new AppButton(
        QStringLiteral("Aplicar calibración"),
        [this] {
            if (auto* layer = DialogLayer::of(this)) layer->close(true);
        },
        AppButtonVariant::primary, {}, this);
    apply->setObjectName(QStringLiteral("calibrationDiffApply"));
    footer->addWidget(cancel);
    footer->addWidget(apply);
    column->addLayout(footer);

    showChanges();
    // The notifier only reports later changes, so the first fill is the direct call above. Passing
    // this as context ends the connection with the dialog.
    connect(&_deps.products.get(), &NotifierBase::changed, this, [this] { showChanges(); });
}

QSize CalibrationDiffDialog::sizeHint() const {
    QSize size = SurfacePanel::sizeHint();
    // Caps the height at 85% of the parent's: a parent 800 px high allows at most 680 px. Without
    // a parent the natural height stands.
    if (const QWidget* layer = parentWidget()) size.setHeight(qMin(size.height(), int(layer->height() * 0.85)));
    return size;
}

void CalibrationDiffDialog::showChanges() {
    // takeAt() hands over the layout item but not its widget, so both are deleted. Spacing items
    // have no widget, and deleting null does nothing.
    while (QLayoutItem* item = _changes->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QWidget* into = _changes->parentWidget();
    const auto addLine = [&](const QString& text, const char* name, const QString& style) {
        auto* line = new QLabel(text, into);
        line->setObjectName(QLatin1String(name));
        line->setWordWrap(true);
        // Product names end up in these lines, so they are shown literally and never as markup.
        line->setTextFormat(Qt::PlainText);
        if (!style.isEmpty()) line->setStyleSheet(style);
        _changes->addWidget(line);
    };
    // Both calibrations stay as they were given to the constructor, so a repeated run differs only
    // through the product names looked up below.
    const std::vector<ProductionCalibrationChange> found = computeProductionCalibrationDiff(_current, _incoming);
    if (found.empty()) {
        addLine(QStringLiteral("No hay cambios de coeficientes, unidad o fracción."), "calibrationDiffNoChanges", {});
        return;
    }
    const ProductNames names = productNames(_deps.products.get().state());
    bool first = true;
    for (const DiffGroup& group : diffGroups(found, names)) {
        // The gap goes before each group except the first, so three groups get two gaps and none
        // is left at the top.
        if (!first) _changes->addSpacing(8);
        first = false;
        addLine(group.title, "calibrationDiffGroup", QStringLiteral("font-weight: 700;"));
        for (const DiffEntry& entry : group.entries) {
            addLine(entry.line, "calibrationDiffEntry", {});
            if (!entry.subProducts.isEmpty())
                addLine(
                    entry.subProducts, "calibrationDiffSubProducts",
                    QStringLiteral("font-style: italic; padding-left: 16px; color: %1;").arg(look::muted(this).name()));
        }
    }
}

QCoro::Task<bool> showCalibrationDiffDialog(QWidget* context, ProductionScreenDeps deps, ProductionCalibration current,
                                            ProductionCalibration incoming) {
    // The references point to this coroutine's own parameters, which live in its frame across the
    // co_await. The factory moves the calibrations out, so it can make only one useful dialog.
    QCoro::Task<std::optional<bool>> shown = DialogHost::ask<bool>(context, [&deps, &current, &incoming] {
        return new CalibrationDiffDialog(deps, std::move(current), std::move(incoming));
    });
    const std::optional<bool> answer = co_await std::move(shown);
    // No answer at all counts as a refusal, the same as Cancelar.
    co_return answer.value_or(false);
}

#include "moc_calibration_diff_dialog.cpp"
