#pragma once
// A route of the application and the page it builds.

#include "config/router/route_location.h"

#include <QString>
#include <functional>
#include <vector>

class QWidget;

enum class RoutePlacement { topLevel, shell };

using PageFactory = std::function<QWidget*(const RouteLocation& location)>;
// Builds the main layout around the shell's page area.
using ShellLayoutFactory = std::function<QWidget*(QWidget* pageArea)>;

struct RouteDef {
    QString path;
    RoutePlacement placement;
    PageFactory build;
};
