#pragma once
// A notifier holds one immutable state record and announces each new one.
// Readers take `state()` (or keep a `snapshot()`); they never change it.

#include <QObject>
#include <memory>
#include <utility>

class NotifierBase : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // Emitted after a new state has been published.
    void changed();
};

template <class S>
class StateNotifier : public NotifierBase {
public:
    explicit StateNotifier(S initial = S{}) : _state(std::make_shared<const S>(std::move(initial))) {}

    const S& state() const { return *_state; }
    std::shared_ptr<const S> snapshot() const { return _state; }

protected:
    void publish(S next) {
        _state = std::make_shared<const S>(std::move(next));
        emit changed();
    }

private:
    std::shared_ptr<const S> _state;
};

// A notifier whose state anyone may replace: for plain state shared between
// screens, such as choices that last for the run.
template <class S>
class StateHolder final : public StateNotifier<S> {
public:
    using StateNotifier<S>::StateNotifier;
    void set(S next) { this->publish(std::move(next)); }
};
