#pragma once
// Slows down guessing: after a number of failed tries in a row each further
// try waits, twice as long after every new failure, up to a ceiling. A
// success starts the count again.

#include <QDateTime>
#include <chrono>

class AttemptThrottle {
public:
    struct Rule {
        int freeTries = 5;
        std::chrono::seconds firstWait{30};
        std::chrono::seconds longestWait{15 * 60};
    };

    AttemptThrottle() = default;
    explicit AttemptThrottle(Rule rule) : _rule(rule) {}

    // Whole seconds left before the next try may go; zero when it may now.
    std::chrono::seconds waitLeft(const QDateTime& now) const;
    void failed(const QDateTime& now);
    void succeeded();
    int failures() const { return _failures; }

private:
    Rule _rule;
    int _failures = 0;
    QDateTime _nextTry;
};
