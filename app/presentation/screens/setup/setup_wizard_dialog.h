#pragma once
// The first-run setup wizard: four steps in a fixed order (business data,
// administrator password, invoice printer, finish), each stored when the user
// leaves it. Neither the barrier nor Escape closes it; only finishing does.

#include "presentation/screens/setup/setup_screen_deps.h"
#include "presentation/widgets/common/surface_panel.h"

class QStackedWidget;
class SetupWizardSidePanel;

class SetupWizardDialog : public SurfacePanel {
    Q_OBJECT
public:
    static constexpr int kPages = 4;

    explicit SetupWizardDialog(const SetupScreenDeps& deps, QWidget* parent = nullptr);

    // Opens the wizard over the window of `context`; false without a dialog host.
    static bool open(QWidget* context, const SetupScreenDeps& deps);

    int currentPage() const { return _page; }

private:
    // Advances from `page` to the next one; a late or repeated call from a
    // page that is no longer current does nothing.
    void advanceFrom(int page);
    void applyScale();

    int _page = 0;
    SetupWizardSidePanel* _side;
    QStackedWidget* _pages;
};
