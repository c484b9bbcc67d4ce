#pragma once
// The register scene of tests/support on a fresh database file, with the
// real register state, session and settings over it, a window with dialog
// host and toast, the recording cloud and a recording voucher printer, on
// manual time. Users "ana" and "beto" have the password kPassword.

#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/settings/printing/helpers/movement_pdf/movement_voucher_printer.h"
#include "presentation/users/users_screens_fixture.h"
#include "support/fakes/fake_user_accounts.h"
#include "support/fakes/recording_cloud_sync.h"
#include "support/register_scene.h"

#include <vector>

class RecordingMovementPrinter final : public MovementVoucherPrinter {
public:
    QCoro::Task<void> printMovement(CashMovementModel movement) override {
        printed.push_back(std::move(movement));
        co_return;
    }
    std::vector<CashMovementModel> printed;
};

class CashScreensTest : public UsersScreensTest {
protected:
    CashScreensTest() {
        context.override(cloudSyncServiceProvider,
                         [this](AppContext&) { return AppContext::borrowed<CloudSyncService>(cloud); });
        context.override(movementVoucherPrinterProvider,
                         [this](AppContext&) { return AppContext::borrowed<MovementVoucherPrinter>(printer); });
        scene = RegisterScene::seed(db, clock.now().addSecs(-4 * 3600),
                                    FakeUserAccounts::hashOf(QString::fromLatin1(kPassword)));
    }

    GeneralSettingsNotifier& settings() { return context.read(generalSettingsProvider); }
    // Grants `keys` to a user of the scene.
    void grant(qint64 user, const QStringList& keys) {
        std::vector<qint64> ids;
        for (const QString& key : keys) ids.push_back(permissionId(key));
        context.read(userPermissionRepositoryProvider).assignPermissions(user, ids);
    }
    // The stored movements after the scene's, as "amount|type|description|user|shift|method|personal".
    QStringList newMovements() {
        return rows(db.connection(), QStringLiteral("SELECT amount, type, description, user_id, work_shift_id, "
                                                    "method_id, is_personal_expense FROM cash_movements WHERE id > %1 "
                                                    "ORDER BY id")
                                         .arg(scene.betoMovements.back()));
    }

    RecordingCloudSync cloud;
    RecordingMovementPrinter printer;
    RegisterScene scene;
};
