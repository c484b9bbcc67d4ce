#pragma once
#include "platform/app_entry.h"

class QWidget;

// The application's root widget for the host window.
QWidget* createAppRoot(const AppLaunch& launch);
