#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command while a Wayland window (a foot terminal) has focus; the window closes after.
set -uo pipefail
command -v foot >/dev/null || { echo "foot is not installed (scripts/setup installs it)"; exit 77; }
ready=$(mktemp -u)
# The terminal's shell starts once the window is there; sway also tells when it has focus.
foot --app-id=mirelo-focus sh -c "touch '$ready'; exec sleep 3600" >/dev/null 2>&1 &
foot_pid=$!
trap 'kill $foot_pid 2>/dev/null; wait $foot_pid 2>/dev/null; rm -f "$ready"' EXIT
focused() {
    if [[ -n ${SWAYSOCK:-} ]]; then
        # The terminal's node in the tree, marked focused (no other node lies in between).
        swaymsg -t get_tree -r 2>/dev/null |
            perl -0ne 'exit !/"focused":\s*true(?:(?!"focused").)*?"app_id":\s*"mirelo-focus"/s'
    else
        [[ -e $ready ]]
    fi
}
for _ in $(seq 100); do
    focused && break
    sleep 0.1
done
focused || { echo "the terminal window did not appear"; exit 1; }
"$@"
