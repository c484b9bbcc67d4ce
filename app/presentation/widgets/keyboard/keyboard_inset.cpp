/*
 * Passes on the input method's changes of rectangle and visibility as one signal without a value;
 * listeners then call bottomInset, which reads the current state.
 */
#include "presentation/widgets/keyboard/keyboard_inset.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QRectF>

InputMethodKeyboardInset::InputMethodKeyboardInset(QObject* parent) : KeyboardInset(parent) {
    connect(QGuiApplication::inputMethod(), &QInputMethod::keyboardRectangleChanged, this, &KeyboardInset::changed);
    connect(QGuiApplication::inputMethod(), &QInputMethod::visibleChanged, this, &KeyboardInset::changed);
}

int InputMethodKeyboardInset::bottomInset() const {
    const QInputMethod* im = QGuiApplication::inputMethod();
    if (!im->isVisible()) return 0;
    // The fraction is cut off: 250.7 gives 250.
    return int(im->keyboardRectangle().height());
}

#include "moc_keyboard_inset.cpp"
