"""Tells the programs on a message bus of their own where the accessibility bus is, as the bus
launcher does, but only from now on: a program started there earlier has been running without a
screen reader, and reaches the one on the accessibility bus of the session when this starts.

Arguments: the address of the programs' bus. The accessibility bus is asked of the session bus.
"""

import sys

from gi.repository import Gio, GLib

INTERFACE = Gio.DBusNodeInfo.new_for_xml(
    '<node><interface name="org.a11y.Bus"><method name="GetAddress">'
    '<arg type="s" name="address" direction="out"/></method></interface></node>').interfaces[0]


def main(address):
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                              None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, -1, None)
    accessibility = reply.unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
        Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)

    def answer(connection, sender, path, interface, method, parameters, invocation):
        invocation.return_value(GLib.Variant("(s)", (accessibility,)))

    bus.register_object("/org/a11y/bus", INTERFACE, answer, None, None)
    bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                  "RequestName", GLib.Variant("(su)", ("org.a11y.Bus", 0)),
                  GLib.VariantType("(u)"), Gio.DBusCallFlags.NONE, -1, None)
    print("ready", flush=True)
    GLib.MainLoop().run()


if __name__ == "__main__":
    main(sys.argv[1])
