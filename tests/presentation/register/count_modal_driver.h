#pragma once
// Driving the register's and the shift's count modal alike: manual time in
// small steps and typing into a method's count field.

#include "presentation/users/users_screens_fixture.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <chrono>

template <class Fixture>
class CountModalDriver : public Fixture {
protected:
    void advance(std::chrono::milliseconds span) {
        while (span.count() > 0) {
            const auto step = std::min(span, std::chrono::milliseconds(10));
            this->timers.advance(step);
            this->settle();
            span -= step;
        }
    }
    QLineEdit* count(const QString& method) {
        return this->template inDialog<QLineEdit>(("closureCount_" + method).toUtf8().constData());
    }
    void type(const QString& method, const QString& text) {
        QLineEdit* field = count(method);
        ASSERT_TRUE(field) << method.toStdString();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        this->settle();
    }
};
