/*
 * Gathers characters into a run by their time gaps and judges the run when Enter comes.
 */
#include "presentation/screens/widgets/ventas/scan_burst.h"

bool ScanBurst::joins(qint64 previousMs, qint64 ms) {
    return previousMs > 0 && ms >= previousMs && ms - previousMs <= kCharGapMs;
}

bool ScanBurst::character(const QString& text, qint64 ms) {
    const bool begins = _run.isEmpty() || !joins(_lastMs, ms);
    if (begins) {
        _run.clear();
        _startMs = ms;
    }
    _run += text;
    _lastMs = ms;
    return begins;
}

std::optional<ScanBurst::Read> ScanBurst::enter(qint64 ms) {
    std::optional<Read> read;
    // Characters at 1000, 1010, 1020 and 1030 with Enter at 1100 are a read starting at 1000;
    // Enter at 1181 is too late.
    if (_run.size() >= kMinChars && _lastMs > 0 && ms >= _lastMs && ms - _lastMs <= kEnterGapMs)
        read = Read{_run, _startMs};
    clear();
    return read;
}

void ScanBurst::clear() {
    _run.clear();
    _startMs = 0;
    _lastMs = 0;
}
