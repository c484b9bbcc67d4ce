/*
 * Wires the closing to recording fakes: the constructor replaces the printing plugin, the backup
 * service and the report mailer before a test reads them through the context. The settings helpers
 * load a whole model, let the caller change it and save it again, so the fields a test leaves
 * alone keep their values. close() drives the closing coroutine to its result on the manual
 * timers, and rows(), stored() and reports() then show what it left in the database and in the
 * recorded cloud calls.
 */
#pragma once
// The closing over a shop database file: an open register with the two
// default methods, the recording cloud, printing service, e-mail and
// backup, a window with dialog host and toast, on manual time.

#include "infrastructure/database/daos/closing_settings_dao.h"
#include "infrastructure/database/daos/fiscal_closure_dao.h"
#include "platform/plugin_registry.h"
#include "presentation/providers/backup/auto_backup_providers.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/sales/sales_fixture.h"
#include "presentation/screens/register/closing/fiscal_closure_service.h"
#include "support/fakes/fake_printing.h"
#include "support/fakes/recording_auto_backup.h"

#include <QDir>
#include <QStringList>

// One call of the mailer. The closure id stands last here although the callback receives it
// second, so the braces that fill this list it at the end.
struct SentMail {
    QString path, sender, recipient, status;
    int closureId = 0;
};

class ClosingTest : public SalesTest {
protected:
    ClosingTest() {
        registry.provide<platform::Printing>(printing);
        usePluginRegistry(context, &registry);
        // The service is the fixture's own member, so a test can make it fail before closing and
        // the provider hands out that same object.
        context.override(autoBackupServiceProvider,
                         [this](AppContext&) { return AppContext::borrowed<AutoBackupService>(backup); });
        context.override(closingReportMailerProvider, [this](AppContext&) {
            return std::make_shared<ClosingReportMailer>(
                [this](QString path, int id, QString sender, QString recipient, QString status) -> QCoro::Task<void> {
                    // The task ends without suspending, so a mail is recorded with no timer to
                    // advance.
                    mails.push_back({path, sender, recipient, status, id});
                    co_return;
                });
        });
    }

    // The notifier must already hold settings, because its value is dereferenced. A refused update
    // fails the test, but the assertion leaves just this helper and the test body goes on.
    void general(const std::function<void(GeneralSettingsModel&)>& change) {
        GeneralSettingsNotifier& notifier = context.read(generalSettingsProvider);
        GeneralSettingsModel settings = *notifier.state().value();
        change(settings);
        ASSERT_TRUE(notifier.updateSettings(settings).ok());
    }
    void closingSettings(const std::function<void(ClosingPreviewModel&)>& change) {
        ClosingPreviewModel settings = db.closingSettingsDao().getSettings();
        change(settings);
        db.closingSettingsDao().saveSettings(settings);
    }
    // Writes to the table directly and takes the amount as given, so the caller passes a
    // withdrawal as a negative number.
    void movement(qint64 closureId, std::optional<qint64> method, double amount, const QString& type,
                  std::optional<QString> description = std::nullopt, bool personal = false,
                  std::optional<qint64> shift = std::nullopt) {
        CashMovementsCompanion values = CashMovementsCompanion::insert(closureId, amount, type);
        values.methodId = method;
        values.description = description;
        values.isPersonalExpense = personal;
        values.workShiftId = shift;
        db.cashMovements().insert(values);
    }
    // counts maps a method name to the text typed for it, such as "2,300" for Efectivo.
    ClosingOutcome close(qint64 closureId, ClosingCounts counts, std::optional<QString> observation = std::nullopt,
                         QWidget* screen = nullptr) {
        return test_support::drive(FiscalClosureService::saveFiscalClosureDetails(
                                       closureId, registerScreenDeps(context), screen, std::move(counts), observation),
                                   timers);
    }
    std::vector<FiscalClosureDetailModel> rows(qint64 closureId) {
        return context.read(fiscalClosureDetailRepositoryProvider).getByClosureId(closureId);
    }
    // The closure must exist, since the optional is dereferenced.
    FiscalClosureModel stored(qint64 closureId) { return *db.fiscalClosureDao().getById(closureId); }
    QStringList reports() const { return cloud.calls.filter(QStringLiteral("report ")); }

    platform::PluginRegistry registry;
    std::shared_ptr<FakePrinting> printing = std::make_shared<FakePrinting>(QStringList{QStringLiteral("Caja")});
    RecordingAutoBackup backup;
    std::vector<SentMail> mails;
};
