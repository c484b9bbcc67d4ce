/*
 * Runs effectivePermissionKeys over a table of small cases, with no database. Role keys are taken
 * in order without repeats, then the overrides are applied one after another: a grant appends a
 * key not yet there, a revocation removes it.
 */
#include "infrastructure/database/daos/effective_permission_keys.h"

#include <gtest/gtest.h>

namespace {

// Lists are compared with their order, so expected settles the place of each key as well as its
// presence.
struct KeysCase {
    const char* what;
    QStringList roleKeys;
    std::vector<PermissionOverride> overrides;
    QStringList expected;
};

TEST(EffectivePermissionKeys, CombinesRolesGrantsAndRevocations) {
    const QString open = QStringLiteral("caja.abrir"), close = QStringLiteral("caja.cerrar"),
                  reports = QStringLiteral("reportes.ver");
    // The last case, step by step: open, close; revoking open leaves close; granting it again
    // appends it, giving close, open.
    const KeysCase cases[] = {
        {"grant added, revocation beats the role", {open, close}, {{reports, true}, {close, false}}, {open, reports}},
        {"key of two roles listed once", {open, close, open}, {}, {open, close}},
        {"grant of a role key keeps its first place", {open, close}, {{open, true}}, {open, close}},
        {"no roles: only the grants", {}, {{reports, true}, {open, true}}, {reports, open}},
        {"no roles, no overrides", {}, {}, {}},
        {"revoking a key no role grants does nothing", {open}, {{reports, false}}, {open}},
        {"a later grant brings a revoked key back at the end",
         {open, close},
         {{open, false}, {open, true}},
         {close, open}},
    };
    for (const auto& c : cases) EXPECT_EQ(effectivePermissionKeys(c.roleKeys, c.overrides), c.expected) << c.what;
}

}  // namespace
