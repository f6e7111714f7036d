#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program in German, as a user with LANG=de_DE.UTF-8 starts it: the notification of a copied
# code reaches the daemon in German, while the state's own words (read through the test hooks)
# stay the English source texts. Run inside scripts/headless-session:
#
#   scripts/headless-session --daemon dunst -- tests/e2e/translated.sh build/debug/src/app/mirelo
set -uo pipefail

mirelo=${1:?usage: translated.sh path/to/mirelo}
here=$(dirname "$0")
# shellcheck source=tests/e2e/lib.sh
source "$here/lib.sh"

dbus-monitor --session "type='method_call',interface='org.freedesktop.Notifications',member='Notify'" \
    >"$work/notify.log" 2>&1 &
pids+=($!)
notified() { grep -qF "string \"$1\"" "$work/notify.log"; }

unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=de_DE.UTF-8
start_mirelo "$mirelo"
check "the program starts and monitors" eventually status_is Monitoring

# The standard recognizer reads English banners, whatever language the program speaks.
notify-send "Westmoor Bank" "Your verification code is 482913"
check "the code is on the clipboard" eventually clipboard_is 482913
check "the notification's title is German" eventually notified "Bestätigungscode kopiert"
check "so is its body" notified "Fügen Sie ihn dort ein, wo Sie ihn brauchen."
check "no English notification" bash -c '! grep -q "Verification code copied" "$1"' _ \
    "$work/notify.log"

finish
