#pragma once
// What the register state holds: the closures as last loaded (or filtered)
// and the open one. Loaded unfiltered, the closures are the newest few (the
// register's recent card) and every one closed within the window before now
// (the history's default view), so that they cost the same however long the
// history is.

#include "domain/models/fiscal_closure_model.h"

#include <optional>
#include <vector>

struct FiscalClosureState {
    static constexpr qint64 kRecentWindowSeconds = 604800;
    static constexpr int kNewestKept = 3;

    std::vector<FiscalClosureModel> closures;
    std::optional<FiscalClosureModel> openClosure;
    bool isLoading = false;

    // A field not given keeps its value; `openClosure` may be given as none.
    FiscalClosureState copyWith(std::optional<std::vector<FiscalClosureModel>> closures = std::nullopt,
                                std::optional<std::optional<FiscalClosureModel>> openClosure = std::nullopt,
                                std::optional<bool> isLoading = std::nullopt) const {
        FiscalClosureState copy = *this;
        if (closures) copy.closures = std::move(*closures);
        if (openClosure) copy.openClosure = std::move(*openClosure);
        if (isLoading) copy.isLoading = *isLoading;
        return copy;
    }

    bool operator==(const FiscalClosureState&) const = default;
};
