// Whether the window system that Qt is about to use can be reached, found
// out before the application object is built: Qt aborts the program (and
// dumps core) when its platform plugin cannot connect.
//
// The platforms are taken as Qt takes them: the "-platform" argument, else
// QT_QPA_PLATFORM (a ';'-separated list, each tried in turn, "name:options"
// each), else Wayland first where WAYLAND_DISPLAY or XDG_SESSION_TYPE=wayland
// says so (not under GNOME), then X11. One of them must have its plugin
// installed and, for X11 and Wayland, a server that answers:
//   X11       one xcb connection to DISPLAY
//   Wayland   a connection to the socket $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY
//             (WAYLAND_DISPLAY "wayland-0" when unset, or an absolute path)
//   others    (offscreen, minimal, ...) the plugin alone
//
//   UnreachableDisplay(argc, argv)
//     DISPLAY=:93, no X server there  -> "the X display :93 does not answer"
//     QT_QPA_PLATFORM=bogus           -> "there is no window-system plugin \"bogus\""
//     an X server at DISPLAY=:0       -> std::nullopt
#pragma once

#include <optional>
#include <string>

namespace parcyl {

// Why no window can open, or nothing when one can.
//
// The check's X11 connection stays open until EndDisplayCheck(), to be
// called once the application object has made its own: an X server
// without other clients resets when its last client leaves, and refuses
// connections while it does, Qt's among them.
std::optional<std::string> UnreachableDisplay(int argc, char** argv);
void EndDisplayCheck();

}  // namespace parcyl
