/*
 * Shows a pill with the minutes left of a support session and a button that logs out. The auth
 * notifier's state drives it: each change runs refresh, which hides the pill when there is no end
 * time, or else writes the text, fits and centres the pill and shows it. Showing starts a periodic
 * timer that runs refresh again, and hiding stops it, so no ticks run while the pill is hidden.
 */
#include "presentation/screens/support/support_session_banner.h"

#include "core/clock.h"
#include "core/providers/time_providers.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

SupportSessionBanner::SupportSessionBanner(const SupportScreenDeps& deps, QWidget* parent)
    : QWidget(parent), _auth(deps.auth.get()), _timers(deps.timers.get()), _clock(deps.clock.get()) {
    setObjectName(QStringLiteral("supportSessionBanner"));
    // Without this attribute a QWidget subclass does not paint the background its style sheet
    // gives it.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#supportSessionBanner { background: %1; border-radius: 18px; }")
                      .arg(look::warning(this).name()));
    setFixedHeight(36);  // a pill: the radius is half of it
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 6, 8, 6);
    row->setSpacing(8);
    auto* key = new QLabel(this);
    key->setPixmap(AppIcons::pixmap(QStringLiteral("key"), Qt::white, 18, devicePixelRatioF()));
    row->addWidget(key);
    _text = new QLabel(this);
    _text->setObjectName(QStringLiteral("supportSessionText"));
    _text->setStyleSheet(QStringLiteral("color: white; font-size: 13px; font-weight: 600;"));
    row->addWidget(_text);
    auto* end = new QPushButton(QStringLiteral("Finalizar"), this);
    end->setObjectName(QStringLiteral("supportSessionEnd"));
    end->setCursor(Qt::PointingHandCursor);
    end->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; font-size: 12px; font-weight: 700; background: rgba(255,255,255,46);"
        " border: none; border-radius: 10px; padding: 0 12px; min-height: 0; }"
        "QPushButton:hover { background: rgba(255,255,255,80); }"));
    end->setFixedHeight(24);
    connect(end, &QPushButton::clicked, this, [this] { _auth.logout(); });
    row->addWidget(end);
    connect(&_auth, &NotifierBase::changed, this, &SupportSessionBanner::refresh);
    // The session may already be running when the pill is made, and no change signal would come
    // for it.
    refresh();
}

// The timer's callback holds this, so it must not outlive the widget.
SupportSessionBanner::~SupportSessionBanner() { _redraw.cancel(); }

int SupportSessionBanner::minutesLeft(const QDateTime& now, const QDateTime& end) {
    // Whole minutes left plus the one under way; a session just started
    // shows the minutes it was granted.
    const qint64 left = now.msecsTo(end);
    // Rounds up without floating point: 3,600,000 ms gives 59 + 1 = 60, 60,001 ms gives 2 and
    // 60,000 ms gives 1. An end already past gives 0, which the clamp lifts to 1.
    const qint64 started = left <= 0 ? 0 : (left - 1) / 60'000 + 1;
    return int(std::clamp<qint64>(started, 1, 1000));
}

QString SupportSessionBanner::text() const { return _text->text(); }

void SupportSessionBanner::refresh() {
    const std::optional<QDateTime>& end = _auth.state().supportSessionUntil;
    if (!end) {
        hide();
        return;
    }
    _text->setText(QStringLiteral("Sesión de soporte de Tolvano activa · ") +
                   QString::number(minutesLeft(_clock.now(), *end)) + QStringLiteral(" min"));
    // The new text can change the width, so the size has to be settled before place centres by it.
    adjustSize();
    place();
    show();
}

void SupportSessionBanner::place() {
    if (const QWidget* parent = parentWidget()) move((parent->width() - width()) / 2, 10);
}

void SupportSessionBanner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events can come again without a hide between them, so the running timer is dropped
    // first and two never tick together.
    _redraw.cancel();
    _redraw = _timers.periodic(kRedrawEvery, [this] { refresh(); });
}

void SupportSessionBanner::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    _redraw.cancel();
    _redraw = {};
}

#include "moc_support_session_banner.cpp"
