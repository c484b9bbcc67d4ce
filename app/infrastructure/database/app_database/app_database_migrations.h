#pragma once
// The database object's upgrade steps and the first production calibration.

class AppDatabase;

namespace AppDatabaseMigrations {

// Upgrades a file stored at version `from` (not 0, not `to`) step by step:
// step N runs when `from` < N <= `to`. A failed step is reported on the
// console and the next one runs; only step 36's settings row can fail it.
void runMigrationSteps(AppDatabase& database, int from, int to);

// Stores calibration "1.0.0" as the active one unless one is active already;
// its coefficients are tied to the catalogue by normalised product name.
void seedInitialProductionCalibration(AppDatabase& database);

}  // namespace AppDatabaseMigrations
