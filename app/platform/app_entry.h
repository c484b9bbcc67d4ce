#pragma once
// The contract between the host program and the application library it loads.

#include <QStringList>

class QWidget;
namespace platform {
class PluginRegistry;
}

struct AppLaunch {
    QStringList arguments;               // after the program's own name, in order
    platform::PluginRegistry* registry;  // plugins already registered
    QWidget* hostWindow;                 // the top-level window, still hidden
};

// Builds the application's root widget; null when the application cannot start.
// The host makes it fill its window.
using AppEntry = QWidget* (*)(AppLaunch* launch);
inline constexpr const char* kAppEntrySymbol = "pelmaroAppMain";
