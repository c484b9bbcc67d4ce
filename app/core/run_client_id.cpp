/*
 * Holds the id in one function-local static string, created on first use.
 */
#include "core/run_client_id.h"

namespace {
QString& slot() {
    static QString id;
    return id;
}
}  // namespace

namespace RunClientId {
QString get() { return slot(); }
void set(const QString& clientId) { slot() = clientId; }
}  // namespace RunClientId
