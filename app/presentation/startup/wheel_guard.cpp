#include "presentation/startup/wheel_guard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>

namespace {

class WheelFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!WheelGuard::keepsFrom(receiver, event)) return false;
        // Handled here but not accepted: the application hands the wheel on
        // to the parents, up to the scrolling page.
        event->ignore();
        return true;
    }
};

}  // namespace

namespace WheelGuard {

bool keepsFrom(const QObject* receiver, const QEvent* event) {
    if (event->type() != QEvent::Wheel || !receiver || !receiver->isWidgetType()) return false;
    // Scroll bars are what the wheel is for.
    if (qobject_cast<const QScrollBar*>(receiver)) return false;
    return qobject_cast<const QComboBox*>(receiver) || qobject_cast<const QAbstractSpinBox*>(receiver) ||
           qobject_cast<const QAbstractSlider*>(receiver);
}

void install() {
    static WheelFilter* filter = [] {
        auto* made = new WheelFilter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(made);
        return made;
    }();
    (void)filter;
}

}  // namespace WheelGuard
