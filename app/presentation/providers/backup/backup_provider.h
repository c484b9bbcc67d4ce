#pragma once
// The backup page's own state: the repository the export and restore cards
// work with, and whether one of them is busy. Lives as long as the page.

#include "core/state/state_notifier.h"
#include "infrastructure/domain/repositories/backup/backup_repository.h"

#include <memory>

class AppContext;

class BackupProvider final : public StateNotifier<bool> {
public:
    explicit BackupProvider(std::unique_ptr<BackupRepository> repository)
        : StateNotifier(false), _repository(std::move(repository)) {}
    // A new repository over the run's database, worker and clock.
    static std::unique_ptr<BackupProvider> create(AppContext& providers);

    BackupRepository& repository() const { return *_repository; }
    bool isBusy() const { return state(); }
    void setBusy(bool busy) {
        if (busy != state()) publish(busy);
    }

private:
    std::unique_ptr<BackupRepository> _repository;
};
