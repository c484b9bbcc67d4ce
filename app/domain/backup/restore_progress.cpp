/*
 * Turns the restore's reports into one share of the whole and packs it with the stage into a
 * single atomic word, so a reader on another thread gets a stage and share that belong together.
 * The reporting methods all go through `publish`, which keeps the share from falling and calls the
 * listener only on a change. Relaxed ordering is enough because no other data is handed over
 * through the word.
 */
#include "domain/backup/restore_progress.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace backup_restore {
namespace {

// Shares of the whole, from restores of the one- and five-year shops: the
// tables emptied, the file read, checked and written, then every reference
// checked and the commit.
constexpr double kEmptying = 0.02;
constexpr double kInserting = 0.93;
constexpr double kFinishingAt = kEmptying + kInserting;

constexpr std::uint32_t kUnits = 10000;
// The top bit tells a started restore from the initial 0; the stage takes three bits from bit 24,
// and the low 24 bits count units of 1/10000.
constexpr std::uint32_t kStarted = 1u << 31;
constexpr int kStageShift = 24;

// A total of 0 counts as done, which also avoids a division by zero; a count past the total stays
// at 1.
double share(std::int64_t done, std::int64_t total) {
    return total > 0 ? std::clamp(double(done) / double(total), 0.0, 1.0) : 1.0;
}

}  // namespace

RestoreProgress::Reading RestoreProgress::read() const {
    const std::uint32_t packed = _packed.load(std::memory_order_relaxed);
    Reading reading;
    reading.started = (packed & kStarted) != 0;
    reading.stage = Stage((packed >> kStageShift) & 0x7);
    reading.fraction = double(packed & 0xffffff) / kUnits;
    return reading;
}

void RestoreProgress::emptied(int done, int total) { publish(Stage::emptying, kEmptying * share(done, total)); }

void RestoreProgress::inserted(Stage stage, std::int64_t done, std::int64_t total) {
    // Half the bytes read gives 0.02 + 0.93 * 0.5 = 0.485, stored as 4850 units.
    publish(stage, kEmptying + kInserting * share(done, total));
}

void RestoreProgress::finishing() { publish(Stage::finishing, kFinishingAt); }

void RestoreProgress::finished() { publish(Stage::finishing, 1.0); }

// The load and the store are separate steps, so only one thread may report. The share never drops
// below the one before, even after `finished()`, so another restore needs its own object; the
// stage is stored as given.
void RestoreProgress::publish(Stage stage, double fraction) {
    const std::uint32_t before = _packed.load(std::memory_order_relaxed);
    // Whole only through finished(): the last unit waits for the commit.
    const std::uint32_t ceiling = fraction >= 1.0 ? kUnits : kUnits - 1;
    const std::uint32_t units = std::max(std::min(std::uint32_t(std::lround(fraction * kUnits)), ceiling),
                                         (before & kStarted) ? before & 0xffffff : 0);
    const std::uint32_t packed = kStarted | (std::uint32_t(stage) << kStageShift) | units;
    // Reports that move the share by less than a unit within one stage end here, without a call to
    // the listener.
    if (packed == before) return;
    _packed.store(packed, std::memory_order_relaxed);
    if (_heard) _heard(read());
}

// Keys must match exactly; one that is not listed counts as sales, so a new table of another stage
// needs an entry here.
RestoreProgress::Stage RestoreProgress::stageOf(const QString& tableKey) {
    static const std::pair<const char*, Stage> kStages[] = {
        {"categories", Stage::inventory},
        {"products", Stage::inventory},
        {"stock_movements", Stage::inventory},
        {"permissions", Stage::users},
        {"roles", Stage::users},
        {"users", Stage::users},
        {"user_roles", Stage::users},
        {"role_permissions", Stage::users},
        {"user_permissions", Stage::users},
        {"employees", Stage::users},
        {"payroll_periods", Stage::users},
        {"employee_movements", Stage::users},
        {"billing_settings", Stage::settings},
        {"closing_settings", Stage::settings},
        {"general_settings", Stage::settings},
    };
    for (const auto& [key, stage] : kStages)
        if (tableKey == QLatin1String(key)) return stage;
    return Stage::sales;  // invoices, payments, customers, closures, cash and shifts
}

}  // namespace backup_restore
