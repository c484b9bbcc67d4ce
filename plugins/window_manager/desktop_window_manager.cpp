/*
 * Decides whether a window manager is at work: on X11 by asking the server, elsewhere by the name
 * of Qt's platform.
 */
#include "desktop_window_manager.h"

#include <qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <QGuiApplication>

namespace {
bool x11WindowManagerRuns(xcb_connection_t* connection) {
    static const char kAtom[] = "_NET_SUPPORTING_WM_CHECK";
    // The 1 asks for the atom only if it already exists; none means that no client has ever named
    // it.
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kAtom - 1, kAtom), nullptr);
    if (!atom) return false;
    bool runs = false;
    if (atom->atom != XCB_ATOM_NONE) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        // Reads at most one 32-bit unit without deleting it; any content counts.
        xcb_get_property_reply_t* property = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
        runs = property && xcb_get_property_value_length(property) > 0;
        free(property);
    }
    free(atom);
    return runs;
}
}  // namespace

bool desktopManagesWindows() {
    // A null qApp or another platform skips the X11 question.
    if (auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        return x11->connection() && x11WindowManagerRuns(x11->connection());
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}
