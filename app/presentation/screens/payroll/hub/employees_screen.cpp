/*
 * Lays out the payroll hub: a title over a scrolling body with the period status card and two
 * grids of options. The constructor builds it once, and updateCompact() then switches fonts,
 * margins and spacing between a roomy and a compact form. The choice follows the height of the
 * whole window, so it is checked again on each resize and show.
 */
#include "presentation/screens/payroll/hub/employees_screen.h"

#include "core/design/app_tone.h"
#include "presentation/screens/payroll/hub/period_status_card.h"
#include "presentation/screens/payroll/hub/planilla_options.h"
#include "presentation/screens/payroll/widgets/width_fit_scroll.h"
#include "presentation/utils/shell_colors.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

EmployeesScreen::EmployeesScreen(const PayrollScreenDeps& deps, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("EmployeesScreen"));
    _column = new QVBoxLayout(this);
    _title = new QLabel(QStringLiteral("Planilla"), this);
    _title->setObjectName(QStringLiteral("planillaTitle"));
    _column->addWidget(_title);

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("planillaBody"));
    _body = new QVBoxLayout(body);
    _body->setContentsMargins(0, 0, 8, 0);
    _period = new PeriodStatusCard(deps, body);
    _body->addWidget(_period);
    _body->addWidget(new SectionTitle(QStringLiteral("Ajustes"), body));
    _settings = new OptionsGrid(deps, settingsOptions(), body);
    _body->addWidget(_settings);
    auto* divider = new QFrame(body);
    divider->setFrameShape(QFrame::HLine);
    setAppTone(divider, AppTone::border);
    _body->addWidget(divider);
    _body->addWidget(new SectionTitle(QStringLiteral("Control de Gastos"), body));
    _finance = new OptionsGrid(deps, financeOptions(), body);
    _body->addWidget(_finance);
    _body->addStretch(1);
    auto* scroll = new WidthFitScroll(body, this);
    scroll->setObjectName(QStringLiteral("planillaScroll"));
    _column->addWidget(scroll, 1);
    // Needs the title, both layouts and both grids, so it comes after them.
    updateCompact();
}

void EmployeesScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateCompact();
}

void EmployeesScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Before the screen is placed in its final window, window() may be another widget or the
    // screen itself, so the height is measured again here.
    updateCompact();
}

void EmployeesScreen::updateCompact() {
    const bool compact = window()->height() < kCompactBelowHeight;
    // _styled lets the first call through even if the mode equals the initial _compact. After
    // that, resizes within one mode return here and do not set the style sheet again.
    if (compact == _compact && _styled) return;
    _compact = compact;
    _styled = true;
    _title->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: 800;").arg(compact ? 24 : 30));
    const int margin = compact ? 16 : 28;
    _column->setContentsMargins(margin, compact ? 12 : 22, margin, compact ? 12 : 22);
    _column->setSpacing(compact ? 10 : 18);
    _body->setSpacing(compact ? 12 : 20);
    _settings->setCompact(compact);
    _finance->setCompact(compact);
}

#include "moc_employees_screen.cpp"
