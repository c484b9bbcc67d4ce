#pragma once
// The database object's upgrade steps and the first production calibration.

class AppDatabase;

namespace AppDatabaseMigrations {

// Upgrades a file stored at version `from` (not 0, not `to`) step by step:
// step N runs when `from` < N <= `to`, each in a transaction of its own. A
// failed step is reported on the console and in the log and the next one
// runs; only step 36's settings row, or a file that cannot be read or
// written, can fail it.
void runMigrationSteps(AppDatabase& database, int from, int to);

// Makes every declared table and column that the file lacks, from the
// declarations, in one transaction; each one made is logged. Run after the
// last step, so that no upgrade, however interrupted, stores the version
// over a schema with holes.
void ensureDeclaredSchema(AppDatabase& database);

// Stores calibration "1.0.0" as the active one unless one is active already;
// its coefficients are tied to the catalogue by normalised product name.
void seedInitialProductionCalibration(AppDatabase& database);

}  // namespace AppDatabaseMigrations
