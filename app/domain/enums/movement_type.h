#pragma once
// Kinds of employee money movements; stored by position, so the order is fixed.

#include "core/enum_names.h"

enum class MovementType { vale, abono, pagoNomina, bono, deduccion };

template <>
struct EnumNames<MovementType> {
    static constexpr const char* type = "MovementType";
    static constexpr std::array<const char*, 5> members = {"vale", "abono", "pagoNomina", "bono", "deduccion"};
};
