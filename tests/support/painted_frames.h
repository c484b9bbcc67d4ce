/*
 * Filters the events of the whole application: an update request to the window opens a new frame,
 * and the first paint that reaches the widget or a descendant counts it.
 */
#pragma once
// Counts the window's updates that painted some part of `widget`, from its
// construction on.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

class PaintedFrames : public QObject {
public:
    PaintedFrames(QWidget* window, QWidget* widget) : _window(window), _widget(widget) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PaintedFrames() override { QCoreApplication::instance()->removeEventFilter(this); }
    int frames() const { return _frames; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest && watched == _window) _counted = false;
        // Several children painted in one update count once. The widget type is checked before the
        // cast because the filter sees objects of every kind.
        if (event->type() == QEvent::Paint && !_counted && _widget && watched->isWidgetType() &&
            (watched == _widget || _widget->isAncestorOf(static_cast<QWidget*>(watched)))) {
            _counted = true;
            ++_frames;
        }
        // Only watches: the event goes on to its receiver.
        return false;
    }

private:
    QWidget* _window;
    QPointer<QWidget> _widget;
    bool _counted = false;
    int _frames = 0;
};
