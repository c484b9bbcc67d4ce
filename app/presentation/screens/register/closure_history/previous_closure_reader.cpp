/*
 * Gathers what a past closure's detail needs from the shift, user and cash movement repositories
 * and hands the wording to PreviousClosureRules. The cashier label swallows read errors and falls
 * back to a fixed text, while the shift list lets them through, so its caller must catch them.
 * Both wrap the user repository in a lookup function that the rules call by id.
 */
#include "presentation/screens/register/closure_history/previous_closure_reader.h"

#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/users/user_providers.h"

#include <map>
#include <stdexcept>

namespace PreviousClosureReader {

PreviousClosureRules::UserLookup users(UserRepository& repository) {
    // The lambda keeps a reference, so the repository must outlive the lookup.
    return [&repository](qint64 id) -> std::optional<QString> {
        if (std::optional<UserModel> user = repository.getUserById(id)) return user->username;
        return std::nullopt;
    };
}

QString cashierLabel(const RegisterScreenDeps& deps, qint64 closureId) {
    try {
        return PreviousClosureRules::cashierLabel(deps.workShiftRepository->getShiftsByClosure(closureId),
                                                  users(deps.userRepository.get()));
    } catch (const std::exception&) {
        // With an empty list the rule returns its no-shift text before it would use the empty
        // lookup.
        return PreviousClosureRules::cashierLabel({}, {});
    }
}

std::vector<ShiftWithDetails> shiftsWithDetails(const RegisterScreenDeps& deps, qint64 closureId) {
    WorkShiftRepository& shifts = deps.workShiftRepository.get();
    const std::vector<WorkShiftModel> closureShifts = shifts.getShiftsByClosure(closureId);
    const std::optional<std::vector<CashMovementModel>> movements =
        deps.cashMovements->readMovementsByClosure(closureId);
    // Without them every card would claim its shift moved no money.
    if (!movements) throw std::runtime_error("no se pudieron leer los movimientos del cierre");
    const PreviousClosureRules::UserLookup lookup = users(deps.userRepository.get());
    std::map<qint64, QString> names;
    std::vector<ShiftWithDetails> result;
    result.reserve(closureShifts.size());
    for (const WorkShiftModel& shift : closureShifts) {
        // The fallback name is remembered too, so a missing user is not looked up again for the
        // next shift.
        auto known = names.find(shift.userId);
        if (known == names.end())
            known = names.emplace(shift.userId, PreviousClosureRules::cashierName(shift.userId, lookup)).first;
        ShiftWithDetails entry;
        entry.shift = shift;
        entry.cashier = known->second;
        entry.details = shifts.getShiftDetails(shift.id);
        // Keeps the order of the closure's list. A movement whose shift is not among the closure's
        // shifts lands in no entry.
        for (const CashMovementModel& movement : *movements)
            if (movement.workShiftId == shift.id) entry.movements.push_back(movement);
        result.push_back(std::move(entry));
    }
    return result;
}

}  // namespace PreviousClosureReader
