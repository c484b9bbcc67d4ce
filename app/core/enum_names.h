#pragma once
// Names of an enumeration and its members, in declared order, for enums
// stored by position: specialise EnumNames<E> next to the enum.

#include <array>
#include <cstddef>

template <class E>
struct EnumNames;  // static constexpr const char* type; static constexpr std::array members;

template <class E>
constexpr std::size_t enumCount() {
    return EnumNames<E>::members.size();
}
