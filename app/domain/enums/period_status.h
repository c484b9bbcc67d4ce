#pragma once
// State of a payroll period; stored by position, so the order is fixed.

#include "core/enum_names.h"

enum class PeriodStatus { active, closed };

template <>
struct EnumNames<PeriodStatus> {
    static constexpr const char* type = "PeriodStatus";
    static constexpr std::array<const char*, 2> members = {"active", "closed"};
};
