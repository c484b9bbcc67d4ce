#pragma once
// The details of the installation on the about page: version, build, where
// it was installed from and the running system, and the export of the
// frame-performance log to the Downloads folder.

#include "infrastructure/services/perf/perf_log_export.h"
#include "infrastructure/services/support/app_version_info.h"
#include "presentation/screens/settings/about/about_screen_deps.h"

#include <QWidget>

class QLabel;

class AboutDetailsCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideWindowFrom = 1024;

    AboutDetailsCard(const AppVersionInfo& info, const AboutScreenDeps& deps, QWidget* parent = nullptr);

    // The width of the label column for a window this wide.
    static int labelWidth(int windowWidth) { return windowWidth >= kWideWindowFrom ? 170 : 120; }
    // "Linux" on this machine: the system the program runs on.
    static QString systemName();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitLabels();
    void exportPerfLog();

    AboutScreenDeps _deps;
    QList<QLabel*> _labels;
    QWidget* _watched = nullptr;
};
