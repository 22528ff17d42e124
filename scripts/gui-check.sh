#!/usr/bin/env bash
# Runs the checks that need a real window under a window manager: an Xvfb display at
# 1366x768 with openbox, and the desktop tests of the test build on it.
#   scripts/gui-check.sh [display, default :99] [build folder, default build/test]
set -euo pipefail
display=${1:-:99}
build=${2:-build/test}
Xvfb "$display" -screen 0 1366x768x24 >/dev/null 2>&1 &
xvfb=$!
wm=""
trap '[ -n "$wm" ] && kill "$wm" 2>/dev/null; kill "$xvfb" 2>/dev/null' EXIT
sleep 1
DISPLAY="$display" openbox >/dev/null 2>&1 &
wm=$!
sleep 1
DISPLAY="$display" QT_QPA_PLATFORM=xcb FONTCONFIG_FILE="$build/sin-fuentes.conf" \
    "$build/test_gui" "${@:3}"
