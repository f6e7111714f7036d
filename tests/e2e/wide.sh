#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End to end with "Recognise more codes" on (recogniseMoreCodes=true in the settings file, read at
# start-up): banners in other languages and shapes, as a user gets them, one after another and
# one left open. Run inside scripts/headless-session:
#
#   scripts/headless-session --daemon dunst -- tests/e2e/wide.sh build/debug/src/app/mirelo
set -uo pipefail

mirelo=${1:?usage: wide.sh path/to/mirelo}
here=$(dirname "$0")
# shellcheck source=tests/e2e/lib.sh
source "$here/lib.sh"

copied_notifications() { grep -c 'string "Verification code copied"' "$work/notify.log"; }
notifications_are() { [[ $(copied_notifications) == "$1" ]]; }

dbus-monitor --session "type='method_call',interface='org.freedesktop.Notifications',member='Notify'" \
    >"$work/notify.log" 2>&1 &
pids+=($!)

start_mirelo "$mirelo" recogniseMoreCodes=true
check "the program starts and monitors" eventually status_is Monitoring

# A German bank's code, split by a hyphen, mirrored from a phone with its sender.
notify-send "KDE Connect" "+49 151 23456789 Ihr Bestätigungscode lautet 318-402. Nicht weitergeben."
check "a split German code, copied without its hyphen" eventually clipboard_is 318402
check "one 'Verification code copied'" eventually notifications_are 1

# A Wi-Fi password in a chat: nothing copied.
notify-send "Chatterly" "Emma: the wifi password is 48291375 btw"
after_reads 2
check "a Wi-Fi password is not copied" clipboard_is 318402

# An Arabic code in Arabic-Indic digits that stays on screen, then a Japanese code beside it.
notify-send -t 0 "Nordbank" "رمز التحقق الخاص بك هو ٤٨٢٩١٣"
check "Arabic-Indic digits, copied as ASCII digits" eventually clipboard_is 482913
notify-send "Lumen" "確認コードは739204です"
check "a Japanese code beside the open banner" eventually clipboard_is 739204
after_reads 2
check "the open banner's code is not copied again" clipboard_is 739204
check "three codes, three notifications" eventually notifications_are 3

finish
