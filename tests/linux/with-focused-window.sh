#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command while a Wayland window has focus (focused-wayland-window, which says when the
# compositor has made it active); the window closes after.
set -uo pipefail
window=${1:?usage: with-focused-window.sh path/to/focused-wayland-window command...}
shift
log=$(mktemp)
"$window" >"$log" 2>&1 &
window_pid=$!
trap 'kill $window_pid 2>/dev/null; wait $window_pid 2>/dev/null; rm -f "$log"' EXIT
# A second on a quiet machine; a loaded one has taken many times that.
deadline=$((SECONDS + 60))
until grep -q '^focused$' "$log"; do
    if ! kill -0 $window_pid 2>/dev/null || ((SECONDS >= deadline)); then break; fi
    sleep 0.1
done
if ! grep -q '^focused$' "$log"; then
    echo "the Wayland window did not get focus:"
    cat "$log"
    exit 1
fi
"$@"
