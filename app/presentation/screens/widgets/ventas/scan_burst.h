#pragma once
// Tells a barcode scanner's read from typing by its pace: a scanner sends the
// characters of a code a few milliseconds apart and ends them with Enter,
// which no hand types that fast. Times are the key events' own (ms); a key
// without a time (0) never joins a read.
//
//   burst.character(event->text(), event->timestamp());
//   if (auto read = burst.enter(event->timestamp())) addScanned(read->code);

#include <QString>
#include <QtGlobal>
#include <optional>

class ScanBurst {
public:
    static constexpr qint64 kCharGapMs = 35;
    static constexpr qint64 kEnterGapMs = 150;
    static constexpr int kMinChars = 4;

    struct Read {
        QString code;
        qint64 startMs = 0;  // the time of its first character
    };

    // Whether a character at `ms` goes on a run whose last one came at `previousMs`.
    static bool joins(qint64 previousMs, qint64 ms);

    // True when the character begins a new run.
    bool character(const QString& text, qint64 ms);
    // The read this Enter ends, if the run before it is one; the run ends either way.
    std::optional<Read> enter(qint64 ms);
    // Any other key (Backspace, an arrow) ends the run.
    void clear();

private:
    QString _run;
    qint64 _startMs = 0;
    qint64 _lastMs = 0;
};
