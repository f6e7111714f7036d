#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program under swaybar (run inside scripts/headless-session --desktop sway): a click on its
# icon at the bar's bottom right opens the 280 px popover just above that corner, wherever the X
# pointer was left; another click closes it; a later launch opens it there again. swaybar tells
# no icon geometry and the X pointer does not follow the Wayland one, so only the click's
# position, which swaybar sends with it, can place the popover. Then the clicks of a user who
# copies a code from the popover, closes and opens it with the icon twice and quits: each click
# does what it is meant to, the first click on "Quit Mirelo" quits.
#
#   sway-tray-session.sh <path to mirelo> <path to wayland-pointer> [screenshot.png]
set -uo pipefail
usage="usage: sway-tray-session.sh <path to mirelo> <path to wayland-pointer> [screenshot.png]"
mirelo=${1:?$usage}
pointer=${2:?$usage}
screenshot=${3:-}

here=$(dirname "$0")
# shellcheck source=tests/e2e/lib.sh
source "$here/../e2e/lib.sh"

start_mirelo "$mirelo"
has_item() { [[ -n $(sni_items) ]]; }
needed "an item registers with swaybar" eventually has_item
# A code, so that the popover has a row to click.
notify-send "Sign-in" "Your code is 482913"
one_code() { [[ $(hook RecentCodeCount) == "(1,)" ]]; }
read -r width height < <(xdpyinfo | sed -nE 's/ *dimensions: *([0-9]+)x([0-9]+) pixels.*/\1 \2/p')

# The Wayland pointer, for as long as the test runs.
coproc POINTER { "$pointer" "$width" "$height"; }
pids+=("$POINTER_PID")
point() {
    local reply
    echo "$*" >&"${POINTER[1]}" && read -r -t 10 -u "${POINTER[0]}" reply && [[ $reply == ok ]]
}

# swaybar's tray ends at the bar's right end: its last icon lies under the corner.
cx=$((width - 12))
cy=$((height - 11))
# The X pointer left mid-screen, where the popover used to open.
xdotool mousemove $((width / 2)) $((height / 2))
needed "the Wayland pointer moves" point move "$cx" "$cy"
# swaybar takes the new pointer from its seat a moment after it appears: a click that opened
# nothing is made again, unless the popover came late meanwhile.
opened_by_click() {
    popover_shown && return 0
    point click
    within 4 popover_shown
}
needed "a click on the icon at $cx,$cy opens the popover" eventually opened_by_click

# Just above the corner, within the screen, the click within its width. swaybar reports a click
# in a bottom bar at the bar's height mirrored about the screen's edge, so within the bar.
near_corner() {
    read -r px py pw ph <<<"$(popovers | head -1)"
    ((px >= 0 && py >= 0 && px + pw <= width && py + ph <= height)) &&
        ((cx >= px && cx <= px + pw)) && ((py + ph <= cy && cy - (py + ph) <= 40))
}
check "the popover opens just above the click at $cx,$cy" near_corner
echo "sway-tray-session: click at $cx,$cy; popover at $px,$py (${pw}x$ph)"

needed "the Wayland pointer clicks" point click
check "a second click on the icon closes the popover" eventually popover_gone

# swaybar has no menus of its own: a right click asks the item to show its menu (ContextMenu),
# which opens next to the click, and not the popover.
menu_shown() { hook TrayMenuItems | grep -qF "(['Preferences…', 'Quit Mirelo'],)"; }
needed "the Wayland pointer right-clicks the icon" eval 'point move "$cx" "$cy" && point click right'
check "a right click on the icon shows the menu with Preferences… and Quit Mirelo" \
    eventually menu_shown
check "and no popover" popover_gone
read -r mx my mw mh <<<"$(hook TrayMenuItemGeometry quitAction | tr -dc '0-9 ')"
check "the menu (at ${mx:-?},${my:-?}) is on the screen, near the click" \
    eval '[[ -n ${mh:-} ]] && ((mx >= 0 && mx + mw <= width && my + mh <= height && cy - my <= 120))'
[[ -n $screenshot ]] && grim "${screenshot%.png}-menu.png"
xdotool key Escape
check "Escape closes the menu" eventually eval '! menu_shown'

# A later launch knows no click: the popover opens where the icon was last clicked.
needed "a second launch exits 0" "$mirelo"
needed "a second launch opens the popover" eventually popover_shown
check "after a second launch the popover is where the icon was last clicked" near_corner

# The clicks of a user. Each one goes to where its target is now, read through the test hooks.
needed "the banner's code is listed" eventually one_code
widget() { # widget NAME: "x y width height" of the popover's widget NAME, empty when hidden
    gdbus call --session --dest io.mirelo.Mirelo.Test --object-path /io/mirelo/Mirelo/Test \
        --method io.mirelo.Mirelo.Test.PopoverWidgetGeometry "$1" 2>/dev/null |
        sed -nE "s/^\('([-0-9]+ [-0-9]+ [0-9]+ [0-9]+)',\)$/\1/p"
}
click_on() { # click_on NAME: a click in the middle of the popover's widget NAME
    local x y w h
    read -r x y w h <<<"$(widget "$1")"
    [[ -n $h ]] && point move $((x + w / 2)) $((y + h / 2)) && point click
}
click_icon() { point move "$cx" "$cy" && point click; }
needed "the icon closes the popover" eval 'click_icon && eventually popover_gone'
needed "the icon opens the popover" eval 'click_icon && eventually popover_shown'
needed "the code's row is clicked" click_on otpRow
check "a click on the code's row leaves the popover open" popover_shown
needed "the icon closes the popover after the row click" eval 'click_icon && eventually popover_gone'
needed "the icon opens it again" eval 'click_icon && eventually popover_shown'
needed "the icon closes it again" eval 'click_icon && eventually popover_gone'
needed "the icon opens it once more" eval 'click_icon && eventually popover_shown'
[[ -n $screenshot ]] && grim "$screenshot"
needed "\"Quit Mirelo\" is clicked" click_on quitButton
quit_on_first_click() {
    eventually exited "$mirelo_pid" && return 0
    echo "sway-tray-session: after the click on Quit the popover is $(popover_shown && echo open || echo closed)"
    return 1
}
check "the first click on \"Quit Mirelo\" quits" quit_on_first_click
finish quit
