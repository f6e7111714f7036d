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

# Activated with the pointer in two corners: the popover opens just below or above the pointer,
# away from the edges, and wholly on the screen.
for pointer in "$((width - 10)) 10" "5 $((height - 5))"; do
    read -r mx my <<<"$pointer"
    xdotool mousemove "$mx" "$my"
    gdbus call --session --dest "$service" --object-path "/${item#*/}" \
        --method org.kde.StatusNotifierItem.Activate "$mx" "$my" >/dev/null ||
        fail "the item did not take Activate"
    wait_until 4 popover_shown || fail "no 280 px popover after an activation at $pointer"
    read -r px py pw ph <<<"$(popovers | head -1)"
    ((px >= 0 && py >= 0 && px + pw <= width && py + ph <= height)) ||
        fail "the popover at $px,$py (${pw}x$ph) is not wholly on the ${width}x$height screen"
    if ! ((mx >= px && mx <= px + pw)) ||
        ! (((py > my && py - my <= 20) || (py + ph <= my && my - py - ph <= 20))); then
        fail "the popover at $px,$py (${pw}x$ph) does not open next to the pointer $mx,$my"
    fi
    echo "sni-session: pointer at $mx,$my; popover at $px,$py (${pw}x$ph)"
    [[ -n $screenshot && $pointer == "$((width - 10)) 10" ]] && import -window root "$screenshot"
    xdotool key Escape
    wait_until 4 popover_gone || fail "Escape did not close the popover"
done

one_item || fail "the program registered more than one item: $(items | tr '\n' ' ')"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
