/*
 * Shows the employees as a grid of cards, at first only the active ones, and opens the side sheet
 * form for a chosen or a new employee. All visible state is set in rebuild, which reads the
 * employees, the session and _onlyActive; the constructor, the filter chip and the provider
 * callback each end there. The session's rights decide whether the new button is shown and whether
 * a card opens the form or a refusal. The new button floats over the grid outside any layout, so
 * it is placed by hand after each rebuild and resize.
 */
#include "presentation/screens/payroll/employees/employees_list_screen.h"

#include "core/providers/provider_ref.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/employees/payroll_providers.h"
#include "presentation/screens/payroll/employees/employee_form_side_sheet.h"
#include "presentation/screens/payroll/financial/financial_widgets.h"
#include "presentation/screens/payroll/widgets/progress_button.h"
#include "presentation/screens/payroll/widgets/width_fit_scroll.h"
#include "presentation/screens/settings/backup/elided_label.h"
#include "presentation/screens/settings/users/editor_parts.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/extent_grid_layout.h"
#include "presentation/widgets/common/side_sheet.h"
#include "presentation/widgets/common/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace std::chrono_literals;

// The limits themselves belong to the smaller count: 1000 gives three columns and 1001 four, while
// 500 gives one.
int employeeGridColumns(int width) {
    if (width > 1000) return 4;
    if (width > 700) return 3;
    if (width > 500) return 2;
    return 1;
}

// The parameter is moved into _employee, so the body reads the member only. A locked card looks
// inert, with an arrow cursor and a padlock, yet it still calls onClick, which lets the screen
// explain the refusal.
EmployeeListCard::EmployeeListCard(EmployeeModel employee, bool locked, std::function<void()> onClick, QWidget* parent)
    : QWidget(parent), _employee(std::move(employee)), _locked(locked), _onClick(std::move(onClick)) {
    setObjectName(QStringLiteral("employeeCard"));
    setCursor(_locked ? Qt::ArrowCursor : Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(6);
    auto* top = new QHBoxLayout;
    QLabel* avatar = financial::initialBadge(_employee.name, 48, look::primary(this), this);
    avatar->setObjectName(QStringLiteral("employeeCardAvatar"));
    // The badge keeps its place and its initial gives way to the padlock, drawn for the screen's
    // pixel ratio so that it stays sharp.
    if (_locked) {
        avatar->setText(QString());
        avatar->setPixmap(AppIcons::pixmap(QStringLiteral("lock"), look::muted(this), 22, devicePixelRatioF()));
    }
    top->addWidget(avatar, 0, Qt::AlignTop);
    top->addStretch(1);
    const QColor statusColor = _employee.isActive ? look::success(this) : look::error(this);
    top->addWidget(
        financial::pill(QString(), _employee.isActive ? QStringLiteral("Activo") : QStringLiteral("Inactivo"),
                        statusColor, QStringLiteral("employeeCardStatus"), this),
        0, Qt::AlignTop);
    column->addLayout(top);
    column->addStretch(1);
    auto* name = new ElidedLabel(_employee.name, this);
    name->setObjectName(QStringLiteral("employeeCardName"));
    setTextStyle(name, 16, QFont::Bold, _employee.isActive ? AppTone::onSurface : AppTone::muted);
    if (!_employee.isActive) {
        // Taken after setTextStyle, so the strike-out is added to the size and weight set there.
        QFont struck = name->font();
        struck.setStrikeOut(true);
        name->setFont(struck);
    }
    column->addWidget(name);
    auto* role = new QHBoxLayout;
    role->setSpacing(6);
    auto* work = new QLabel(this);
    work->setPixmap(AppIcons::pixmap(QStringLiteral("work_outline"), look::muted(this), 16, devicePixelRatioF()));
    role->addWidget(work);
    auto* position = new ElidedLabel(_employee.position.value_or(QStringLiteral("Sin Cargo")), this);
    position->setObjectName(QStringLiteral("employeeCardPosition"));
    setTextStyle(position, 13, QFont::Normal, AppTone::muted);
    role->addWidget(position, 1);
    column->addLayout(role);
}

// Counts as a click only when the left button is released inside the card, so dragging off it
// cancels. The callback comes last, as it may lead to a rebuild that removes this card.
void EmployeeListCard::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onClick) _onClick();
}

void EmployeeListCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The inset of half a pixel centres the 1-pixel pen on whole pixels: on a card 200 wide the
    // outline runs from 0.5 to 199.5 and is not cut off at the edges.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    p.fillPath(path, _employee.isActive ? look::surface(this) : look::border(this));
    p.setPen(QPen(look::border(this), 1));
    p.drawPath(path);
}

EmployeesListScreen::EmployeesListScreen(const PayrollScreenDeps& deps, QWidget* parent)
    : QWidget(parent), _deps(deps), _ref(new ProviderRef(this, [this] { rebuild(); })) {
    setObjectName(QStringLiteral("EmployeesListScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, 20, kMargin, 0);
    column->setSpacing(16);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(12);
    bar->addWidget(editor_parts::pageTitle(this, QStringLiteral("Colaboradores")));
    bar->addStretch(1);
    _filter = new QPushButton(this);
    _filter->setObjectName(QStringLiteral("employeesFilterChip"));
    _filter->setCheckable(true);
    _filter->setCursor(Qt::PointingHandCursor);
    _filter->setMinimumHeight(34);
    // _onlyActive is the source of truth. Qt has already toggled the checkable button, and rebuild
    // then sets its state from the flag; setChecked does not emit clicked, so this cannot loop.
    connect(_filter, &QPushButton::clicked, this, [this] {
        _onlyActive = !_onlyActive;
        rebuild();
    });
    bar->addWidget(_filter);
    column->addLayout(bar);

    // The order of the pages matters: the empty notice is added first as index 0 and the grid as
    // index 1, and rebuild selects them by number.
    _body = new QStackedWidget(this);
    auto* empty = new QWidget(_body);
    empty->setObjectName(QStringLiteral("employeesEmpty"));
    auto* emptyBox = new QVBoxLayout(empty);
    emptyBox->addStretch(1);
    auto* circle = new QLabel(empty);
    circle->setFixedSize(96, 96);
    circle->setAlignment(Qt::AlignCenter);
    circle->setPixmap(AppIcons::pixmap(QStringLiteral("people"), look::muted(this), 48, devicePixelRatioF()));
    circle->setStyleSheet(QStringLiteral("background: %1; border-radius: 48px;")
                              .arg(look::withOpacity(look::muted(this), 0.12).name(QColor::HexArgb)));
    emptyBox->addWidget(circle, 0, Qt::AlignHCenter);
    auto* emptyText = new QLabel(QStringLiteral("No se encontraron colaboradores"), empty);
    emptyText->setAlignment(Qt::AlignCenter);
    setTextStyle(emptyText, 15, QFont::Normal, AppTone::muted);
    emptyBox->addWidget(emptyText);
    emptyBox->addStretch(2);
    _body->addWidget(empty);

    _gridHost = new QWidget;
    _gridHost->setObjectName(QStringLiteral("employeesGrid"));
    _grid = new ExtentGridLayout(1000, 16, _gridHost);
    _grid->setColumnRule(employeeGridColumns);
    _grid->setAspectRatio(1.55);
    _grid->setContentsMargins(0, 0, 0, 88);  // room under the floating button
    auto* scroll = new WidthFitScroll(_gridHost, _body);
    scroll->setObjectName(QStringLiteral("employeesGridScroll"));
    _body->addWidget(scroll);
    column->addWidget(_body, 1);

    // A direct child of the screen that joins no layout, so it can lie over the grid.
    _newButton =
        new QPushButton(AppIcons::icon(QStringLiteral("add"), Qt::white), QStringLiteral("Nuevo Colaborador"), this);
    _newButton->setObjectName(QStringLiteral("employeesNew"));
    _newButton->setCursor(Qt::PointingHandCursor);
    _newButton->setMinimumHeight(52);
    _newButton->setStyleSheet(filledButtonStyle(look::primary(this)) +
                              QStringLiteral(" QPushButton { border-radius: 16px; padding: 0 24px; }"));
    _newButton->adjustSize();
    connect(_newButton, &QPushButton::clicked, this, [this] { _openDrawer(std::nullopt); });
    // Comes last because rebuild uses the chip, the grid, the stack and the new button.
    rebuild();
}

// The callback runs rebuild on this object, so the link is ended before the members go.
EmployeesListScreen::~EmployeesListScreen() { delete _ref; }

// Read from the widget tree, so no second list has to be kept in step with the grid. The search is
// limited to direct children of the grid's host.
QList<EmployeeListCard*> EmployeesListScreen::cards() const {
    return _gridHost->findChildren<EmployeeListCard*>(QString(), Qt::FindDirectChildrenOnly);
}

// Makes the cards anew every time instead of updating them, so a card never has to follow a change
// in its employee or in the user's rights.
void EmployeesListScreen::rebuild() {
    const std::vector<EmployeeModel>& employees = _ref->watch(_deps.employees).state();
    const AuthState& session = _ref->watch(_deps.auth).state();
    const bool mayEdit = session.can(QStringLiteral("empleados.editar"));
    _newButton->setVisible(session.can(QStringLiteral("empleados.crear")));
    // The chip is checked when the filter is off, that is while all employees are shown.
    _filter->setChecked(!_onlyActive);
    const QColor chip = look::primary(this);
    _filter->setText(_onlyActive ? QStringLiteral("Viendo solo Activos") : QStringLiteral("Viendo Todos"));
    _filter->setIcon(_onlyActive ? QIcon() : AppIcons::icon(QStringLiteral("check"), chip));
    _filter->setStyleSheet(
        QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 17px; padding: 0 14px; color: %2; "
                       "background: transparent; font-weight: 600; } QPushButton:checked { background: %3; }")
            .arg(look::withOpacity(chip, 0.5).name(QColor::HexArgb), chip.name(),
                 look::withOpacity(chip, 0.14).name(QColor::HexArgb)));

    financial::clearLayout(_grid);
    // Counts the cards after filtering, so a list holding only inactive employees shows the empty
    // notice while the filter is on.
    int shown = 0;
    for (const EmployeeModel& employee : employees) {
        if (_onlyActive && !employee.isActive) continue;
        ++shown;
        std::function<void()> open;
        // The employee is captured by copy, because the reference points into the provider's list,
        // which may change before the card is clicked.
        if (mayEdit)
            open = [this, employee] { _openDrawer(employee); };
        else
            open = [this] { _showAccessDenied(); };
        _grid->addWidget(new EmployeeListCard(employee, !mayEdit, std::move(open), _gridHost));
    }
    _body->setCurrentIndex(shown == 0 ? 0 : 1);
    placeNewButton();
}

void EmployeesListScreen::_openDrawer(std::optional<EmployeeModel> employee) {
    _selected = std::move(employee);
    // The close action pops the sheet holding the form; the form is made anew
    // for every opening, from the selected employee's stored values.
    auto holder = std::make_shared<QPointer<QWidget>>();
    // The form needs its close action before it exists, so the action holds a shared slot that is
    // filled right after construction. The slot is a QPointer: once the form is destroyed it reads
    // null and a late call does nothing.
    auto* form = new EmployeeFormSideSheet(_deps, _selected, [holder] {
        if (*holder) SideSheet::close(*holder);
    });
    *holder = form;
    SideSheetOptions options;
    options.width = SideSheetOptions::fixedWidth(EmployeeFormSideSheet::kWidth);
    SideSheet::open(this, form, options);
}

// Earlier messages are cleared first, so repeated clicks on locked cards do not pile up.
void EmployeesListScreen::_showAccessDenied() {
    Toast::clearMessages(this);
    ToastOptions options;
    options.kind = ToastKind::error;
    options.duration = 2s;
    options.width = 400;
    options.icon = AppIcons::icon(QStringLiteral("lock"), look::onError(this));
    Toast::showMessage(this, QStringLiteral("Acceso denegado: No tienes permiso para editar colaboradores."), options);
}

// No layout moves the new button, so it has to follow the corner here.
void EmployeesListScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeNewButton();
}

// The size is settled first because the position depends on it: in an 800 by 600 screen a button
// of 200 by 52 lands at 600 - kMargin, 548 - kMargin. Raising it keeps it above the grid.
void EmployeesListScreen::placeNewButton() {
    _newButton->adjustSize();
    _newButton->move(width() - _newButton->width() - kMargin, height() - _newButton->height() - kMargin);
    _newButton->raise();
}

#include "moc_employees_list_screen.cpp"
