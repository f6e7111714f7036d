#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program under hostile notification traffic, in a headless session: a burst of 200, bodies
# of a megabyte, a call whose strings are not UTF-8 written straight to the bus. It must stay up
# and responsive, and still find the right codes afterwards.
#
# The notifications go to the bus without waiting for the daemon: it answers a call only once it
# has laid out the banner, and on a loaded machine xfce4-notifyd took five minutes over the
# megabyte bodies, while the program reads every call off the bus as it passes.
#
#   scripts/headless-session --daemon xfce4-notifyd -- \
#       tests/e2e/robustness.sh build/debug/src/app/mirelo build/debug/tests/notify-flood
set -uo pipefail

mirelo=${1:?usage: robustness.sh path/to/mirelo path/to/notify-flood}
flood=${2:?usage: robustness.sh path/to/mirelo path/to/notify-flood}
here=$(dirname "$0")
# shellcheck source=tests/e2e/lib.sh
source "$here/lib.sh"

start_mirelo "$mirelo"
check "the program starts and monitors" eventually status_is Monitoring
idle_kb=$(rss_kb "$mirelo_pid")

"$flood" --no-wait --count 200 --body-bytes 60
"$flood" --no-wait --count 20 --body-bytes 1048576
"$flood" --no-wait --invalid-utf8
# Read off the bus in order: once the code is in, so is all of the above.
"$flood" --no-wait --send "Westmoor Bank" "Your verification code is 482913"
check "the right code is found while the flood is on screen" eventually clipboard_is 482913
check "a burst, huge bodies and invalid UTF-8 leave it running" kill -0 "$mirelo_pid"
check "and monitoring" status_is Monitoring
loaded_kb=$(rss_kb "$mirelo_pid")

# The flood's banners expire 10 s after they came; then only the code's banner is left, or none.
flood_gone() {
    local open
    open=$(open_banners)
    [[ $open =~ ^[0-9]+$ ]] && ((open <= 1))
}
check "the flood's banners leave" eventually flood_gone
"$flood" --no-wait --send "Lumen" "551902 is your Lumen sign-in code"
check "and after it has gone" eventually clipboard_is 551902
printf 'memory: %d KB idle, %d KB under the flood, %d KB after it\n' \
    "$idle_kb" "$loaded_kb" "$(rss_kb "$mirelo_pid")"
finish
