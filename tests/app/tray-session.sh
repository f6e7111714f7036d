#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program in a desktop session (run inside scripts/headless-session): its icon docks in the
# tray, a click opens the 280 px popover under it, a click elsewhere closes it, a click on the
# icon toggles it, launching mirelo again exits 0 at once (how soon is printed) and opens the
# popover under the icon, whose window's class is the one the desktop entry names; a right click
# opens the context menu ("Preferences…", "Quit Mirelo") and not the popover, and its first item
# opens the Preferences window; the program keeps running throughout.
#
#   tray-session.sh <path to mirelo> [screenshot of the menu.png]
set -uo pipefail
mirelo=${1:?usage: tray-session.sh <path to mirelo> [screenshot.png]}
screenshot=${2:-}
here=$(dirname "$0")
# shellcheck source=tests/e2e/lib.sh
source "$here/../e2e/lib.sh"


start_mirelo "$mirelo"
screen_width=$(xdpyinfo | sed -nE 's/ *dimensions: *([0-9]+)x.*/\1/p')

# Qt maps the icon's window at the screen's origin before the tray takes it in, and the tray may
# move it about while it lays itself out: the icon counts once it is in the tray, wholly on the
# screen, and has kept its place for three looks in a row.
icon=
seen=
same=0
icon_settled() {
    local found fx fy fw
    found=$(mirelo_windows '[1-9][0-9]x[1-9][0-9]' | head -1)
    read -r fx fy fw _ <<<"${found:-0 0 0 0}"
    if [[ -n $found && $found != "0 0 "* ]] && ((fx >= 0 && fy >= 0 && fx + fw <= screen_width))
    then
        if [[ $found == "$seen" ]]; then same=$((same + 1)); else same=1; fi
    else
        same=0
    fi
    seen=$found
    ((same >= 3)) && icon=$found
}
needed "the icon docks in the tray" eventually icon_settled
read -r ix iy iw ih <<<"$icon"
click_icon() { xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) click 1; }

# The icon may be docked a moment before it takes clicks: a click that opened nothing is made
# again, unless the popover came late meanwhile.
opened_by_click() {
    popover_shown && return 0
    click_icon
    within 10 popover_shown
}
needed "a click on the icon opens the popover" eventually opened_by_click
read -r px py _ _ <<<"$(popovers | head -1)"
check "the popover (at y=$py) is below the icon (bottom $((iy + ih)))" test "$py" -ge $((iy + ih))
check "the popover (at x=$px) is on the screen" \
    test "$px" -ge 0 -a $((px + 280)) -le "$screen_width"

xdotool mousemove 300 500 click 1
needed "a click elsewhere closes the popover" eventually popover_gone

click_icon
needed "a click on the icon opens it again" eventually popover_shown
click_icon
needed "a second click on the icon closes it" eventually popover_gone

# A second launch hands over to the running program, which opens its popover.
started=$(now_ms)
"$mirelo" >"$work/second.log" 2>&1
status=$?
# At once on a quiet machine (within 3 s): the time is printed.
check "a second launch exits 0 (took $(($(now_ms) - started)) ms)" test "$status" = 0
needed "a second launch opens the popover" eventually popover_shown
read -r _ ly _ _ <<<"$(popovers | head -1)"
check "the popover (at y=$ly) after a second launch is below the icon" \
    test "$ly" -ge $((iy + ih))

# The window carries the class its desktop entry names, by which desktops show the entry's name
# and icon for it.
entry=$(dirname "$0")/../../data/io.mirelo.Mirelo.desktop
startup_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
needed "the desktop entry names a StartupWMClass" test -n "$startup_class"
window=$(xwininfo -root -tree | sed -nE 's/^ *(0x[0-9a-f]+) .*\)  280x[0-9]+\+.*/\1/p' | head -1)
wm_class=$(xprop -id "$window" WM_CLASS)
check "the popover's $wm_class is the entry's StartupWMClass=$startup_class" \
    test "$wm_class" = "WM_CLASS(STRING) = \"mirelo\", \"$startup_class\""

xdotool key Escape
needed "Escape closes the popover" eventually popover_gone

# The right button: the context menu, not the popover.
menu_shown() { hook TrayMenuItems | grep -qF "(['Preferences…', 'Quit Mirelo'],)"; }
xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) click 3
needed "a right click on the icon opens the menu with Preferences… and Quit Mirelo" \
    eventually menu_shown
check "and no popover" popover_gone
[[ -n $screenshot ]] && import -window root "$screenshot"
preferences_window() { xdotool search --name '^Mirelo Preferences$' 2>/dev/null | head -1; }
read -r mx my mw mh <<<"$(hook TrayMenuItemGeometry preferencesAction | tr -dc '0-9 ')"
needed "the menu's Preferences… item is on the screen" test -n "${mh:-}"
xdotool mousemove $((mx + mw / 2)) $((my + mh / 2)) click 1
needed "Preferences… opens the Preferences window" eventually preferences_window
check "the window is the program's" \
    test "$(xdotool getwindowpid "$(preferences_window)")" = "$mirelo_pid"
check "the menu closed" eventually eval '! menu_shown'

echo "tray-session: icon at $ix,$iy; popover at $px,$py; $wm_class"
finish
