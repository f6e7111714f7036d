#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program in a desktop session (run inside scripts/headless-session): its icon docks in the
# tray, a click opens the 280 px popover under it, a click elsewhere closes it, a click on the
# icon toggles it, launching mirelo again exits 0 within 3 s and opens the popover under the
# icon, whose window's class is the one the desktop entry names, and the program keeps running
# throughout.
#
#   tray-session.sh <path to mirelo>
set -uo pipefail
mirelo=${1:?usage: tray-session.sh <path to mirelo>}

fail() {
    echo "tray-session: $*" >&2
    xwininfo -root -tree >&2
    exit 1
}

# A fresh configuration whose one-time question has been asked, so that no alert covers the tray.
export XDG_CONFIG_HOME=$HEADLESS_SESSION_DIR/config
mkdir -p "$XDG_CONFIG_HOME/Mirelo"
printf '[General]\nlaunchAtLoginPromptShown=true\n' >"$XDG_CONFIG_HOME/Mirelo/Mirelo.ini"

"$mirelo" &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT

# Prints "x y width height" (absolute) of the program's windows whose size matches the pattern
# (an extended regular expression without groups).
windows() {
    xwininfo -root -tree |
        sed -nE "s/.*\"mirelo\" \"mirelo\"\)  ($1)\+-?[0-9]+\+-?[0-9]+  \+(-?[0-9]+)\+(-?[0-9]+)$/\2 \3 \1/p" |
        tr 'x' ' '
}

# Waits up to 4 s for `windows pattern` to print something (or, with "none", nothing).
wait_for() {
    local pattern=$1 want=${2:-some}
    for _ in $(seq 40); do
        local found
        found=$(windows "$pattern")
        if [[ $want == some && -n $found ]] || [[ $want == none && -z $found ]]; then
            echo "$found"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || fail "the program ended"
        sleep 0.1
    done
    return 1
}

# Qt maps the icon's window at the screen's origin before the tray takes it in, and the tray may
# move it about while it lays itself out: the icon counts once it is in the tray, wholly on the
# screen, and has kept its place for three looks in a row (up to 20 s in all).
screen_width=$(xdpyinfo | sed -nE 's/ *dimensions: *([0-9]+)x.*/\1/p')
icon=
seen=
same=0
for _ in $(seq 200); do
    found=$(windows '[1-9][0-9]x[1-9][0-9]' | head -1)
    read -r fx fy fw _ <<<"${found:-0 0 0 0}"
    if [[ -n $found && $found != "0 0 "* ]] && ((fx >= 0 && fy >= 0 && fx + fw <= screen_width)); then
        if [[ $found == "$seen" ]]; then
            same=$((same + 1))
        else
            same=1
        fi
    else
        same=0
    fi
    seen=$found
    ((same >= 3)) && icon=$found && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended"
    sleep 0.1
done
[[ -n $icon ]] || fail "no tray icon"
read -r ix iy iw ih <<<"$icon"
click_icon() { xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) click 1; }

# The icon may be docked a moment before it takes clicks: the first click is tried a few times.
popover=
for _ in 1 2 3 4 5; do
    click_icon
    popover=$(wait_for '280x[0-9]+' 2>/dev/null | head -1) && [[ -n $popover ]] && break
done
[[ -n $popover ]] || fail "no popover after a click on the icon"
read -r px py _ _ <<<"$popover"
((py >= iy + ih)) || fail "popover at y=$py is not below the icon (bottom $((iy + ih)))"
((px >= 0 && px + 280 <= screen_width)) ||
    fail "popover at x=$px is not on the screen"

xdotool mousemove 300 500 click 1
wait_for '280x[0-9]+' none >/dev/null || fail "a click elsewhere did not close the popover"

click_icon
wait_for '280x[0-9]+' >/dev/null || fail "the popover did not open again"
click_icon
wait_for '280x[0-9]+' none >/dev/null || fail "a second click on the icon did not close it"

# A second launch hands over to the running program, which opens its popover.
started=${EPOCHREALTIME/./}
"$mirelo" || fail "a second launch exited with status $?"
took=$(((${EPOCHREALTIME/./} - started) / 1000))
((took <= 3000)) || fail "a second launch took $took ms"
popover=$(wait_for '280x[0-9]+' | head -1)
[[ -n $popover ]] || fail "a second launch did not open the popover"
read -r _ ly _ _ <<<"$popover"
((ly >= iy + ih)) || fail "popover at y=$ly after a second launch is not below the icon"

# The window carries the class its desktop entry names, by which desktops show the entry's name
# and icon for it.
entry=$(dirname "$0")/../../data/io.mirelo.Mirelo.desktop
startup_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[[ -n $startup_class ]] || fail "$entry names no StartupWMClass"
window=$(xwininfo -root -tree | sed -nE 's/^ *(0x[0-9a-f]+) .*\)  280x[0-9]+\+.*/\1/p' | head -1)
wm_class=$(xprop -id "$window" WM_CLASS)
[[ $wm_class == "WM_CLASS(STRING) = \"mirelo\", \"$startup_class\"" ]] ||
    fail "the popover's $wm_class is not the entry's StartupWMClass=$startup_class"

kill -0 "$pid" 2>/dev/null || fail "the program ended"
echo "tray-session: icon at $ix,$iy; popover at $px,$py; second launch took $took ms; $wm_class"
