/*
 * Lays out the modal as a header over two panels, a summary of fixed width and a history that
 * takes the rest. The panels get the same dependencies and employee and are built once. Only the
 * header is rebuilt, through _ref, because it shows a warning that depends on whether a payroll
 * period is open. The function at the end opens the modal and waits for it to close.
 */
#include "presentation/screens/payroll/financial/employee_financial_modal.h"

#include "core/providers/provider_ref.h"
#include "presentation/overlays/dialog_close_button.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/employees/payroll_providers.h"
#include "presentation/screens/payroll/financial/financial_history_panel.h"
#include "presentation/screens/payroll/financial/financial_summary_panel.h"
#include "presentation/screens/payroll/financial/financial_widgets.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace financial;

// The employee parameter is emptied by the move into _employee, so the header and both panels use
// the member. The callback of _ref needs _header, which is set only in the body; nothing is
// watched before the first rebuildHeader() at the end.
EmployeeFinancialModal::EmployeeFinancialModal(const PayrollScreenDeps& deps, EmployeeModel employee, QWidget* parent)
    : SurfacePanel(24, parent),
      _deps(deps),
      _employee(std::move(employee)),
      _ref(new ProviderRef(this, [this] { rebuildHeader(); })) {
    setObjectName(QStringLiteral("employeeFinancialModal"));
    // 1000x750 where the window has the room; a smaller window gets a smaller
    // card, whose summary turns compact and whose lists scroll.
    setMaximumSize(kWidth, kHeight);
    setShadow(Shadow::elevated);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* head = new QWidget(this);
    head->setObjectName(QStringLiteral("employeeFinancialHeader"));
    head->setAttribute(Qt::WA_StyledBackground);
    // The selector limits the line to this widget; a rule without one would also reach the labels
    // and buttons inside it.
    head->setStyleSheet(QStringLiteral("#employeeFinancialHeader { border-bottom: 1px solid %1; }")
                            .arg(look::border(this).name(QColor::HexArgb)));
    _header = new QHBoxLayout(head);
    _header->setContentsMargins(24, 20, 20, 20);
    _header->setSpacing(16);
    column->addWidget(head);

    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    _summary = new FinancialSummaryPanel(deps, _employee, this);
    // At the full 1000 px this leaves 650 for the history, and in a narrower card the history
    // alone gives up the width.
    _summary->setFixedWidth(kSummaryWidth);
    // A QWidget subclass needs this attribute for a style sheet border to be painted. The rule
    // below matches by object name, so it depends on the panel being called financialSummaryPanel.
    _summary->setAttribute(Qt::WA_StyledBackground);
    _summary->setStyleSheet(QStringLiteral("#financialSummaryPanel { border-right: 1px solid %1; }")
                                .arg(look::border(this).name(QColor::HexArgb)));
    body->addWidget(_summary);
    _history = new FinancialHistoryPanel(deps, _employee, this);
    body->addWidget(_history, 1);
    column->addLayout(body, 1);
    rebuildHeader();
}

// Runs before the child widgets are destroyed, so the callback of _ref cannot reach a header that
// is already gone.
EmployeeFinancialModal::~EmployeeFinancialModal() { delete _ref; }

// Replaces the size the layout would ask for, so the preferred size does not vary with the
// content.
QSize EmployeeFinancialModal::sizeHint() const { return {kWidth, kHeight}; }

void EmployeeFinancialModal::rebuildHeader() {
    // Everything is added anew below; without this, each rebuild would append a second set of
    // widgets.
    clearLayout(_header);
    QWidget* head = _header->parentWidget();
    QLabel* avatar = initialBadge(_employee.name, 56, look::primary(this), head);
    avatar->setObjectName(QStringLiteral("financialAvatar"));
    _header->addWidget(avatar);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    auto* name = new QLabel(_employee.name, head);
    name->setObjectName(QStringLiteral("financialName"));
    setTextStyle(name, 22, QFont::Bold, AppTone::onSurface);
    names->addWidget(name);
    // The fallback covers only a missing position; one that is present but empty shows as an empty
    // line.
    auto* position = new QLabel(_employee.position ? *_employee.position : QStringLiteral("Sin cargo asignado"), head);
    position->setObjectName(QStringLiteral("financialPosition"));
    setTextStyle(position, 14, QFont::Normal, AppTone::muted);
    names->addWidget(position);
    _header->addLayout(names);
    _header->addStretch(1);
    // Watching here also subscribes, so opening or closing a period runs this method again and
    // removes or adds the warning.
    if (!_ref->watch(_deps.currentPeriod).state())
        _header->addWidget(pill(QStringLiteral("warning_amber"),
                                QStringLiteral("Se necesita abrir periodo para registrar movimientos."),
                                look::warning(this), QStringLiteral("financialNoPeriod"), head));
    QToolButton* close = dialogCloseButton(this, QStringLiteral("financialClose"), look::muted(this), 24);
    close->setToolTip(QStringLiteral("Cerrar"));
    _header->addWidget(close);
}

QCoro::Task<void> showEmployeeFinancialModal(QWidget* context, PayrollScreenDeps deps, EmployeeModel employee) {
    DialogOptions options;
    // Black at 0x8A, which is 138 of 255 or about 54 % opaque.
    options.barrierColor = QColor(0, 0, 0, 0x8A);
    QCoro::Task<void> shown = DialogHost::openAndWait(
        context, [&deps, &employee] { return new EmployeeFinancialModal(deps, std::move(employee)); }, options);
    co_await std::move(shown);
}

#include "moc_employee_financial_modal.cpp"
