/*
 * Turns the theme source's answer into a dark or light mark on a window. The mark goes into a Qt
 * property first and then, under X11, into a window property that the window manager can read.
 * Nothing is remembered here, so a later change of theme needs another call.
 */
#include "title_bar.h"

#include "system_theme.h"

#include <qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace {
void setX11Variant(QWidget* window, bool dark) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    // Without an X11 connection, or before the widget has its native window, only the Qt property
    // is set.
    if (!x11 || !window->windowHandle()) return;
    xcb_connection_t* connection = x11->connection();
    static const char kAtom[] = "_GTK_THEME_VARIANT";
    // The length leaves out the closing zero: sizeof gives 19, the name has 18 characters. Each
    // reply call waits for the server.
    xcb_intern_atom_reply_t* variant =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof kAtom - 1, kAtom), nullptr);
    xcb_intern_atom_reply_t* utf8 =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, 11, "UTF8_STRING"), nullptr);
    if (variant && utf8) {
        const char* value = dark ? "dark" : "light";
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
                            variant->atom, utf8->atom, 8, static_cast<uint32_t>(qstrlen(value)), value);
        xcb_flush(connection);
    }
    // XCB hands its replies to the caller to free; a null one is harmless here.
    free(variant);
    free(utf8);
}
}  // namespace

void applyTitleBarTheme(QWidget* window, const SystemThemeSource& source) {
    const std::optional<bool> light = source.appsUseLightTheme();
    if (!light) return;
    const bool dark = !*light;
    window->setProperty("darkTitleBar", dark);
    setX11Variant(window, dark);
}
