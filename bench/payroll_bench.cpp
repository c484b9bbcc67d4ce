// Closing a pay period of 200 employees with 25 movements each: reading the
// period live, the report copy and the stored close, beside the same
// statements run raw; and the payroll PDF of that period. The shop is the
// history shop (TOLVANO_BENCH_YEARS, default 1) with a month's period over
// all of its history, so the movements table grows with the years.

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/payroll_periods_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/domain/repositories/employees/employees_repository_providers.h"
#include "presentation/providers/employees/payroll_report_service.h"
#include "presentation/screens/payroll/report/payroll_report_pdf.h"
#include "support/bench_shop.h"
#include "support/payroll_data_generator.h"
#include "support/raw_sql.h"

#include <benchmark/benchmark.h>
#include <QGuiApplication>

namespace {

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "payroll_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return app;
}

struct PayrollShop {
    std::unique_ptr<AppDatabase> db;
    qint64 periodId = 0;
    qint64 movements = 0;
};

// A copy of the history shop with the payroll history added, made once.
PayrollShop& shop() {
    static PayrollShop made = [] {
        application();
        const QString path = extendedShopFile(historyShopFile(), QStringLiteral("/shop-"), QStringLiteral("/payroll-"),
                                              [](AppDatabase& db) { generatePayrollOverHistory(db); });
        PayrollShop result;
        result.db = std::make_unique<AppDatabase>(AppDatabaseConnection::atPath(path));
        result.periodId = result.db->payrollPeriodsDao().getActivePeriod()->id;
        result.movements = std::get<qint64>(
            result.db->connection().queryValue(QStringLiteral("SELECT COUNT(*) FROM employee_movements")).storage());
        return result;
    }();
    return made;
}

void reopen(AppDatabase& db, qint64 periodId) {
    db.connection().execute(
        QStringLiteral("UPDATE payroll_periods SET status = 0, end_date = NULL, report_json = NULL WHERE id = ?"),
        {periodId}, {QStringLiteral("payroll_periods")});
}

void BM_PayrollClose(benchmark::State& state) {
    PayrollShop& payroll = shop();
    AppDatabase& db = *payroll.db;
    AppContext context;
    context.override(appDatabaseProvider, [&db](AppContext&) { return AppContext::borrowed(db); });
    PayrollReportService service(context);
    const QDateTime closedAt(QDate(2025, 12, 31), QTime(18, 0));
    std::size_t employees = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reopen(db, payroll.periodId);
        const PayrollPeriodModel period = *context.read(payrollRepositoryProvider).getActivePeriod();
        state.ResumeTiming();
        const PayrollReportData report = service.buildLive(period, closedAt);
        db.payrollPeriodsDao().closePeriod(period.id, closedAt, report.toSnapshotText(), report.totalPayroll);
        employees = report.employees.size();
    }
    // The last close stored the period closed with its copy.
    const SqlValue stored = db.connection().queryValue(
        QStringLiteral("SELECT length(report_json) FROM payroll_periods WHERE id = ? AND status = 1"),
        {payroll.periodId});
    const auto* length = std::get_if<qint64>(&stored.storage());
    if (employees == 0 || !length || *length < 1000) state.SkipWithError("the close stored no period copy");
    reopen(db, payroll.periodId);
    state.counters["employees"] = double(employees);
    state.counters["movements_in_file"] = double(payroll.movements);
}
BENCHMARK(BM_PayrollClose)->Unit(benchmark::kMillisecond);

// The close's reads alone: every active employee with the period's
// movements, as the report and its copy take them.
void BM_PayrollClose_LiveReadOnly(benchmark::State& state) {
    PayrollShop& payroll = shop();
    AppDatabase& db = *payroll.db;
    AppContext context;
    context.override(appDatabaseProvider, [&db](AppContext&) { return AppContext::borrowed(db); });
    PayrollReportService service(context);
    const PayrollPeriodModel period = *context.read(payrollRepositoryProvider).getActivePeriod();
    const QDateTime closedAt(QDate(2025, 12, 31), QTime(18, 0));
    for (auto _ : state) benchmark::DoNotOptimize(service.buildLive(period, closedAt));
}
BENCHMARK(BM_PayrollClose_LiveReadOnly)->Unit(benchmark::kMillisecond);

// The statements the close runs, straight through SQLite: the values read
// and the row written with a copy's text of the same bytes, made once
// outside the timing (building it is the close's own work).
void BM_PayrollClose_RawSql(benchmark::State& state) {
    PayrollShop& payroll = shop();
    AppDatabase& db = *payroll.db;
    AppContext context;
    context.override(appDatabaseProvider, [&db](AppContext&) { return AppContext::borrowed(db); });
    const QString copy = PayrollReportService(context)
                             .buildLive(*context.read(payrollRepositoryProvider).getActivePeriod(),
                                        QDateTime(QDate(2025, 12, 31), QTime(18, 0)))
                             .toSnapshotText();
    sqlite3* handle = db.connection().handle();
    RawQuery employees(handle, QStringLiteral("SELECT * FROM employees WHERE is_active = 1"));
    RawQuery movements(handle, QStringLiteral("SELECT * FROM employee_movements WHERE employee_id = ? AND "
                                              "period_id = ? ORDER BY transaction_date DESC"));
    RawQuery settings(handle, QStringLiteral("SELECT * FROM closing_settings_table LIMIT 1"));
    RawQuery close(handle, QStringLiteral("UPDATE payroll_periods SET end_date = ?, status = 1, report_json = ?, "
                                          "total_amount = ? WHERE id = ?"));
    for (auto _ : state) {
        state.PauseTiming();
        reopen(db, payroll.periodId);
        state.ResumeTiming();
        double total = 0.0;
        for (const auto& employee : employees.rows({})) {
            for (const auto& movement : movements.rows({std::get<qint64>(employee[0]), payroll.periodId}))
                total += std::get<double>(movement[3]);
        }
        benchmark::DoNotOptimize(settings.rows({}));
        close.rows({qint64(1767225600), copy, total, payroll.periodId});
    }
    reopen(db, payroll.periodId);
}
BENCHMARK(BM_PayrollClose_RawSql)->Unit(benchmark::kMillisecond);

// Building the copy's text alone, from the report already read.
void BM_PayrollSnapshotText(benchmark::State& state) {
    PayrollShop& payroll = shop();
    AppDatabase& db = *payroll.db;
    AppContext context;
    context.override(appDatabaseProvider, [&db](AppContext&) { return AppContext::borrowed(db); });
    const PayrollReportData report = PayrollReportService(context).buildLive(
        *context.read(payrollRepositoryProvider).getActivePeriod(), QDateTime(QDate(2025, 12, 31), QTime(18, 0)));
    qsizetype length = 0;
    for (auto _ : state) length = report.toSnapshotText().size();
    state.counters["text_kib"] = double(length) / 1024.0;
}
BENCHMARK(BM_PayrollSnapshotText)->Unit(benchmark::kMillisecond);

void BM_PayrollPdf(benchmark::State& state) {
    PayrollShop& payroll = shop();
    AppDatabase& db = *payroll.db;
    AppContext context;
    context.override(appDatabaseProvider, [&db](AppContext&) { return AppContext::borrowed(db); });
    PayrollReportService service(context);
    const PayrollPeriodModel period = *context.read(payrollRepositoryProvider).getActivePeriod();
    const PayrollReportData report = service.buildLive(period, QDateTime(QDate(2025, 12, 31), QTime(18, 0)));
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf =
            generatePayrollPdf(report.businessName, report.address, report.phone, report.employees, report.startDate,
                               report.endDate, report.periodId, report.totalPayroll, false, report.endDate)
                .toPdf();
        bytes = pdf.size();
    }
    state.counters["pdf_kib"] = double(bytes) / 1024.0;
}
BENCHMARK(BM_PayrollPdf)->Unit(benchmark::kMillisecond);

}  // namespace
