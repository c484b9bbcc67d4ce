#pragma once
// What the staged dialogs' tests share over the window they open on: letting
// its events and deletions run, and finding, reading and pressing what it
// shows.

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

class StagedDialogTestBase : public testing::Test {
protected:
    static void settle() {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // The last visible widget of that name on the window.
    template <class T>
    T* find(const char* name) const {
        T* found = nullptr;
        for (T* candidate : _window->findChildren<T*>(QLatin1String(name)))
            if (candidate->isVisibleTo(_window)) found = candidate;
        return found;
    }
    QString text(const char* name) const {
        auto* label = find<QLabel>(name);
        return label ? label->text() : QStringLiteral("(none)");
    }
    void click(const char* name) {
        auto* button = find<QPushButton>(name);
        ASSERT_TRUE(button) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    // The fixture's own window, which it owns.
    QWidget* _window = nullptr;
};
