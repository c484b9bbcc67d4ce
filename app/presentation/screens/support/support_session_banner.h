#pragma once
// The pill at the top of the home screen while a support session runs: the
// minutes left, counted down every 30 s, and "Finalizar" to end it at once.

#include "core/timers.h"
#include "presentation/screens/support/support_screen_deps.h"

#include <QDateTime>
#include <QWidget>

class AuthNotifier;
class Clock;
class QLabel;

class SupportSessionBanner : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kRedrawEvery{30};

    explicit SupportSessionBanner(const SupportScreenDeps& deps, QWidget* parent = nullptr);
    ~SupportSessionBanner() override;

    // The minutes left, the one under way counted whole, from 1 to 1000: 60
    // at the start of an hour's session, 1 in its last minute.
    static int minutesLeft(const QDateTime& now, const QDateTime& end);

    QString text() const;
    // Centred at the top of its parent, 10 from the top edge.
    void place();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();

    AuthNotifier& _auth;
    Timers& _timers;
    const Clock& _clock;
    QLabel* _text;
    TimerHandle _redraw;
};
