#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program under swaybar (run inside scripts/headless-session --desktop sway): a click on its
# icon at the bar's bottom right opens the 280 px popover just above that corner, wherever the X
# pointer was left; another click closes it; a later launch opens it there again. swaybar tells
# no icon geometry and the X pointer does not follow the Wayland one, so only the click's
# position, which swaybar sends with it, can place the popover.
#
#   sway-tray-session.sh <path to mirelo> <path to wayland-pointer>
set -uo pipefail
mirelo=${1:?usage: sway-tray-session.sh <path to mirelo> <path to wayland-pointer>}
pointer=${2:?usage: sway-tray-session.sh <path to mirelo> <path to wayland-pointer>}

fail() {
    echo "sway-tray-session: $*" >&2
    xwininfo -root -tree >&2
    exit 1
}

export XDG_CONFIG_HOME=$HEADLESS_SESSION_DIR/config
mkdir -p "$XDG_CONFIG_HOME/Mirelo"
printf '[General]\nlaunchAtLoginPromptShown=true\n' >"$XDG_CONFIG_HOME/Mirelo/Mirelo.ini"

"$mirelo" &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT

items() {
    gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
        --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher \
        RegisteredStatusNotifierItems 2>/dev/null | grep -o "'[^']*'"
}
# "x y width height" of the program's 280 px wide windows.
popovers() {
    xwininfo -root -tree |
        sed -nE 's/.*"mirelo" "mirelo"\)  (280)x([0-9]+)\+-?[0-9]+\+-?[0-9]+  \+(-?[0-9]+)\+(-?[0-9]+)$/\3 \4 \1 \2/p'
}
wait_until() { # wait_until SECONDS command...
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        kill -0 "$pid" 2>/dev/null || fail "the program ended"
        sleep 0.1
    done
}
has_item() { [[ -n $(items) ]]; }
popover_shown() { [[ -n $(popovers) ]]; }
popover_gone() { [[ -z $(popovers) ]]; }

wait_until 20 has_item || fail "no item registered with swaybar"
read -r width height < <(xdpyinfo | sed -nE 's/ *dimensions: *([0-9]+)x([0-9]+) pixels.*/\1 \2/p')

# The Wayland pointer, for as long as the test runs.
coproc POINTER { "$pointer" "$width" "$height"; }
point() {
    echo "$*" >&"${POINTER[1]}" || fail "the Wayland pointer ended"
    local reply
    read -r -t 10 -u "${POINTER[0]}" reply || fail "the Wayland pointer did not answer"
    [[ $reply == ok ]] || fail "wayland-pointer $*: $reply"
}

# swaybar's tray ends at the bar's right end: its last icon lies under the corner.
cx=$((width - 12))
cy=$((height - 11))
# The X pointer left mid-screen, where the popover used to open.
xdotool mousemove $((width / 2)) $((height / 2))
point move "$cx" "$cy"
# swaybar takes the new pointer from its seat a moment after it appears: the first click is tried
# a few times.
for _ in 1 2 3 4 5; do
    point click
    wait_until 4 popover_shown && break
done
popover_shown || fail "no popover after a click on the icon at $cx,$cy"

# Just above the corner, within the screen, the click within its width. swaybar reports a click
# in a bottom bar at the bar's height mirrored about the screen's edge, so within the bar.
near_corner() {
    read -r px py pw ph <<<"$(popovers | head -1)"
    ((px >= 0 && py >= 0 && px + pw <= width && py + ph <= height)) &&
        ((cx >= px && cx <= px + pw)) && ((py + ph <= cy && cy - (py + ph) <= 40))
}
near_corner || fail "the popover at $px,$py (${pw}x$ph) is not just above the click at $cx,$cy"
echo "sway-tray-session: click at $cx,$cy; popover at $px,$py (${pw}x$ph)"

point click
wait_until 4 popover_gone || fail "a second click on the icon did not close the popover"

# A later launch knows no click: the popover opens where the icon was last clicked.
"$mirelo" || fail "a second launch exited with status $?"
wait_until 4 popover_shown || fail "a second launch did not open the popover"
near_corner ||
    fail "after a second launch the popover at $px,$py is not where the icon was last clicked"

kill -0 "$pid" 2>/dev/null || fail "the program ended"
