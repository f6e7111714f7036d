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
here=$(dirname "$0")
# shellcheck source=tests/e2e/lib.sh
source "$here/../e2e/lib.sh"

start_mirelo "$mirelo"

pid_of() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.GetConnectionUnixProcessID "$1" 2>/dev/null |
        sed -nE 's/^\(uint32 ([0-9]+),\)$/\1/p'
}
one_item() { [[ $(sni_items | wc -l) == 1 ]]; }

needed "one item registers with the watcher" eventually one_item
item=$(sni_items)
service=${item%%/*}
check "the item $item is the program's" test "$(pid_of "$service")" = "$mirelo_pid"
read -r width height _ < <(xdpyinfo | sed -nE 's/ *dimensions: *([0-9]+)x([0-9]+) pixels.*/\1 \2/p')

property() {
    gdbus call --session --dest "$service" --object-path "/${item#*/}" \
        --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem "$1"
}
check "the item's title is Mirelo" test "$(property Title)" = "(<'Mirelo'>,)"
check "the item's status is Active" test "$(property Status)" = "(<'Active'>,)"
check "the item has a 22 px picture" eval 'property IconPixmap | grep -q "(22, 22, \["'

activate() {
    gdbus call --session --dest "$service" --object-path "/${item#*/}" \
        --method org.kde.StatusNotifierItem.Activate "$1" "$2" >/dev/null
}
# "x y" lies just below or just above the popover, within its width.
next_to_popover() {
    local x=$1 y=$2
    read -r px py pw ph <<<"$(popovers | head -1)"
    ((x >= px && x <= px + pw)) &&
        (((py > y && py - y <= 20) || (py + ph <= y && y - py - ph <= 20)))
}

# Activated in two corners, with the X pointer elsewhere (under XWayland it stays where it last
# left an X11 window): the popover opens just below or above the position the host sent, away
# from the edges, and wholly on the screen.
for click in "$((width - 10)) 10" "5 $((height - 5))"; do
    read -r cx cy <<<"$click"
    xdotool mousemove $((width / 2)) $((height / 2))
    needed "the item takes Activate" activate "$cx" "$cy"
    needed "a 280 px popover opens after an activation at $click" eventually popover_shown
    read -r px py pw ph <<<"$(popovers | head -1)"
    check "the popover at $px,$py (${pw}x$ph) is wholly on the ${width}x$height screen" \
        test "$px" -ge 0 -a "$py" -ge 0 -a $((px + pw)) -le "$width" -a $((py + ph)) -le "$height"
    check "and opens next to the click at $cx,$cy" next_to_popover "$cx" "$cy"
    echo "sni-session: click at $cx,$cy; popover at $px,$py (${pw}x$ph)"
    [[ -n $screenshot && $click == "$((width - 10)) 10" ]] && import -window root "$screenshot"
    xdotool key Escape
    needed "Escape closes the popover" eventually popover_gone
done

# A later launch knows no click: the popover opens where the icon was last clicked.
needed "a second launch exits 0" "$mirelo"
needed "a second launch opens the popover" eventually popover_shown
check "after a second launch the popover is where the icon was last clicked" \
    next_to_popover 5 $((height - 5))
xdotool key Escape
needed "Escape closes the popover" eventually popover_gone

check "the program registered one item: $(sni_items | tr '\n' ' ')" one_item
finish
