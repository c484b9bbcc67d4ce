#pragma once
// The per-method result rows of the closures last loaded.

#include "core/state/state_notifier.h"
#include "domain/models/fiscal_closure_detail_model.h"

#include <QString>
#include <optional>
#include <vector>

class FiscalClosureDetailRepository;

struct FiscalClosureDetailState {
    std::vector<FiscalClosureDetailModel> details;
    bool isLoading = false;
    std::optional<QString> error;

    // `details` and `isLoading` keep their values when not given; `error`
    // takes the given one and is cleared when none is given.
    FiscalClosureDetailState copyWith(std::optional<std::vector<FiscalClosureDetailModel>> details = std::nullopt,
                                      std::optional<bool> isLoading = std::nullopt,
                                      std::optional<QString> error = std::nullopt) const {
        FiscalClosureDetailState copy = *this;
        if (details) copy.details = std::move(*details);
        if (isLoading) copy.isLoading = *isLoading;
        copy.error = std::move(error);
        return copy;
    }

    bool operator==(const FiscalClosureDetailState&) const = default;
};

class FiscalClosureDetailNotifier final : public StateNotifier<FiscalClosureDetailState> {
public:
    explicit FiscalClosureDetailNotifier(FiscalClosureDetailRepository& repository) : _repository(repository) {}

    // All rows or none; a failure reaches the caller.
    void insertMultiple(const std::vector<FiscalClosureDetailModel>& details);
    // The rows just stored elsewhere (the closing's one write).
    void showStored(const std::vector<FiscalClosureDetailModel>& details);
    // Never throw: a failure is published as `error`, keeping the rows.
    void loadDetails(qint64 closureId);
    // Replaces the whole state (the history's "Limpiar filtros" empties it).
    void replaceState(FiscalClosureDetailState next) { publish(std::move(next)); }
    // The rows of each closure in the given order, read in one query; an
    // empty list does nothing.
    void loadDetailsForClosures(const std::vector<qint64>& closureIds);

private:
    FiscalClosureDetailRepository& _repository;
};
