#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/headless-session killed with SIGKILL in the middle of a session leaves none of its
# processes behind: not the compositor nor what it started, not the buses, not a process of the
# command's that left the process tree. The session's processes are known by its directory
# (HEADLESS_SESSION_DIR) in their environment.
#
#   tests/linux/killed-session.sh [--unprivileged] NAME... -- [headless-session option...]
#
# NAME...: processes that must be among the session's before the kill, so that the search is
# known to find them. --unprivileged: when run as root, the session runs as nobody.
set -uo pipefail

session=$(dirname "$0")/../../scripts/headless-session
as_user=()
if [[ ${1:-} == --unprivileged ]]; then
    shift
    ((EUID != 0)) || as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/)
fi
expected=()
while (($#)) && [[ $1 != -- ]]; do
    expected+=("$1")
    shift
done
shift

work=$(mktemp -d)
chmod 1777 "$work" # the session's command may run as nobody
session_dir=
leftovers() { # prints "pid name" for each process that carries the session's directory
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        if { tr '\0' '\n' <"$environ"; } 2>/dev/null |
            grep -qxF "HEADLESS_SESSION_DIR=$session_dir"; then
            echo "$pid $(cat "/proc/$pid/comm" 2>/dev/null)"
        fi
    done
}
end() {
    if [[ -n $session_dir ]]; then
        leftovers | while read -r pid _; do kill -KILL "$pid" 2>/dev/null; done
        rm -rf "$session_dir"
    fi
    rm -rf "$work"
}
trap end EXIT
failed() {
    echo "FAIL  $*"
    exit 1
}
now_ms() {
    local t=${EPOCHREALTIME/./}
    echo $((10#$t / 1000))
}
# Polls `command` every 0.1 s for up to `seconds`; true once it succeeds.
within() {
    local deadline=$(($(now_ms) + $1 * 1000))
    shift
    until "$@"; do
        (($(now_ms) < deadline)) || return 1
        sleep 0.1
    done
}

# The command starts a process that leaves the process tree, says where the session is, and
# stays.
# shellcheck disable=SC2016 # expanded by that bash
"${as_user[@]}" "$session" "$@" -- bash -c '(setsid sleep infinity &)
    echo "$HEADLESS_SESSION_DIR" >"$0.part" && mv "$0.part" "$0"
    exec sleep infinity' "$work/ready" &
script=$!
ready() { [[ -s $work/ready ]] || ! kill -0 "$script" 2>/dev/null; }
# GNOME Shell's start-up takes seconds on a quiet machine, minutes on a loaded one.
within 240 ready || failed "the session did not start within 240 s"
[[ -s $work/ready ]] || failed "the session did not start (status $(wait "$script"; echo $?))"
session_dir=$(<"$work/ready")

before=$(leftovers)
for name in "${expected[@]}" sleep; do
    grep -q " $name\$" <<<"$before" || failed "no $name among the session's processes: $before"
done
echo "ok    the session's processes: $(awk '{ print $2 }' <<<"$before" | sort | tr '\n' ' ')"

kill -KILL "$script"
wait "$script" 2>/dev/null
none_left() { [[ -z $(leftovers) ]]; }
# The session's own cleanup stops its processes (a daemon may take 5 s), then the kernel ends
# the rest with the namespace; a loaded machine can stretch both.
within 60 none_left || failed "left behind 60 s after the kill: $(leftovers | tr '\n' ' ')"
echo "ok    none of them is left after the script was killed"
# The session's first process removes its directory last, once its processes are gone.
directory_gone() { [[ ! -e $session_dir ]]; }
within 60 directory_gone || failed "the session directory $session_dir is left 60 s after the kill"
echo "ok    nor the session directory"
