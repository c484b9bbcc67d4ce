/*
 * Puts the side panel next to a stack of four step pages and moves both forward together. A step
 * reports that it is done through the callback it was given, and advanceFrom accepts that only
 * from the page being shown. There is no way back, and the sizes follow the Design scale.
 */
#include "presentation/screens/setup/setup_wizard_dialog.h"

#include "core/design/design.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/screens/setup/setup_wizard_side_panel.h"
#include "presentation/screens/setup/steps/setup_step_admin_password.h"
#include "presentation/screens/setup/steps/setup_step_business.h"
#include "presentation/screens/setup/steps/setup_step_finish.h"
#include "presentation/screens/setup/steps/setup_step_invoice_settings.h"

#include <QHBoxLayout>
#include <QStackedWidget>

SetupWizardDialog::SetupWizardDialog(const SetupScreenDeps& deps, QWidget* parent) : SurfacePanel(20, parent) {
    setObjectName(QStringLiteral("setupWizardDialog"));
    setShadow(Shadow::elevated);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    _side = new SetupWizardSidePanel(this);
    row->addWidget(_side);
    _pages = new QStackedWidget(this);
    _pages->setObjectName(QStringLiteral("setupWizardPages"));
    // The number in each callback must equal the page's place in the stack, which is the order of
    // these calls. The last step gets no callback, as nothing follows it.
    _pages->addWidget(new SetupStepBusiness(deps, [this] { advanceFrom(0); }));
    _pages->addWidget(new SetupStepAdminPassword(deps, [this] { advanceFrom(1); }));
    _pages->addWidget(new SetupStepInvoiceSettings(deps, [this] { advanceFrom(2); }));
    _pages->addWidget(new SetupStepFinish(deps));
    row->addWidget(_pages, 1);
    connect(&Design::instance(), &Design::changed, this, &SetupWizardDialog::applyScale);
    applyScale();
}

bool SetupWizardDialog::open(QWidget* context, const SetupScreenDeps& deps) {
    DialogOptions options;
    options.barrierDismissible = false;
    options.escapeDismissible = false;
    return DialogHost::openOver(
               context, [&deps] { return new SetupWizardDialog(deps); }, options) != nullptr;
}

void SetupWizardDialog::advanceFrom(int page) {
    // If page 0 reports twice, the first call sets `_page` to 1 and the second stops here because
    // 0 is not 1. Without this check a double click could skip a step.
    if (page != _page || _page >= kPages - 1) return;
    _page = page + 1;
    _side->setPage(_page);
    _pages->setCurrentIndex(_page);  // at once, no animation
    if (QWidget* current = _pages->currentWidget()) current->setFocus();
}

// Needs `_side`, so the constructor calls it last; after that it runs on each Design change.
void SetupWizardDialog::applyScale() {
    setFixedSize(Design::iw(900), Design::ih(540));
    _side->setFixedWidth(Design::iw(280));
    _side->applyScale();
}

#include "moc_setup_wizard_dialog.cpp"
