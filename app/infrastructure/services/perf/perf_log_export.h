#pragma once
// Copies the frame-performance log (the rotated part first, then the
// current one) into the user's Downloads folder as one file per day. Where
// that cannot be done, the log is opened in place instead.

#include <QDate>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace PerfLogExport {

inline const QString kNoLog = QStringLiteral("Todavía no hay registro de rendimiento.");
inline const QString kOldName = QStringLiteral("perf_log.old.txt");

struct Setup {
    std::function<std::optional<QString>()> logFile{};  // none: no log
    std::function<QString()> downloadsFolder{};         // empty: not found
    QDate today{};
    std::function<bool(const QUrl&)> open{};  // the system's default program
};

struct Outcome {
    std::optional<QString> message{};  // shown for 4 s when present
    std::optional<QString> written{};  // the exported file
    bool openedInPlace = false;
};

// "Tolvano_rendimiento_2025-03-07.txt".
QString fileName(const QDate& day);

Outcome run(const Setup& setup);

}  // namespace PerfLogExport
