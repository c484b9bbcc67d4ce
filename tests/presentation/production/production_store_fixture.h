#pragma once
// The production stores on a fresh, seeded database file through the real
// providers, on a manual clock, with file dialogs that answer as told.

#include "core/manual_timers.h"
#include "core/providers/time_providers.h"
#include "daos/staff_database_test.h"
#include "infrastructure/database/daos/production_calibrations_dao.h"
#include "infrastructure/database/daos/production_orders_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/providers/platform/file_dialogs_provider.h"
#include "presentation/providers/production/production_providers.h"
#include "support/drive_task.h"
#include "support/fakes/fake_file_dialogs.h"

#include <QFile>

class ProductionStoreTest : public StaffDatabaseTest {
protected:
    ProductionStoreTest() {
        context.override(appDatabaseProvider, [this](AppContext&) { return AppContext::borrowed(db); });
        context.override(clockProvider, [this](AppContext&) { return AppContext::borrowed<Clock>(clock); });
        context.override(timersProvider, [this](AppContext&) { return AppContext::borrowed<Timers>(timers); });
        context.override(fileDialogsProvider, [this](AppContext&) { return dialogs; });
    }

    template <class T>
    T run(QCoro::Task<T> task) {
        return test_support::drive(std::move(task), timers);
    }
    QString out(const QString& name) const { return dir.filePath(name); }
    static QByteArray bytesOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    void sql(const QString& statement, const QString& table) {
        db.connection().execute(statement, {}, TableSet{table});
    }

    // Later than the seed row, which is stamped on the real clock.
    ManualClock clock{QDateTime(QDate(2030, 1, 5), QTime(9, 30))};
    ManualTimers timers{&clock};
    std::shared_ptr<FakeFileDialogs> dialogs = std::make_shared<FakeFileDialogs>();
    AppContext context;
};
