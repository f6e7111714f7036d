#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `mirelo --help` and `--version` with no display and no session bus: they print and exit 0; an
# unknown option exits 2 with a message, before anything opens a display. Only a launch that will
# monitor starts itself again for GLib's allocator, and only on a GLib that still has slices.
#
#   command-line.sh <path to mirelo>
set -uo pipefail
mirelo=${1:?usage: command-line.sh <path to mirelo>}
failures=0
expect() { # expect STATUS PATTERN STREAM arguments...
    local status=$1 pattern=$2 stream=$3 out err got
    shift 3
    out=$(mktemp) err=$(mktemp)
    env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u QT_QPA_PLATFORM \
        XDG_RUNTIME_DIR=/nonexistent timeout 20 "$mirelo" "$@" >"$out" 2>"$err"
    got=$?
    if [[ $got != "$status" ]] || ! grep -qE -e "$pattern" "$([[ $stream == out ]] && echo "$out" || echo "$err")"; then
        echo "FAIL  mirelo $*: status $got (want $status), want /$pattern/ on std$stream"
        sed 's/^/  out: /' "$out"
        sed 's/^/  err: /' "$err"
        failures=$((failures + 1))
    else
        echo "ok    mirelo $*"
    fi
    rm -f "$out" "$err"
}
expect 0 '^Usage: mirelo \[options\]' out --help
expect 0 '--show +Open the popover' out -h
expect 0 '--autostart +Started at login' out --help
expect 0 '--preferences +Open the Preferences window' out --help
expect 0 '^mirelo [0-9]+\.[0-9]+\.[0-9]+$' out --version
expect 2 "Unknown option 'bogus'" err --bogus
expect 2 "unexpected argument 'extra'" err extra

# How many programs a run of mirelo executed: 1, or 2 when it started itself again.
executions() {
    local log
    log=$(mktemp)
    env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u QT_QPA_PLATFORM -u G_SLICE \
        XDG_RUNTIME_DIR=/nonexistent timeout 20 strace -f -qq -e trace=execve -e signal=none \
        -o "$log" "$mirelo" "$@" >/dev/null 2>&1
    grep -c 'execve(.*= 0$' "$log"
    rm -f "$log"
}
expect_executions() { # expect_executions COUNT arguments...
    local want=$1 got
    shift
    got=$(executions "$@")
    if [[ $got != "$want" ]]; then
        echo "FAIL  mirelo $*: executed $got times (want $want)"
        failures=$((failures + 1))
    else
        echo "ok    mirelo $* executed $got times"
    fi
}
# The slice allocator is malloc itself from GLib 2.76 on.
IFS=. read -r glib_major glib_minor _ < <(pkg-config --modversion glib-2.0)
if ((glib_major > 2 || glib_minor >= 76)); then monitor_runs=1; else monitor_runs=2; fi
expect_executions 1 --version
expect_executions 1 --help
expect_executions 1 --bogus
# No display: the launch ends once it tries to open one, after the restart.
expect_executions "$monitor_runs"
exit $((failures > 0))
