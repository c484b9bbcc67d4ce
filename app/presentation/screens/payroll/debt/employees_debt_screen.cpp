/*
 * Shows the active employees as a grid of cards filtered by a search field. The provider's list
 * and the search text both lead to rebuild(), which filters with activeMatching(), replaces the
 * old cards with new ones, then picks the grid or the empty page. Each card holds its own copy of
 * the employee, paints its own background with a hover animation, and opens the financial window
 * on a left click.
 */
#include "presentation/screens/payroll/debt/employees_debt_screen.h"

#include "core/log_sink.h"
#include "core/providers/provider_ref.h"
#include "presentation/providers/employees/payroll_providers.h"
#include "presentation/screens/payroll/financial/employee_financial_modal.h"
#include "presentation/screens/payroll/financial/financial_widgets.h"
#include "presentation/screens/payroll/widgets/width_fit_scroll.h"
#include "presentation/screens/settings/users/editor_parts.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/extent_grid_layout.h"
#include "presentation/widgets/common/text_style.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

// An empty search gives every active employee, since every name contains the empty string; "ana"
// finds both "Ana" and "Mariana".
std::vector<EmployeeModel> activeMatching(const std::vector<EmployeeModel>& employees, const QString& search) {
    const QString needle = search.toLower();
    std::vector<EmployeeModel> shown;
    for (const EmployeeModel& employee : employees)
        if (employee.isActive && employee.name.toLower().contains(needle)) shown.push_back(employee);
    return shown;
}

// The labels are ordinary children in a layout; the card behind them is drawn by paintEvent(), so
// only the background grows on hover.
EmployeeDebtCard::EmployeeDebtCard(const PayrollScreenDeps& deps, EmployeeModel employee, QWidget* parent)
    : QWidget(parent), _deps(deps), _employee(std::move(employee)) {
    setObjectName(QStringLiteral("employeeDebtCard"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    _animation = new QVariantAnimation(this);
    _animation->setDuration(200);
    // OutBack runs a little past its end before settling, so _grow can exceed 1 on the way in and
    // fall below 0 on the way out; paintEvent() allows for both.
    _animation->setEasingCurve(QEasingCurve::OutBack);
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _grow = value.toDouble();
        update();
    });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 18, 14, 10);
    column->setSpacing(8);
    column->addStretch(1);
    QLabel* avatar = financial::initialBadge(_employee.name, 64, look::primary(this), this);
    avatar->setObjectName(QStringLiteral("debtCardAvatar"));
    column->addWidget(avatar, 0, Qt::AlignHCenter);
    auto* name = new QLabel(_employee.name, this);
    name->setObjectName(QStringLiteral("debtCardName"));
    name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    name->setWordWrap(true);
    // Ignored lets the cell decide the width, so a long name wraps instead of widening the card.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextStyle(name, 15, QFont::Bold, AppTone::onSurface);
    // Room for two lines and 2 px. The height is measured after setTextStyle(), because it depends
    // on the font; the tooltip holds a longer name in full.
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
    name->setToolTip(_employee.name);
    column->addWidget(name);
    _role = financial::pill(QString(), _employee.position.value_or(QStringLiteral("Sin cargo")), look::muted(this),
                            QStringLiteral("debtCardPosition"), this);
    _role->setToolTip(_employee.position.value_or(QString()));
    column->addWidget(_role, 0, Qt::AlignHCenter);
    column->addStretch(1);
    _wallet = new QLabel(this);
    _wallet->setObjectName(QStringLiteral("debtCardWallet"));
    column->addWidget(_wallet, 0, Qt::AlignRight);
    hover(false);
}

void EmployeeDebtCard::hover(bool on) {
    _hovered = on;
    const QColor color = on ? look::primary(this) : look::withOpacity(look::primary(this), 0.5);
    _wallet->setPixmap(AppIcons::pixmap(QStringLiteral("account_balance_wallet"), color, 20, devicePixelRatioF()));
    _animation->stop();
    // Starts from the present value, so a pointer that leaves at _grow = 0.6 shrinks the card from
    // there without a jump.
    _animation->setStartValue(_grow);
    _animation->setEndValue(on ? 1.0 : 0.0);
    _animation->start();
}

void EmployeeDebtCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The pill stays inside the card, its text cut with an ellipsis.
    if (auto* text = _role->findChild<QLabel*>(QStringLiteral("debtCardPositionText"))) {
        const QString full = _employee.position.value_or(QStringLiteral("Sin cargo"));
        // A card 200 wide leaves 140 for the text; below 80 the limit stays at 20. The cut starts
        // from the full text each time, so the words return when the card widens.
        text->setText(text->fontMetrics().elidedText(full, Qt::ElideRight, std::max(20, width() - 60)));
    }
}

void EmployeeDebtCard::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    hover(true);
}

void EmployeeDebtCard::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    hover(false);
}

void EmployeeDebtCard::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // The card also gets the release of a press that began on it and ended elsewhere, so dragging
    // off before letting go cancels the click.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    // The handler does not wait for the window, and nothing is done when it ends.
    QCoro::connect(showEmployeeFinancialModal(this, _deps, _employee), this, [] {});
}

void EmployeeDebtCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Grows by 3 % over the pointer: the resting card leaves room for it.
    const double scale = (1.0 + 0.03 * _grow) / 1.03;
    const QRectF full = QRectF(rect()).adjusted(2, 2, -2, -2);
    const QSizeF size = full.size() * scale;
    const QRectF card(full.center() - QPointF(size.width() / 2, size.height() / 2), size);
    QPainterPath path;
    path.addRoundedRect(card, 18, 18);
    if (_grow > 0) p.fillPath(path.translated(0, 3 * _grow), look::withOpacity(Qt::black, 0.08 * _grow));
    p.fillPath(path, look::surface(this));
    // At _grow = 0.5 the edge is 1.5 px wide at opacity 0.65; min() keeps the overshoot from
    // pushing either past its end value.
    const QColor edge =
        _grow > 0 ? look::withOpacity(look::primary(this), 0.3 + 0.7 * std::min(1.0, _grow)) : look::border(this);
    p.setPen(QPen(edge, 1 + 1.0 * std::min(1.0, _grow)));
    p.drawPath(path);
}

EmployeesDebtScreen::EmployeesDebtScreen(const PayrollScreenDeps& deps, QWidget* parent)
    : QWidget(parent), _deps(deps), _ref(new ProviderRef(this, [this] { rebuild(); })) {
    setObjectName(QStringLiteral("EmployeesDebtScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 0);
    column->setSpacing(14);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(12);
    QPushButton* back = editor_parts::backArrow(this, QStringLiteral("/planilla"));
    back->setObjectName(QStringLiteral("debtBack"));
    bar->addWidget(back);
    bar->addWidget(editor_parts::pageTitle(this, QStringLiteral("Control de Gastos")));
    bar->addStretch(1);
    column->addLayout(bar);

    _searchField = new QLineEdit(this);
    _searchField->setObjectName(QStringLiteral("debtSearch"));
    _searchField->setPlaceholderText(QStringLiteral("Buscar colaborador activo..."));
    _searchField->setMinimumHeight(44);
    _searchField->addAction(AppIcons::icon(QStringLiteral("search"), look::muted(this)), QLineEdit::LeadingPosition);
    _searchField->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; border: 1px solid %2; border-radius: 12px; padding: 0 10px; }")
            .arg(look::surface(this).name(), look::border(this).name(QColor::HexArgb)));
    connect(_searchField, &QLineEdit::textChanged, this, [this](const QString& text) {
        _search = text;
        rebuild();
    });
    column->addWidget(_searchField);
    _count = new QLabel(this);
    _count->setObjectName(QStringLiteral("debtCount"));
    setTextStyle(_count, 13, QFont::DemiBold, AppTone::muted);
    column->addWidget(_count);

    _body = new QStackedWidget(this);
    auto* empty = new QWidget(_body);
    empty->setObjectName(QStringLiteral("debtEmpty"));
    auto* emptyBox = new QVBoxLayout(empty);
    emptyBox->addStretch(1);
    auto* emptyIcon = new QLabel(empty);
    emptyIcon->setAlignment(Qt::AlignCenter);
    emptyIcon->setPixmap(AppIcons::pixmap(QStringLiteral("person_off"), look::muted(this), 56, devicePixelRatioF()));
    emptyBox->addWidget(emptyIcon);
    _emptyText = new QLabel(empty);
    _emptyText->setObjectName(QStringLiteral("debtEmptyText"));
    _emptyText->setAlignment(Qt::AlignCenter);
    setTextStyle(_emptyText, 15, QFont::Normal, AppTone::muted);
    emptyBox->addWidget(_emptyText);
    emptyBox->addStretch(2);
    // Page 0 is the empty text and page 1 the grid; rebuild() picks them by index, so the order of
    // adding matters.
    _body->addWidget(empty);
    _gridHost = new QWidget;
    _gridHost->setObjectName(QStringLiteral("debtGrid"));
    _grid = new ExtentGridLayout(240, 20, _gridHost);
    _grid->setAspectRatio(0.85);
    _grid->setContentsMargins(0, 0, 0, 20);
    auto* scroll = new WidthFitScroll(_gridHost, _body);
    _body->addWidget(scroll);
    column->addWidget(_body, 1);
    // Comes last because rebuild() uses the count, the grid, the empty text and the stack. Its
    // watch() call also ties the screen to the provider.
    rebuild();
    // Each opening shows the stored list, even if it was loaded earlier.
    QTimer::singleShot(0, this, [this] {
        // Runs from the event loop after the constructor, and not at all if the screen is gone by
        // then. A failed load is logged here, because an exception must not pass through Qt's
        // event loop.
        try {
            _deps.employees.get().loadEmployees();
        } catch (const std::exception& error) {
            LogSink::log(QStringLiteral("❌ [Planilla] No se pudo recargar la lista de empleados"), error);
        }
    });
}

// Deleted while the members still exist, so that no provider change can call rebuild() on a
// half-destroyed screen.
EmployeesDebtScreen::~EmployeesDebtScreen() { delete _ref; }

QList<EmployeeDebtCard*> EmployeesDebtScreen::cards() const {
    return _gridHost->findChildren<EmployeeDebtCard*>(QString(), Qt::FindDirectChildrenOnly);
}

void EmployeesDebtScreen::rebuild() {
    const std::vector<EmployeeModel> shown = activeMatching(_ref->watch(_deps.employees).state(), _search);
    _count->setText(QStringLiteral("Total activos: %1").arg(shown.size()));
    // The old cards leave the layout before new ones are added; otherwise each keystroke would
    // append to the grid.
    financial::clearLayout(_grid);
    for (const EmployeeModel& employee : shown) _grid->addWidget(new EmployeeDebtCard(_deps, employee, _gridHost));
    // A search of blanks alone counts as a search and gets the second text.
    _emptyText->setText(_search.isEmpty() ? QStringLiteral("No hay colaboradores activos.")
                                          : QStringLiteral("No se encontraron resultados."));
    _body->setCurrentIndex(shown.empty() ? 0 : 1);
}

#include "moc_employees_debt_screen.cpp"
