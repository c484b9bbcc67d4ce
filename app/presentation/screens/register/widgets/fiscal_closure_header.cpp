/*
 * Builds a title over a strip of route tabs, and rebuilds the tabs when the rights, the closures
 * or the route call for it. All signals lead to rebuild, which packs its inputs into one number
 * and stops when that number is unchanged. Route changes are followed from the first show on,
 * since that is when the app root is looked up for its router. A tab click just asks the router to
 * go to its path; the selection follows from the location the router then reports.
 */
#include "presentation/screens/register/widgets/fiscal_closure_header.h"

#include "config/router/app_router.h"
#include "presentation/app_root.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/text_style.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>

FiscalClosureHeader::FiscalClosureHeader(const RegisterScreenDeps& deps, QWidget* parent)
    : QWidget(parent), _deps(deps) {
    setObjectName(QStringLiteral("FiscalClosureHeader"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto* title = new QLabel(QStringLiteral("Cierres Fiscales"), this);
    title->setObjectName(QStringLiteral("fiscalClosureTitle"));
    setTextStyle(title, 32, QFont::ExtraBold, AppTone::onSurface);
    column->addWidget(title);

    _strip = new QWidget(this);
    _strip->setObjectName(QStringLiteral("fiscalClosureTabs"));
    _strip->setFixedHeight(45);
    _tabs = new QHBoxLayout(_strip);
    _tabs->setContentsMargins(0, 0, 0, 0);
    _tabs->setSpacing(8);
    column->addWidget(_strip);

    connect(&deps.auth.get(), &NotifierBase::changed, this, [this] { rebuild(); });
    connect(&deps.fiscalClosures.get(), &NotifierBase::changed, this, [this] { rebuild(); });
    // Gives the strip its tabs before the first show; showEvent does the first fade.
    rebuild();
}

bool FiscalClosureHeader::isPreviousRoute(const QString& location) {
    // A substring match, so a longer location that holds the history path selects that tab too.
    return location.contains(QLatin1String(kPreviousPath));
}

QString FiscalClosureHeader::currentLocation() const {
    AppRoot* root = AppRoot::of(this);
    // Without an app root the location is empty, which rebuild treats as today's tab.
    return root ? root->router().currentLocation() : QString();
}

void FiscalClosureHeader::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (_shownOnce) return;
    // Must be set once, or each later show would connect to the router again and repeat the fade.
    _shownOnce = true;
    if (AppRoot* root = AppRoot::of(this))
        connect(&root->router(), &AppRouter::locationChanged, this, [this] { rebuild(); });
    // The route may differ from what the constructor could see, so the selection is worked out
    // again here.
    rebuild();
    fadeInTabs();
}

void FiscalClosureHeader::rebuild() {
    const bool maySeeHistory = _deps.auth->state().can(QStringLiteral("caja.ver_cierres"));
    const auto closureCount = int(_deps.fiscalClosures->state().closures.size());
    // Without the right this stays false even on the history path, so today's tab is then the
    // selected one.
    const bool previous = maySeeHistory && isPreviousRoute(currentLocation());
    // The two flags take the values 2 and 1 below the count's step of 4, so different inputs never
    // share a number: 3 closures with the right on the history page give 12 + 2 + 1 = 15, on
    // today's page 14. It is never negative, which leaves -1 free for "not built yet".
    const int config = closureCount * 4 + (maySeeHistory ? 2 : 0) + (previous ? 1 : 0);
    if (config == _shownConfig) return;
    const bool first = _shownConfig < 0;
    _shownConfig = config;

    // takeAt hands over the layout item, so both the item and its widget are deleted here; the
    // trailing stretch has no widget, and deleting null does nothing.
    while (QLayoutItem* item = _tabs->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    addTab(QStringLiteral("closureTabToday"), QStringLiteral("Hoy"), !previous, QLatin1String(kTodayPath));
    if (maySeeHistory)
        addTab(QStringLiteral("closureTabPrevious"), QStringLiteral("Cierres anteriores"), previous,
               QLatin1String(kPreviousPath));
    _tabs->addStretch();
    // The first build and those before the first show skip the fade, because showEvent runs it.
    if (!first && _shownOnce) fadeInTabs();
}

QPushButton* FiscalClosureHeader::addTab(const QString& name, const QString& text, bool selected, const QString& path) {
    const QColor primary = look::primary(this);
    auto* tab = new QPushButton(selected ? QStringLiteral("\u25CF  ") + text : text, _strip);
    tab->setObjectName(name);
    tab->setProperty("selected", selected);
    tab->setCursor(Qt::PointingHandCursor);
    tab->setFlat(true);
    tab->setFixedHeight(45);
    tab->setStyleSheet(
        selected ? QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 12px; "
                                  "padding: 0 20px; font-size: 15px; font-weight: 700; }")
                       .arg(look::withOpacity(primary, 0.14).name(QColor::HexArgb), primary.name())
                 : QStringLiteral("QPushButton { background: transparent; color: %1; border: none; "
                                  "border-radius: 12px; padding: 0 20px; font-size: 15px; font-weight: 500; }"
                                  "QPushButton:hover { background: %2; }")
                       .arg(look::muted(this).name(), look::withOpacity(primary, 0.06).name(QColor::HexArgb)));
    connect(tab, &QPushButton::clicked, this, [this, path] {
        if (AppRoot* root = AppRoot::of(this)) root->router().go(path);
    });
    _tabs->addWidget(tab);
    return tab;
}

void FiscalClosureHeader::fadeInTabs() {
    auto* effect = new QGraphicsOpacityEffect(_strip);
    effect->setOpacity(0.0);
    // The strip owns the effect and deletes the one it had, so a new fade replaces an earlier one.
    _strip->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", _strip);
    fade->setDuration(400);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setEasingCurve(QEasingCurve::InOutQuad);
    // The effect goes when the strip is fully shown, so nothing is drawn through it afterwards.
    connect(fade, &QPropertyAnimation::finished, _strip, [strip = _strip] { strip->setGraphicsEffect(nullptr); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

#include "moc_fiscal_closure_header.cpp"
