/*
 * Lists version, build, install source and system as label and value rows, and offers a button
 * that exports the performance log. The label column has a fixed width derived from the width of
 * the whole window, so the card watches its window through an event filter. The constructor sets a
 * provisional width, the first show attaches the filter and corrects it, and each window resize
 * adjusts it again.
 */
#include "presentation/screens/settings/about/about_details_card.h"

#include "core/app_paths.h"
#include "core/clock.h"
#include "core/providers/app_context.h"
#include "core/providers/time_providers.h"
#include "platform/url_launcher.h"
#include "presentation/overlays/toast.h"
#include "presentation/perf/perf_log_service.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/card_lines.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

// Matches on the kernel type to give a short family name: "winnt" becomes Windows and "darwin"
// macOS. Other kernels fall back to Qt's own product name.
QString AboutDetailsCard::systemName() {
    const QString kernel = QSysInfo::kernelType();
    if (kernel == QLatin1String("linux")) return QStringLiteral("Linux");
    if (kernel == QLatin1String("winnt")) return QStringLiteral("Windows");
    if (kernel == QLatin1String("darwin")) return QStringLiteral("macOS");
    return QSysInfo::prettyProductName();
}

AboutDetailsCard::AboutDetailsCard(const AppVersionInfo& info, const AboutScreenDeps& deps, QWidget* parent)
    : QWidget(parent), _deps(deps) {
    setObjectName(QStringLiteral("AboutDetailsCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(
        wrappedText(QStringLiteral("Detalles"), 16, QFont::Bold, AppTone::onSurface, this, "aboutDetailsTitle"));
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("Versión"), info.version},
        {QStringLiteral("Compilación"), info.buildNumber.isEmpty() ? QStringLiteral("—") : info.buildNumber},
        {QStringLiteral("Instalado desde"), info.installSourceLabel()},
        {QStringLiteral("Sistema"), systemName()},
    };
    bool first = true;
    for (const auto& [label, value] : rows) {
        // Dividers go between rows only, so four rows get three lines.
        if (!first) column->addWidget(dividerLine(this));
        first = false;
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        QLabel* name = wrappedText(label, 13, QFont::Normal, AppTone::muted, this);
        name->setProperty("detailLabel", true);
        // Provisional, as the final window is not known during construction; showEvent() sets the
        // real width. The label is also kept in _labels so fitLabels() can reach it.
        name->setFixedWidth(labelWidth(0));
        _labels << name;
        row->addWidget(name, 0, Qt::AlignTop);
        QLabel* shown = wrappedText(value, 13, QFont::DemiBold, AppTone::onSurface, this);
        // Stores the row's label on the value widget, so a value can be found by the label it
        // belongs to.
        shown->setProperty("detailValue", label);
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        shown->setCursor(Qt::IBeamCursor);
        row->addWidget(shown, 1);
        column->addLayout(row);
    }
    auto* exporting = new QPushButton(AppIcons::icon(QStringLiteral("speed"), look::primary(this)),
                                      QStringLiteral("Exportar registro de rendimiento"), this);
    exporting->setObjectName(QStringLiteral("aboutExportPerfLog"));
    exporting->setCursor(Qt::PointingHandCursor);
    exporting->setFlat(true);
    exporting->setIconSize(QSize(20, 20));
    exporting->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: transparent; border: none; "
                       "padding: 8px 4px; font-weight: 600; text-align: left; }"
                       "QPushButton:hover { background: %2; border-radius: 8px; }")
            .arg(look::primary(this).name(), look::withOpacity(look::primary(this), 0.08).name(QColor::HexArgb)));
    connect(exporting, &QPushButton::clicked, this, &AboutDetailsCard::exportPerfLog);
    column->addSpacing(4);
    column->addWidget(exporting, 0, Qt::AlignLeft);
}

// Attaching happens here because window() may change when the card is placed in another parent.
// The comparison avoids reinstalling on repeated shows, and the old window's filter is removed so
// its resizes no longer count. Labels are refitted on every show, since the width may have changed
// while no filter was attached.
void AboutDetailsCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (QWidget* top = window(); top != _watched) {
        if (_watched) _watched->removeEventFilter(this);
        _watched = top;
        _watched->installEventFilter(this);
    }
    fitLabels();
}

bool AboutDetailsCard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _watched && event->type() == QEvent::Resize) fitLabels();
    // Resize events are observed, not consumed: the base implementation returns false, so the
    // window still handles them.
    return QWidget::eventFilter(watched, event);
}

void AboutDetailsCard::fitLabels() {
    const int width = labelWidth(window()->width());
    for (QLabel* label : _labels) label->setFixedWidth(width);
}

void AboutDetailsCard::exportPerfLog() {
    // The file and folder are passed as functions, to be evaluated when the export asks for them,
    // while the date is fixed now from the injected clock.
    PerfLogExport::Setup setup;
    setup.logFile = [] { return PerfLogService::file(); };
    setup.downloadsFolder = [] { return AppPaths::downloads(); };
    setup.today = _deps.clock.get().now().date();
    auto launcher = _deps.urlLauncher();
    // Without a launcher this reports false, the same as a launch that fails.
    setup.open = [launcher](const QUrl& file) { return launcher && launcher->launch(file); };
    const PerfLogExport::Outcome outcome = PerfLogExport::run(setup);
    // An outcome without a message is silent; no toast appears.
    if (outcome.message) Toast::showMessage(this, *outcome.message);
}

#include "moc_about_details_card.cpp"
