// A poll that keeps failing, as while the till is offline, is logged when the
// failure starts or changes and once when it ends, with its count.
#include "core/failure_streak.h"
#include "core/manual_timers.h"
#include "infrastructure/services/cloud/cloud_doc_watch.h"
#include "support/cloud/cloud_test_support.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

TEST(CloudPollFailures, AStreakIsLoggedWhenItStartsChangesAndEnds) {
    ManualClock clock;
    ManualTimers timers(&clock);
    QString failure;  // empty: the read goes through
    CloudQueryWatch watch(
        [&failure]() -> QCoro::Task<std::vector<platform::CloudDocument>> {
            if (!failure.isEmpty()) throw std::runtime_error(failure.toStdString());
            co_return std::vector<platform::CloudDocument>{};
        },
        timers, 5s);
    QStringList logged;
    FailureStreak streak(QStringLiteral("sin lectura"), QStringLiteral("lectura de nuevo tras %1"),
                         [&logged](const QString& message, const std::optional<QString>& error) {
                             logged << (error ? message + QStringLiteral(" | ") + *error : message);
                         });
    QObject::connect(&watch, &CloudPollingWatch::failed, [&streak](const QString& error) { streak.failed(error); });
    QObject::connect(&watch, &CloudPollingWatch::succeeded, [&streak] { streak.succeeded(); });
    auto polls = [&timers](int count) {
        for (int i = 0; i < count; ++i) {
            timers.advance(5s);
            QCoreApplication::processEvents();
        }
    };
    QCoreApplication::processEvents();
    polls(1);
    EXPECT_TRUE(logged.isEmpty());

    failure = QStringLiteral("sin red");
    polls(10);
    failure = QStringLiteral("tiempo agotado");
    polls(2);
    // The same empty answer as before the streak still ends it.
    failure.clear();
    polls(3);
    failure = QStringLiteral("sin red");
    polls(1);
    EXPECT_EQ(logged,
              (QStringList{QStringLiteral("sin lectura | sin red"), QStringLiteral("sin lectura | tiempo agotado"),
                           QStringLiteral("lectura de nuevo tras 12"), QStringLiteral("sin lectura | sin red")}));
}

}  // namespace
