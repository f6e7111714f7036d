// SPDX-License-Identifier: MIT
// Prints GNOME Shell's clipboard as its Wayland clients get it, read through a remote-desktop
// session of Mutter's: wl-paste needs the keyboard focus there (no data-control), and GNOME 48
// gives none to the surface it makes.
//
//   gjs tests/e2e/gnome-selection.js     the text/plain;charset=utf-8 contents
const {Gio, GLib} = imports.gi;
// GioUnix came with GLib 2.80; before it, the stream was Gio's.
let UnixInputStream;
try {
    UnixInputStream = imports.gi.GioUnix.InputStream;
} catch {
    UnixInputStream = Gio.UnixInputStream;
}

const service = 'org.gnome.Mutter.RemoteDesktop';
const sessionInterface = `${service}.Session`;
function call(path, iface, method, args, type) {
    return Gio.DBus.session.call_sync(service, path, iface, method, args,
        type ? new GLib.VariantType(type) : null, Gio.DBusCallFlags.NONE, -1, null);
}
const [session] = call('/org/gnome/Mutter/RemoteDesktop', service, 'CreateSession', null,
    '(o)').deepUnpack();
try {
    call(session, sessionInterface, 'EnableClipboard', new GLib.Variant('(a{sv})', [{}]), null);
    call(session, sessionInterface, 'Start', null, null);
    const [result, fds] = Gio.DBus.session.call_with_unix_fd_list_sync(service, session,
        sessionInterface, 'SelectionRead', new GLib.Variant('(s)', ['text/plain;charset=utf-8']),
        new GLib.VariantType('(h)'), Gio.DBusCallFlags.NONE, -1, null, null);
    const stream = new UnixInputStream({fd: fds.get(result.deepUnpack()[0]), close_fd: true});
    const chunks = [];
    for (let bytes; (bytes = stream.read_bytes(65536, null)).get_size() > 0;)
        chunks.push(...bytes.toArray());
    print(new TextDecoder().decode(new Uint8Array(chunks)));
} finally {
    call(session, sessionInterface, 'Stop', null, null);
}
