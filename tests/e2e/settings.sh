#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck disable=SC2317 # functions are called through check and within
# End to end, the settings at work on a real desktop: an ignored application's code is not
# copied while another application's is, and the clipboard is cleared after the set time (10 s,
# the shortest) unless the user copied something else meanwhile. The settings are written to
# the preferences file before the start. Run inside scripts/headless-session:
#
#   scripts/headless-session --desktop sway -- tests/e2e/settings.sh build/debug/src/app/mirelo
#
# The clipboard is read through X11 on X11 and GNOME (XWayland, which Mutter keeps in step), and
# with wl-paste on sway and KWin, where Mirelo writes it through data-control. Each step waits
# for what it needs with a deadline; where the point is that nothing happens, for two reads of
# the banners, or for the clearing to have come due (a test hook says so).
set -uo pipefail

mirelo=${1:?usage: settings.sh path/to/mirelo}
here=$(dirname "$0")
# shellcheck source=tests/e2e/lib.sh
source "$here/lib.sh"
desktop=${HEADLESS_SESSION_DESKTOP:-x11}

if [[ $desktop == sway || $desktop == kwin ]]; then
    # (wl-paste can hang where it lacks the focus: each read is cut short.)
    clipboard() { timeout 5 wl-paste -n 2>/dev/null; }
    user_copies() { wl-copy "$1"; }
else
    user_copies() { printf '%s' "$1" | xclip -selection clipboard -i; }
fi
clipboard_is_not() { [[ $(clipboard) != "$1" ]]; }
codes_are() { [[ $(hook RecentCodeCount | tr -dc '0-9') == "$1" ]]; }
seen() { hook SeenApplications | grep -qF "'$1'"; }
clears_pending() { [[ $(hook PendingClipboardClears | tr -dc '0-9') == "$1" ]]; }
# The clearing comes 10 s after the copy: past the usual deadline of a step, a wait of its own.
clear_deadline=$((loaded_deadline + 10))

start_mirelo "$mirelo" "ignoredApplications=Chatterly" "clearClipboardAfterSeconds=10"
check "the program starts and monitors" eventually status_is Monitoring

# 1. An ignored application's code: not copied, not recorded; the application is seen.
notify-send -a Chatterly "Chatterly" "Your verification code is 482913"
check "the ignored application is seen" eventually seen Chatterly
after_reads 2
check "its code is not recorded" codes_are 0
check "nor copied" clipboard_is_not 482913

# 2. Another application's code is copied, and cleared 10 s after the copy.
sent=$(now_ms)
notify-send -a "Westmoor Bank" "Westmoor Bank" "Your verification code is 551902"
check "another application's code is copied" eventually clipboard_is 551902
check "and its clearing is scheduled" clears_pending 1
check "the clipboard is cleared" within "$clear_deadline" clipboard_is ""
cleared_after=$(($(now_ms) - sent))
check "not before 10 s (after $cleared_after ms)" test "$cleared_after" -ge 10000
check "both applications are seen" seen "Westmoor Bank"

# 3. The user copies something else before the time is up: it stays.
notify-send -a Lumen "Lumen" "739204 is your Lumen sign-in code"
check "a third code is copied" eventually clipboard_is 739204
user_copies "the user's own words"
check "the user's copy is on the clipboard" eventually clipboard_is "the user's own words"
check "the clearing comes due" within "$clear_deadline" clears_pending 0
check "and leaves the user's copy alone" clipboard_is "the user's own words"

finish
