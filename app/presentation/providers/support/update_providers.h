#pragma once
// The version and update services of the run, and the published release and
// the shipped release notes as observable values.

#include "core/providers/app_context.h"
#include "core/state/async_value.h"
#include "core/state/state_notifier.h"
#include "infrastructure/services/support/app_update_service.h"
#include "infrastructure/services/support/app_version_service.h"

#include <optional>
#include <vector>

// The latest published release; `refresh` asks the web host again, as a
// screen does each time it opens.
class LatestReleaseNotifier : public StateNotifier<AsyncValue<std::optional<LatestRelease>>> {
    Q_OBJECT
public:
    explicit LatestReleaseNotifier(AppVersionService& versions);
    QCoro::Task<void> refresh();

private:
    AppVersionService& _versions;
};

class ReleaseNotesNotifier : public StateNotifier<AsyncValue<std::vector<ReleaseNote>>> {
    Q_OBJECT
public:
    explicit ReleaseNotesNotifier(AppVersionService& versions);

private:
    QCoro::Task<void> load(AppVersionService& versions);
};

extern const Provider<AppVersionService> appVersionServiceProvider;
extern const Provider<AppUpdateService> appUpdateServiceProvider;
// The update service as the update dialog sees it.
extern const Provider<UpdateSteps> updateStepsProvider;
extern const Provider<LatestReleaseNotifier> latestPublishedReleaseProvider;
extern const Provider<ReleaseNotesNotifier> bundledReleaseNotesProvider;
