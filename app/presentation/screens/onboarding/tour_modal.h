#pragma once
// The tour's instruction modal: a backdrop of black at 40 % over the whole
// window that takes every click, and a centred card (900 w × 540 h at most,
// the window less 48) with the step's side panel from a card width of 640
// and a main area that shows the instructions, the celebration or the skip
// confirmation. A change of step or mode cross-fades the main area over
// 250 ms; the whole modal fades in over 300 ms when it first shows. It draws
// what it is given and answers only through its callbacks.
//
//   auto* modal = new TourModal(timers, &root.overlay(OverlayKind::OnboardingTour));
//   modal->setInput({.step = TourStep::welcome, .content = content, .onPrimary = ...});
//   modal->show();

#include "core/timers.h"
#include "presentation/screens/onboarding/tour_step.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QFrame;
class TourExitButton;
class TourModalSidePanel;
class TourTween;

struct TourModalInput {
    TourStep step = TourStep::welcome;
    TourStepContent content = {};
    TourModalMode mode = TourModalMode::normal;
    std::function<void()> onPrimary = {};
    std::function<void()> onExit = {};
    std::function<void()> onContinue = {};
    std::function<void()> onSkip = {};
};

class TourModal : public QWidget {
    Q_OBJECT
public:
    // Sits on `parent` (the tour's overlay layer) and follows its size.
    explicit TourModal(Timers& timers, QWidget* parent = nullptr);

    void setInput(TourModalInput input);

    QFrame* card() const { return _card; }
    // Null when the card is too narrow for it, or the exit button not shown.
    TourModalSidePanel* sidePanel() const;
    TourExitButton* exitButton() const;
    // The view the main area shows (or fades in) now.
    QWidget* currentView() const { return _view; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildView();
    void showView(QWidget* view, bool crossFade);
    void endCrossFade();
    void relayout();
    void placeViews(double slide);

    Timers& _timers;
    TourModalInput _input;
    bool _hasInput = false;
    QFrame* _card;
    TourModalSidePanel* _side;
    QWidget* _area;
    TourExitButton* _exit;
    QPointer<QWidget> _view;
    QPointer<QWidget> _leaving;
    TourTween* _fadeIn;
    TourTween* _crossFade;
    bool _shownOnce = false;
};
