#pragma once
// A failure that repeats, as a poll that fails every few seconds while the
// till is offline: logged once when the streak starts (and again when the
// error changes), and once when it ends, with how many times it failed.

#include <QString>
#include <functional>
#include <optional>

class FailureStreak {
public:
    using Log = std::function<void(const QString& message, const std::optional<QString>& error)>;

    // `endLine` takes the count of failures as %1.
    FailureStreak(QString failureLine, QString endLine, Log log)
        : _failureLine(std::move(failureLine)), _endLine(std::move(endLine)), _log(std::move(log)) {}

    void failed(const QString& error) {
        ++_count;
        if (_count > 1 && error == _lastError) return;
        _lastError = error;
        _log(_failureLine, error);
    }
    void succeeded() {
        if (_count == 0) return;
        _log(_endLine.arg(_count), std::nullopt);
        _count = 0;
        _lastError.clear();
    }
    int count() const { return _count; }

private:
    QString _failureLine;
    QString _endLine;
    Log _log;
    int _count = 0;
    QString _lastError;
};
