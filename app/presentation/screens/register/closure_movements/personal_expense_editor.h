#pragma once
// The personal-expense mark of a listed withdrawal, changed from its detail:
// only by a user with "caja.retirar", one change at a time, through the cash
// movement state. Hidden while the setting is off and the mark is not set.

#include "presentation/screens/register/closure_movements/closure_movement_rows.h"
#include "presentation/screens/register/register_screen_deps.h"

#include <QWidget>
#include <functional>

class PersonalExpenseToggle;

class PersonalExpenseEditor : public QWidget {
    Q_OBJECT
public:
    // `onStored` gets the new flag once it is stored.
    PersonalExpenseEditor(const RegisterScreenDeps& deps, ClosureMovementRow row,
                          std::function<void(bool)> onStored = {}, QWidget* parent = nullptr);

    bool value() const { return _value; }
    bool isSaving() const { return _saving; }
    // The tile's tap: refused without the permission or while a change runs.
    void change(bool value);

private:
    void refresh();

    RegisterScreenDeps _deps;
    ClosureMovementRow _row;
    std::function<void(bool)> _onStored;
    PersonalExpenseToggle* _toggle;
    bool _value;
    bool _saving = false;
};
