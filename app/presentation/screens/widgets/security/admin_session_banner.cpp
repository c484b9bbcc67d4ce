/*
 * Shows one row with a countdown while the auth state carries an adminSessionUntil, and hides
 * itself otherwise. Changes of the notifier and a one-second timer both run refresh(), which reads
 * the state and the clock anew, so the count is derived each time and cannot drift. The button
 * only asks the notifier to end the session; the row goes away when a later refresh finds the end
 * time gone. Reaching zero ends nothing here: the text stays at 0:00 until the state changes.
 */
#include "presentation/screens/widgets/security/admin_session_banner.h"

#include "core/clock.h"
#include "core/design/app_theme.h"
#include "presentation/providers/auth/auth_notifier.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace std::chrono_literals;

AdminSessionBanner::AdminSessionBanner(AuthNotifier& auth, Timers& timers, const Clock& clock, QWidget* parent)
    : QFrame(parent), _auth(auth), _clock(clock) {
    setObjectName(QStringLiteral("adminSessionBanner"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 6, 8, 6);
    row->setSpacing(10);
    _shield = new QLabel(this);
    _shield->setObjectName(QStringLiteral("adminSessionBannerShield"));
    row->addWidget(_shield);
    _label = new QLabel(this);
    _label->setObjectName(QStringLiteral("adminSessionBannerText"));
    row->addWidget(_label, 1);
    auto* end = new QPushButton(QStringLiteral("Terminar sesión"), this);
    end->setObjectName(QStringLiteral("adminSessionEnd"));
    end->setCursor(Qt::PointingHandCursor);
    connect(end, &QPushButton::clicked, this, [this] { _auth.endAdminSession(); });
    row->addWidget(end);
    connect(&_auth, &NotifierBase::changed, this, &AdminSessionBanner::refresh);
    // Ticks go on while the row is hidden; refresh() then returns early.
    _tick = timers.periodic(1s, [this] { refresh(); });
    refresh();
}

// The periodic callback captures this, so it has to stop before the banner is gone.
AdminSessionBanner::~AdminSessionBanner() { _tick.cancel(); }

int AdminSessionBanner::remainingSeconds(const AuthState& state, const QDateTime& now) {
    if (!state.adminSessionUntil) return 0;
    const qint64 ms = now.msecsTo(*state.adminSessionUntil);
    // The whole seconds still left once the current one has begun to run: a
    // session opened this instant shows 2:59, as it does a moment later, and
    // every tick after it counts down one second.
    if (ms <= 0) return 0;
    // 180000 ms gives 179 (2:59), 1001 ms gives 1 and 1000 ms gives 0. The cap is applied in 64
    // bits, before the cast to int could overflow on a far end time.
    return int(std::min<qint64>((ms - 1) / 1000, 9999));
}

QString AdminSessionBanner::text(const AuthState& state, const QDateTime& now) {
    if (!state.adminSessionUntil) return {};
    const int left = remainingSeconds(state, now);
    // Only the seconds are padded: 65 left reads 1:05, and the cap of 9999 reads 166:39.
    QString out = QStringLiteral("Sesión de administrador temporal · %1:%2")
                      .arg(left / 60)
                      .arg(left % 60, 2, 10, QLatin1Char('0'));
    if (state.adminSessionFrom) out += QStringLiteral(" · vuelve a ") + state.adminSessionFrom->username;
    return out;
}

void AdminSessionBanner::refresh() {
    const AuthState& state = _auth.state();
    if (!state.adminSessionUntil) {
        hide();
        return;
    }
    const QDateTime now = _clock.now();
    _label->setText(text(state, now));
    // Because the seconds are cut, the warning starts at 31000 ms before the end, when the text
    // reads 0:30.
    const bool warning = remainingSeconds(state, now) <= 30;
    // The style sheet and the icon are rebuilt only when the warning flips, not at every tick.
    // _warning starts false, so the empty style sheet is what lets the first pass through.
    if (warning != _warning || styleSheet().isEmpty()) {
        _warning = warning;
        const QColor back = warning ? AppSemanticColorsX::semanticColors().warning : look::primary(this);
        const QColor fore = warning ? QColor(Qt::white) : look::onPrimary(this);
        setStyleSheet(QStringLiteral("#adminSessionBanner { background: %1; border-radius: 18px; }"
                                     "#adminSessionBanner QLabel { color: %2; font-weight: 600; }"
                                     "#adminSessionBanner QPushButton { color: %2; background: transparent;"
                                     " border: 1px solid %2; border-radius: 12px; padding: 4px 10px; }")
                          .arg(back.name(), fore.name()));
        setProperty("warning", warning);
        _shield->setPixmap(AppIcons::pixmap(QStringLiteral("shield"), fore, 18, devicePixelRatioF()));
    }
    show();
    raise();
}

#include "moc_admin_session_banner.cpp"
