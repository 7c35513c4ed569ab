#!/usr/bin/env bash
# Takes a picture of the main window under Xvfb, in a settings folder of its
# own: build/screenshot.png by default.
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
UIT=${2:-$BUILD/screenshot.png}
MAP=$(mktemp -d /tmp/wendlow-shotXXXXXX)
trap 'rm -rf "$MAP"' EXIT

if [ -z "${WENDLOW_SCREENSHOT_BINNEN:-}" ]; then
  export WENDLOW_SCREENSHOT_BINNEN=1
  exec xvfb-run -a -s "-screen 0 1400x1200x24" "$0" "$BUILD" "$UIT"
fi

export HOME=$MAP/home NO_AT_BRIDGE=1
mkdir -p "$HOME"
bash "$(dirname "$0")/wendlow-demo" --prepare-only --build "$BUILD" "$MAP/demo" >/dev/null
export HOME=$MAP/demo/home
source "$MAP/demo/omgeving"
"$BUILD/bin/Wendlow" >/dev/null 2>&1 &
pid=$!
venster=$(timeout 20 xdotool search --sync --onlyvisible --name "Wendlow ARM" | head -1)
sleep 1
xdotool windowfocus --sync "$venster" 2>/dev/null || true
xdotool key ctrl+k
sleep 1.5
import -window root "$UIT"
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "screenshot: $UIT"
