#pragma once
// Work to do once the connection's transaction has committed, such as
// publishing state that must never show a write that was undone:
//
//   PostCommitActions::add(connection, [this] { reload(); });
//
// Outside a transaction the action runs at once. Inside one it waits for the
// outermost COMMIT and then runs on the next turn of the event loop, after
// the table-change bus has announced the commit; a ROLLBACK of the
// transaction drops it. (A savepoint rolled back alone inside a transaction
// that then commits keeps its actions: callers put them after the writes
// that can fail.) Built on SQLite's commit and rollback hooks; for the
// thread that owns the connection.

#include <functional>

class SqliteConnection;

namespace PostCommitActions {
void add(SqliteConnection& connection, std::function<void()> action);
}  // namespace PostCommitActions
