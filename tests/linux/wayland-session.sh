#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command in a headless session of a real Wayland desktop (sway or kwin) that
# scripts/headless-session starts; skipped (status 77) where that script cannot start one.
set -euo pipefail
desktop=${1:?usage: wayland-session.sh sway|kwin -- command...}
shift
[[ ${1:-} == -- ]] && shift
session=$(dirname "$0")/../../scripts/headless-session
if ! "$session" --help 2>&1 | grep -q -- '--desktop'; then
    echo "scripts/headless-session starts no Wayland desktop here: skipped"
    exit 77
fi
exec "$session" --desktop "$desktop" -- "$@"
