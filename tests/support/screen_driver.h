#pragma once
// Driving the widgets offscreen as a person would: the event loop settled
// without waiting on the clock, controls found by what a person reads on
// them (their text, their accessible name) or by their object name, clicks
// and keys sent through the window so that whatever lies above a control
// gets them first, and the login done through the login dialog.
//
//   test_support::settle();
//   auto* save = test_support::withText<QPushButton>(window, "Guardar");
//   test_support::click(save);
//   test_support::typeInto(window, "7441");

#include "presentation/overlays/dialog_host.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <Qt>
#include <type_traits>

class AuthNotifier;
class ManualTimers;

namespace test_support {

// Delivers what the event loop holds, deferred deletions included, a few
// rounds over so that what one round posts lands too. Manual time stays.
void settle();

// For fixtures: derive from it and the kit's settle is the fixture's own
// `settle()`, for its tests as for its helpers.
struct ScreenKit {
    static void settle() { test_support::settle(); }
};

// Shown on screen: visible, and within a shown window.
bool isShown(const QWidget* widget);

// The first child of `root` named `name`, shown or not.
template <class T = QWidget>
T* named(const QObject* root, const QString& name) {
    return root ? root->findChild<T*>(name) : nullptr;
}
template <class T = QWidget>
T* named(const QObject* root, const char* name) {
    return named<T>(root, QLatin1String(name));
}

// The last child named `name` that is visible within `root` (dialogs that
// stack keep the newest last).
template <class T = QWidget>
T* shownNamed(const QWidget* root, const QString& name) {
    T* found = nullptr;
    if (!root) return found;
    for (T* candidate : root->findChildren<T*>(name))
        if (candidate->isVisibleTo(root)) found = candidate;
    return found;
}
template <class T = QWidget>
T* shownNamed(const QWidget* root, const char* name) {
    return shownNamed<T>(root, QLatin1String(name));
}

namespace screen_driver_detail {
template <class T>
QString shownTextOf(const T* widget) {
    if constexpr (std::is_base_of_v<QAbstractButton, T> || std::is_base_of_v<QLabel, T>)
        return widget->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    else if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    return {};
}
}  // namespace screen_driver_detail

// The first control of type T visible within `root` whose text is `text`.
template <class T = QAbstractButton>
T* withText(const QWidget* root, const QString& text) {
    if (!root) return nullptr;
    for (T* candidate : root->findChildren<T*>())
        if (candidate->isVisibleTo(root) && screen_driver_detail::shownTextOf(candidate) == text) return candidate;
    return nullptr;
}
// The same by the name the accessibility tree gives it.
template <class T = QWidget>
T* withAccessibleName(const QWidget* root, const QString& name) {
    if (!root) return nullptr;
    for (T* candidate : root->findChildren<T*>())
        if (candidate->isVisibleTo(root) && candidate->accessibleName() == name) return candidate;
    return nullptr;
}

// The content of the dialog on top of `host`, and a child of it by name.
inline QWidget* topDialogOf(const DialogHost* host) { return host && host->top() ? host->top()->content() : nullptr; }
template <class T = QWidget>
T* inTopDialog(const DialogHost* host, const char* name) {
    return named<T>(topDialogOf(host), name);
}

// A click at the middle of `widget`, delivered to its window as the mouse
// would: an overlay above it gets it instead. Then settles.
void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton);
void doubleClick(QWidget* widget);
// A click at `point` of `window` (its own coordinates).
void clickAt(QWidget* window, QPoint point, Qt::MouseButton button = Qt::LeftButton);
// Text typed on the keyboard into whatever has the focus of `window`.
void typeInto(QWidget* window, const QString& text);
void pressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A code from a barcode scanner: its characters, then Return.
void scan(QWidget* window, const QString& code);

// The button that closes `dialog`: the header's close control when it has
// one, else its "Cancelar" or "Cerrar" button; null when none is visible.
QAbstractButton* closeControlOf(QWidget* dialog);

// Closes the dialogs open over `window`, top first, each by its own close
// control as a person would, moving `timers` on so that each one's exit and
// whatever the start-up opens next run; stops at a dialog with no close
// control. Answers how many it closed.
int closeStartupDialogs(QWidget* window, ManualTimers& timers);

// Logs `user` in through the login dialog shown in `window`: the user's tile
// or the typed name, the password, "Ingresar". Moves `timers` on until the
// session answers; true when `user` is then logged in.
bool logIn(QWidget* window, ManualTimers& timers, AuthNotifier& auth, const QString& user, const QString& password);

}  // namespace test_support
