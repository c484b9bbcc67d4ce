#pragma once
// The diagnostic log of the whole program: "pos_error_log.txt" in the user's
// documents folder. It never fails its caller; its own failures go to the
// debug output only.

#include <QString>
#include <exception>
#include <optional>

class Clock;

class LocalLogService {
public:
    // Sets the log file, drops entries older than 60 days, caps the text,
    // points the log sink here and writes the run header. Safe to call again
    // (each call trims again).
    // `clock` must outlive every later call.
    static void init(const Clock& clock);
    static void init();

    // Appends one entry; does nothing before the first init. Callers log
    // through LogSink::log, which lands here once init has run.
    static void log(const QString& message, const std::optional<QString>& error = std::nullopt,
                    const std::optional<QString>& stackTrace = std::nullopt);
    static void log(const QString& message, const std::exception& error);

    // Runs of NUL become "[n bytes nulos]", other control characters "?".
    static QString sanitize(const QString& text);

    // The newest part of the log, for the hidden viewer.
    static QString readLogs();
    static void clearLogs();

    // Empty until the first init.
    static QString filePath();

    static constexpr qint64 kMaxChars = 5'242'880;
    static constexpr qint64 kMaxAgeSeconds = 5'184'000;
    static constexpr qint64 kViewerBytes = 204'800;
};
