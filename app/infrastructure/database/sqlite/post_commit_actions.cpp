#include "infrastructure/database/sqlite/post_commit_actions.h"

#include "infrastructure/database/sqlite/sqlite_connection.h"

#include <sqlite3.h>
#include <QCoreApplication>
#include <QMetaObject>
#include <map>
#include <memory>
#include <vector>

namespace {

struct Pending {
    std::vector<std::function<void()>> actions;
};

// Per open handle; a handle closed and reopened at the same address finds
// an empty list, since a transaction never outlives its connection.
std::map<sqlite3*, std::unique_ptr<Pending>>& registry() {
    static std::map<sqlite3*, std::unique_ptr<Pending>> handles;
    return handles;
}

int onCommit(void* data) {
    auto* pending = static_cast<Pending*>(data);
    if (!pending->actions.empty()) {
        // The connection may not be used inside the hook, and the bus has
        // not spoken yet: run them on the next turn.
        auto actions = std::make_shared<std::vector<std::function<void()>>>(std::move(pending->actions));
        pending->actions.clear();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [actions] {
                for (auto& action : *actions) action();
            },
            Qt::QueuedConnection);
    }
    return 0;  // let the commit go on
}

void onRollback(void* data) { static_cast<Pending*>(data)->actions.clear(); }

}  // namespace

void PostCommitActions::add(SqliteConnection& connection, std::function<void()> action) {
    sqlite3* handle = connection.handle();
    if (sqlite3_get_autocommit(handle)) {
        action();
        return;
    }
    auto& pending = registry()[handle];
    if (!pending) pending = std::make_unique<Pending>();
    // Set every time: a reopened handle starts without hooks.
    sqlite3_commit_hook(handle, &onCommit, pending.get());
    sqlite3_rollback_hook(handle, &onRollback, pending.get());
    pending->actions.push_back(std::move(action));
}
