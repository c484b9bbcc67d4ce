#pragma once
// The C++ types of row fields: Opt<T> marks a nullable column. Json is the
// JSON form of a row; only declared here, complete in field_codec.h.

#include <nlohmann/json_fwd.hpp>
#include <optional>

using Json = nlohmann::ordered_json;

template <class T>
struct FieldType {
    using Base = T;
    static constexpr bool nullable = false;
};
template <class T>
struct FieldType<std::optional<T>> {
    using Base = T;
    static constexpr bool nullable = true;
};
template <class T>
using FieldBase = typename FieldType<T>::Base;
template <class T>
using Opt = std::optional<T>;
