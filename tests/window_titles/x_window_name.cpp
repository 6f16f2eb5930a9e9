/*
 * Reads window names from the X server over one xcb connection kept in a file-level pointer.
 * ConnectToXServer must run first and succeed, because only then is the pointer set; without it
 * XWindowName returns the empty text. Atom names are interned once, on first use after connecting,
 * and kept in function statics. Each reply is released with free through a unique_ptr.
 */
#include "x_window_name.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

xcb_connection_t* g_connection = nullptr;

xcb_atom_t Atom(const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(g_connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(g_connection, cookie, nullptr), &std::free);
    // A failed intern gives XCB_ATOM_NONE instead of a value from a missing reply.
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

QString ConnectToXServer() {
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) return QStringLiteral("DISPLAY is not set");
    // xcb_connect returns a connection object even when it fails, so the error is checked on it
    // and it is still disconnected.
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return QStringLiteral("the X server at DISPLAY=%1 does not answer")
            .arg(QString::fromLocal8Bit(display));
    }
    g_connection = connection;
    return QString();
}

QString XWindowName(WId window) {
    if (!g_connection) return QString();
    static const xcb_atom_t netWmName = Atom("_NET_WM_NAME");
    static const xcb_atom_t utf8String = Atom("UTF8_STRING");
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(g_connection, 0, static_cast<xcb_window_t>(window), netWmName, utf8String, 0, 4096);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(g_connection, cookie, nullptr), &std::free);
    // Only 8-bit data is read as text. A missing reply, or a property that is absent or of another
    // format, gives the empty text.
    if (!reply || reply->format != 8) return QString();
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    return QString::fromUtf8(bytes, xcb_get_property_value_length(reply.get()));
}
