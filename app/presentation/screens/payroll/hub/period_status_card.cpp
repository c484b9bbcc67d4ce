/*
 * Shows whether a payroll period is active and offers the one action that fits that state.
 * rebuild() reads the current period and the session, stores three flags and restyles the labels
 * and the button from them. press() and paintEvent() then work from those flags alone, so what a
 * click does matches what the card last displayed. A permitted click starts the opening or closing
 * dialog; a refused one shows a denial message.
 */
#include "presentation/screens/payroll/hub/period_status_card.h"

#include "core/providers/provider_ref.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/employees/payroll_providers.h"
#include "presentation/screens/payroll/financial/financial_widgets.h"
#include "presentation/screens/payroll/hub/period_dialogs.h"
#include "presentation/screens/payroll/hub/period_texts.h"
#include "presentation/screens/payroll/widgets/progress_button.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

// The provider reference gets rebuild() as its callback. The first rebuild() is called last,
// because it writes to the labels and the button created above it.
PeriodStatusCard::PeriodStatusCard(const PayrollScreenDeps& deps, QWidget* parent)
    : QFrame(parent), _deps(deps), _ref(new ProviderRef(this, [this] { rebuild(); })) {
    setObjectName(QStringLiteral("periodStatusCard"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(22, 18, 22, 18);
    row->setSpacing(16);
    _icon = new QLabel(this);
    _icon->setObjectName(QStringLiteral("periodStatusIcon"));
    _icon->setFixedSize(52, 52);
    _icon->setAlignment(Qt::AlignCenter);
    row->addWidget(_icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    _title = new QLabel(this);
    _title->setObjectName(QStringLiteral("periodStatusTitle"));
    _subtitle = new QLabel(this);
    _subtitle->setObjectName(QStringLiteral("periodStatusSubtitle"));
    texts->addWidget(_title);
    texts->addWidget(_subtitle);
    row->addLayout(texts, 1);
    _action = new QPushButton(this);
    _action->setObjectName(QStringLiteral("periodStatusAction"));
    _action->setCursor(Qt::PointingHandCursor);
    _action->setMinimumHeight(44);
    _action->setMinimumWidth(170);
    connect(_action, &QPushButton::clicked, this, &PeriodStatusCard::press);
    row->addWidget(_action);
    rebuild();
}

// Deleted while the card is still whole, since its callback captures this and would write to the
// child widgets.
PeriodStatusCard::~PeriodStatusCard() { delete _ref; }

void PeriodStatusCard::showAccessDenied(const QWidget* context, const QString& action) {
    financial::showDenied(context, QStringLiteral("Acceso denegado: No tienes permiso para %1.").arg(action));
}

// Safe to repeat at each change: it creates no widgets and sets every text, icon and style anew,
// so nothing of the former state remains.
void PeriodStatusCard::rebuild() {
    const std::optional<PayrollPeriodModel>& period = _ref->watch(_deps.currentPeriod).state();
    const AuthState& session = _ref->watch(_deps.auth).state();
    // The state is settled before the permission, because it decides which key is checked. A user
    // with only "planilla.abrirperiodo" can open a period, then sees the button locked once it is
    // active.
    _active = period.has_value();
    _allowed =
        session.can(_active ? QStringLiteral("planilla.cerrarperiodo") : QStringLiteral("planilla.abrirperiodo"));
    // Printing has a key of its own and does not lock the button; it is passed to the closing
    // dialog, which asks for a password when it is missing.
    _mayPrint = session.can(QStringLiteral("planilla.imprimirreporte"));

    const QColor accent = _active ? look::success(this) : look::primary(this);
    _icon->setPixmap(AppIcons::pixmap(_active ? QStringLiteral("check_circle") : QStringLiteral("calendar_today"),
                                      accent, 30, devicePixelRatioF()));
    // A radius of 26 on the 52-pixel label gives a circle. The HexArgb form keeps the opacity in
    // the colour name, which the plain form would drop.
    _icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 26px;")
                             .arg(look::withOpacity(accent, 0.12).name(QColor::HexArgb)));
    _title->setText(_active ? QStringLiteral("Periodo Activo") : QStringLiteral("Sin Periodo Activo"));
    setTextStyle(_title, 18, QFont::Bold, _active ? AppTone::success : AppTone::primary);
    _subtitle->setText(_active ? QStringLiteral("Desde: ") + period_texts::dayText(period->startDate.date())
                               : QStringLiteral("Abre un periodo para registrar."));
    setTextStyle(_subtitle, 14, QFont::Normal, AppTone::muted);

    _action->setText(_active ? QStringLiteral("Cerrar Periodo") : QStringLiteral("Abrir Periodo"));
    // The locked button only looks disabled. It stays clickable so that press() can explain which
    // permission is missing.
    if (_allowed) {
        const QColor fill = _active ? look::error(this) : look::primary(this);
        _action->setIcon(AppIcons::icon(_active ? QStringLiteral("stop") : QStringLiteral("play_arrow"), Qt::white));
        _action->setStyleSheet(filledButtonStyle(fill));
    } else {
        _action->setIcon(AppIcons::icon(QStringLiteral("lock"), look::muted(this)));
        _action->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 10px; "
                           "padding: 0 18px; font-weight: 600; }")
                .arg(look::border(this).name(QColor::HexArgb), look::muted(this).name()));
    }
    // The background and border are painted by hand from the active flag, so new label texts alone
    // would not refresh them.
    update();
}

// The denial names the action the button currently offers, closing or opening.
void PeriodStatusCard::press() {
    if (!_allowed) {
        showAccessDenied(this, _active ? QStringLiteral("cerrar periodos") : QStringLiteral("abrir periodos"));
        return;
    }
    if (_active)
        QCoro::connect(showClosePeriodDialog(this, _deps, _mayPrint), this, [] {});
    else
        QCoro::connect(showOpenPeriodDialog(this, _deps), this, [] {});
}

void PeriodStatusCard::paintEvent(QPaintEvent*) {
    const QColor accent = _active ? look::success(this) : look::primary(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The outline is inset by one pixel because the 1.5-pixel pen is centred on it and reaches
    // 0.75 outward; without the inset the border would be clipped.
    path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 16, 16);
    p.fillPath(path, look::surface(this));
    // The accent is only a 5% tint, so it needs the opaque surface painted beneath it.
    p.fillPath(path, look::withOpacity(accent, 0.05));
    p.setPen(QPen(look::withOpacity(accent, 0.6), 1.5));
    p.drawPath(path);
}

#include "moc_period_status_card.cpp"
