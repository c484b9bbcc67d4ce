#pragma once
// The first screen, in the small start-up window: logo, name, version, the
// status of the start-up steps with a progress bar, and after 6 s a link to
// ask for help.

#include "presentation/screens/splash/splash_screen_deps.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class SplashSequence;

class SplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreen(SplashScreenDeps deps, QWidget* parent = nullptr);
    ~SplashScreen() override;

    SplashSequence& sequence() const { return *_sequence; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void redraw();
    void openHelp();

    SplashScreenDeps _deps;
    SplashSequence* _sequence;
    QLabel* _version;
    QLabel* _status;
    QProgressBar* _progress;
    QLabel* _help;
    bool _started = false;
};
