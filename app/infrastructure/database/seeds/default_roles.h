#pragma once
// The three roles every database holds.

#include <QString>
#include <vector>

struct DefaultRole {
    QString name;
    QString description;
};

const std::vector<DefaultRole>& defaultRoles();
