#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program under a StatusNotifierItem tray host (run inside scripts/headless-session --tray
# sni): it registers one item with the watcher, and an activation of that item (what the host
# sends on a click) opens the 280 px popover next to the pointer, wholly on the screen, without
# covering the pointer (where the icon is).
#
#   sni-session.sh <path to mirelo> [screenshot.png]
set -uo pipefail
mirelo=${1:?usage: sni-session.sh <path to mirelo> [screenshot.png]}
screenshot=${2:-}
here=$(dirname "$0")
# shellcheck source=tests/e2e/lib.sh
source "$here/../e2e/lib.sh"

# A step that the ones after it need: without it, the rest is not tried.
needed() {
    local what=$1
    shift
    "$@" && return 0
    fail "$what"
    xwininfo -root -tree
    finish
}

start_mirelo "$mirelo"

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
one_item() { [[ $(items | wc -l) == 1 ]]; }
popover_shown() { [[ -n $(popovers) ]]; }
popover_gone() { [[ -z $(popovers) ]]; }

needed "one item registers with the watcher" eventually one_item
item=$(items)
service=${item%%/*}
check "the item $item is the program's" test "$(pid_of "$service")" = "$mirelo_pid"
read -r width height _ < <(xdpyinfo | sed -nE 's/ *dimensions: *([0-9]+)x([0-9]+) pixels.*/\1 \2/p')

# Activated with the pointer in two corners: the popover opens just below or above the pointer,
# away from the edges, and wholly on the screen.
activate() {
    gdbus call --session --dest "$service" --object-path "/${item#*/}" \
        --method org.kde.StatusNotifierItem.Activate "$1" "$2" >/dev/null
}
next_to_pointer() {
    ((mx >= px && mx <= px + pw)) &&
        (((py > my && py - my <= 20) || (py + ph <= my && my - py - ph <= 20)))
}
for pointer in "$((width - 10)) 10" "5 $((height - 5))"; do
    read -r mx my <<<"$pointer"
    xdotool mousemove "$mx" "$my"
    needed "the item takes Activate" activate "$mx" "$my"
    needed "a 280 px popover opens after an activation at $pointer" eventually popover_shown
    read -r px py pw ph <<<"$(popovers | head -1)"
    check "the popover at $px,$py (${pw}x$ph) is wholly on the ${width}x$height screen" \
        test "$px" -ge 0 -a "$py" -ge 0 -a $((px + pw)) -le "$width" -a $((py + ph)) -le "$height"
    check "and opens next to the pointer $mx,$my" next_to_pointer
    [[ -n $screenshot && $pointer == "$((width - 10)) 10" ]] && import -window root "$screenshot"
    xdotool key Escape
    needed "Escape closes the popover" eventually popover_gone
done

check "the program registered one item: $(items | tr '\n' ' ')" one_item
finish
