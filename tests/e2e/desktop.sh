#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck disable=SC2317 # functions are called through check and within
# End to end on a real desktop: the built program in a headless sway, KWin or GNOME Shell
# session (or Xvfb on dbus-broker), real notify-send in, the clipboard out: through X11 on X11
# and GNOME (XWayland), through wl-paste on sway and KWin, and on GNOME also as Mutter hands it
# to Wayland clients (tests/e2e/gnome-selection.js).
# Run inside scripts/headless-session:
#
#   scripts/headless-session --desktop gnome -- tests/e2e/desktop.sh build/debug/src/app/mirelo
#
# What it checks: only the banner that carries a code gives it (a number in a chat banner is not
# taken for a code while a sign-in banner is still open, nor a number while our own notification
# is open); a replaced banner's new code is copied; one notification per code; banners closed by
# the server leave; the notification server restarted (on GNOME nothing is restarted) and codes
# are found again; a second launch hands over and exits; on GNOME, Wayland clients still read the
# clipboard at the end of the run. With `kept-code` instead: a code whose banner stays open is
# not copied again a minute later when another banner arrives (a run of about 70 s, most of it
# waiting). Each step waits for what it needs, with a deadline that a loaded machine does not
# reach; where the point is that nothing happens, for two reads of the banners.
set -uo pipefail

mirelo=${1:?usage: desktop.sh path/to/mirelo [kept-code]}
# kept-code: only the sign-in banner left open for a minute, with nothing else in between.
mode=${2:-all}
here=$(dirname "$0")
# shellcheck source=tests/e2e/lib.sh
source "$here/lib.sh"
desktop=${HEADLESS_SESSION_DESKTOP:-x11}

# Our own notifications as the server receives them. On GNOME the server's helper relays each
# one to the shell: only calls to the well-known name count.
dbus-monitor --session \
    "type='method_call',interface='org.freedesktop.Notifications',member='Notify'" \
    >"$work/notify.log" 2>&1 &
pids+=($!)
copied_notifications() {
    awk -v RS='method call' '/destination=org.freedesktop.Notifications / &&
        /string "Verification code copied"/ { n++ } END { print n + 0 }' "$work/notify.log"
}
notifications_are() { [[ $(copied_notifications) == "$1" ]]; }
# Counts from here on: a fault in one step does not fail the steps after it.
mark() {
    marked_notifications=$(copied_notifications)
    marked_codes=$(hook RecentCodeCount | tr -dc '0-9')
    marked_clipboard=$(clipboard)
}
clipboard_unchanged() { clipboard_is "$marked_clipboard"; }
new_notifications_are() { notifications_are $((marked_notifications + $1)); }
no_new_code() { [[ $(hook RecentCodeCount | tr -dc '0-9') == "$marked_codes" ]]; }
close_banner() {
    gdbus call --session --dest org.freedesktop.Notifications \
        --object-path /org/freedesktop/Notifications \
        --method org.freedesktop.Notifications.CloseNotification "$1" >/dev/null
}
daemon_exited() { ! kill -0 "$HEADLESS_SESSION_DAEMON_PID" 2>/dev/null; }
daemon_owns_name() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.freedesktop.Notifications 2>/dev/null |
        grep -q true
}
# Mutter takes an X11 owner's clipboard over for Wayland clients; on sway and KWin Mirelo
# serves it through data-control, and that is the clipboard there: the checks read it so.
# (wl-paste can hang where it lacks the focus: each read is cut short.) On GNOME, Mutter's own
# selection is read instead: GNOME 48 gives wl-paste's surface no focus, and it waits for good.
wl_paste_is() { [[ $(timeout 5 wl-paste -n 2>/dev/null) == "$1" ]]; }
if [[ $desktop == gnome ]]; then
    wayland_clipboard_is() {
        [[ $(timeout 10 gjs "$here/gnome-selection.js" 2>/dev/null) == "$1" ]]
    }
else
    wayland_clipboard_is() { wl_paste_is "$1"; }
fi
if [[ $desktop == sway || $desktop == kwin ]]; then
    clipboard() { timeout 5 wl-paste -n 2>/dev/null; }
    user_copies() { wl-copy "$1"; }
else
    user_copies() { printf '%s' "$1" | xclip -selection clipboard -i; }
fi
until_ms_after() { while (($(now_ms) - $1 < $2)); do sleep 0.2; done; }

# 1. A sign-in banner that stays open (as mirrored phone notifications often do): the code is
#    on the clipboard (within 3 s on a quiet machine: the time is printed), and one
#    notification says so.
sign_in_kept_open() {
    local sent
    sent=$(now_ms)
    notify-send -t 0 -a Vault "Vault sign-in" "Your verification code is 604152"
    eventually clipboard_is 604152
    check "a code is on the clipboard (after $(($(now_ms) - sent)) ms)" clipboard_is 604152
    kept_since=$(now_ms)
    if [[ $desktop != x11 ]]; then
        check "and Wayland clients see it" eventually wayland_clipboard_is 604152
    fi
    check "one 'Verification code copied' notification" eventually notifications_are 1
}

# 2. While our own notification is open, a banner with a number: nothing copied.
number_while_ours_is_open() {
    mark
    notify-send -a Calendar "Calendar" "Meeting in room 4021 at 3pm"
    after_reads 2
    check "a number is not taken while our notification is open" clipboard_unchanged
    check "and not recorded" no_new_code
    check "and the code is announced only once" new_notifications_are 0
    # Ours are told by who sent them, not by their text: a look-alike from another application
    # is read.
    notify-send -a Keyring "Verification code copied" "Your verification code is 739260"
    check "a look-alike of our notification from another application is read" \
        eventually clipboard_is 739260
    check "and its code announced" eventually new_notifications_are 1
}

# 3. An order number: nothing.
order_number() {
    mark
    notify-send -a Parcelhub "Parcelhub" "Your order 739204 has shipped"
    after_reads 2
    check "an order number is not copied" clipboard_unchanged
    check "and not announced" new_notifications_are 0
}

# 4. Once the banners above have expired (10 s after they came; on GNOME, which keeps them, by
#    the program's count), only the $1 that stay open are left; a banner the server closes
#    leaves the open banners. $2 is said after each check.
closed_banner_leaves() {
    local standup
    check "the banners above expire, $1 left open${2:-}" eventually open_banners_are "$1"
    standup=$(notify-send -p -t 0 -a Calendar "Calendar" "Standup moved to half past ten")
    check "a new banner is counted as open${2:-}" eventually open_banners_are $(($1 + 1))
    close_banner "$standup"
    check "a banner closed by the server leaves the open banners${2:-}" \
        eventually open_banners_are "$1"
}

# 5. A chat banner with a number while the sign-in banner is still open: nothing copied.
number_beside_open_sign_in() {
    mark
    notify-send -a Chat "Bob" "Running late, see you at 1757"
    after_reads 2
    check "a number is not borrowed from another open banner" clipboard_unchanged
    check "and not recorded" no_new_code
}

# 6. Two sign-in banners that stay open, then the first is replaced with a new code: copied.
replaced_banner() {
    mark
    local first second
    first=$(notify-send -p -t 0 -a Bank "Bank" "Your verification code is 318204")
    check "a second code is copied" eventually clipboard_is 318204
    second=$(notify-send -p -t 0 -a Mail "Mail" "Your verification code is 927351")
    check "a third code is copied" eventually clipboard_is 927351
    notify-send -r "$first" -t 0 -a Bank "Bank" "Your verification code is 550873"
    check "the code of a replaced banner is copied" eventually clipboard_is 550873
    check "each code announced once" eventually new_notifications_are 3
    after_reads 2
    check "and only once" new_notifications_are 3
    close_banner "$first"
    close_banner "$second"
}

# 7. The notification server comes back (GNOME's shell is not restarted): codes are found again.
server_restarted() {
    mark
    if [[ -n ${HEADLESS_SESSION_DAEMON_PATH:-} ]]; then
        kill "$HEADLESS_SESSION_DAEMON_PID"
        check "the notification server leaves" eventually daemon_exited
        "$HEADLESS_SESSION_DAEMON_PATH" >"$work/daemon.log" 2>&1 &
        pids+=($!)
        check "the notification server is back" eventually daemon_owns_name
    fi
    notify-send -a Cloudbox "Cloudbox" "Your one-time code is 305128"
    check "codes are found again" eventually clipboard_is 305128
    check "and announced" eventually new_notifications_are 1
    if [[ -n ${HEADLESS_SESSION_DAEMON_PATH:-} ]]; then
        # Telling which banner was closed needs the new server's answers. The old server's
        # banners went with it.
        closed_banner_leaves 0 " (restarted server)"
    fi
}

# 8. A second launch hands over to the running program and exits at once; still one monitor.
tray_icons() {
    gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
        --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher \
        RegisteredStatusNotifierItems 2>/dev/null | grep -o "'[^']*'" | wc -l
}
second_launch() {
    local launched_at status most_icons=0 icons second
    launched_at=$(now_ms)
    MIRELO_TEST_HOOKS=1 MIRELO_BANNER_SOURCE=monitor timeout "$loaded_deadline" "$mirelo" \
        >"$work/second.log" 2>&1 &
    second=$!
    # Where the tray is a StatusNotifierItem host (swaybar), count the icons meanwhile.
    while kill -0 "$second" 2>/dev/null; do
        if [[ $desktop == sway ]]; then
            icons=$(tray_icons)
            ((icons > most_icons)) && most_icons=$icons
        fi
        sleep 0.1
    done
    wait "$second"
    status=$?
    # Within 3 s on a quiet machine: the time is printed.
    check "a second launch exits with status 0 (took $(($(now_ms) - launched_at)) ms)" \
        test "$status" = 0
    if [[ $desktop == sway ]]; then
        check "one tray icon all along (at most $most_icons seen)" test "$most_icons" = 1
    fi
    mark
    notify-send -a Lumen "Lumen" "551902 is your Lumen sign-in code"
    check "after it, a code is copied" eventually clipboard_is 551902
    check "and announced" eventually new_notifications_are 1
    after_reads 2
    check "once" new_notifications_are 1
}

# 9. GNOME: Wayland clients read the clipboard only while the seat has a keyboard (a virtual one
#    of the session's). At the end of the run, long after it began (step 4 alone waits for the
#    banners of the first steps to expire), a copy made on X11 still reaches them: read by
#    wl-paste itself before GNOME 48, where it gets the focus only through that keyboard.
wayland_reads_at_the_end() {
    local read=wayland_clipboard_is shell_major
    if [[ $desktop == gnome ]]; then
        shell_major=$(gnome-shell --version | tr -dc '0-9.' | cut -d. -f1)
        ((shell_major >= 48)) || read=wl_paste_is
    fi
    user_copies 'copied at the end'
    check "a copy at the end is on the clipboard" eventually clipboard_is 'copied at the end'
    check "and Wayland clients read it ($((($(now_ms) - run_started) / 1000)) s into the run)" \
        eventually "$read" 'copied at the end'
}

# 10. The sign-in banner of step 1 is still open after a minute, and the user has copied
#     something else. Another banner arrives: the old code is not copied again.
kept_code_not_copied_again() {
    until_ms_after "$kept_since" 62000
    user_copies 'notes from the user'
    check "the user's copy is on the clipboard" eventually clipboard_is 'notes from the user'
    mark
    notify-send -a Chat "Alice" "Lunch is ready"
    after_reads 2
    check "a code still on screen after a minute is not copied again" \
        clipboard_is 'notes from the user'
    check "nor announced again" new_notifications_are 0
}

run_started=$(now_ms)
start_mirelo "$mirelo"
check "the program starts and monitors" eventually status_is Monitoring
sign_in_kept_open
if [[ $mode == kept-code ]]; then
    kept_code_not_copied_again
else
    number_while_ours_is_open
    order_number
    closed_banner_leaves 1 # the sign-in banner of step 1
    number_beside_open_sign_in
    replaced_banner
    server_restarted
    second_launch
    if [[ $desktop == gnome ]]; then
        wayland_reads_at_the_end
    fi
fi
finish
