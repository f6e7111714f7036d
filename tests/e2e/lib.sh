# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Shared by the end-to-end scripts: checks, waiting with deadlines, and the program's state read
# through its test hooks (MIRELO_TEST_HOOKS=1), which never tell a code.
: "${HEADLESS_SESSION_DIR:?run me inside scripts/headless-session}"

work=$(mktemp -d)
pids=()
failures=0
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
        kill -CONT "$pid" 2>/dev/null # a test may have stopped it
    done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

pass() { printf 'ok    %s\n' "$1"; }
fail() {
    printf 'FAIL  %s\n' "$1"
    failures=$((failures + 1))
}
check() { # check "what" command...
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}

now_ms() {
    local t=${EPOCHREALTIME/./}
    echo $((10#$t / 1000))
}
# Polls `command` every 0.1 s for up to `ms` milliseconds; true once it succeeds.
within_ms() {
    local ms=$1
    shift
    local deadline=$(($(now_ms) + ms))
    until "$@"; do
        (($(now_ms) < deadline)) || return 1
        sleep 0.1
    done
}
within() { # within SECONDS command...
    local seconds=$1
    shift
    within_ms $((seconds * 1000)) "$@"
}
# A step that waits on the program or the desktop (a banner read, the clipboard, a daemon, a
# launch) takes a few seconds at most on a quiet machine (the banners are read every 1.5 s); on a
# loaded one (two CPU-bound processes beside a debug build with sanitizers, on two cores) it has
# taken several times that. Such a step fails only after this long: how quick it was is for the
# measurements, which the checks print where it matters.
loaded_deadline=30
eventually() { within "$loaded_deadline" "$@"; }

# A step that the ones after it need: without it, the rest is not tried.
needed() {
    local what=$1
    shift
    "$@" && return 0
    fail "$what"
    xwininfo -root -tree
    finish
}
exited() { ! kill -0 "$1" 2>/dev/null; }

# "x y width height" (absolute) of the program's X windows whose size matches the pattern (an
# extended regular expression without groups), one a line.
mirelo_windows() {
    xwininfo -root -tree |
        sed -nE "s/.*\"mirelo\" \"mirelo\"\)  ($1)\+-?[0-9]+\+-?[0-9]+  \+(-?[0-9]+)\+(-?[0-9]+)$/\2 \3 \1/p" |
        tr 'x' ' '
}
# Its 280 px wide windows: the popover, or the window it opens where there is no tray.
popovers() { mirelo_windows '280x[0-9]+'; }
popover_shown() { [[ -n $(popovers) ]]; }
popover_gone() { [[ -z $(popovers) ]]; }
# The StatusNotifierItems registered with the watcher, one "service/path" a line.
sni_items() {
    gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
        --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher \
        RegisteredStatusNotifierItems 2>/dev/null | grep -o "'[^']*'" | tr -d "'"
}

hook() { # hook METHOD [arguments...]
    gdbus call --session --dest io.mirelo.Mirelo.Test --object-path /io/mirelo/Mirelo/Test \
        --method "io.mirelo.Mirelo.Test.$1" "${@:2}" 2>/dev/null
}
status_is() { [[ $(hook Status) == "('$1',)" ]]; }
banner_reads() { hook BannerReadCount | sed -nE 's/^\(int64 (-?[0-9]+),\)$/\1/p'; }
# Returns once the program has read the banners `n` more times (one read a poll): after two, a
# banner that was on the bus before the call has been read, and whatever it would set off, done.
reads_reached() { # reads_reached N: the banners were read N times or more
    local n
    n=$(banner_reads)
    [[ $n =~ ^[0-9]+$ ]] && ((n >= $1))
}
after_reads() {
    local now
    now=$(banner_reads)
    if [[ $now =~ ^[0-9]+$ ]] && eventually reads_reached $((now + $1)); then
        return 0
    fi
    fail "the banners were read $1 more times (from ${now:-none})"
}
open_banners() { hook OpenBannerCount | tr -dc '0-9-'; }
open_banners_are() { [[ $(open_banners) == "$1" ]]; }
clipboard() { xclip -selection clipboard -o 2>/dev/null; }
clipboard_is() { [[ $(clipboard) == "$1" ]]; }
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# Starts the program with a configuration of its own (the user's is not touched, and the
# one-time launch-at-login question, a modal alert, is marked as asked already) and its test
# hooks; sets mirelo_pid. Further settings, as `key=value` lines, may follow the program.
start_mirelo() {
    export XDG_CONFIG_HOME=$work/config
    mkdir -p "$XDG_CONFIG_HOME/Mirelo"
    printf '[General]\nlaunchAtLoginPromptShown=true\n' >"$XDG_CONFIG_HOME/Mirelo/Mirelo.ini"
    printf '%s\n' "${@:2}" >>"$XDG_CONFIG_HOME/Mirelo/Mirelo.ini"
    MIRELO_TEST_HOOKS=1 MIRELO_BANNER_SOURCE=monitor "$1" >"$work/mirelo.log" 2>&1 &
    mirelo_pid=$!
    pids+=("$mirelo_pid")
}

# Ends the script: the program must still be running (or, with `finish quit`, must have quit with
# status 0 meanwhile); the summary and the exit status.
# shellcheck disable=SC2120 # only the last step of a script that quits the program passes one
finish() {
    if [[ ${1:-} == quit ]]; then
        local status=none
        exited "$mirelo_pid" && { wait "$mirelo_pid"; status=$?; }
        check "the program has quit with status 0 (status: $status)" test "$status" = 0
    else
        check "the program is still running" kill -0 "$mirelo_pid"
    fi
    if ((failures)); then
        echo "--- program output"
        cat "$work/mirelo.log"
        echo "$failures check(s) failed"
        exit 1
    fi
    echo "all checks passed"
    exit 0
}
