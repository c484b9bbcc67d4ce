/*
 * Sends mouse and key events to the top-level QWindow instead of the target widget, so Qt's own
 * routing picks the receiver. Each helper that sends input ends in settle(), and a caller can look
 * at the result right away. settle() does not move manual time, so the two longer procedures,
 * closing the start-up dialogs and logging in, also advance the ManualTimers they are given.
 */
#include "support/screen_driver.h"

#include "core/manual_timers.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/auth/auth_notifier.h"
#include "presentation/screens/auth/login_dialog.h"
#include "support/drive_task.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace test_support {

void settle() {
    // Four rounds: a deletion posted by a deletion, or a layout that posts
    // its own relayout, still lands within one call.
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::processEvents();
        // processEvents() alone can leave deleteLater() objects alive when called outside a
        // running event loop, so their deletions are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

bool isShown(const QWidget* widget) { return widget && widget->isVisible() && widget->window()->isVisible(); }

namespace {
// A top-level widget that was never shown may have no QWindow yet; winId() forces the native
// window into being so that there is a handle to return.
QWindow* windowHandleOf(QWidget* widget) {
    QWidget* top = widget->window();
    if (!top->windowHandle()) top->winId();
    return top->windowHandle();
}
}  // namespace

void clickAt(QWidget* window, QPoint point, Qt::MouseButton button) {
    QTest::mouseClick(windowHandleOf(window), button, {},
                      window->window() == window ? point : window->mapTo(window->window(), point));
    settle();
}

void click(QWidget* widget, Qt::MouseButton button) {
    if (!widget) return;
    clickAt(widget->window(), widget->mapTo(widget->window(), widget->rect().center()), button);
}

// Position and handle are taken before the first click, so both parts land on the same point even
// if that click moves or removes the widget.
void doubleClick(QWidget* widget) {
    if (!widget) return;
    const QPoint at = widget->mapTo(widget->window(), widget->rect().center());
    QWindow* handle = windowHandleOf(widget);
    QTest::mouseClick(handle, Qt::LeftButton, {}, at);
    QTest::mouseDClick(handle, Qt::LeftButton, {}, at);
    settle();
}

void pressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(windowHandleOf(window), key, modifiers);
    settle();
}

// Does not set the focus; the caller has to. For example 'a' goes out as Key_A with the text "a",
// '7' as Key_7, and '-' as Key_unknown with the text "-".
void typeInto(QWidget* window, const QString& text) {
    QWindow* handle = windowHandleOf(window);
    for (const QChar c : text) {
        // The key a keyboard layout gives the character; its text is what counts.
        const auto key = c.isDigit() || c.isUpper() ? Qt::Key(c.unicode())
                         : c.isLetter()             ? Qt::Key(c.toUpper().unicode())
                                                    : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, handle, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, handle, key, QString(c), Qt::NoModifier);
    }
    settle();
}

void scan(QWidget* window, const QString& code) {
    typeInto(window, code);
    pressKey(window, Qt::Key_Return);
}

// Two passes, so that a header control wins over a text button even when the text button comes
// first among the children.
QAbstractButton* closeControlOf(QWidget* dialog) {
    if (!dialog) return nullptr;
    const auto buttons = dialog->findChildren<QAbstractButton*>();
    for (QAbstractButton* b : buttons)
        if (b->isVisibleTo(dialog) && (b->objectName().endsWith(QStringLiteral("Close"), Qt::CaseInsensitive) ||
                                       b->toolTip() == QStringLiteral("Cerrar")))
            return b;
    for (QAbstractButton* b : buttons)
        if (b->isVisibleTo(dialog) && (b->text().compare(QStringLiteral("Cancelar"), Qt::CaseInsensitive) == 0 ||
                                       b->text().compare(QStringLiteral("Cerrar"), Qt::CaseInsensitive) == 0))
            return b;
    return nullptr;
}

int closeStartupDialogs(QWidget* window, ManualTimers& timers) {
    DialogHost* host = window ? DialogHost::of(window) : nullptr;
    int closed = 0;
    // A bound: a dialog that opens itself again must not hold the test.
    for (int round = 0; host && round < 10; ++round) {
        advance(timers, std::chrono::milliseconds(400));  // what the start-up opens on a delay
        // Guarded because closing may delete the layer during the click or the advance after it.
        // The check below then sees null and counts the dialog as closed. With two dialogs, rounds
        // 0 and 1 count and round 2 finds none, so the answer is 2.
        QPointer<DialogLayer> top = host->top();
        if (!top || top->isFinished()) break;
        QAbstractButton* close = closeControlOf(top->content());
        if (!close) break;
        click(close);
        advance(timers, std::chrono::milliseconds(400));
        if (top && !top->isFinished() && host->top() == top) break;  // it refused to close
        ++closed;
    }
    return closed;
}

// Returns false without submitting when the login dialog is not showing, when there is neither a
// tile nor a name field, or when no password field is visible.
bool logIn(QWidget* window, ManualTimers& timers, AuthNotifier& auth, const QString& user, const QString& password) {
    if (!LoginDialog::isShowing()) return false;
    if (auto* tile = shownNamed<QPushButton>(window, QStringLiteral("userTile_") + user)) {
        click(tile);
    } else if (auto* name = shownNamed<QLineEdit>(window, "loginUsername")) {
        name->setText(user);
    } else {
        return false;
    }
    auto* field = shownNamed<QLineEdit>(window, "loginPassword");
    if (!field) return false;
    field->setText(password);
    click(shownNamed<QPushButton>(window, "loginSubmit"));
    // The end of loading only says that the attempt is over; whether the session has a user
    // decides the answer.
    advanceUntil(timers, [&] { return !auth.state().isLoading; });
    settle();
    return auth.state().user.has_value();
}

}  // namespace test_support
