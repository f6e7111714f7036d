#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck disable=SC2317 # functions are called through check and within
# One Mirelo per session across restarts of the session bus (at the same address, as a user's
# bus at $XDG_RUNTIME_DIR/bus comes back).
#
# 1. The running program claims its name again once the bus is back: a later launch hands over
#    to it and exits 0, and a code is copied and announced by one program only.
# 2. A second program that got the name first, while the running one could not ask for it (the
#    test holds it stopped): the one that lost the name stops, with exit status 0 and a line
#    saying why; the owner monitors alone.
#
#   scripts/headless-session --bus dbus-broker -- tests/e2e/bus-restart.sh path/to/mirelo
set -uo pipefail

mirelo=${1:?usage: bus-restart.sh path/to/mirelo}
here=$(dirname "$0")
# shellcheck source=tests/e2e/lib.sh
source "$here/lib.sh"

bus() { # bus METHOD [ARGUMENT]: a call to the bus itself, its literal reply
    dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        "org.freedesktop.DBus.$1" ${2:+"string:$2"} 2>/dev/null
}
bus_answers() { bus GetId >/dev/null; }
bus_is_down() { ! bus_answers; }
# The process that owns `name`, as the bus tells.
owner_pid() { bus GetConnectionUnixProcessID "$1" | awk '{ print $2 }'; }
owns_name() { [[ $(owner_pid io.mirelo.Mirelo) == "$1" ]]; }
daemon_owns_name() { bus NameHasOwner org.freedesktop.Notifications | grep -q true; }
# The banners are read again: the monitor is back (-1 while it is not).
monitor_reads() { [[ $(hook OpenBannerCount) == "(0,)" ]]; }
ended_with() { # ended_with PID STATUS: the child has ended, with that status
    exited "$1" || return 1
    wait "$1"
    [[ $? == "$2" ]]
}
# The processes of this program among the session bus's connections.
instances_on_bus() {
    local target name pid
    target=$(readlink -f "$mirelo")
    for name in $(bus ListNames | grep -oE ':[0-9.]+'); do
        pid=$(owner_pid "$name")
        [[ -n $pid && $(readlink -f "/proc/$pid/exe" 2>/dev/null) == "$target" ]] && echo "$pid"
    done | sort -u | wc -l
}
copied_notifications() { grep -c 'string "Verification code copied"' "$work/notify-$restarts.log"; }
notifications_are() { [[ $(copied_notifications) == "$1" ]]; }

# Stops the session bus and starts it again at the same address, with a notification daemon and
# a watch on our notifications; the daemon went with the old bus.
restarts=0
restart_bus() {
    local bus_command=()
    kill "$(owner_pid org.freedesktop.DBus)"
    within 10 bus_is_down || return 1
    # shellcheck source=/dev/null # written by scripts/headless-session
    source "$HEADLESS_SESSION_DIR/bus-command"
    "${bus_command[@]}" >>"$work/bus.log" 2>&1 &
    pids+=($!)
    within 10 bus_answers || return 1
    "$HEADLESS_SESSION_DAEMON_PATH" >>"$work/daemon.log" 2>&1 &
    pids+=($!)
    within 10 daemon_owns_name || return 1
    restarts=$((restarts + 1))
    dbus-monitor --session "type='method_call',interface='org.freedesktop.Notifications',member='Notify'" \
        >"$work/notify-$restarts.log" 2>&1 &
    pids+=($!)
}

start_mirelo "$mirelo"
first=$mirelo_pid
check "the program starts and monitors" within 10 status_is Monitoring
check "and owns io.mirelo.Mirelo" within 10 owns_name "$first"

# 1. The bus restarts under the running program.
check "the session bus restarts" restart_bus
# Generous deadlines for a busy machine: the name is asked for again within 2 s of the bus's
# return, the monitor at the watcher's next trust check (5 s) or the permission poll after it.
check "the program owns io.mirelo.Mirelo again" within 20 owns_name "$first"
check "and reads the banners again" within 30 monitor_reads
MIRELO_TEST_HOOKS=1 MIRELO_BANNER_SOURCE=monitor "$mirelo" >"$work/second.log" 2>&1 &
second=$!
pids+=("$second")
check "a launch after the restart hands over" within 10 exited "$second"
check "and exits 0" ended_with "$second" 0
check "one Mirelo on the session bus" test "$(instances_on_bus)" = 1
notify-send "Westmoor Bank" "Your verification code is 482913"
check "a code is copied" within 5 clipboard_is 482913
check "and announced once" within 5 notifications_are 1
check "one code recorded" test "$(hook RecentCodeCount)" = "(1,)"

# 2. Another launch gets the name first: the program is held stopped over the restart.
kill -STOP "$first"
check "the session bus restarts again" restart_bus
mv "$work/mirelo.log" "$work/first.log" # it goes on writing there
start_mirelo "$mirelo"
second=$mirelo_pid
check "a launch while the first is held takes the name" within 10 owns_name "$second"
check "and monitors" within 10 status_is Monitoring
kill -CONT "$first"
check "the first, without the name, ends" within 20 exited "$first"
check "with status 0" ended_with "$first" 0
check "saying why" grep -q 'another Mirelo took over' "$work/first.log"
check "the second still owns the name" owns_name "$second"
check "one Mirelo on the session bus" test "$(instances_on_bus)" = 1
notify-send "Lumen" "551902 is your Lumen sign-in code"
check "a code is copied" within 5 clipboard_is 551902
check "and announced once" within 5 notifications_are 1

finish
