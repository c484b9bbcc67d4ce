/*
 * Keeps one table from id to mark for the whole run and answers lookups by id from it. A mark
 * enters the table in its constructor, moves in setId and takes its own entry out in its
 * destructor; being a child of its control, it does so when the control is deleted. rectOf and
 * isDone go from id to mark to control anew on each call.
 */
#include "presentation/widgets/tour/tour_target.h"

#include <QHash>
#include <QWidget>

namespace {
// Lives for the run; read and written on the UI thread only.
QHash<QString, QPointer<TourTarget>>& registry() {
    static QHash<QString, QPointer<TourTarget>> entries;
    return entries;
}
}  // namespace

TourTarget::TourTarget(QWidget* control, QString id, DoneTest isDone)
    : QObject(control), _id(std::move(id)), _isDone(std::move(isDone)) {
    setObjectName(QStringLiteral("tourTarget"));
    TourTargets::_register(_id, this);
}

TourTarget::~TourTarget() { TourTargets::_unregister(_id, this); }

TourTarget* TourTarget::mark(QWidget* control, const QString& id, DoneTest isDone) {
    if (!control) return nullptr;
    if (TourTarget* existing = of(control)) {
        existing->setId(id);
        existing->setDoneTest(std::move(isDone));
        return existing;
    }
    return new TourTarget(control, id, std::move(isDone));
}

TourTarget* TourTarget::of(const QWidget* control) {
    // Direct children only, so a marked field inside a panel is not taken for the panel's own
    // mark.
    return control ? control->findChild<TourTarget*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void TourTarget::setId(const QString& id) {
    if (id == _id) return;
    // The old entry is released before _id changes, because it is found under that id.
    TourTargets::_unregister(_id, this);
    _id = id;
    TourTargets::_register(_id, this);
}

QWidget* TourTarget::control() const { return qobject_cast<QWidget*>(parent()); }

namespace TourTargets {

void _register(const QString& id, TourTarget* target) { registry()[id] = target; }

void _unregister(const QString& id, TourTarget* target) {
    auto it = registry().find(id);
    if (it != registry().end() && (it->isNull() || it->data() == target)) registry().erase(it);
}

std::optional<QRect> rectOf(const QString& id) {
    const TourTarget* target = registry().value(id);
    QWidget* control = target ? target->control() : nullptr;
    if (!control || !control->isVisible() || control->size().isEmpty()) return std::nullopt;
    QWidget* window = control->window();
    // A control at (10, 20) in a panel at (0, 50) of the window gives a rectangle starting at (10,
    // 70).
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

bool isDone(const QString& id) {
    const TourTarget* target = registry().value(id);
    return target && target->control() && target->isDone();
}

}  // namespace TourTargets

#include "moc_tour_target.cpp"
