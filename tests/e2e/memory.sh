#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Memory after very large notifications, in a headless session: once the program has handled
# each, it is back within 2 MB of what it used at idle (nothing keeps the size of the largest
# message it has read), and banners after them still arrive in order, none lost.
#
#   scripts/headless-session --daemon dunst -- tests/e2e/memory.sh \
#       build/debug/src/app/mirelo build/debug/tests/notify-flood [case...]
#
# Cases, each checked in turn against the same idle figure (default: image:48000000):
#   image:BYTES        one Notify with an image hint of BYTES, a code in its body
#   hints:N            one Notify with N hints, a code in its body
#   burst:COUNT:BYTES  COUNT Notifies with an image hint of BYTES sent at once, then a code
# Memory is VmRSS; RssAnon and the peak so far (VmHWM) are printed beside it.
# MIRELO_MEMORY_DEADLINE (seconds, default 60) bounds the wait for memory to come back.
set -uo pipefail

mirelo=${1:?usage: memory.sh path/to/mirelo path/to/notify-flood [case...]}
flood=${2:?usage: memory.sh path/to/mirelo path/to/notify-flood [case...]}
shift 2
cases=("$@")
((${#cases[@]})) || cases=(image:48000000)
here=$(dirname "$0")
# shellcheck source=tests/e2e/lib.sh
source "$here/lib.sh"

# How long memory may take to come back: the heap is given back once a burst has been read,
# which a machine under load may delay; generous, since a failure waits it out in full.
deadline_s=${MIRELO_MEMORY_DEADLINE:-60}
slack_kb=2048

rss_anon_kb() { awk '/^RssAnon:/ { print $2 }' "/proc/$1/status"; }
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
rss_back() { (($(rss_kb "$mirelo_pid") <= idle_kb + slack_kb)); }
# A code of six digits from a counter, never one seen before in this run.
next_code=317000
new_code() { next_code=$((next_code + 1)); }

start_mirelo "$mirelo"
check "the program starts and monitors" within 10 status_is Monitoring

# What a first code costs (the recognizer's tables, the clipboard, the copied notification)
# and a first message above the monitor's kept buffer are paid before idle is read.
new_code
"$flood" --send "Warm-up" "Your verification code is $next_code" --image-bytes 262144 >/dev/null
check "a first code is copied" within 10 clipboard_is "$next_code"
idle_kb=$(rss_kb "$mirelo_pid")
printf 'idle: %d KB (RssAnon %d KB)\n' "$idle_kb" "$(rss_anon_kb "$mirelo_pid")"

for case in "${cases[@]}"; do
    IFS=: read -r kind a b <<<"$case"
    new_code
    started_ms=$(now_ms)
    case $kind in
    image) "$flood" --send "Large image" "Your code is $next_code" --image-bytes "$a" >/dev/null ;;
    hints) "$flood" --send "Many hints" "Your code is $next_code" --hints "$a" >/dev/null ;;
    burst)
        "$flood" --count "$a" --image-bytes "$b"
        "$flood" --send "After the burst" "Your code is $next_code" >/dev/null
        ;;
    *)
        fail "unknown case $case"
        continue
        ;;
    esac
    # The code rides in (or after) the large message: once it is on the clipboard, the program
    # has read and handled it.
    check "$case: handled (its code copied)" within 60 clipboard_is "$next_code"
    handled_ms=$(now_ms)
    check "$case: memory back within $((slack_kb / 1024)) MB of idle" \
        within "$deadline_s" rss_back
    printf '%s: %d KB after %d ms (RssAnon %d KB), %+d KB against idle; handled in %d ms; peak %d KB\n' \
        "$case" "$(rss_kb "$mirelo_pid")" $(($(now_ms) - handled_ms)) \
        "$(rss_anon_kb "$mirelo_pid")" $(($(rss_kb "$mirelo_pid") - idle_kb)) \
        $((handled_ms - started_ms)) "$(peak_kb "$mirelo_pid")"
done

# Banners after the large messages: a burst of 200, then a code; the code is the newest banner
# and is found (a banner read out of order, or lost, would leave an older one in its place).
"$flood" --count 200 --body-bytes 60
new_code
notify-send "Westmoor Bank" "Your verification code is $next_code"
check "a code after a burst that follows them is found" within 10 clipboard_is "$next_code"
check "the monitor still runs" status_is Monitoring
finish
