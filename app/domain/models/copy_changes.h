#pragma once
// copyWith helper: a given value replaces the field, an absent one keeps it.

#include <optional>

template <typename T>
void takeIfGiven(T& field, const std::optional<T>& value) {
    if (value) field = *value;
}

template <typename T>
void takeIfGiven(std::optional<T>& field, const std::optional<T>& value) {
    if (value) field = value;
}
