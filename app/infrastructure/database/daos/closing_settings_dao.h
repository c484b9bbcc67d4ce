#pragma once
// The closing-report settings row. Its operations come with the features that use them.

#include "infrastructure/database/daos/dao_base.h"

class ClosingSettingsDao : public DaoBase {
public:
    using DaoBase::DaoBase;
};
