#pragma once
// Setup page 3: marks the first setup as completed and closes the wizard.

#include <QWidget>

class BusyButton;
class GeneralSettingsNotifier;
struct SetupScreenDeps;

class SetupStepFinish : public QWidget {
    Q_OBJECT
public:
    explicit SetupStepFinish(const SetupScreenDeps& deps, QWidget* parent = nullptr);

private:
    void finish();

    GeneralSettingsNotifier& _general;
    BusyButton* _finish;
    bool _finishing = false;
};
