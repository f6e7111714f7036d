#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `mirelo --preferences`: the first Mirelo of the session opens its own Preferences window; a
# later launch with the option opens the running one's (through ActivateAction, as the desktop
# entry's action does), exits 0 at once and starts no second window; an action the program does
# not have is refused.
#
#   scripts/headless-session --daemon dunst -- tests/e2e/preferences.sh path/to/mirelo
set -uo pipefail

mirelo=${1:?usage: preferences.sh path/to/mirelo}
here=$(dirname "$0")
# shellcheck source=tests/e2e/lib.sh
source "$here/lib.sh"

preferences_windows() { xdotool search --name '^Mirelo Preferences$' 2>/dev/null; }
one_preferences_window() { [[ $(preferences_windows | wc -l) == 1 ]]; }
window_pid() { xdotool getwindowpid "$(preferences_windows | head -1)" 2>/dev/null; }

# The first launch, asked for the window.
export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/Mirelo"
printf '[General]\nlaunchAtLoginPromptShown=true\n' >"$XDG_CONFIG_HOME/Mirelo/Mirelo.ini"
MIRELO_TEST_HOOKS=1 MIRELO_BANNER_SOURCE=monitor "$mirelo" --preferences >"$work/mirelo.log" 2>&1 &
mirelo_pid=$!
pids+=("$mirelo_pid")
needed "the first mirelo --preferences opens its Preferences window" \
    eventually one_preferences_window
check "the window is that program's" test "$(window_pid)" = "$mirelo_pid"
check "it monitors" eventually status_is Monitoring
check "the popover stays closed" popover_gone

# Later launches hand over to it.
for launch in 1 2; do
    started=$(now_ms)
    "$mirelo" --preferences >"$work/second.log" 2>&1
    status=$?
    check "launch $launch of mirelo --preferences exits 0 (took $(($(now_ms) - started)) ms)" \
        test "$status" = 0
    check "and the running program shows its one Preferences window" \
        eventually one_preferences_window
    check "still the first program's" test "$(window_pid)" = "$mirelo_pid"
done
check "the hooks see the window" eval '[[ $(hook PreferencesVisible) == "(true,)" ]]'

# The standard interface, as a desktop calls it: known action only.
app_call() {
    gdbus call --session --dest io.mirelo.Mirelo --object-path /io/mirelo/Mirelo \
        --method org.freedesktop.Application.ActivateAction "$1" '[]' '{}' 2>&1
}
check "ActivateAction preferences is answered" eval '[[ $(app_call preferences) == "()" ]]'
refused=$(app_call bogus)
check "an unknown action is refused ($refused)" eval '[[ $refused == *InvalidArgs* ]]'
check "one window throughout" one_preferences_window
finish
