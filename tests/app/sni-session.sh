#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program under a StatusNotifierItem tray host (run inside scripts/headless-session --tray
# sni): it registers one item with the watcher, named and drawn for the host, and an activation of
# that item (what the host sends on a click, with the click's position) opens the 280 px popover
# next to that position, wholly on the screen, without covering it (where the icon is), wherever
# the X pointer is; a later launch opens it there again.
#
#   sni-session.sh <path to mirelo> [screenshot.png]
set -uo pipefail
mirelo=${1:?usage: sni-session.sh <path to mirelo> [screenshot.png]}
screenshot=${2:-}

fail() {
    echo "sni-session: $*" >&2
    xwininfo -root -tree >&2
    exit 1
}

export XDG_CONFIG_HOME=$HEADLESS_SESSION_DIR/config
mkdir -p "$XDG_CONFIG_HOME/Mirelo"
printf '[General]\nlaunchAtLoginPromptShown=true\n' >"$XDG_CONFIG_HOME/Mirelo/Mirelo.ini"

"$mirelo" &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT

watcher() {
    gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
        --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher "$1" 2>/dev/null
}
# The registered items, one "service/path" a line.
items() { watcher RegisteredStatusNotifierItems | grep -o "'[^']*'" | tr -d "'"; }
pid_of() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.GetConnectionUnixProcessID "$1" 2>/dev/null |
        sed -nE 's/^\(uint32 ([0-9]+),\)$/\1/p'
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
one_item() { [[ $(items | wc -l) == 1 ]]; }
popover_shown() { [[ -n $(popovers) ]]; }
popover_gone() { [[ -z $(popovers) ]]; }

wait_until 15 one_item || fail "no item registered with the watcher: $(watcher RegisteredStatusNotifierItems)"
item=$(items)
service=${item%%/*}
[[ $(pid_of "$service") == "$pid" ]] || fail "the item $item is not the program's"
read -r width height _ < <(xdpyinfo | sed -nE 's/ *dimensions: *([0-9]+)x([0-9]+) pixels.*/\1 \2/p')

property() {
    gdbus call --session --dest "$service" --object-path "/${item#*/}" \
        --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem "$1"
}
[[ $(property Title) == "(<'Mirelo'>,)" ]] || fail "the item's title is $(property Title)"
[[ $(property Status) == "(<'Active'>,)" ]] || fail "the item's status is $(property Status)"
property IconPixmap | grep -q '(22, 22, \[' || fail "the item has no 22 px picture"

# "x y" must lie just below or just above the popover, within its width.
next_to_popover() {
    local x=$1 y=$2
    read -r px py pw ph <<<"$(popovers | head -1)"
    ((px >= 0 && py >= 0 && px + pw <= width && py + ph <= height)) ||
        fail "the popover at $px,$py (${pw}x$ph) is not wholly on the ${width}x$height screen"
    ((x >= px && x <= px + pw)) &&
        (((py > y && py - y <= 20) || (py + ph <= y && y - py - ph <= 20)))
}

# Activated in two corners, with the X pointer elsewhere (under XWayland it stays where it last
# left an X11 window): the popover opens just below or above the position the host sent, away
# from the edges, and wholly on the screen.
for click in "$((width - 10)) 10" "5 $((height - 5))"; do
    read -r cx cy <<<"$click"
    xdotool mousemove $((width / 2)) $((height / 2))
    gdbus call --session --dest "$service" --object-path "/${item#*/}" \
        --method org.kde.StatusNotifierItem.Activate "$cx" "$cy" >/dev/null ||
        fail "the item did not take Activate"
    wait_until 4 popover_shown || fail "no 280 px popover after an activation at $click"
    next_to_popover "$cx" "$cy" ||
        fail "the popover at $px,$py (${pw}x$ph) does not open next to the click at $cx,$cy"
    echo "sni-session: click at $cx,$cy; popover at $px,$py (${pw}x$ph)"
    [[ -n $screenshot && $click == "$((width - 10)) 10" ]] && import -window root "$screenshot"
    xdotool key Escape
    wait_until 4 popover_gone || fail "Escape did not close the popover"
done

# A later launch knows no click: the popover opens where the icon was last clicked.
"$mirelo" || fail "a second launch exited with status $?"
wait_until 4 popover_shown || fail "a second launch did not open the popover"
next_to_popover 5 $((height - 5)) ||
    fail "after a second launch the popover at $px,$py is not where the icon was last clicked"
xdotool key Escape
wait_until 4 popover_gone || fail "Escape did not close the popover"

one_item || fail "the program registered more than one item: $(items | tr '\n' ' ')"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
