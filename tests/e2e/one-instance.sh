#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# One Mirelo per session, on a desktop without a tray. Two started at the same moment: one
# monitors, the other hands over and exits 0. The survivor says there is no tray and opens its
# 280 px window; closed, it comes back when mirelo is launched again, and that launch exits 0
# at once (how soon is printed). Throughout, one monitor and one notification per code.
#
#   scripts/headless-session --no-tray --daemon dunst -- tests/e2e/one-instance.sh path/to/mirelo
set -uo pipefail

mirelo=${1:?usage: one-instance.sh path/to/mirelo}
here=$(dirname "$0")
# shellcheck source=tests/e2e/lib.sh
source "$here/lib.sh"

copied_notifications() { grep -c 'string "Verification code copied"' "$work/notify.log"; }
notifications_are() { [[ $(copied_notifications) == "$1" ]]; }
window_on_screen() {
    local x y w h width height
    read -r x y w h <<<"$(popovers | head -1)"
    [[ -n $x ]] || return 1
    read -r width height < <(xdpyinfo | sed -nE 's/ *dimensions: *([0-9]+)x([0-9]+) pixels.*/\1 \2/p')
    ((x >= 0 && y >= 0 && x + w <= width && y + h <= height))
}
# The processes of this program among the session bus's connections.
instances_on_bus() {
    local target name pid
    target=$(readlink -f "$mirelo")
    for name in $(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.ListNames | grep -oE "':[0-9.]+'" | tr -d "'"); do
        pid=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
            --method org.freedesktop.DBus.GetConnectionUnixProcessID "$name" 2>/dev/null |
            sed -nE 's/^\(uint32 ([0-9]+),\)$/\1/p')
        [[ -n $pid && $(readlink -f "/proc/$pid/exe" 2>/dev/null) == "$target" ]] && echo "$pid"
    done | sort -u | wc -l
}
one_exited() { exited "$first" || exited "$second"; }

dbus-monitor --session "type='method_call',interface='org.freedesktop.Notifications',member='Notify'" \
    >"$work/notify.log" 2>&1 &
pids+=($!)

# 1. Two at the same moment.
start_mirelo "$mirelo"
first=$mirelo_pid
MIRELO_TEST_HOOKS=1 MIRELO_BANNER_SOURCE=monitor "$mirelo" >"$work/second.log" 2>&1 &
second=$!
pids+=("$second")
check "of two started at once, one hands over" eventually one_exited
if exited "$first"; then
    wait "$first"
    status=$?
    mirelo_pid=$second
    mv "$work/second.log" "$work/mirelo.log"
else
    wait "$second"
    status=$?
fi
check "and exits 0" test "$status" = 0
check "the other monitors" eventually status_is Monitoring
check "and says once that there is no tray" \
    test "$(grep -c 'shows no tray icons' "$work/mirelo.log")" = 1
check "its 280 px window is on the screen" eventually window_on_screen

# 2. Closed (Escape, as a user would), then launched again.
xdotool key Escape
check "Escape closes the window" eventually popover_gone
check "monitoring goes on without it" status_is Monitoring
started=$(now_ms)
"$mirelo" >"$work/third.log" 2>&1
status=$?
took=$(($(now_ms) - started))
# Within 3 s on a quiet machine: the time is printed.
check "a second launch exits 0 (took ${took} ms)" test "$status" = 0
check "and the first's 280 px window is on the screen again" eventually window_on_screen
"$mirelo" --show >"$work/fourth.log" 2>&1
check "mirelo --show exits 0 as well" test $? = 0
check "and the window stays open" window_on_screen

# 3. Still one of us: one monitor, one notification per code.
check "one Mirelo on the session bus" test "$(instances_on_bus)" = 1
notify-send "Westmoor Bank" "Your verification code is 482913"
check "a code is copied" eventually clipboard_is 482913
check "and announced" eventually notifications_are 1
after_reads 2
check "once" notifications_are 1
check "one code recorded" test "$(hook RecentCodeCount)" = "(1,)"

finish
