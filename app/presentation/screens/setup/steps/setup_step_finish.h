#pragma once
// Setup page 3: marks the first setup as completed and closes the wizard.

#include <QWidget>

class AppContext;
class BusyButton;
class GeneralSettingsNotifier;

class SetupStepFinish : public QWidget {
    Q_OBJECT
public:
    explicit SetupStepFinish(AppContext& providers, QWidget* parent = nullptr);

private:
    void finish();

    GeneralSettingsNotifier& _general;
    BusyButton* _finish;
    bool _finishing = false;
};
