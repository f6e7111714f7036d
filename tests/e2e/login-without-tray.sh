#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# On a desktop without a tray, the launch at login (`mirelo --autostart`, as the autostart entry
# starts it) monitors and opens nothing, also when Mirelo runs already; a launch by the user opens
# the 280 px window. The first start without a tray says so in a notification, once for good. An
# autostart entry written by an older version (no option) gets the option.
#
#   scripts/headless-session --no-tray --daemon dunst -- tests/e2e/login-without-tray.sh mirelo
set -uo pipefail

mirelo=${1:?usage: login-without-tray.sh path/to/mirelo}
here=$(dirname "$0")
# shellcheck source=tests/e2e/lib.sh
source "$here/lib.sh"

export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/Mirelo" "$XDG_CONFIG_HOME/autostart"
printf '[General]\nlaunchAtLoginPromptShown=true\n' >"$XDG_CONFIG_HOME/Mirelo/Mirelo.ini"
entry=$XDG_CONFIG_HOME/autostart/io.mirelo.Mirelo.desktop
printf '[Desktop Entry]\nType=Application\nName=Mirelo\nExec=%s\n' "$(readlink -f "$mirelo")" >"$entry"

launch() { # launch [option...]: a Mirelo that monitors; sets mirelo_pid
    MIRELO_TEST_HOOKS=1 MIRELO_BANNER_SOURCE=monitor "$mirelo" "$@" >>"$work/mirelo.log" 2>&1 &
    mirelo_pid=$!
    pids+=("$mirelo_pid")
}
stop() {
    kill "$mirelo_pid"
    wait "$mirelo_pid" 2>/dev/null
}
notices() { grep -c 'string "Mirelo runs without a tray icon"' "$work/notify.log"; }
notices_are() { [[ $(notices) == "$1" ]]; }
# The notice's Notify call carries no "transient" hint: it stays in the desktop's list.
notice_is_kept() {
    awk '/^method call/ { if (notice) exit; call = "" } { call = call $0 "\n" }
         /string "Mirelo runs without a tray icon"/ { notice = 1 }
         END { exit !(notice && call !~ /"transient"/) }' "$work/notify.log"
}
popover_visible() { [[ $(hook PopoverVisible) == "(true,)" ]]; }
popover_hidden() { [[ $(hook PopoverVisible) == "(false,)" ]]; }
# The window, by the program's word and on the X display (lib.sh's popovers).
window_shown() { popover_visible && popover_shown; }
no_window() { popover_hidden && popover_gone; }
# Monitoring and answering its hooks: the start, window or none, is over. Generous: a debug build
# with sanitizers on a busy machine.
started() { within 30 status_is Monitoring; }

dbus-monitor --session "type='method_call',interface='org.freedesktop.Notifications',member='Notify'" \
    >"$work/notify.log" 2>&1 &
pids+=($!)

# 1. At login, the first time ever without a tray.
launch --autostart
check "a launch at login monitors" started
check "and opens no window" no_window
check "says once that there is no tray" within 10 notices_are 1
check "in a notice that stays in the notification list" notice_is_kept
check "the older autostart entry now passes --autostart" grep -qE '^Exec=.* --autostart$' "$entry"

# 2. Another launch at login while it runs: nothing opens.
"$mirelo" --autostart >>"$work/mirelo.log" 2>&1
check "a second launch at login exits 0" test $? = 0
check "and opens no window" no_window

# 3. The user starts Mirelo: its window opens.
"$mirelo" >>"$work/mirelo.log" 2>&1
check "a launch by the user exits 0" test $? = 0
check "and opens the running one's window" within 5 window_shown

# 4. The next login: still nothing opens, and nothing more is said.
stop
launch --autostart
check "the next launch at login monitors" started
check "and opens no window" no_window

# 5. A fresh start by the user opens the window; the notice was said once.
stop
launch
check "a start by the user monitors" started
check "and opens the window" within 5 window_shown
check "the notice came once over all starts" notices_are 1

finish
