#pragma once
// How far a restore has come: written by the restore on the worker's thread,
// read by the window's progress at any time. The share of each stage is what
// it takes of a long restore; the share only rises, and is whole only once
// the restore has committed.

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>

namespace backup_restore {

class RestoreProgress {
public:
    // In the order of the progress dialog's steps; the restore reports from
    // the emptying on, the file being checked row by row as it is written.
    enum class Stage : std::uint8_t { checking, emptying, inventory, users, sales, settings, finishing };

    struct Reading {
        bool started = false;
        double fraction = 0;  // 0 to 1
        Stage stage = Stage::checking;
        bool operator==(const Reading&) const = default;
    };

    RestoreProgress() = default;
    // `heard` hears every change, on the restore's thread (for tests).
    explicit RestoreProgress(std::function<void(Reading)> heard) : _heard(std::move(heard)) {}

    Reading read() const;

    // `done` of the `total` tables emptied.
    void emptied(int done, int total);
    // `done` of the file's `total` bytes are read, in a table of `stage`.
    void inserted(Stage stage, std::int64_t done, std::int64_t total);
    // The references are checked and the transaction commits.
    void finishing();
    void finished();

    // The stage whose rows a table of the file holds.
    static Stage stageOf(const QString& tableKey);

private:
    void publish(Stage stage, double fraction);

    std::atomic<std::uint32_t> _packed{0};
    std::function<void(Reading)> _heard;
};

}  // namespace backup_restore
