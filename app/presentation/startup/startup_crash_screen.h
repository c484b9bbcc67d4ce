#pragma once
// Replaces the whole interface when start-up fails: the error and its trace,
// white on dark, no buttons; the user closes the window.

#include <QScrollArea>

class StartupCrashScreen : public QScrollArea {
    Q_OBJECT
public:
    StartupCrashScreen(const QString& error, const QString& stackTrace, QWidget* parent = nullptr);
};
