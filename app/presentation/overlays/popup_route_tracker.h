#pragma once
// Counts the dialogs and other popups open over the pages; the onboarding
// tour hides itself while the count is above zero.

#include <QObject>

class PopupRouteTracker : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxCount = 1048576;

    explicit PopupRouteTracker(QObject* parent = nullptr) : QObject(parent) {}

    int openCount() const { return _openCount; }

    void didPush(bool isPopup) {
        if (isPopup) change(1);
    }
    void didPop(bool isPopup) {
        if (isPopup) change(-1);
    }
    void didReplace(bool newIsPopup, bool oldIsPopup);

    // Adds `delta`, clamped to 0..kMaxCount; always notifies, even when the
    // clamped value did not move.
    void change(int delta);

signals:
    void changed();

private:
    int _openCount = 0;
};
