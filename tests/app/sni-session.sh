#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program under a StatusNotifierItem tray host (run inside scripts/headless-session --tray
# sni): it registers one item with the watcher, named and drawn for the host, and an activation of
# that item (what the host sends on a click, with the click's position) opens the 280 px popover
# next to that position, wholly on the screen, without covering it (where the icon is), wherever
# the X pointer is; a later launch opens it there again. Its menu is there for hosts that draw it
# (a dbusmenu object with "Preferences…" and "Quit Mirelo", whose first item opens the Preferences
# window) and for hosts that ask the item to show it (ContextMenu pops it up, no popover).
#
#   sni-session.sh <path to mirelo> [screenshot.png] [screenshot of the menu.png]
set -uo pipefail
mirelo=${1:?usage: sni-session.sh <path to mirelo> [screenshot.png]}
screenshot=${2:-}
menu_screenshot=${3:-}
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

# The menu as hosts that draw it read it.
menu_path=$(property Menu | sed -nE "s/^\(<objectpath '([^']+)'>,\)$/\1/p")
check "the item names its menu ($menu_path)" test -n "$menu_path" -a "$menu_path" != /NO_DBUSMENU
menu_call() {
    gdbus call --session --dest "$service" --object-path "$menu_path" \
        --method "com.canonical.dbusmenu.$1" "${@:2}"
}
layout=$(menu_call GetLayout 0 -- -1 '[]')
echo "sni-session: menu layout $layout"
item_labelled() { grep -qE "<\($1, \{[^}]*'label': <'$2'>" <<<"$layout"; }
check "the menu's first item is Preferences…" item_labelled 1 'Preferences…'
check "its second item is Quit Mirelo" item_labelled 2 'Quit Mirelo'
check "the menu is version 3" test "$(gdbus call --session --dest "$service" \
    --object-path "$menu_path" --method org.freedesktop.DBus.Properties.Get \
    com.canonical.dbusmenu Version)" = "(<uint32 3>,)"
preferences_window() { xdotool search --name '^Mirelo Preferences$' 2>/dev/null | head -1; }
menu_shown() { hook TrayMenuItems | grep -qF "(['Preferences…', 'Quit Mirelo'],)"; }

# XFCE's panel draws the menu itself, from the item's dbusmenu, at a right click on the icon.
# "x y width height" of the panel's windows (GTK's "wrapper-2.0"): its icon within the panel at
# the top, a menu of two items below it.
panel_windows() {
    xwininfo -root -tree |
        sed -nE 's/.*\("wrapper-2.0" "Wrapper-2.0"\)  ([0-9]+)x([0-9]+)\+-?[0-9]+\+-?[0-9]+  \+(-?[0-9]+)\+(-?[0-9]+)$/\3 \4 \1 \2/p'
}
panel_icon() { panel_windows | awk '$3 < 64 && $4 < 64 && $2 >= 0 && $2 < 32 && $3 > 10' | head -1; }
host_menu() { panel_windows | awk '$3 >= 80 && $4 >= 40 && $4 <= 160' | head -1; }
read -r ix iy iw ih <<<"$(panel_icon)"
needed "the panel shows the icon" test -n "${ih:-}"
xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) click 3
check "a right click on the panel's icon shows the panel's own menu" eventually host_menu
check "not the program's menu, nor the popover" eval '! menu_shown && popover_gone'
[[ -n $menu_screenshot ]] && import -window root "${menu_screenshot%.png}-xfce-panel.png"
read -r hx hy hw _ <<<"$(host_menu)"
# Its first item, "Preferences…", is its top row.
xdotool mousemove $((hx + hw / 2)) $((hy + 14)) click 1
check "its Preferences… opens the Preferences window" eventually preferences_window
check "the window is the program's" \
    test "$(xdotool getwindowpid "$(preferences_window)")" = "$mirelo_pid"
check "a click on Preferences… over the bus is answered" menu_call Event 1 clicked '<0>' 0
check "one Preferences window" test "$(xdotool search --name '^Mirelo Preferences$' | wc -l)" = 1

# Hosts that draw no menu (swaybar) ask the item to show it where they were clicked.
context_menu() {
    gdbus call --session --dest "$service" --object-path "/${item#*/}" \
        --method org.kde.StatusNotifierItem.ContextMenu "$1" "$2" >/dev/null
}
needed "the item takes ContextMenu" context_menu $((width - 10)) 10
check "ContextMenu shows the menu with both items" eventually menu_shown
check "and no popover" popover_gone
read -r mx my mw _ <<<"$(hook TrayMenuItemGeometry preferencesAction | tr -dc '0-9 ')"
check "the menu (at $mx,$my) is on the screen next to the click" \
    test -n "${mw:-}" -a "${mx:-0}" -ge 0 -a $((${mx:-0} + ${mw:-0})) -le "$width" -a "${my:-99}" -le 60
[[ -n $menu_screenshot ]] && import -window root "$menu_screenshot"
xdotool key Escape
check "Escape closes the menu" eventually eval '! menu_shown'

check "the program registered one item: $(sni_items | tr '\n' ' ')" one_item
finish
