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
#include "support/screen_driver.h"

class StagedDialogTestBase : public testing::Test, protected test_support::ScreenKit {
protected:
    // The last visible widget of that name on the window.
    template <class T>
    T* find(const char* name) const {
        return test_support::shownNamed<T>(_window, name);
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
