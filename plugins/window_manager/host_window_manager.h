/*
 * Carries out window requests on one QWidget and keeps the state Qt does not hold for it: limits
 * set aside while the size is fixed, the geometry before maximising, and whether the program
 * filled the work area itself. It also filters the widget's events to paint the background beneath
 * the content.
 */
#pragma once
// The window manager interface over the host's top-level QWidget.

#include "platform/window_manager.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <optional>

class HostWindowManager final : public QObject, public platform::WindowManager {
public:
    explicit HostWindowManager(QWidget* window);

    void setTitle(const QString& title) override;
    void setTitleBarStyle(platform::TitleBarStyle style) override;
    void setSize(const QSize& size) override;
    void setMinimumSize(const QSize& size) override;
    void setResizable(bool resizable) override;
    bool isResizable() override { return _resizable; }
    void setBackgroundColor(const QColor& color) override;
    void setSkipTaskbar(bool skip) override;
    void center() override;
    void show() override;
    void focus() override;
    void maximize() override;
    void unmaximize() override;
    bool isMaximized() override;
    void setFullScreen(bool fullScreen) override;
    bool isFullScreen() override;
    void restore() override;
    bool isMinimized() override;
    void close() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Needs a live window: it does not check for null, while setState does.
    void setFlags(Qt::WindowFlags flags);
    void setState(Qt::WindowState state, bool on);

    // Turns null when the widget is destroyed; the public calls then do nothing or answer false.
    QPointer<QWidget> _window;
    bool _resizable = true;
    QSize _minimumWhileFixed;  // the limits to give back when resizable again
    QSize _maximumWhileFixed;
    // Empty until a colour is set; until then the event filter paints nothing.
    std::optional<QColor> _background;
    QRect _normalGeometry;         // before the last maximise
    bool _filledWorkArea = false;  // maximised by the program itself
};
