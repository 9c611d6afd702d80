/*
 * Decides, before the Qt application exists, whether any platform Qt would try can open a window,
 * and returns the joined reasons when none can. PlatformNames mirrors Qt's choice of platforms.
 * For each one, Unreachable checks that a plugin declares that key and then probes the server: an
 * xcb connection, kept in x11_connection until EndDisplayCheck, or a Unix-socket connect to the
 * Wayland compositor. The first platform that passes ends the search.
 */
#include "display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace parcyl {
namespace {

// The check's X11 connection, kept until EndDisplayCheck().
xcb_connection_t* x11_connection = nullptr;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Empty parts are kept: "a;;b" gives "a", "", "b", and an empty text gives one empty part; both
  // callers drop empty names.
  for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1) {
    parts.push_back(text.substr(start, end - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

// The platform names to try, in Qt's order.
std::vector<std::string> PlatformNames(int argc, char** argv) {
  std::string requested;
  // The last "-platform" with a value wins; a flag given as the final argument has no value and is
  // ignored.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) requested = argv[i + 1];
  }
  if (requested.empty()) requested = Environment("QT_QPA_PLATFORM");
  std::vector<std::string> names;
  if (requested.empty()) {
    const std::string desktops = Environment("XDG_CURRENT_DESKTOP") + Environment("XDG_SESSION_DESKTOP");
    const bool gnome = desktops.find("GNOME") != std::string::npos || desktops.find("gnome") != std::string::npos;
    if ((std::getenv("WAYLAND_DISPLAY") != nullptr || Environment("XDG_SESSION_TYPE") == "wayland") && !gnome) {
      names.emplace_back("wayland");
    }
    names.emplace_back("xcb");
    return names;
  }
  for (const std::string& entry : Split(requested, ';')) {
    // Only the part before ':' names the plugin, so "xcb:opts" yields "xcb" and ";;" yields no
    // name at all.
    if (const std::string name = entry.substr(0, entry.find(':')); !name.empty()) names.push_back(name);
  }
  return names;
}

// Whether a platform plugin offers the name, among its keys ("wayland" is
// in libqwayland-generic.so), where Qt looks for them:
// QT_QPA_PLATFORM_PLUGIN_PATH, each of QT_PLUGIN_PATH, then Qt's own
// folder. The keys are read from the files' metadata; nothing is loaded.
bool PluginInstalled(const std::string& name) {
  QStringList folders;
  if (const std::string own = Environment("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.empty()) {
    folders << QString::fromLocal8Bit(own.c_str());
  }
  for (const std::string& path : Split(Environment("QT_PLUGIN_PATH"), ':')) {
    if (!path.empty()) folders << QString::fromLocal8Bit(path.c_str()) + QStringLiteral("/platforms");
  }
  // Qt's own plugin folder is searched last, after any folders from the environment.
  folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
  const QString key = QString::fromLocal8Bit(name.c_str());
  for (const QString& folder : folders) {
    const QDir dir(folder);
    for (const QString& file : dir.entryList({QStringLiteral("*.so")}, QDir::Files)) {
      const QPluginLoader plugin(dir.filePath(file));
      const QJsonArray keys = plugin.metaData().value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray();
      for (const QJsonValue& k : keys) {
        if (k.toString().compare(key, Qt::CaseInsensitive) == 0) return true;
      }
    }
  }
  return false;
}

std::optional<std::string> UnreachableX11() {
  const std::string display = Environment("DISPLAY");
  if (display.empty()) return "DISPLAY is not set";
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  // xcb_connect returns a connection object even on failure, so it is disconnected here too.
  if (xcb_connection_has_error(connection) != 0) {
    xcb_disconnect(connection);
    return "the X display " + display + " does not answer";
  }
  // Drops any connection kept from an earlier call before keeping this one, so at most one stays
  // open.
  EndDisplayCheck();
  x11_connection = connection;
  return std::nullopt;
}

std::optional<std::string> UnreachableWayland() {
  std::string socket_path = Environment("WAYLAND_DISPLAY");
  if (socket_path.empty()) socket_path = "wayland-0";
  // A relative name is joined to XDG_RUNTIME_DIR: "wayland-0" under "/tmp/rt" becomes
  // "/tmp/rt/wayland-0".
  if (socket_path.front() != '/') {
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    if (runtime.empty()) return "XDG_RUNTIME_DIR is not set, so there is no Wayland socket";
    socket_path = runtime + "/" + socket_path;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path must also hold the terminating zero, hence >=; the copy includes that zero.
  if (socket_path.size() >= sizeof address.sun_path) return "the Wayland socket path " + socket_path + " is too long";
  std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const bool answered =
      fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  // The socket only probes: it is closed whether or not connect succeeded.
  if (fd >= 0) close(fd);
  if (!answered) return "no Wayland compositor answers at " + socket_path;
  return std::nullopt;
}

std::optional<std::string> Unreachable(const std::string& platform) {
  if (!PluginInstalled(platform)) return "there is no window-system plugin \"" + platform + "\"";
  if (platform == "xcb") return UnreachableX11();
  // Any platform name beginning with "wayland" is probed the same way; other platforms need only
  // their plugin.
  if (platform.starts_with("wayland")) return UnreachableWayland();
  return std::nullopt;
}

}  // namespace

std::optional<std::string> UnreachableDisplay(int argc, char** argv) {
  const std::vector<std::string> platforms = PlatformNames(argc, argv);
  // With nothing chosen and neither display variable set, the default list is just xcb, and this
  // message names both missing variables instead of probing.
  if (platforms == std::vector<std::string>{"xcb"} && Environment("QT_QPA_PLATFORM").empty() &&
      Environment("DISPLAY").empty() && Environment("WAYLAND_DISPLAY").empty()) {
    return "there is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  }
  std::string reasons;
  for (const std::string& platform : platforms) {
    const std::optional<std::string> reason = Unreachable(platform);
    // Stops at the first reachable platform; an xcb connection it opened stays kept.
    if (!reason) return std::nullopt;
    if (!reasons.empty()) reasons += "; ";
    reasons += *reason;
  }
  // Both of "wayland;xcb" failing gives the Wayland reason, "; ", then the X11 reason.
  return reasons;
}

void EndDisplayCheck() {
  // Calling it again, or when no connection is kept, does nothing.
  if (x11_connection != nullptr) xcb_disconnect(x11_connection);
  x11_connection = nullptr;
}

}  // namespace parcyl
