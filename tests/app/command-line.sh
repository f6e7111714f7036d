#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `mirelo --help` and `--version` with no display and no session bus: they print and exit 0; an
# unknown option exits 2 with a message, before anything opens a display.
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
expect 0 '^mirelo [0-9]+\.[0-9]+\.[0-9]+$' out --version
expect 2 "Unknown option 'bogus'" err --bogus
expect 2 "unexpected argument 'extra'" err extra
exit $((failures > 0))
