#pragma once
// How much of the window the on-screen keyboard covers at the bottom, in
// logical pixels.

#include <QObject>

class KeyboardInset : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual int bottomInset() const = 0;
signals:
    void changed();
};

// The platform's input method: its keyboard rectangle.
class InputMethodKeyboardInset final : public KeyboardInset {
    Q_OBJECT
public:
    explicit InputMethodKeyboardInset(QObject* parent = nullptr);
    int bottomInset() const override;
};

// Set by hand; for tests and tools.
class ManualKeyboardInset final : public KeyboardInset {
    Q_OBJECT
public:
    using KeyboardInset::KeyboardInset;
    int bottomInset() const override { return _inset; }
    void set(int inset) {
        _inset = inset;
        emit changed();
    }

private:
    int _inset = 0;
};
