#pragma once
// The application's root: the routed pages at the bottom, the dialog host
// above them, then the overlay layers in their fixed order (the tour's with
// its paint layer just above it) and the toast on top. Owns the router and
// the popup count for the run.

#include "config/router/route_table.h"
#include "platform/app_entry.h"
#include "presentation/overlays/overlay_layer.h"
#include "presentation/overlays/overlay_paint_layer.h"

#include <QWidget>
#include <functional>
#include <memory>

class AppRouter;
class DialogHost;
class KeyboardInset;
class PermissionCheck;
class PopupRouteTracker;
class RouterView;
class ThemeController;
class Toast;
namespace platform {
class PluginRegistry;
}

struct AppRootOptions {
    PermissionCheck* access = nullptr;  // none: nobody logged in, every gated page locked
    platform::PluginRegistry* registry = nullptr;
    QString platformRoute;                          // the route the platform hands over ("" and "/" mean start)
    const std::vector<RouteDef>* routes = nullptr;  // none: the application's table
    ShellLayoutFactory shellLayout;                 // none: the application's main layout
};

class AppRoot : public QWidget {
    Q_OBJECT
public:
    explicit AppRoot(AppRootOptions options, QWidget* parent = nullptr);
    ~AppRoot() override;

    AppRouter& router() const { return *_router; }
    RouterView& routerView() const { return *_routerView; }
    DialogHost& dialogs() const { return *_dialogs; }
    PopupRouteTracker& popups() const { return *_popups; }
    Toast& toast() const { return *_toast; }
    OverlayLayer& overlay(OverlayKind kind) const;
    // The click-through layer drawn just above the tour's overlay layer.
    OverlayPaintLayer& tourPaintLayer() const { return *_tourPaint; }
    PermissionCheck& access() const { return *_access; }
    // The general settings' style and mode; the default style in light mode
    // while none are loaded.
    ThemeController& theme() const { return *_theme; }
    platform::PluginRegistry* registry() const { return _registry; }

    // The floating keyboard fields read these at each synchronisation.
    KeyboardInset& keyboardInset() const { return *_keyboardInset; }
    void setKeyboardInset(KeyboardInset* inset);  // takes ownership
    bool keyboardFloatingFieldsEnabled() const { return _floatingFieldsEnabled && _floatingFieldsEnabled(); }
    void setKeyboardFloatingFieldsEnabled(std::function<bool()> enabled) {
        _floatingFieldsEnabled = std::move(enabled);
    }

    // The root holding `widget`, or null.
    static AppRoot* of(const QWidget* widget);

protected:
    // The screen scaling follows the root's size.
    void resizeEvent(QResizeEvent* event) override;

private:
    void followTheme();
    void addOnboardingTour();
    void addPhoneRequests();
    void addSupportChat();
    void restack();

    std::unique_ptr<PermissionCheck> _ownAccess;
    PermissionCheck* _access;
    platform::PluginRegistry* _registry;
    ThemeController* _theme;
    PopupRouteTracker* _popups;
    AppRouter* _router;
    RouterView* _routerView = nullptr;
    DialogHost* _dialogs;
    QList<OverlayLayer*> _overlays;
    OverlayPaintLayer* _tourPaint;
    Toast* _toast;
    KeyboardInset* _keyboardInset;
    std::function<bool()> _floatingFieldsEnabled;
    std::shared_ptr<void> _appearanceChanges;
};

// The application's font: Open Sans, 14 logical pixels.
void installApplicationFont();

// The application's root widget for the host window.
QWidget* createAppRoot(const AppLaunch& launch);
