#pragma once
// Small parts of the chat window: the technician's avatar, the pinned topic,
// the waiting banner with its countdown and the bouncing dots.

#include "core/clock.h"
#include "core/timers.h"
#include "infrastructure/services/support/support_chat.h"

#include <QVariantAnimation>
#include <QWidget>
#include <optional>

class MotionGate;
class QLabel;

// Three dots rising in turn, in `color`, their opacity between `low` and 1.
class BouncingDots final : public QWidget {
    Q_OBJECT
public:
    BouncingDots(QColor color, qreal low, int cycleMs, QWidget* parent = nullptr);
    qreal phase() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void follow();

    QColor _color;
    qreal _low;
    int _cycleMs;
    QVariantAnimation _cycle;
    MotionGate* _gate = nullptr;
};

class AgentAvatar final : public QWidget {
    Q_OBJECT
public:
    AgentAvatar(int size, bool online, qint64 unread, QWidget* parent = nullptr);
    // "" without a badge, else the count or "9+".
    QString badgeText() const;
    bool online() const { return _online; }
    static QString badgeFor(qint64 unread);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int _size;
    bool _online;
    qint64 _unread;
};

class PinnedTopic final : public QWidget {
    Q_OBJECT
public:
    explicit PinnedTopic(const SupportChat& chat, QWidget* parent = nullptr);
    void setChat(const SupportChat& chat);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void wrap();

    QString _text;
    QLabel* _label;
    QLabel* _problem;
};

class WaitingBanner final : public QWidget {
    Q_OBJECT
public:
    WaitingBanner(const Clock& clock, Timers& timers, QWidget* parent = nullptr);
    ~WaitingBanner() override;
    void setExpiresAt(const std::optional<QDateTime>& expiresAt);
    QString countdownText() const;

protected:
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    void refresh();

    const Clock& _clock;
    Timers& _timers;
    std::optional<QDateTime> _expiresAt;
    TimerHandle _tick;
    QLabel* _left;
};
