/*
 * Shows the closures with the highest ids as a scrolling list of clickable rows under a bar with a
 * title and a "see all" button. setClosures sorts and cuts the data and stores it, then fill
 * throws away the old rows and builds new ones from the stored list. The constructor ends with
 * that same call, so the first list and later ones take one path. Each row carries its own copy of
 * its closure for the detail dialog.
 */
#include "presentation/screens/register/widgets/recent_closure_card.h"

#include "core/design/app_tone.h"
#include "core/format/date_patterns.h"
#include "presentation/screens/register/closure_history/previous_closure_detail_dialog.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/status_chip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScroller>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// One closure of the list; a click opens its detail.
class RecentClosureEntry : public QFrame {
public:
    RecentClosureEntry(std::function<void()> onTap, QWidget* parent) : QFrame(parent), _onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("recentClosureEntry"));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Opens on release, and only with the left button still inside the entry, so a press can be
    // called off by moving away first. The callback is called without a check and must not be
    // empty.
    void mouseReleaseEvent(QMouseEvent* event) override {
        QFrame::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) _onTap();
    }

private:
    std::function<void()> _onTap;
};

// Expects the exact spelling balanceTag returns; any other text gets the success colour.
QColor tagColour(const QString& tag, const QWidget* widget) {
    if (tag == QLatin1String("Faltante")) return look::error(widget);
    if (tag == QLatin1String("Sobrante")) return look::warning(widget);
    return look::success(widget);
}

}  // namespace

RecentClosureCard::RecentClosureCard(const RegisterScreenDeps& deps, std::vector<FiscalClosureModel> closures,
                                     std::function<void()> onSeeAll, QString title, QWidget* parent)
    : QFrame(parent), _deps(deps), _onSeeAll(std::move(onSeeAll)) {
    setObjectName(QStringLiteral("RecentClosureCard"));
    setStyleSheet(QStringLiteral("#RecentClosureCard { background: %1; border: 1px solid %2; border-radius: 18px; }")
                      .arg(look::surface(this).name(), look::border(this).name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 14, 18, 14);
    column->setSpacing(10);
    auto* bar = new QHBoxLayout;
    auto* accent = new QFrame(this);
    accent->setFixedSize(4, 20);
    accent->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(look::primary(this).name()));
    bar->addWidget(accent);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("recentClosuresTitle"));
    heading->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 700;"));
    bar->addWidget(heading);
    bar->addStretch();
    auto* seeAll = new QPushButton(QStringLiteral("Ver todos"), this);
    seeAll->setObjectName(QStringLiteral("recentClosuresSeeAll"));
    seeAll->setFlat(true);
    seeAll->setCursor(Qt::PointingHandCursor);
    seeAll->setIcon(AppIcons::icon(QStringLiteral("list"), look::primary(this)));
    seeAll->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; font-weight: 600; border: "
                                         "none; padding: 4px 8px; }")
                              .arg(look::primary(this).name()));
    connect(seeAll, &QPushButton::clicked, this, [this] {
        if (_onSeeAll) _onSeeAll();
    });
    _seeAll = seeAll;
    bar->addWidget(seeAll);
    column->addLayout(bar);

    auto* scroll = new QScrollArea(this);
    // Lets the holder follow the viewport's width, so the entries stretch with the card.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    QScroller::grabGesture(scroll->viewport(), QScroller::LeftMouseButtonGesture);
    auto* holder = new QWidget;
    _list = new QVBoxLayout(holder);
    _list->setContentsMargins(0, 0, 0, 0);
    _list->setSpacing(8);
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);
    // Has to come last: fill uses both the list layout and the "see all" button created above.
    setClosures(std::move(closures));
}

// Ignores case, so "FALTANTE" gives "Faltante". Everything else, an empty status included, counts
// as "Correcto".
QString RecentClosureCard::balanceTag(const QString& balanceStatus) {
    const QString status = balanceStatus.toLower();
    if (status == QLatin1String("faltante")) return QStringLiteral("Faltante");
    if (status == QLatin1String("sobrante")) return QStringLiteral("Sobrante");
    return QStringLiteral("Correcto");
}

void RecentClosureCard::setClosures(std::vector<FiscalClosureModel> closures) {
    // Newest is judged by id, not by date: ids 4, 9 and 7 come out as 9, 7, 4. Sorting before the
    // cut below is what makes the highest ids the ones kept.
    std::sort(closures.begin(), closures.end(),
              [](const FiscalClosureModel& a, const FiscalClosureModel& b) { return a.id > b.id; });
    if (closures.size() > std::size_t(kShown)) closures.resize(kShown);
    _closures = std::move(closures);
    fill();
}

void RecentClosureCard::fill() {
    // Empties the layout from the front. The stretch at the end has no widget, so there only the
    // item is deleted.
    while (QLayoutItem* item = _list->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            // Deletion waits for the event loop, because a refill may come while an entry is still
            // handling its click. Until then the old entry remains a child of the holder, so it is
            // hidden to keep it from showing among the new ones.
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    // Refilled below in display order; it stays empty when there are no closures.
    _shownIds.clear();
    _seeAll->setVisible(!_closures.empty());
    // Rows are created as children of the scrolled holder, not of the card, so they move with the
    // list.
    QWidget* holder = _list->parentWidget();
    if (_closures.empty()) {
        auto* empty = new QLabel(QStringLiteral("No hay registros todavía"), holder);
        empty->setObjectName(QStringLiteral("recentClosuresEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        setAppTone(empty, AppTone::muted);
        empty->setStyleSheet(QStringLiteral("font-style: italic;"));
        // The stretch factor lets the centred text take the whole height; the early return skips
        // the closing stretch, which would share that height.
        _list->addWidget(empty, 1);
        return;
    }
    const QLocale locale;
    for (const FiscalClosureModel& closure : _closures) {
        _shownIds.push_back(closure.id);
        // Any status other than closed is drawn as open, with the open lock and the success
        // colour.
        const bool closed = closure.status == ClosureStatus::closed;
        const QColor state = closed ? look::error(this) : look::success(this);
        // The closure is captured by value, since setClosures replaces the stored list and a
        // reference into it would dangle.
        auto* entry =
            new RecentClosureEntry([this, closure] { showPreviousClosureDetailDialog(this, _deps, closure); }, holder);
        entry->setStyleSheet(QStringLiteral("#recentClosureEntry { border: 1px solid %1; border-radius: 12px; }")
                                 .arg(look::border(this).name(QColor::HexArgb)));
        auto* row = new QHBoxLayout(entry);
        row->setContentsMargins(12, 8, 12, 8);
        row->setSpacing(10);
        auto* lock = new QLabel(entry);
        lock->setPixmap(AppIcons::pixmap(closed ? QStringLiteral("lock") : QStringLiteral("lock_open"), state, 22,
                                         devicePixelRatioF()));
        row->addWidget(lock);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* titleRow = new QHBoxLayout;
        auto* name = new QLabel(QStringLiteral("Cierre #%1").arg(closure.id), entry);
        name->setStyleSheet(QStringLiteral("font-weight: 700;"));
        titleRow->addWidget(name);
        auto* chip = new QLabel(closed ? QStringLiteral("Cerrado") : QStringLiteral("Abierto"), entry);
        setChipLook(chip, {.ink = state,
                           .fill = look::withOpacity(state, 0.14),
                           .radius = 8,
                           .paddingY = 1,
                           .paddingX = 8,
                           .fontSize = 11});
        titleRow->addWidget(chip);
        titleRow->addStretch();
        texts->addLayout(titleRow);
        // A closed closure shows when it ended, an open one when it began. Opened at 08:00 and
        // closed at 20:00, it shows 20:00; if a closed one has no end time, the start is used, so
        // the optional is never read while empty.
        const QDateTime when = closed && closure.endDateTime ? *closure.endDateTime : closure.startDateTime;
        auto* date = new QLabel(locale.toString(when, DatePatterns::kDayDashTime12), entry);
        setAppTone(date, AppTone::muted);
        date->setStyleSheet(QStringLiteral("font-size: 12px;"));
        texts->addWidget(date);
        row->addLayout(texts, 1);
        // The balance is judged apart from the open or closed state, so an open closure with no
        // balance status yet also reads "Correcto".
        const QString tag = balanceTag(closure.balanceStatus);
        auto* status = new QLabel(
            QStringLiteral("Estado cierre: <b style=\"color: %1;\">%2</b>").arg(tagColour(tag, this).name(), tag),
            entry);
        status->setObjectName(QStringLiteral("recentClosureTag"));
        // Keeps the bare tag readable from outside, as the label's own text is rich text with the
        // colour mixed in.
        status->setProperty("tag", tag);
        row->addWidget(status);
        _list->addWidget(entry);
    }
    // Takes up the spare height, so a short list stays at the top instead of spreading its rows.
    _list->addStretch();
}

#include "moc_recent_closure_card.cpp"
