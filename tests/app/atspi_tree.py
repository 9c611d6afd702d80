#!/usr/bin/python3
"""Reads the running parcyl window through AT-SPI, as a screen reader does,
and checks what it is told: the window is a frame named by its title, each
field is named by its question, the picture is a named and described
graphic, and the rows of the coordinate table say what X and Y are.

Run inside a D-Bus session and on a display (atspi_check.sh gives both):
    atspi_tree.py PARCYL
The accessibility bus and its registry are started first; the window,
started after them with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, finds the
registry there to announce itself to."""
import os
import subprocess
import sys
import time

from gi.repository import Gio, GLib

ACCESSIBLE = "org.a11y.atspi.Accessible"


def connect():
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                GLib.VariantType("(s)"), 0, 5000, None).unpack()[0]
    flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
    return Gio.DBusConnection.new_for_address_sync(address, flags, None, None)


class Node:
    def __init__(self, bus, name, path):
        self.bus, self.name, self.path = bus, name, path

    def _call(self, method, interface=ACCESSIBLE, arguments=None):
        return self.bus.call_sync(self.name, self.path, interface, method, arguments, None, 0, 5000,
                                  None).unpack()

    def _property(self, name):
        return self._call("Get", "org.freedesktop.DBus.Properties", GLib.Variant("(ss)", (ACCESSIBLE, name)))[0]

    role = property(lambda self: self._call("GetRoleName")[0])
    label = property(lambda self: self._property("Name"))
    description = property(lambda self: self._property("Description"))
    children = property(lambda self: [Node(self.bus, n, p) for n, p in self._call("GetChildren")[0]])

    def descendants(self):
        for child in self.children:
            yield child
            yield from child.descendants()


def window_of_parcyl(registry, parcyl, seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if parcyl.poll() is not None:
            sys.exit("FAIL: parcyl ended with status %d: %s" % (parcyl.returncode, parcyl.stderr.read().decode()))
        for application in registry.children:
            if application.label == "parcyl" and application.children:
                return application.children[0]
        time.sleep(0.1)
    found = [(a.name, a.label, len(a.children)) for a in registry.children]
    sys.exit("FAIL: no parcyl window on the accessibility bus; applications: %r" % found)


def main():
    registry = Node(connect(), "org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
    registry.children  # the registry is up before the window looks for it
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY"):
        environment.pop(name, None)
    parcyl = subprocess.Popen([sys.argv[1]], env=environment, stderr=subprocess.PIPE)
    try:
        return check(window_of_parcyl(registry, parcyl))
    finally:
        parcyl.terminate()
        parcyl.wait()


def check(window):
    nodes = [(node.role, node.label, node.description) for node in window.descendants()]
    failures = []

    def expect(condition, what):
        if not condition:
            failures.append(what)

    expect(window.role == "frame", "window role %r" % window.role)
    expect(window.label == "Расчет антенны 'Антенна QUIRA'", "window name %r" % window.label)
    for question in ("Введите величину раскрыва антенны в мм", "Введите ширину рефлектора антенны в мм",
                     "Введите рабочую частоту антенны в МГц"):
        expect(("text", question) in [(r, n) for r, n, _ in nodes], "no field named %r" % question)
    graphics = [(n, d) for r, n, d in nodes if r == "graphic"]
    expect(len(graphics) == 1 and graphics[0][0] == "Рисунок: профиль параболы" and "фокус F0" in graphics[0][1],
           "picture %r" % graphics)
    for start in ("Номера точек профиля", "X — расстояние вдоль оси", "Y — расстояние от оси до профиля"):
        expect(any(r == "label" and d.startswith(start) for r, _, d in nodes), "no row described %r" % start)
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print("AT-SPI: window, %d accessible objects checked" % len(nodes))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
