#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/headless-session starts a session that did not come up once more, from nothing, and
# never runs its command twice: an X server that dies at once fails both starts (status 125,
# one new start announced); a command that ends with status 125 itself is run once.
set -uo pipefail

session=$(dirname "$0")/../../scripts/headless-session
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() { # check "what" command...
    local what=$1
    shift
    if "$@"; then
        printf 'ok    %s\n' "$what"
    else
        printf 'FAIL  %s\n' "$what"
        failures=$((failures + 1))
    fi
}
count() { grep -c -- "$1" "$2"; }

mkdir "$work/bin"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/Xvfb"
chmod 755 "$work/bin/Xvfb"
PATH=$work/bin:$PATH "$session" -- touch "$work/ran" 2>"$work/broken.err"
status=$?
check "a session whose X server dies ends with status 125 (got $status)" test "$status" -eq 125
announced=$(count 'starting it once more' "$work/broken.err")
check "it is started once more, once ($announced)" test "$announced" -eq 1
failed_starts=$(count 'Xvfb did not start' "$work/broken.err")
check "both starts fail on the X server ($failed_starts)" test "$failed_starts" -eq 2
check "the command never ran" test ! -e "$work/ran"

"$session" -- sh -c 'echo ran >>"$0"; exit 125' "$work/runs" 2>"$work/command.err"
status=$?
check "a command's own status 125 is returned (got $status)" test "$status" -eq 125
check "that command ran once" test "$(wc -l <"$work/runs")" -eq 1
check "no new start is announced" test "$(count 'starting it once more' "$work/command.err")" -eq 0

if ((failures)); then
    echo "--- the broken session said"
    cat "$work/broken.err"
    exit 1
fi
