#pragma once
// The sales search field: it follows the run's search text both ways, keeps
// the arrows and Enter for the results, and takes the focus back when the
// screen asks, once now and once 30 ms later (a dialog closing may still
// hold it for a moment).

#include "core/timers.h"
#include "presentation/screens/ventas/ventas_screen_deps.h"

#include <QWidget>
#include <functional>

class QLineEdit;
class QToolButton;

class VentasSearchBar : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> submit;
        std::function<void()> moveUp;
        std::function<void()> moveDown;
        // Whether the screen holding the bar is the one in front.
        std::function<bool()> isFront;
    };
    static constexpr std::chrono::milliseconds kFocusRetry{30};

    VentasSearchBar(const VentasScreenDeps& deps, Actions actions, QWidget* parent = nullptr);

    QLineEdit* field() const { return _field; }

    void requestFocusExternally();
    void cancelPendingFocus();
    // Empties the field and the search text; then, with `refocus`, the focus.
    void clearSearch(bool refocus);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFocus();
    void followState();

    VentasScreenDeps _deps;
    Actions _actions;
    Timers& _timers;
    QLineEdit* _field;
    QToolButton* _clear;
    TimerHandle _retry;
};
